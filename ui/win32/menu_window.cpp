// Native menus made from the portable ones. An item's command number is its
// Command(), so WM_COMMAND and TrackPopupMenu's pick lead back to the item
// through MenuItem::FindCommand. Pictures are pre-composed over the menu
// colour (Wine ignores their alpha) and live as long as the native menu.

#include <map>
#include <vector>

#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

// The bitmaps of each native menu we built, freed with it.
std::map<HMENU, std::vector<HBITMAP>>& Bitmaps() {
  static std::map<HMENU, std::vector<HBITMAP>> bitmaps;
  return bitmaps;
}

Color MenuColor() {
  COLORREF c = GetSysColor(COLOR_MENU);
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// Pictures in the check mark's column: Wine otherwise leaves the picture's
// width out of the menu's and cuts the longest caption.
HMENU NewPopup() {
  HMENU popup = CreatePopupMenu();
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_STYLE;
  info.dwStyle = MNS_CHECKORBMP;
  SetMenuInfo(popup, &info);
  return popup;
}

// Pictures are shown at the menu owner's scale.
void AddItems(HMENU native, const MenuItem& parent, const ImageList* images, std::vector<HBITMAP>& bitmaps,
              Scale scale) {
  UINT position = 0;
  for (const auto& child : parent.Items()) {
    const MenuItem& item = *child;
    // Hidden items are left out; the program shows them again by rebuilding.
    if (!item.Visible()) continue;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    if (item.IsSeparator()) {
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
      InsertMenuItemW(native, position++, TRUE, &info);
      continue;
    }
    std::wstring text = Wide(item.Caption());
    // The shortcut, right-aligned after a tab as menus show them.
    if (std::string keys = ShortCutText(item.Shortcut()); !keys.empty()) text += L"\t" + Wide(keys);
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
    info.dwTypeData = text.data();
    info.wID = static_cast<UINT>(item.Command());
    info.fState = item.Enabled() ? MFS_ENABLED : MFS_DISABLED;
    if (!item.Items().empty()) {
      info.fMask |= MIIM_SUBMENU;
      info.hSubMenu = NewPopup();
      AddItems(info.hSubMenu, item, images, bitmaps, scale);
    }
    if (const imaging::Picture* picture = images ? images->At(item.ImageIndex()) : nullptr) {
      if (HBITMAP bitmap = BitmapOver(PictureAtScale(*picture, scale), MenuColor())) {
        bitmaps.push_back(bitmap);
        info.fMask |= MIIM_BITMAP;
        info.hbmpItem = bitmap;
      }
    }
    InsertMenuItemW(native, position, TRUE, &info);
    // Drawn bold; one default item a menu.
    if (item.Default()) SetMenuDefaultItem(native, position, TRUE);
    ++position;
  }
}

HMENU Build(HMENU native, const Menu& menu, Scale scale) {
  std::vector<HBITMAP>& bitmaps = Bitmaps()[native];
  AddItems(native, menu.Items(), menu.Images(), bitmaps, scale);
  return native;
}

void Free(HMENU native) {
  auto found = Bitmaps().find(native);
  // Submenus go with their menu.
  DestroyMenu(native);
  if (found == Bitmaps().end()) return;
  for (HBITMAP bitmap : found->second) DeleteObject(bitmap);
  Bitmaps().erase(found);
}

}  // namespace

HMENU BuildMenuBar(MainMenu& menu, int dpi) { return Build(CreateMenu(), menu, Scale(dpi)); }

void DestroyMenuBar(HMENU menu) {
  if (menu) Free(menu);
}

void TrackPopup(PopupMenu& menu, HWND owner, Point screen) {
  HMENU native = Build(NewPopup(), menu, Scale(owner ? WindowDpi(owner) : SystemDpi()));
  // The owner must be in front, or the menu does not close when the user
  // clicks elsewhere.
  SetForegroundWindow(owner);
  int command = static_cast<int>(TrackPopupMenu(native, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                screen.x, screen.y, 0, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  Free(native);
  if (command == 0) return;
  if (MenuItem* item = menu.Items().FindCommand(command)) item->Click();
}

}  // namespace orvella::ui::win32

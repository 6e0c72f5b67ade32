// Menus as native menus. (A first form: captions, separators, enabled and
// default items; pictures arrive with the menus' own work.)

#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

void Fill(HMENU menu, const MenuItem& parent) {
  for (const auto& item : parent.Items()) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING | (item->Enabled() ? 0 : MF_GRAYED);
    std::wstring caption = Wide(item->Caption());
    if (!item->Items().empty()) {
      HMENU sub = CreatePopupMenu();
      Fill(sub, *item);
      AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
    } else {
      AppendMenuW(menu, flags, static_cast<UINT_PTR>(item->Command()), caption.c_str());
      if (item->Default()) SetMenuDefaultItem(menu, static_cast<UINT>(item->Command()), FALSE);
    }
  }
}

}  // namespace

HMENU BuildMenuBar(MainMenu& menu) {
  HMENU bar = CreateMenu();
  Fill(bar, menu.Items());
  return bar;
}

void DestroyMenuBar(HMENU menu) { DestroyMenu(menu); }

void TrackPopup(PopupMenu& menu, HWND owner, Point screen) {
  HMENU popup = CreatePopupMenu();
  Fill(popup, menu.Items());
  int command = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr);
  DestroyMenu(popup);
  if (command == 0) return;
  if (MenuItem* item = menu.Items().FindCommand(command)) item->Click();
}

}  // namespace orvella::ui::win32

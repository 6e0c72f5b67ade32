// Menus on a real window: the menu bar's items, their state and pictures,
// changes made by the program, WM_COMMAND and shortcut keys back to the
// items, and a popup menu whose pick runs its item.

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/error.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/win32/backend.h"
#include "ui/win32/peers.h"
#include "pump.h"

namespace orvella::ui {
namespace {

using win32::WindowOf;

PicturePtr Solid(int w, int h, std::uint32_t argb) {
  auto p = std::make_shared<imaging::Picture>();
  p->width = w;
  p->height = h;
  p->pixels.assign(static_cast<std::size_t>(w) * h, argb);
  return p;
}

using test::Pump;

std::wstring TextAt(HMENU menu, UINT position) {
  wchar_t buffer[128] = {};
  GetMenuStringW(menu, position, buffer, 128, MF_BYPOSITION);
  return buffer;
}

class MenuWin32 : public ::testing::Test {
 protected:
  MenuWin32() {
    images.Add(Solid(16, 16, 0xFFFF0000));
    images.Add(Solid(16, 16, 0x00000000));  // see-through: the menu colour shows
    MenuItem& file = menu.Add("mm_file", {.caption = "&Файл"});
    file.Add("file_open", {.caption = "&Открыть...", .imageIndex = 0, .isDefault = true});
    file.Add("file_save", {.caption = "Сохранить", .imageIndex = 1, .shortcut = Key::F2});
    file.Add("file_s1", {.caption = "-"});
    file.Add("file_exit", {.caption = "Выход", .imageIndex = 5});
    MenuItem& help = menu.Add("mm_help", {.caption = "Помощь"});
    help.Add("help_about", {.caption = "О программе..."});
    menu.SetImages(&images);
    for (const char* name : {"file_open", "file_save", "file_exit", "help_about"}) {
      menu.Find(name).onClick = [this](Control& sender) { clicks.push_back(sender.Name()); };
    }
    form.SetBounds({50, 50, 400, 300});
    form.SetMenu(&menu);
    app.CreateForm(form);
    form.Show();
    Pump();
    hwnd = WindowOf(form);
  }
  HMENU File() const { return GetSubMenu(GetMenu(hwnd), 0); }

  platform::ScriptedDialogs dialogs;
  Win32Backend backend;
  Application app{dialogs, &backend};
  Form form{app, "F"};
  MainMenu menu{"MainMenu"};
  ImageList images;
  std::vector<std::string> clicks;
  HWND hwnd = nullptr;
};

TEST_F(MenuWin32, TheBarHoldsTheItemsWithTheirTextsStateAndPictures) {
  HMENU bar = GetMenu(hwnd);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(TextAt(bar, 0), L"&Файл");
  EXPECT_EQ(TextAt(bar, 1), L"Помощь");
  struct Case {
    const char* name;  // nullptr: a separator
    const wchar_t* text;
    bool picture;
  };
  const Case cases[] = {
      {"file_open", L"&Открыть...", true},
      {"file_save", L"Сохранить\tF2", true},  // its shortcut after a tab, as menus show them
      {nullptr, L"", false},
      {"file_exit", L"Выход", false},  // index beyond the list: no picture
  };
  HMENU file = File();
  ASSERT_EQ(GetMenuItemCount(file), 4);
  for (UINT i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_BITMAP;
    ASSERT_TRUE(GetMenuItemInfoW(file, i, TRUE, &info));
    EXPECT_EQ(TextAt(file, i), c.text) << i;
    EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, c.name == nullptr) << i;
    if (c.name) {
      EXPECT_EQ(info.wID, static_cast<UINT>(menu.Find(c.name).Command())) << c.name;
    }
    EXPECT_EQ(info.hbmpItem != nullptr, c.picture) << i;
    EXPECT_FALSE(info.fState & MFS_DISABLED) << i;
  }
  EXPECT_EQ(GetMenuDefaultItem(file, TRUE, 0), 0u);
  // A picture is composed over the menu colour, never left black.
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_BITMAP;
  GetMenuItemInfoW(file, 1, TRUE, &info);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, info.hbmpItem);
  COLORREF corner = GetPixel(dc, 0, 0);
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_EQ(corner, GetSysColor(COLOR_MENU));
}

TEST_F(MenuWin32, ChangesFromTheProgramShowInTheBar) {
  menu.Find("file_save").SetCaption("Записать");
  menu.Find("file_save").SetEnabled(false);
  menu.Find("file_exit").SetDefault(true);
  menu.Find("file_open").SetDefault(false);
  HMENU file = File();
  EXPECT_EQ(TextAt(file, 1), L"Записать\tF2");
  EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(file, 0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_EQ(GetMenuDefaultItem(file, TRUE, 0), 3u);

  menu.Find("file_open").SetVisible(false);
  EXPECT_EQ(GetMenuItemCount(File()), 3);
  EXPECT_EQ(TextAt(File(), 0), L"Записать\tF2");
  menu.Find("mm_file").SetVisible(false);
  EXPECT_EQ(GetMenuItemCount(GetMenu(hwnd)), 1);
  EXPECT_EQ(TextAt(GetMenu(hwnd), 0), L"Помощь");
}

TEST_F(MenuWin32, CommandsAndShortcutKeysRunTheItems) {
  PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(menu.Find("help_about").Command(), 0), 0);
  Pump();
  EXPECT_EQ(clicks, std::vector<std::string>{"help_about"});

  clicks.clear();
  PostMessageW(hwnd, WM_KEYDOWN, VK_F2, 0);
  Pump();
  EXPECT_EQ(clicks, std::vector<std::string>{"file_save"});

  // A disabled item's key does nothing.
  clicks.clear();
  menu.Find("file_save").SetEnabled(false);
  PostMessageW(hwnd, WM_KEYDOWN, VK_F2, 0);
  Pump();
  EXPECT_TRUE(clicks.empty());

  // An error in the handler goes to the error box and the window lives on.
  menu.Find("file_exit").onClick = [](Control&) { throw Error("Нельзя выйти"); };
  PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(menu.Find("file_exit").Command(), 0), 0);
  Pump();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Нельзя выйти");
  EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(MenuWin32, APopupMenuRunsThePickedItem) {
  PopupMenu popup("pmBG");
  popup.Add("pmBG_s0", {.caption = "-"});
  popup.Add("pmBG_change", {.caption = "Выбрать фон..."});
  popup.Add("pmBG_load", {.caption = "Открыть..."});
  std::vector<std::string> ran;
  popup.onPopup = [&](Control&) { ran.push_back("onPopup"); };
  popup.Find("pmBG_change").onClick = [&](Control& sender) { ran.push_back(sender.Name()); };
  // Keys waiting in the queue drive the menu's own loop: the first item, picked.
  PostMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
  // Should the keys not reach it, the menu closes by itself.
  UINT_PTR timer = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
  popup.PopupFor(form, form.ClientToScreen({20, 20}));
  KillTimer(nullptr, timer);
  EXPECT_EQ(ran, (std::vector<std::string>{"onPopup", "pmBG_change"}));
  EXPECT_EQ(popup.PopupComponent(), &form);
}

}  // namespace
}  // namespace orvella::ui

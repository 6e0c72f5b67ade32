// A form whose window moves to a monitor of another scale (WM_DPICHANGED):
// every window takes its place, size and font at the new scale, at the
// place Windows suggests, while the form keeps its design numbers.

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/fakes/scripted_dialogs.h"
#include "ui/check_box.h"
#include "ui/group_box.h"
#include "ui/labeled_edit.h"
#include "ui/list_view.h"
#include "ui/menu.h"
#include "ui/win32/backend.h"
#include "ui/win32/peers.h"
#include "pump.h"

namespace orvella::ui {
namespace {

using win32::WindowOf;

const ControlLayout kLayout[] = {
    Row<GroupBox>("gbBox", {8, 8, 200, 100}, {.caption = " Группа "}),
    Row<CheckBox>("cbInBox", {8, 20, 150, 17}, {.caption = "Флажок"}, {.parent = "gbBox"}),
    Row<Button>("bLeft", {8, 120, 75, 25}, {.caption = "Ок"}),
    Row<Button>("bRight", {83, 120, 75, 25}, {.caption = "Отмена"}),
    Row<LabeledEdit>("ledName", {216, 40, 120, 21}, {.label = "Имя"}),
};

RECT InParent(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int FontHeightOf(HWND hwnd) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

TEST(ScaleWin32, DpiChangeLaysEveryWindowOutAgainAtTheSuggestedPlace) {
  platform::ScriptedDialogs dialogs;
  Win32Backend backend;
  Application app{dialogs, &backend};
  Form form{app, "fScaled", kLayout};
  form.SetBorderStyle(BorderStyle::Single);
  form.SetClientWidth(360);
  form.SetClientHeight(160);
  app.CreateForm(form);
  form.Show();
  test::Pump();
  HWND hwnd = WindowOf(form);
  const Rect designBounds = form.Bounds();
  // This test program declares no awareness: its windows start at 96.
  ASSERT_EQ(win32::WindowDpi(hwnd), 96);
  RECT client{};
  GetClientRect(hwnd, &client);
  ASSERT_EQ(client.right, 360);

  const RECT suggested{50, 60, 50 + 700, 60 + 400};
  SendMessageW(hwnd, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  test::Pump();

  RECT outer{};
  GetWindowRect(hwnd, &outer);
  GetClientRect(hwnd, &client);
  EXPECT_EQ(outer.left, 50);
  EXPECT_EQ(outer.top, 60);
  // The client area at the new scale inside the system's frame for it (this
  // test's own frame stays the one of 96: the client is measured through it).
  const auto adjust = reinterpret_cast<BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT)>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  ASSERT_NE(adjust, nullptr);
  RECT frame{0, 0, 540, 240};
  adjust(&frame, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE, 0, 144);
  EXPECT_EQ(outer.right - outer.left, frame.right - frame.left);
  EXPECT_EQ(outer.bottom - outer.top, frame.bottom - frame.top);
  EXPECT_EQ(form.Bounds().width, designBounds.width);
  EXPECT_EQ(form.Bounds().height, designBounds.height);

  struct Expected {
    const char* name;
    RECT place;
  };
  // Edges scaled: the two buttons still touch.
  const Expected places[] = {
      {"gbBox", {12, 12, 312, 162}},
      {"cbInBox", {12, 30, 237, 56}},
      {"bLeft", {12, 180, 125, 218}},
      {"bRight", {125, 180, 237, 218}},
      {"ledName", {324, 60, 504, 92}},
  };
  for (const Expected& e : places) {
    HWND child = WindowOf(form.Find<WinControl>(e.name));
    const RECT r = InParent(child);
    EXPECT_TRUE(EqualRect(&r, &e.place)) << e.name << ": (" << r.left << "," << r.top << ")-(" << r.right << ","
                                         << r.bottom << ")";
    EXPECT_EQ(FontHeightOf(child), -16) << e.name;
  }
  // The labelled edit's label moved and grew with it.
  HWND label = nullptr;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    wchar_t text[16] = {};
    GetWindowTextW(c, text, 16);
    if (lstrcmpW(text, L"Имя") == 0) label = c;
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(FontHeightOf(label), -16);
  EXPECT_EQ(InParent(label).left, 324);
}

// With a menu bar the bar is laid out again at the new scale, which sets the
// window's place once more: from where the window now is, not from where the
// form stood at the old scale (600 at 100 % would land at 900 at 150 %).
TEST(ScaleWin32, DpiChangeWithAMenuBarStaysAtTheSuggestedPlace) {
  platform::ScriptedDialogs dialogs;
  Win32Backend backend;
  Application app{dialogs, &backend};
  Form form{app, "fScaledMenu", kLayout};
  MainMenu menu{"MainMenu"};
  menu.Add("mm_file", {.caption = "&Файл"}).Add("file_exit", {.caption = "Выход"});
  menu.Add("mm_help", {.caption = "Помощь"});
  form.SetBorderStyle(BorderStyle::Single);
  form.SetMenu(&menu);
  form.SetClientWidth(360);
  form.SetClientHeight(160);
  form.SetLeft(600);
  form.SetTop(40);
  app.CreateForm(form);
  form.Show();
  test::Pump();
  HWND hwnd = WindowOf(form);
  ASSERT_EQ(win32::WindowDpi(hwnd), 96);
  ASSERT_NE(GetMenu(hwnd), nullptr);
  RECT outer{};
  GetWindowRect(hwnd, &outer);
  ASSERT_EQ(outer.left, 600);
  ASSERT_EQ(outer.top, 40);
  const Rect designBounds = form.Bounds();

  const RECT suggested{600, 90, 600 + 700, 90 + 400};
  SendMessageW(hwnd, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  test::Pump();

  GetWindowRect(hwnd, &outer);
  EXPECT_EQ(outer.left, 600);
  EXPECT_EQ(outer.top, 90);
  const auto adjust = reinterpret_cast<BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT)>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  ASSERT_NE(adjust, nullptr);
  RECT frame{0, 0, 540, 240};
  adjust(&frame, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), TRUE, 0, 144);
  EXPECT_EQ(outer.right - outer.left, frame.right - frame.left);
  EXPECT_EQ(outer.bottom - outer.top, frame.bottom - frame.top);
  // The form counts the new place in design units, its size unchanged.
  EXPECT_EQ(form.Bounds(), (Rect{400, 60, designBounds.width, designBounds.height}));
}

}  // namespace
}  // namespace orvella::ui

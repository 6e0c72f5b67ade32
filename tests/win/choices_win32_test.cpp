// Page controls, group boxes, check boxes and drop-down lists on real
// windows: what the stock controls show follows the state, and their
// notifications come back through the containers' reflection once.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fakes/scripted_dialogs.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/group_box.h"
#include "ui/page_control.h"
#include "ui/win32/backend.h"
#include "ui/win32/peers.h"
#include "pump.h"

namespace orvella::ui {
namespace {

using win32::WindowOf;

using test::Pump;

// Builds a real form from a layout table and compares the control objects with the windows behind
// them, in both directions. Changes made in code are read back with window messages; user actions
// are imitated by changing the stock control and then sending its parent the notification the
// system would send. The fixture shows the form and pumps messages before it collects window
// handles, so the windows exist by then. Visibility is read from a window's own style bit, because
// IsWindowVisible would also depend on its parents.
bool Shown(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// What a control sends its parent, as the system would send it.
void CommandFrom(HWND control, WORD code) {
  // WM_COMMAND carries the control's identifier in the low word, the notification code in the high
  // word and the window handle in lParam, and it goes to the parent, from where it has to find its
  // way back to the control.
  WPARAM wParam = MAKEWPARAM(GetDlgCtrlID(control), code);
  SendMessageW(GetParent(control), WM_COMMAND, wParam, reinterpret_cast<LPARAM>(control));
}

// WM_NOTIFY passes a pointer to the header. A local one is enough because SendMessageW returns
// after the message has been handled.
void NotifyFrom(HWND control, UINT code) {
  NMHDR header{control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), code};
  SendMessageW(GetParent(control), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// Rows name their parent, and each parent stands before its children. The order of the three
// sheets fixes their page indexes as 0, 1 and 2, which the tests use directly.
const ControlLayout kLayout[] = {
    Row<PageControl>("pcMain", {}, {}, {.align = Align::Client}),
    Row<TabSheet>("tshFileBank", {}, {.caption = "Банк файлов"}, {.parent = "pcMain"}),
    Row<TabSheet>("tshEdit", {}, {.caption = "Визуальный редактор"}, {.parent = "pcMain"}),
    Row<TabSheet>("tshRecord", {}, {.caption = "Подготовка каталога для записи"}, {.parent = "pcMain"}),
    Row<GroupBox>("gbFunction", {8, 8, 201, 218}, {.caption = " Функция кнопки ", .font = {.bold = true}},
                  {.parent = "tshFileBank"}),
    Row<ComboBox>("cbFunc", {8, 16, 185, 21}, {.items = {"Выход из автозапуска", "Запуск файла"}, .itemIndex = 0},
                  {.parent = "gbFunction"}),
    Row<CheckBox>("cbExecWith", {8, 96, 185, 17}, {.caption = "Запуск с помощью:"}, {.parent = "gbFunction"}),
};

// Shows a form with a client area of 580 by 440 and keeps the handles of the tab control and its
// sheets, in page order, so that SheetsShown() can be compared with a list of three flags.
class ChoicesWin32 : public ::testing::Test {
 protected:
  ChoicesWin32() {
    app.SetTitle("Orvella");
    form.SetBorderStyle(BorderStyle::Single);
    form.SetBounds({40, 40, 0, 0});
    // The client size is set after the border style, since the outer size needed for a given
    // client area depends on the border.
    form.SetClientWidth(580);
    form.SetClientHeight(440);
    app.CreateForm(form);
    form.Show();
    Pump();
    tabs = WindowOf(pages);
    for (TabSheet* sheet : pages.PageList()) sheets.push_back(WindowOf(*sheet));
  }
  std::vector<bool> SheetsShown() {
    std::vector<bool> shown;
    for (HWND sheet : sheets) shown.push_back(Shown(sheet));
    return shown;
  }

  platform::ScriptedDialogs dialogs;
  // The order of these members is needed: the application takes the backend's address, the form
  // takes the application, and pages is a reference into the form found by name. Destruction runs
  // the other way, controls before backend.
  Win32Backend backend;
  Application app{dialogs, &backend};
  Form form{app, "fChoices", kLayout};
  PageControl& pages = form.Find<PageControl>("pcMain");
  HWND tabs = nullptr;
  std::vector<HWND> sheets;
};

TEST_F(ChoicesWin32, SheetsLieInTheTabControlUnderItsTabs) {
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(TabCtrl_GetItemCount(tabs), 3);
  wchar_t text[64] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  // Asks the window itself for the tab with index 1. Mask, buffer and length have to be filled in
  // first, as the control writes the text into the caller's buffer.
  SendMessageW(tabs, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, L"Визуальный редактор");
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 0);
  EXPECT_EQ(SheetsShown(), (std::vector<bool>{true, false, false}));

  // The metrics carry the system's own tab row: the sheets cover exactly
  // the display area the tab control computes.
  RECT display;
  GetClientRect(tabs, &display);
  // FALSE asks for the way from the control's whole client area to the display area beneath the
  // tabs; TRUE would compute the opposite.
  TabCtrl_AdjustRect(tabs, FALSE, &display);
  for (HWND sheet : sheets) {
    ASSERT_EQ(GetParent(sheet), tabs);
    RECT r;
    GetWindowRect(sheet, &r);
    // GetWindowRect answers in screen coordinates, while display is relative to the tab control.
    // Mapping the RECT as two points brings both corners into the same system.
    MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, display.left);
    EXPECT_EQ(r.top, display.top);
    EXPECT_EQ(r.right, display.right);
    EXPECT_EQ(r.bottom, display.bottom);
  }
  // ui::Rect holds a width and a height where the Windows RECT holds right and bottom, hence the
  // subtractions on the expected side.
  Rect client = pages.ClientRect();
  EXPECT_EQ((Rect{client.left, client.top, client.width, client.height}),
            (Rect{display.left, display.top, display.right - display.left, display.bottom - display.top}));
  // The model's screen arithmetic agrees with the windows'.
  HWND check = WindowOf(form.Find<CheckBox>("cbExecWith"));
  RECT checkRect;
  GetWindowRect(check, &checkRect);
  // The check box lies four levels down, in a group box on a sheet in the page control on the
  // form. Its screen position comes out right if the offset of each level, the tab row included,
  // is counted once.
  Point modelled = form.Find<CheckBox>("cbExecWith").ClientToScreen({0, 0});
  EXPECT_EQ(modelled, (Point{checkRect.left, checkRect.top}));
}

TEST_F(ChoicesWin32, CodeSwitchesShowTheSheetWithoutEvents) {
  int changes = 0;
  pages.onChange = [&](Control&) { ++changes; };
  // Switching by index and by page pointer are both tried. Either has to move the selected tab and
  // swap the visible sheet, while onChange stays reserved for the user's switches.
  pages.SetActivePageIndex(2);
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 2);
  EXPECT_EQ(SheetsShown(), (std::vector<bool>{false, false, true}));
  pages.SetActivePage(&pages.Pages(1));
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 1);
  EXPECT_EQ(SheetsShown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(changes, 0);
}

TEST_F(ChoicesWin32, TheUsersTabSwitchRaisesOnChangeOnce) {
  int changes = 0;
  bool allow = true;
  pages.onChanging = [&](Control&, bool& allowChange) { allowChange = allow; };
  pages.onChange = [&](Control&) { ++changes; };
  // TabCtrl_SetCurSel moves the tab without notifying the parent, so the notification is sent by
  // hand to complete what a user's click would do.
  TabCtrl_SetCurSel(tabs, 1);
  NotifyFrom(tabs, TCN_SELCHANGE);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  EXPECT_EQ(SheetsShown(), (std::vector<bool>{false, true, false}));

  // A refused switch puts the tab back.
  allow = false;
  // The tab window already stands on 2 when the notification arrives. Since onChanging refuses,
  // the control has to set the window back to 1, or tab and sheet would disagree.
  TabCtrl_SetCurSel(tabs, 2);
  NotifyFrom(tabs, TCN_SELCHANGE);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 1);
  EXPECT_EQ(SheetsShown(), (std::vector<bool>{false, true, false}));
}

TEST_F(ChoicesWin32, CheckBoxInAGroupBox) {
  auto& box = form.Find<GroupBox>("gbFunction");
  auto& check = form.Find<CheckBox>("cbExecWith");
  HWND group = WindowOf(box), hwnd = WindowOf(check);
  ASSERT_EQ(GetParent(hwnd), group);
  wchar_t caption[64] = {};
  GetWindowTextW(group, caption, 64);
  EXPECT_STREQ(caption, L" Функция кнопки ");

  int clicks = 0;
  check.onClick = [&](Control&) { ++clicks; };
  // Setting the state in code does raise onClick for a check box, unlike the page control's
  // onChange, so the count is already 1 before the user's click.
  check.SetChecked(true);
  EXPECT_EQ(SendMessageW(hwnd, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(clicks, 1);
  // The user's click: the box ticks itself and tells the group box, which
  // hands the command back to the check box.
  SendMessageW(hwnd, BM_CLICK, 0, 0);
  EXPECT_FALSE(check.Checked());
  EXPECT_EQ(SendMessageW(hwnd, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(clicks, 2);

  // The stock group box is see-through to the mouse; the controls in it
  // are not.
  RECT r;
  GetWindowRect(hwnd, &r);
  // WindowFromPoint takes screen coordinates, which GetWindowRect supplies. The centre of the
  // check box must reach the check box and not the group box around it.
  EXPECT_EQ(WindowFromPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2}), hwnd);
}

TEST_F(ChoicesWin32, TextIsMeasuredInTheFontsOwnWidths) {
  auto& combo = form.Find<ComboBox>("cbFunc");
  const Font plain{}, bold{.bold = true};
  // Ten narrow and ten wide letters have the same length, so a width worked out from the character
  // count would come out equal and fail the comparison.
  const int narrow = combo.TextWidth("iiiiiiiiii", plain), wide = combo.TextWidth("WWWWWWWWWW", plain);
  EXPECT_GT(narrow, 0);
  EXPECT_LT(narrow, wide) << "an estimate gives every character the same width";
  EXPECT_LT(combo.TextWidth("Запуск файла", plain), combo.TextWidth("Запуск файла", bold));
  EXPECT_EQ(combo.TextWidth("", plain), 0);
}

TEST_F(ChoicesWin32, DropDownListInAGroupBox) {
  auto& combo = form.Find<ComboBox>("cbFunc");
  HWND hwnd = WindowOf(combo);
  ASSERT_EQ(GetParent(hwnd), WindowOf(form.Find<GroupBox>("gbFunction")));
  ASSERT_EQ(SendMessageW(hwnd, CB_GETCOUNT, 0, 0), 2);
  wchar_t text[64] = {};
  SendMessageW(hwnd, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"Запуск файла");
  EXPECT_EQ(SendMessageW(hwnd, CB_GETCURSEL, 0, 0), 0);

  int changes = 0;
  combo.onChange = [&](Control&) { ++changes; };
  // Selecting in code updates the window but raises no onChange; the count stays at 0 until the
  // notification below.
  combo.SetItemIndex(1);
  EXPECT_EQ(SendMessageW(hwnd, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(changes, 0);

  // CB_SETCURSEL does not send CBN_SELCHANGE, so the selection and the notification are two steps
  // here, as with the tabs.
  SendMessageW(hwnd, CB_SETCURSEL, 0, 0);
  CommandFrom(hwnd, CBN_SELCHANGE);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo.ItemIndex(), 0);
  EXPECT_EQ(combo.Text(), "Выход из автозапуска");

  combo.SetDropDownWidth(300);
  EXPECT_EQ(SendMessageW(hwnd, CB_GETDROPPEDWIDTH, 0, 0), 300);
  combo.Add("Ещё");
  EXPECT_EQ(SendMessageW(hwnd, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(hwnd, CB_GETCURSEL, 0, 0), 0);
  // Entries put before or taken from in front of the selected one move the
  // window's selection with the control's.
  {
    // The selection starts at 0. Inserting in front moves it to 1, and deleting entry 2 behind it
    // leaves it there, with three entries remaining. The block closes the update before the window
    // is checked.
    UpdateScope update(combo);
    combo.Insert(0, "Первый");
    combo.Delete(2);
  }
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(SendMessageW(hwnd, CB_GETCURSEL, 0, 0), 1);
  ASSERT_EQ(SendMessageW(hwnd, CB_GETCOUNT, 0, 0), 3);
  for (int i = 0; i < 3; ++i) {
    wchar_t text[64] = {};
    SendMessageW(hwnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    // A text that cannot be converted yields no value and turns into "?", which then shows up as a
    // mismatch instead of reading an empty optional.
    EXPECT_EQ(win32::Narrow(text).value_or("?"), combo.Item(i)) << i;
  }
  // Entry 1 is the selected one. Removing it leaves no selection rather than passing it to a
  // neighbour, and CB_GETCURSEL reports that as CB_ERR.
  combo.Delete(1);
  EXPECT_EQ(SendMessageW(hwnd, CB_GETCURSEL, 0, 0), CB_ERR);
  combo.Clear();
  EXPECT_EQ(SendMessageW(hwnd, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(hwnd, CB_GETCURSEL, 0, 0), CB_ERR);
  // Still the one change from the imitated user; selecting, inserting, deleting and clearing in
  // code added none.
  EXPECT_EQ(changes, 1);

  // The open list shows as many entries as DropDownCount without scrolling.
  std::vector<std::string> many;
  for (int i = 0; i < 12; ++i) many.push_back("Файл " + std::to_string(i));
  combo.SetItems(many);
  // The list is opened before it is measured, so that its window has the height a user would see.
  SendMessageW(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the structure's size is filled in beforehand.
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(hwnd, &info));
  RECT list;
  GetClientRect(info.hwndList, &list);
  int itemHeight = static_cast<int>(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
  SendMessageW(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
  ASSERT_GT(itemHeight, 0);
  // A client rectangle starts at 0, so bottom is the list's height, and dividing by the height of
  // an entry gives the number of whole entries in view.
  EXPECT_EQ(list.bottom / itemHeight, combo.DropDownCount());
}

}  // namespace
}  // namespace orvella::ui

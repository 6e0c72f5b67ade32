// The list view and the list box on real windows: a virtual list of 10,000
// rows shows the control's texts, and what the user does in the native
// lists comes back into the controls once.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fakes/scripted_dialogs.h"
#include "ui/list_box.h"
#include "ui/list_view.h"
#include "ui/win32/backend.h"
#include "ui/win32/peers.h"
#include "pump.h"

namespace orvella::ui {
namespace {

using win32::WindowOf;

// Checks that a list control and its native window agree, whichever side makes the change. The
// fixture shows a form with a 10,000-row list view and a sorted list box, keeps both native
// handles and records the controls' events as strings. Each test changes one side through control
// methods or window messages, pumps the queue, then compares the other side and the recorded
// events. Changes by the program must leave that record empty, while a user's action must add its
// event exactly once.
constexpr int kRows = 10000;

using test::Pump;

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// Asks the native list for the text. A virtual list stores none and has to fetch it from its
// owner, so this reads what the control supplies. The buffer holds 259 characters and a null;
// longer text is cut.
std::wstring CellText(HWND list, int row, int column) {
  wchar_t buffer[260] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = 260;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return buffer;
}

std::vector<int> NativeSelection(HWND list) {
  std::vector<int> rows;
  // The search begins after the given row, so -1 lets row 0 be found; it returns -1 when no
  // selected row is left.
  for (int i = ListView_GetNextItem(list, -1, LVNI_SELECTED); i >= 0; i = ListView_GetNextItem(list, i, LVNI_SELECTED)) {
    rows.push_back(i);
  }
  return rows;
}

// The size column is fixed at 150 and autoSizeColumn makes column 0 take the rest. The list box
// starts at 310, below the docked list's height of 300.
const ControlLayout kLayout[] = {
    Row<ListView>("lvFileBank", {0, 0, 400, 300},
                  {.columns = {{"Файл"}, {"Размер, байт", 150, true}}, .multiSelect = true, .autoSizeColumn = 0},
                  {.align = Align::Top}),
    Row<ListBox>("lbPics", {8, 310, 200, 100}, {.sorted = true}),
};

// The members are built in the order they are declared: the application needs the dialogs and the
// backend, and the two control references need the finished form.
class ListsWin32 : public ::testing::Test {
 protected:
  ListsWin32() {
    form.SetBorderStyle(BorderStyle::Single);
    form.SetClientWidth(400);
    form.SetClientHeight(420);
    app.CreateForm(form);
    // Handlers are in place before the rows are added and the form is shown, so an event raised by
    // either would be recorded and fail the tests that expect none.
    lv.onSelectItem = [this](Control&) { events.push_back("select " + std::to_string(lv.ItemIndex())); };
    lv.onDblClick = [this](Control&) { events.push_back("dblclick"); };
    lv.onEdited = [this](Control&, int item, std::string& text) {
      events.push_back("edited " + std::to_string(item) + " " + text);
    };
    lb.onClick = [this](Control&) { events.push_back("click " + std::to_string(lb.ItemIndex())); };
    lv.BeginUpdate();
    // The second column repeats the row number, so a cell shows which row it came from.
    for (int i = 0; i < kRows; ++i) lv.Items().Add("C:\\Фильмы\\фильм " + std::to_string(i) + ".avi", {std::to_string(i)});
    lv.EndUpdate();
    form.Show();
    Pump();
    // Taken only after the form is shown and the queue pumped; until then both handles stay null.
    list = WindowOf(lv);
    box = WindowOf(lb);
  }

  platform::ScriptedDialogs dialogs;
  Win32Backend backend;
  Application app{dialogs, &backend};
  Form form{app, "fLists", kLayout};
  ListView& lv = form.Find<ListView>("lvFileBank");
  ListBox& lb = form.Find<ListBox>("lbPics");
  HWND list = nullptr;
  HWND box = nullptr;
  std::vector<std::string> events;
};

TEST_F(ListsWin32, VirtualListShowsTheControlsRows) {
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ListView_GetItemCount(list), kRows);
  // LVS_OWNERDATA is the style of a virtual list, which keeps only a row count and asks for texts
  // as needed.
  EXPECT_NE(GetWindowLongPtrW(list, GWL_STYLE) & LVS_OWNERDATA, 0);
  EXPECT_EQ(CellText(list, 9876, 0), L"C:\\Фильмы\\фильм 9876.avi");
  EXPECT_EQ(CellText(list, 9876, 1), L"9876");
  EXPECT_EQ(CellText(list, 0, 0), L"C:\\Фильмы\\фильм 0.avi");

  lv.Items().SetCaption(9876, "Другой");
  // Deleting row 0 moves the renamed row from 9876 to 9875, and the addition then takes index
  // 9999, so the count is 10,000 again.
  lv.Items().Delete(0);
  lv.Items().Add("Последний");
  EXPECT_EQ(ListView_GetItemCount(list), kRows);
  EXPECT_EQ(CellText(list, 9875, 0), L"Другой");
  EXPECT_EQ(CellText(list, kRows - 1, 0), L"Последний");
  // The added row was given no second text, so its size cell has to be empty and not show a
  // leftover.
  EXPECT_EQ(CellText(list, kRows - 1, 1), L"");

  // The file column takes what the size column leaves of the client area,
  // which a vertical scroll bar narrows.
  RECT client;
  GetClientRect(list, &client);
  // Being more than 4 pixels short of the full 400 shows that more than a thin border is missing,
  // namely the scroll bar.
  EXPECT_LT(client.right, 400 - 4);
  EXPECT_EQ(ListView_GetColumnWidth(list, 0), client.right - 150);
  EXPECT_EQ(lv.Columns()[0].width, client.right - 150);
  EXPECT_EQ(ListView_GetColumnWidth(list, 1), 150);
  EXPECT_TRUE(events.empty());
}

TEST_F(ListsWin32, StyleAndColumnsAsTheControlSays) {
  wchar_t caption[64] = {};
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = caption;
  column.cchTextMax = 64;
  ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column)));
  EXPECT_STREQ(caption, L"Размер, байт");
  EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);

  // Read afresh on each call, since the setters below change the style of the live window.
  auto style = [&] { return static_cast<DWORD>(GetWindowLongPtrW(list, GWL_STYLE)); };
  DWORD ex = ListView_GetExtendedListViewStyle(list);
  EXPECT_EQ(style() & (LVS_TYPEMASK | LVS_SINGLESEL | LVS_EDITLABELS), DWORD{LVS_REPORT | LVS_EDITLABELS});
  EXPECT_EQ(ex & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT), DWORD{LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT});

  // Two rows are selected first, so that turning multiple selection off has something to drop;
  // only row 1 may remain.
  lv.SetSelected(1, true);
  lv.SetSelected(2, true);
  lv.SetMultiSelect(false);
  lv.SetReadOnly(true);
  lv.SetGridLines(false);
  // Single selection adds one style bit and read-only removes the label-editing bit, both on the
  // existing window.
  EXPECT_EQ(style() & (LVS_SINGLESEL | LVS_EDITLABELS), DWORD{LVS_SINGLESEL});
  EXPECT_EQ(ListView_GetExtendedListViewStyle(list) & LVS_EX_GRIDLINES, 0u);
  EXPECT_EQ(NativeSelection(list), (std::vector<int>{1}));
  // Pumped before the check so that an event arriving late by message would still be caught.
  Pump();
  EXPECT_TRUE(events.empty());
}

TEST_F(ListsWin32, NativeSelectionComesBackOnce) {
  ListView_SetItemState(list, 5, LVIS_SELECTED, LVIS_SELECTED);
  Pump();
  EXPECT_EQ(lv.ItemIndex(), 5);
  EXPECT_EQ(events, (std::vector<std::string>{"select 5"}));

  // Another row instead: an unselect and a select, one event.
  events.clear();
  // Index -1 applies the change to all rows, which clears the selection without naming row 5.
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  ListView_SetItemState(list, 9000, LVIS_SELECTED, LVIS_SELECTED);
  Pump();
  EXPECT_EQ(lv.ItemIndex(), 9000);
  EXPECT_EQ(lv.SelCount(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"select 9000"}));

  // The program's selection reaches the list and raises nothing.
  events.clear();
  lv.SetItemIndex(7);
  // With multiple selection on, this adds row 8 to row 7 instead of replacing it.
  lv.SetSelected(8, true);
  Pump();
  EXPECT_EQ(NativeSelection(list), (std::vector<int>{7, 8}));
  EXPECT_TRUE(events.empty());

  // A click on a row: the selection, then the double click.
  RECT r{};
  // LVM_GETITEMRECT reads the wanted part of the row from the left field, then overwrites the
  // rectangle with the answer.
  r.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)));
  int x = r.left + 5, y = (r.top + r.bottom) / 2;
  // The button release is queued before the press is sent, because the list view waits for it in a
  // loop of its own while handling the press. Posted afterwards, it would come too late to end
  // that wait.
  PostMessageW(list, WM_LBUTTONUP, 0, At(x, y));
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
  Pump();
  PostMessageW(list, WM_LBUTTONUP, 0, At(x, y));
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, At(x, y));
  Pump();
  EXPECT_EQ(NativeSelection(list), (std::vector<int>{2}));
  EXPECT_EQ(lv.ItemIndex(), 2);
  EXPECT_EQ(lv.SelCount(), 1);
  // Row 2 was already selected by the first press, so the double click must not add a second
  // select.
  EXPECT_EQ(events, (std::vector<std::string>{"select 2", "dblclick"}));
}

TEST_F(ListsWin32, ColumnWidthsFollowTheNativeList) {
  RECT client;
  GetClientRect(list, &client);
  ListView_SetColumnWidth(list, 1, 200);  // as a drag of the divider does
  Pump();
  EXPECT_EQ(lv.Columns()[1].width, 200);
  // The client width was read before the change; widening the size column from 150 to 200 takes 50
  // pixels from the file column.
  EXPECT_EQ(lv.Columns()[0].width, client.right - 200);
  EXPECT_EQ(ListView_GetColumnWidth(list, 0), client.right - 200);

  // A wider window: the docked list widens, the file column takes the rest.
  form.SetClientWidth(520);
  Pump();
  GetClientRect(list, &client);
  // The old width of 400 could not pass this; 520 less a scroll bar does.
  EXPECT_GT(client.right, 480);
  // The size column keeps the 200 set above, so the file column alone absorbs the extra width.
  EXPECT_EQ(ListView_GetColumnWidth(list, 0), client.right - 200);
  EXPECT_EQ(lv.Columns()[0].width, client.right - 200);
  EXPECT_TRUE(events.empty());
}

TEST_F(ListsWin32, InPlaceEditing) {
  lv.SetItemIndex(3);
  Pump();
  // F2 starts it: the list itself does not under Wine.
  SendMessageW(list, WM_KEYDOWN, VK_F2, 0);
  // SendMessageW returns after the key is handled, so the editor already exists without pumping.
  HWND edit = ListView_GetEditControl(list);
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(edit, L"D:\\Музыка\\песня.mp3");
  SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(ListView_GetEditControl(list), nullptr);
  EXPECT_EQ(lv.Items().Caption(3), "D:\\Музыка\\песня.mp3");
  EXPECT_EQ(CellText(list, 3, 0), L"D:\\Музыка\\песня.mp3");
  EXPECT_EQ(events, (std::vector<std::string>{"edited 3 D:\\Музыка\\песня.mp3"}));

  // A text Windows-1251 cannot hold is refused with a message.
  events.clear();
  lv.EditCaption(4);
  edit = ListView_GetEditControl(list);
  ASSERT_NE(edit, nullptr);
  // Two Chinese characters, which have no code in Windows-1251.
  SetWindowTextW(edit, L"\u4E2D\u6587.avi");
  SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(lv.Items().Caption(4), "C:\\Фильмы\\фильм 4.avi");
  EXPECT_EQ(CellText(list, 4, 0), L"C:\\Фильмы\\фильм 4.avi");
  EXPECT_TRUE(events.empty());
  // The scripted dialogs record the message instead of opening a box, so the test does not stop to
  // wait for an answer.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("Windows-1251"), std::string::npos);

  lv.SetReadOnly(true);
  lv.EditCaption(4);
  // Read-only has to block both ways in, the method and the key.
  SendMessageW(list, WM_KEYDOWN, VK_F2, 0);
  EXPECT_EQ(ListView_GetEditControl(list), nullptr);
}

TEST_F(ListsWin32, APathColumnShowsTheNameOfALongPathAndEditsItWhole) {
  // The fourth value marks the file column as a path column, and a width of 50 is far too small
  // for the path below.
  lv.SetColumns({{"Файл", 50, false, true}, {"Размер, байт", 150, true}});
  const std::string longPath =
      "C:\\Документы\\Семейный архив\\Отпуск на море и в горах\\2026\\Август\\Вторая неделя\\фильм.avi";
  lv.Items().SetCaption(3, longPath);
  Pump();
  const std::wstring shown = CellText(list, 3, 0);
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  EXPECT_EQ(shown.rfind(L"C:\\...\\", 0), 0u) << win32::Narrow(shown).value_or("?");
  // How many folders fit depends on the font's widths, so either ending is accepted as long as the
  // file name is whole.
  EXPECT_TRUE(shown.ends_with(L"\\Вторая неделя\\фильм.avi") || shown.ends_with(L"\\фильм.avi"));
  HDC dc = GetDC(list);
  // The text is measured in the list's own font, as the device context would otherwise use its
  // default one. The old font goes back before the context is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  EXPECT_LE(size.cx, ListView_GetColumnWidth(list, 0) - 16) << "it fits its column";
  EXPECT_EQ(CellText(list, 4, 0), L"C:\\Фильмы\\фильм 4.avi") << "a short path is whole";
  EXPECT_EQ(lv.RowHint(3), longPath);

  lv.EditCaption(3);
  HWND edit = ListView_GetEditControl(list);
  ASSERT_NE(edit, nullptr);
  wchar_t text[300] = {};
  GetWindowTextW(edit, text, 300);
  EXPECT_EQ(win32::Narrow(text).value_or("?"), longPath) << "the editor starts from the whole path";
  // Enter without typing must store the whole path again; an editor filled from the shortened text
  // would lose the folders in the middle.
  SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(lv.Items().Caption(3), longPath);
}

// The visible tooltip window of this thread and its text, or "".
std::wstring ShownTooltip() {
  std::wstring found;
  // The callback cannot capture, so the result string travels through the LPARAM. Returning TRUE
  // goes on to the next window and FALSE stops at the first visible tooltip.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || !IsWindowVisible(hwnd)) return TRUE;
        wchar_t text[300] = {};
        GetWindowTextW(hwnd, text, 300);
        *reinterpret_cast<std::wstring*>(data) = text;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

TEST_F(ListsWin32, APathRowShowsItsWholePathUnderThePointer) {
  lv.SetColumns({{"Файл", 50, false, true}, {"Размер, байт", 150, true}});
  const std::string longPath =
      "C:\\Документы\\Семейный архив\\Отпуск на море и в горах\\2026\\Август\\Вторая неделя\\фильм.avi";
  lv.Items().SetCaption(1, longPath);
  Pump();
  SetForegroundWindow(WindowOf(form));
  RECT row{};
  row.left = LVIR_LABEL;
  SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  // A point inside the label in the list's client coordinates, used for the messages; the cursor
  // needs the screen coordinates computed next.
  const POINT inList{row.left + 40, (row.top + row.bottom) / 2};
  POINT at = inList;
  ClientToScreen(list, &at);
  // The pointer comes onto the row, then rests there.
  for (int step = 0; step < 3; ++step) {
    // Each step moves one pixel further, and the real cursor is moved along with the posted
    // message so that both give the same position.
    SetCursorPos(at.x + step, at.y);
    PostMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(inList.x + step, inList.y));
    Pump();
  }
  std::wstring shown;
  // Waits at most 60 times 50 ms, about 3 seconds, and stops as soon as a text is found. Pumping
  // after each sleep lets the tooltip's timer run; on a timeout the text is empty and the
  // comparison fails.
  for (int wait = 0; wait < 60 && shown.empty(); ++wait) {
    Sleep(50);
    Pump();
    shown = ShownTooltip();
  }
  EXPECT_EQ(win32::Narrow(shown).value_or("?"), longPath);
}

std::vector<std::string> NativeItems(HWND box) {
  std::vector<std::string> items;
  int count = static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXTLEN leaves out the null that LB_GETTEXT writes, hence the extra place. For
    // "C:\0.jpg" the buffer has 9 characters, and the resize to the returned 8 drops the null.
    std::wstring text(static_cast<std::size_t>(SendMessageW(box, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(SendMessageW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    items.push_back(win32::Narrow(text).value_or("?"));
  }
  return items;
}

TEST_F(ListsWin32, ListBoxKeepsTheControlsOrder) {
  ASSERT_NE(box, nullptr);
  lb.SetItems({"C:\\Фото\\Яхта.jpg", "C:\\фото\\арка.png", "C:\\Фото\\ёж.bmp", "C:\\Photo\\b.jpg", "C:\\Фото\\Жук.jpg"});
  lb.Add("C:\\photo\\A.jpg");
  lb.Add("C:\\Фото\\Арка.jpg");
  EXPECT_EQ(NativeItems(box), lb.Items());
  // "photo" precedes "Photo" here because case is ignored and A comes before b; comparing bytes
  // would put the capital P first.
  EXPECT_EQ(lb.Items().front(), "C:\\photo\\A.jpg");
  EXPECT_EQ(lb.Items().back(), "C:\\Фото\\Яхта.jpg");

  // The program's selection raises nothing.
  lb.SetItemIndex(1);
  EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), 1);
  // The new item sorts to the front, so the selected text moves from index 1 to 2.
  lb.Add("C:\\0.jpg");  // before it: the window's selection moves with it
  EXPECT_EQ(SendMessageW(box, LB_GETCURSEL, 0, 0), 2);
  Pump();
  EXPECT_TRUE(events.empty());

  // A selection the window made, announced as it announces a click.
  SendMessageW(box, LB_SETCURSEL, 4, 0);
  SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  EXPECT_EQ(lb.ItemIndex(), 4);
  EXPECT_EQ(events, (std::vector<std::string>{"click 4"}));

  // The arrow key moves the selection and clicks once.
  events.clear();
  // The list now has 5 + 2 + 1 = 8 items, so there is room to move from 4 to 5.
  SendMessageW(box, WM_KEYDOWN, VK_DOWN, 0);
  Pump();
  EXPECT_EQ(lb.ItemIndex(), 5);
  EXPECT_EQ(events, (std::vector<std::string>{"click 5"}));
}

}  // namespace
}  // namespace orvella::ui

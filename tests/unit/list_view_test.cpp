/*
 * Checks the list view from both sides: changes made by code, which reach the native list and
 * raise no event, and selections, ticks and edits made by the user, which raise events and are not
 * sent back to it. The native side is a peer that logs each call it gets, and the fixture gathers
 * the events as strings, so a test compares plain lists. Taking the log empties it, so tests take
 * it just before the step they measure and again after it. Rows, column widths and path fitting
 * are also tried on controls without a form.
 */
#include "ui/list_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "platform/fakes/scripted_dialogs.h"
#include "tests/unit/recording_backend.h"

namespace orvella::ui {
namespace {

using test::Log;

// Stands in for the native list: each call from the control becomes one line in the backend's log
// with the control's name in front, so ItemChanged(2) on "lv" is read back as "lv.item 2".
class LoggingListViewPeer : public test::LoggingItemsPeer<ListViewPeer> {
 public:
  using LoggingItemsPeer::LoggingItemsPeer;
  void ColumnsChanged() override { Write("columns"); }
  void ColumnWidthChanged(int column) override { Write("column " + std::to_string(column)); }
  void ItemChanged(int index) override { Write("item " + std::to_string(index)); }
  void SelectionChanged() override { Write("selection"); }
  void StyleChanged() override { Write("style"); }
  void EditCaption(int index) override { Write("edit " + std::to_string(index)); }
};

class TestBackend : public test::RecordingBackend {
 public:
  TestBackend() { Register<ListView, LoggingListViewPeer>(); }
};

// Column 0 is the auto-sized one, so it does not keep its 50: 572 less 4 of border less 150 for
// column 1 gives 418.
const ControlLayout kLayout[] = {
    Row<ListView>("lv", {0, 0, 572, 341},
                  {.columns = {{"Файл", 50}, {"Размер, байт", 150, true}}, .multiSelect = true, .autoSizeColumn = 0}),
};

// A realised form with a list of rows "r0".."r4"; the log starts empty.
class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() {
    app.SetTitle("Orvella");
    app.CreateForm(form);
    lv.onSelectItem = [this](Control&) { events.push_back("select"); };
    lv.onDblClick = [this](Control&) { events.push_back("dblclick"); };
    // Notes the text before the handler may change it, so the log holds what was typed. An empty
    // editHandler is skipped, as calling an empty std::function throws.
    lv.onEdited = [this](Control&, int item, std::string& text) {
      events.push_back("edited " + std::to_string(item) + " " + text);
      if (editHandler) editHandler(text);
    };
    for (int i = 0; i < 5; ++i) lv.Items().Add("r" + std::to_string(i), {"s" + std::to_string(i)});
    backend.Take();
  }
  // Gives captions and not indexes, so an expected selection still names the same rows after a
  // deletion has moved them up.
  std::vector<std::string> Selection() const {
    std::vector<std::string> out;
    for (int i = 0; i < lv.Count(); ++i) {
      if (lv.Selected(i)) out.push_back(lv.Row(i).caption);
    }
    return out;
  }

  // Declaration order matters: the application is built on the dialogs and the backend, the form
  // on the application, and lv refers to a control inside the form. Destruction runs the other way
  // round.
  platform::ScriptedDialogs dialogs;
  TestBackend backend;
  Application app{dialogs, &backend};
  Form form{app, "F", kLayout};
  ListView& lv = form.Find<ListView>("lv");
  std::vector<std::string> events;
  std::function<void(std::string&)> editHandler;
};

// Sub-item 0 is shown in column 1, and a row with fewer sub-items than columns shows empty text in
// the rest.
TEST(ListViewRows, CaptionsSubItemsAndWhatTheListShows) {
  ListView lv("lv", {.columns = {{"A"}, {"B"}, {"C"}}});
  EXPECT_EQ(lv.Items().Add("first"), 0);
  EXPECT_EQ(lv.Items().Add("second", {"2b", "2c"}), 1);
  EXPECT_EQ(lv.Items().Add("third"), 2);
  lv.Items().SetSubItem(2, 1, "3c");  // the missing one before it becomes empty
  lv.Items().SetCaption(0, "FIRST");
  struct Case {
    int row, column;
    const char* shown;
  } cases[] = {
      {0, 0, "FIRST"}, {0, 1, ""}, {0, 2, ""}, {1, 0, "second"}, {1, 1, "2b"},
      {1, 2, "2c"},    {2, 1, ""}, {2, 2, "3c"},
  };
  for (const Case& c : cases) EXPECT_EQ(lv.DisplayText(c.row, c.column), c.shown) << c.row << "," << c.column;
  // The gap is really stored: setting sub-item 1 on a row with none makes the vector two long.
  EXPECT_EQ(lv.Items()[2].subItems, (std::vector<std::string>{"", "3c"}));

  lv.Items().Delete(0);
  ASSERT_EQ(lv.Items().Count(), 2);
  EXPECT_EQ(lv.Items().Caption(0), "second");
  EXPECT_THROW(lv.Items().Delete(2), Error);
  EXPECT_THROW(lv.Items().SetCaption(-1, "x"), Error);
  EXPECT_THROW(lv.Row(5), Error);
  lv.Items().Clear();
  EXPECT_EQ(lv.Count(), 0);
  EXPECT_EQ(lv.ItemIndex(), -1);
}

// Each case lists the exact peer calls one change causes, in order. A change that alters nothing,
// such as setting the caption a row already has, causes none. Editing selects the row before it
// asks for the editor, and a new width for column 1 is followed by column 0, which takes up the
// difference.
TEST_F(ListViewTest, CodeChangesReachTheListAndRaiseNothing) {
  struct Case {
    const char* what;
    std::function<void(ListView&)> change;
    Log reaching;
  } cases[] = {
      {"add", [](ListView& l) { l.Items().Add("r5"); }, {"lv.insert 5"}},
      {"caption", [](ListView& l) { l.Items().SetCaption(2, "x"); }, {"lv.item 2"}},
      {"same caption", [](ListView& l) { l.Items().SetCaption(2, "r2"); }, {}},
      {"sub-item", [](ListView& l) { l.Items().SetSubItem(3, 0, "y"); }, {"lv.item 3"}},
      {"delete", [](ListView& l) { l.Items().Delete(1); }, {"lv.delete 1"}},
      {"clear", [](ListView& l) { l.Items().Clear(); }, {"lv.clear"}},
      {"select", [](ListView& l) { l.SetSelected(1, true); }, {"lv.selection"}},
      {"unselect an unselected row", [](ListView& l) { l.SetSelected(1, false); }, {}},
      {"item index", [](ListView& l) { l.SetItemIndex(4); }, {"lv.selection"}},
      {"no item index when none", [](ListView& l) { l.SetItemIndex(-1); }, {}},
      {"tick", [](ListView& l) { l.SetChecked(2, true); }, {"lv.item 2"}},
      {"clear a clear box", [](ListView& l) { l.SetChecked(2, false); }, {}},
      {"grid lines", [](ListView& l) { l.SetGridLines(false); }, {"lv.style"}},
      {"read-only", [](ListView& l) { l.SetReadOnly(true); }, {"lv.style"}},
      {"single selection", [](ListView& l) { l.SetMultiSelect(false); }, {"lv.style"}},
      {"columns", [](ListView& l) { l.SetColumns({{"A", 10}}); }, {"lv.columns"}},
      {"width of the auto-sized column's neighbour", [](ListView& l) { l.SetColumnWidth(1, 100); },
       {"lv.column 1", "lv.column 0"}},
      {"edit", [](ListView& l) { l.EditCaption(1); }, {"lv.selection", "lv.edit 1"}},
      {"edit when read-only", [](ListView& l) { l.SetReadOnly(true), l.EditCaption(1); }, {"lv.style"}},
      {"a thousand rows in one update",
       [](ListView& l) {
         // Updates nest, and the inner EndUpdate sends nothing. A thousand rows, a selection and a
         // caption come out as one "items" between a single hold and release.
         l.BeginUpdate();
         l.BeginUpdate();
         for (int i = 0; i < 1000; ++i) l.Items().Add("n", {"m"});
         l.EndUpdate();
         l.SetSelected(900, true);
         l.Items().SetCaption(0, "changed");
         l.EndUpdate();
       },
       {"lv.hold", "lv.items", "lv.release"}},
      {"selection alone in an update",
       [](ListView& l) {
         // No row changes here, so the update ends with one "selection" for both rows and no
         // "items".
         l.BeginUpdate();
         l.SetSelected(0, true);
         l.SetSelected(3, true);
         l.EndUpdate();
       },
       {"lv.hold", "lv.selection", "lv.release"}},
  };
  for (const Case& c : cases) {
    // A fresh form for each case, since some cases change the columns or the style for good.
    Form f(app, "F", kLayout);
    app.CreateForm(f);
    ListView& l = f.Find<ListView>("lv");
    for (int i = 0; i < 5; ++i) l.Items().Add("r" + std::to_string(i));
    bool raised = false;
    l.onSelectItem = [&](Control&) { raised = true; };
    backend.Take();
    c.change(l);
    EXPECT_EQ(backend.Take("lv."), c.reaching) << c.what;
    EXPECT_FALSE(raised) << c.what;
  }
}

// The User calls stand for what the native list reports and already shows. UserSelect takes the
// whole new selection, not an addition to it. {7, -1} names no existing row, so the selection
// stays empty and nothing is raised.
TEST_F(ListViewTest, UserChangesComeBackOnceWithoutEcho) {
  struct Case {
    const char* what;
    std::function<void(ListView&)> action;
    std::vector<std::string> events;
    std::vector<std::string> selection;
  } cases[] = {
      {"click a row", [](ListView& l) { l.UserSelect({2}); }, {"select"}, {"r2"}},
      {"ctrl click a second one", [](ListView& l) { l.UserSelect({2, 4}); }, {"select"}, {"r2", "r4"}},
      {"the same selection again", [](ListView& l) { l.UserSelect({1}), l.UserSelect({1}); }, {"select"}, {"r1"}},
      {"click the empty part", [](ListView& l) { l.UserSelect({3}), l.UserSelect({}); }, {"select", "select"}, {}},
      {"rows that are gone", [](ListView& l) { l.UserSelect({7, -1}); }, {}, {}},
      {"double click a row", [](ListView& l) { l.UserDblClick(3); }, {"dblclick"}, {}},
      {"double click the empty part", [](ListView& l) { l.UserDblClick(-1); }, {}, {}},
  };
  for (const Case& c : cases) {
    lv.SetItemIndex(-1);
    backend.Take();
    events.clear();
    c.action(lv);
    EXPECT_EQ(events, c.events) << c.what;
    EXPECT_EQ(Selection(), c.selection) << c.what;
    EXPECT_EQ(backend.Take("lv."), Log{}) << c.what;
  }
}

// onCheck comes just when the state really changes: row 1 on, row 2 on and row 1 off give three
// events and leave row 2 ticked. A report for row 3 of three rows, or for a list without boxes, is
// ignored.
TEST_F(ListViewTest, TheUsersTicksComeBackOnceAndOnlyWithBoxes) {
  const ControlLayout boxed[] = {Row<ListView>("lv", {0, 0, 300, 200}, {.columns = {{"A", 50}}, .checkBoxes = true})};
  struct Case {
    const char* what;
    const ControlLayout* layout;
    std::vector<std::pair<int, bool>> ticks;
    std::vector<std::string> events;
    std::vector<bool> checked;
  } cases[] = {
      {"tick two, clear one", boxed, {{1, true}, {2, true}, {1, false}}, {"check 1", "check 2", "check 1"},
       {false, false, true}},
      {"the same state again", boxed, {{0, true}, {0, true}}, {"check 0"}, {true, false, false}},
      {"a row that is gone", boxed, {{3, true}, {-1, true}}, {}, {false, false, false}},
      {"a list without boxes", kLayout, {{1, true}}, {}, {false, false, false}},
  };
  for (const Case& c : cases) {
    // The case holds a bare pointer, which has lost the array's length, so the span states it:
    // each layout has one row.
    Form f(app, "F", std::span<const ControlLayout>(c.layout, 1));
    app.CreateForm(f);
    ListView& l = f.Find<ListView>("lv");
    for (int i = 0; i < 3; ++i) l.Items().Add("r" + std::to_string(i));
    std::vector<std::string> checks;
    l.onCheck = [&](Control&, int item) { checks.push_back("check " + std::to_string(item)); };
    backend.Take();
    for (auto [row, on] : c.ticks) l.UserSetChecked(row, on);
    EXPECT_EQ(checks, c.events) << c.what;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l.Checked(i), c.checked[i]) << c.what << " " << i;
    EXPECT_EQ(backend.Take("lv."), Log{}) << c.what;
  }
}

// Each step starts from the selection the step before has left, so the order of the lines counts.
// Deleting row 1 moves the selected r3 from index 3 to 2; with r0, r2, r3 and r4 left, index 3 is
// then r4 and index 4 is an error.
TEST_F(ListViewTest, SelectionRules) {
  lv.SetSelected(1, true);
  lv.SetSelected(3, true);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"r1", "r3"}));
  EXPECT_EQ(lv.SelCount(), 2);
  EXPECT_EQ(lv.ItemIndex(), 1);
  lv.Items().Delete(1);  // the first selected row goes: the next selected one leads
  EXPECT_EQ(lv.ItemIndex(), 2);
  EXPECT_EQ(lv.SelCount(), 1);
  lv.SetSelected(0, true);
  lv.SetMultiSelect(false);  // keeps only the first selected row
  EXPECT_EQ(Selection(), (std::vector<std::string>{"r0"}));
  lv.SetSelected(3, true);  // single selection: the new row alone
  EXPECT_EQ(Selection(), (std::vector<std::string>{"r4"}));
  lv.SetItemIndex(0);
  EXPECT_EQ(Selection(), (std::vector<std::string>{"r0"}));
  lv.SetItemIndex(-1);
  EXPECT_EQ(lv.ItemIndex(), -1);
  EXPECT_EQ(lv.SelCount(), 0);
  EXPECT_THROW(lv.SetItemIndex(4), Error);
  EXPECT_THROW(lv.SetSelected(-2, true), Error);
  EXPECT_TRUE(events.empty());
}

// UserEdited brings the typed text, or nothing when it does not fit Windows-1251. The event comes
// first and its handler may replace the text. If the text is empty after that, or the handler
// throws, the caption stays "r1". A throw and an unfit text show one message each, while a
// read-only list drops the edit without event or message.
TEST_F(ListViewTest, InPlaceEdits) {
  struct Case {
    const char* what;
    std::optional<std::string> typed;
    std::function<void(std::string&)> handler;
    const char* caption;
    std::vector<std::string> events;
    bool message;
    bool readOnly = false;
  } cases[] = {
      {"a new text", "C:\\Фильмы\\new.avi", nullptr, "C:\\Фильмы\\new.avi", {"edited 1 C:\\Фильмы\\new.avi"}, false},
      {"the handler changes it", "typed", [](std::string& t) { t = "Changed"; }, "Changed", {"edited 1 typed"}, false},
      {"the handler empties it", "typed", [](std::string& t) { t.clear(); }, "r1", {"edited 1 typed"}, false},
      {"empty", "", nullptr, "r1", {"edited 1 "}, false},
      {"unchanged", "r1", nullptr, "r1", {"edited 1 r1"}, false},
      {"the handler fails", "typed", [](std::string&) { throw Error("no"); }, "r1", {"edited 1 typed"}, true},
      {"not Windows-1251", std::nullopt, nullptr, "r1", {}, true},
      {"read-only", "typed", nullptr, "r1", {}, false, true},
  };
  for (const Case& c : cases) {
    // Puts back what the case before may have changed. This comes ahead of Take, so its peer calls
    // are not counted.
    lv.Items().SetCaption(1, "r1");
    lv.SetReadOnly(c.readOnly);
    backend.Take();
    events.clear();
    dialogs.messages.clear();
    editHandler = c.handler;
    lv.UserEdited(1, c.typed);
    EXPECT_EQ(lv.Items().Caption(1), c.caption) << c.what;
    EXPECT_EQ(events, c.events) << c.what;
    EXPECT_EQ(dialogs.messages.size(), c.message ? 1u : 0u) << c.what;
    EXPECT_EQ(backend.Take("lv."), Log{}) << c.what;
  }
  ASSERT_EQ(dialogs.messages.size(), 0u);
  lv.SetReadOnly(false);
  lv.UserEdited(2, std::nullopt);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("Windows-1251"), std::string::npos);
}

// The auto-sized column gets the client width less the other column: 551 - 150 = 401, 568 - 200 =
// 368, 568 - 100 = 468. It stops at 0 when column 1 takes 800. A width the user gives the
// auto-sized column itself is kept, though 500 + 150 is more than 568.
TEST_F(ListViewTest, AutoSizedColumnTakesTheWidthTheOthersLeave) {
  // 572 wide with a 2-pixel border on each side, less the second column.
  EXPECT_EQ(lv.Columns()[0].width, 572 - 4 - 150);
  struct Case {
    const char* what;
    std::function<void(ListView&)> change;
    int fileWidth, sizeWidth;
    Log reaching;
  } cases[] = {
      {"the native list measures a scroll bar", [](ListView& l) { l.ClientWidthFromPeer(551); }, 401, 150,
       {"lv.column 0"}},
      {"the user widens the second column", [](ListView& l) { l.UserColumnResized(1, 200); }, 368, 200,
       {"lv.column 0"}},
      {"the user widens the auto-sized one", [](ListView& l) { l.UserColumnResized(0, 500); }, 500, 150, {}},
      {"wider than the list", [](ListView& l) { l.UserColumnResized(1, 800); }, 0, 800, {"lv.column 0"}},
      {"the program sets the second column", [](ListView& l) { l.SetColumnWidth(1, 100); }, 468, 100,
       {"lv.column 1", "lv.column 0"}},
  };
  for (const Case& c : cases) {
    // 568 is 572 less the border. It and the 150 are set again so that the expected widths do not
    // depend on the case before.
    lv.ClientWidthFromPeer(568);
    lv.SetColumnWidth(1, 150);
    backend.Take();
    c.change(lv);
    EXPECT_EQ(lv.Columns()[0].width, c.fileWidth) << c.what;
    EXPECT_EQ(lv.Columns()[1].width, c.sizeWidth) << c.what;
    EXPECT_EQ(backend.Take("lv."), c.reaching) << c.what;
  }
  EXPECT_TRUE(events.empty());
}

// With no peer to measure, the client width is the control's width less 4: 104 gives 100, which
// leaves 70 for column 1. Once -1 turns auto-sizing off, the last computed 166 stays.
TEST(ListViewHeadless, ClientWidthFollowsTheBoundsWithoutAWindow) {
  ListView lv("lv", {.columns = {{"A", 10}, {"B", 30}, {"C", 20}}, .autoSizeColumn = 1});
  lv.SetBounds({0, 0, 104, 50});
  EXPECT_EQ(lv.Columns()[1].width, 100 - 10 - 20);
  lv.SetWidth(200);
  EXPECT_EQ(lv.Columns()[1].width, 196 - 30);
  lv.SetAutoSizeColumn(-1);
  lv.SetWidth(300);
  EXPECT_EQ(lv.Columns()[1].width, 166);
}

// One pixel a byte: widths are the texts' lengths.
int Bytes(std::string_view text) { return static_cast<int>(text.size()); }

// FitPath keeps the root and the file name, puts "..." for the folders left out and keeps as many
// of the last folders as fit. At 22 the path that still has 2026 in it takes 26 bytes and is too
// long, while the one with just Лето takes 21. If the root does not fit either, "...\фильм.avi" is
// given although its 13 bytes exceed 12: the name is not cut.
TEST(ListViewPaths, LongPathsLoseTheirMiddleAndKeepTheName) {
  const std::string path = "C:\\Видео\\2026\\Лето\\фильм.avi";  // 28 bytes
  struct Case {
    const char* what;
    std::string path;
    int width;
    std::string shown;
  } cases[] = {
      {"fits", path, 28, path},
      {"one name out", path, 27, "C:\\...\\2026\\Лето\\фильм.avi"},
      {"as many last names as fit", path, 22, "C:\\...\\Лето\\фильм.avi"},
      {"the name alone after the root", path, 17, "C:\\...\\фильм.avi"},
      {"not even the root", path, 12, "...\\фильм.avi"},
      {"a name at the root stays", "C:\\очень длинное имя.avi", 5, "C:\\очень длинное имя.avi"},
      {"a network path keeps its server", "\\\\сервер\\общая\\папка\\фильм.avi", 28,
       "\\\\сервер\\...\\папка\\фильм.avi"},
      {"no folders", "фильм.avi", 3, "фильм.avi"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPath(c.path, c.width, Bytes), c.shown) << c.what;
  }
}

// The fourth value of a column marks it as a path column and decides both fitting and hints. The
// whole caption takes 17 bytes, and "C:\...\file.avi" takes exactly the 15 allowed.
TEST(ListViewPaths, OnlyAPathColumnIsFittedAndItsRowsSpeakTheirPaths) {
  ListView view("lv", {.columns = {{"Файл", 100, false, true}, {"Размер", 50, true}}});
  view.Items().Add("C:\\a\\b\\c\\file.avi", {"C:\\x\\y\\z\\other.avi"});
  EXPECT_EQ(view.FittedText(0, 0, 15, Bytes), "C:\\...\\file.avi");
  EXPECT_EQ(view.FittedText(0, 1, 14, Bytes), "C:\\x\\y\\z\\other.avi") << "not a path column";
  EXPECT_EQ(view.Row(0).caption, "C:\\a\\b\\c\\file.avi") << "the row keeps its whole path";
  EXPECT_EQ(view.RowHint(0), "C:\\a\\b\\c\\file.avi");
  // Index 1 is past the single row; unlike Row, which throws, the hint answers with empty text.
  EXPECT_EQ(view.RowHint(1), "") << "no row";

  ListView plain("plain", {.columns = {{"Имя", 100}}});
  plain.Items().Add("C:\\a\\b\\c\\file.avi");
  EXPECT_EQ(plain.FittedText(0, 0, 14, Bytes), "C:\\a\\b\\c\\file.avi");
  EXPECT_EQ(plain.RowHint(0), "");
}

}  // namespace
}  // namespace orvella::ui

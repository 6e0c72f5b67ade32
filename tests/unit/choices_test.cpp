// Check boxes and drop-down lists: which changes raise their events, what
// reaches their windows, and the drop-down's search without letter case.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/error.h"
#include "platform/fakes/scripted_dialogs.h"
#include "recording_backend.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/group_box.h"

namespace orvella::ui {
namespace {

using test::Log;
using test::LoggingCheckPeer;
using test::LoggingGroupPeer;
using test::LoggingPeer;
using test::RecordingBackend;

// Adds the selection and the list style to what the items peer logs. A line reads as the control's
// name, a dot and the word, such as "cbFunc.index".
class LoggingComboPeer : public test::LoggingItemsPeer<ComboBoxPeer> {
 public:
  using LoggingItemsPeer::LoggingItemsPeer;
  void ItemIndexChanged() override { Write("index"); }
  void StyleChanged() override { Write("style"); }
};

const ControlLayout kLayout[] = {
    Row<GroupBox>("gbFunction", {8, 80, 201, 218}, {.caption = " Функция кнопки ", .font = {.bold = true}}),
    Row<ComboBox>("cbFunc", {8, 16, 185, 21}, {.items = {"Выход из автозапуска", "Запуск файла"}, .itemIndex = 0},
                  {.parent = "gbFunction"}),
    Row<CheckBox>("cbExecWith", {8, 96, 185, 17}, {.caption = "Запуск с помощью:"}, {.parent = "gbFunction"}),
};

// Registering the peers in the constructor body is early enough, although the form member already
// exists by then: windows are made only when a test calls CreateForm. The members stand in order
// of dependence, since the application refers to the dialogs and the backend, and the form to the
// application.
class ChoicesTest : public ::testing::Test {
 protected:
  ChoicesTest() {
    app.SetTitle("Orvella");
    backend.Register<GroupBox, LoggingGroupPeer>();
    backend.Register<CheckBox, LoggingCheckPeer>();
    backend.Register<ComboBox, LoggingComboPeer>();
  }
  CheckBox& Check() { return form.Find<CheckBox>("cbExecWith"); }
  ComboBox& Combo() { return form.Find<ComboBox>("cbFunc"); }

  platform::ScriptedDialogs dialogs;
  RecordingBackend backend;
  Application app{dialogs, &backend};
  Form form{app, "ButtonForm", kLayout};
};

// One action on a box that starts in the state "before", with the state, the number of onClick
// calls and the window log expected afterwards.
struct CheckCase {
  const char* what;
  bool before;
  std::function<void(CheckBox&)> act;
  bool after;
  int clicks;
  Log window;  // what reaches the box's window
};

// A change by code raises onClick and reaches the window. A change by the user raises onClick but
// logs nothing, as the window already shows it. Setting the state the box already has does
// neither, while Click() raises the event and leaves the state alone.
TEST_F(ChoicesTest, CheckBoxClicksForEveryChangeOfItsStateOnce) {
  const CheckCase cases[] = {
      {"program ticks", false, [](CheckBox& c) { c.SetChecked(true); }, true, 1, {"cbExecWith.checked"}},
      {"program clears", true, [](CheckBox& c) { c.SetChecked(false); }, false, 1, {"cbExecWith.checked"}},
      {"program leaves it", true, [](CheckBox& c) { c.SetChecked(true); }, true, 0, {}},
      {"user ticks", false, [](CheckBox& c) { c.UserSetChecked(true); }, true, 1, {}},
      {"user clears", true, [](CheckBox& c) { c.UserSetChecked(false); }, false, 1, {}},
      {"window repeats the state", true, [](CheckBox& c) { c.UserSetChecked(true); }, true, 0, {}},
      {"program's Click()", false, [](CheckBox& c) { c.Click(); }, false, 1, {}},
  };
  app.CreateForm(form);
  CheckBox& check = Check();
  for (const CheckCase& c : cases) {
    // Setting the starting state may itself raise onClick, and the handler of the previous round
    // refers to a counter that no longer exists, so it is taken off first.
    check.onClick = nullptr;
    check.SetChecked(c.before);
    int clicks = 0;
    check.onClick = [&](Control&) {
      ++clicks;
      EXPECT_EQ(check.Checked(), c.after) << c.what << ": the handler sees the new state";
    };
    // Drops the lines written while the starting state was set up.
    backend.Take();
    c.act(check);
    EXPECT_EQ(check.Checked(), c.after) << c.what;
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(backend.Take("cbExecWith"), c.window) << c.what;
  }
}

// The state is stored before the handler runs and is not rolled back. The exception does not leave
// UserSetChecked; its text ends up in one message box.
TEST_F(ChoicesTest, ACheckBoxHandlerThatFailsLeavesTheNewState) {
  app.CreateForm(form);
  Check().onClick = [](Control&) { throw Error("no"); };
  Check().UserSetChecked(true);
  EXPECT_TRUE(Check().Checked());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "no");
}

// One action on a list of two entries with entry 0 selected. An indexAfter of -1 means no
// selection and goes with an empty text.
struct ComboCase {
  const char* what;
  std::function<void(ComboBox&)> act;
  int indexAfter;
  const char* textAfter;
  int changes;
  Log window;
};

// Unlike the check box, a change by code stays silent here. The selection follows its entry, not
// its number: inserting at 0 moves the index from 0 to 1 with the text unchanged, and only "insert
// 0" is logged. Deleting the selected entry leaves -1. An index of 5 in a list of two also becomes
// -1, but a -1 reported by the window is ignored.
TEST_F(ChoicesTest, DropDownRaisesOnChangeOnlyForTheUsersPick) {
  const ComboCase cases[] = {
      {"program selects", [](ComboBox& c) { c.SetItemIndex(1); }, 1, "Запуск файла", 0, {"cbFunc.index"}},
      {"program selects the same", [](ComboBox& c) { c.SetItemIndex(0); }, 0, "Выход из автозапуска", 0, {}},
      {"program selects none", [](ComboBox& c) { c.SetItemIndex(-1); }, -1, "", 0, {"cbFunc.index"}},
      {"program out of range", [](ComboBox& c) { c.SetItemIndex(5); }, -1, "", 0, {"cbFunc.index"}},
      {"user picks", [](ComboBox& c) { c.UserSelect(1); }, 1, "Запуск файла", 1, {}},
      {"user picks the shown entry", [](ComboBox& c) { c.UserSelect(0); }, 0, "Выход из автозапуска", 1, {}},
      {"window reports no entry", [](ComboBox& c) { c.UserSelect(-1); }, 0, "Выход из автозапуска", 0, {}},
      {"program adds", [](ComboBox& c) { c.Add("Ещё"); }, 0, "Выход из автозапуска", 0, {"cbFunc.insert 2"}},
      {"program inserts before the selection", [](ComboBox& c) { c.Insert(0, "Ещё"); }, 1, "Выход из автозапуска", 0,
       {"cbFunc.insert 0"}},
      {"program deletes the selected", [](ComboBox& c) { c.Delete(0); }, -1, "", 0, {"cbFunc.delete 0"}},
      {"program deletes after it", [](ComboBox& c) { c.Delete(1); }, 0, "Выход из автозапуска", 0,
       {"cbFunc.delete 1"}},
      {"program clears", [](ComboBox& c) { c.Clear(); }, -1, "", 0, {"cbFunc.clear"}},
      {"program replaces the entries", [](ComboBox& c) { c.SetItems({"a", "b"}); }, -1, "", 0, {"cbFunc.items"}},
  };
  app.CreateForm(form);
  ComboBox& combo = Combo();
  for (const ComboCase& c : cases) {
    // The old handler refers to the previous round's counter, so it must go before the list is
    // touched again.
    combo.onChange = nullptr;
    combo.SetItems({"Выход из автозапуска", "Запуск файла"});
    // Replacing the entries clears the selection, so entry 0 has to be selected again for each
    // case.
    combo.SetItemIndex(0);
    int changes = 0;
    combo.onChange = [&](Control&) {
      ++changes;
      EXPECT_EQ(combo.ItemIndex(), c.indexAfter) << c.what << ": the handler sees the new entry";
    };
    backend.Take();
    c.act(combo);
    EXPECT_EQ(combo.ItemIndex(), c.indexAfter) << c.what;
    EXPECT_EQ(combo.Text(), c.textAfter) << c.what;
    EXPECT_EQ(changes, c.changes) << c.what;
    EXPECT_EQ(backend.Take("cbFunc"), c.window) << c.what;
  }
}

// The form is never created here: the search works on the entries the control holds and needs no
// window.
TEST_F(ChoicesTest, DropDownSearchIgnoresLetterCase) {
  ComboBox& combo = Combo();
  combo.SetItems({"C:\\Films\\Фильм.avi", "ЁЛКА.exe", "Елка.exe", "ЯБЛОКО", "Її.txt", "", "Выход"});
  const std::pair<const char*, int> cases[] = {
      {"c:\\films\\фильм.AVI", 0},
      {"C:\\FILMS\\ФИЛЬМ.AVI", 0},
      {"ёлка.EXE", 1},      // Ё and ё
      {"ЕЛКА.exe", 2},      // Е is not Ё
      {"яблоко", 3},        // the last letters of both alphabets
      {"ЇЇ.TXT", 4},        // a Cyrillic letter outside А..я
      {"", 5},
      {"выход ", -1},       // the whole text, not a prefix or more
      {"выхо", -1},
      {"Выход из автозапуска", -1},
  };
  // The empty text finds the empty entry at 5, so it is not treated as "not found".
  for (const auto& [text, index] : cases) EXPECT_EQ(combo.IndexOf(text), index) << text;
}

TEST_F(ChoicesTest, DropDownListStyleReachesItsWindow) {
  app.CreateForm(form);
  ComboBox& combo = Combo();
  EXPECT_EQ(combo.DropDownCount(), 8);
  backend.Take();
  combo.SetDropDownWidth(300);
  // A count of 0 is raised to 1. Each of the two setters writes its own "style" line, which makes
  // two in the log below.
  combo.SetDropDownCount(0);  // at least one entry shows
  EXPECT_EQ(combo.DropDownWidth(), 300);
  EXPECT_EQ(combo.DropDownCount(), 1);
  EXPECT_EQ(backend.Take(), (Log{"cbFunc.style", "cbFunc.style"}));
}

// Starting values go through the same range rule as later changes: index 3 in a list of one entry
// gives -1. The two controls built here belong to no form.
TEST_F(ChoicesTest, OptionsGiveTheInitialState) {
  ComboBox bad("cb", {.items = {"a"}, .itemIndex = 3, .dropDownWidth = 250, .dropDownCount = 12});
  EXPECT_EQ(bad.ItemIndex(), -1);
  EXPECT_EQ(bad.DropDownWidth(), 250);
  EXPECT_EQ(bad.DropDownCount(), 12);
  CheckBox ticked("cb", {.caption = "x", .checked = true});
  EXPECT_TRUE(ticked.Checked());
  EXPECT_EQ(Combo().Text(), "Выход из автозапуска");
}

}  // namespace
}  // namespace orvella::ui

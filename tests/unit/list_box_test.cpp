/*
 * Checks how a list box orders its text, keeps its selection through changes, and tells its native
 * peer about them. The ordering tests use the comparison function and bare list boxes with no
 * window. The others put one on a form whose backend logs every notice, and the log is emptied
 * with Take before each change so that only its own entries are compared. Changes made by code
 * must reach the peer without a click, while a user's selection must click without being sent
 * back.
 */
#include "ui/list_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/error.h"
#include "platform/fakes/scripted_dialogs.h"
#include "tests/unit/recording_backend.h"

namespace orvella::ui {
namespace {

using test::Log;
using Items = std::vector<std::string>;

class LoggingListBoxPeer : public test::LoggingItemsPeer<ListBoxPeer> {
 public:
  using LoggingItemsPeer::LoggingItemsPeer;
  void ItemIndexChanged() override { Write("index"); }
};

class TestBackend : public test::RecordingBackend {
 public:
  // Registered on construction, so the peer is known before any form is created on this backend.
  TestBackend() { Register<ListBox, LoggingListBoxPeer>(); }
};

// Reduces a comparison to -1, 0 or 1, so the tests rely on its sign and not on its size.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(ListBoxOrder, CaseInsensitiveWindows1251) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"picture.JPG", "PICTURE.jpg", 0},
      {"Абв", "аБВ", 0},
      {"Ёлка", "ёлка", 0},
      {"а", "Б", -1},  // letter case does not put upper case first
      {"Я", "а", 1},
      {"ёлка", "ель", 1},   // ё after е...
      {"Ёлка", "жук", -1},  // ...and before ж
      {"Zebra", "арка", -1},  // Latin before Cyrillic
      {"b", "A", 1},
      {"ab", "abc", -1},
      {"", "a", -1},
      {"file10", "file9", -1},  // text, not numbers
      {"Іва", "іва", 0},        // Ukrainian and Belarusian letters fold too
      {"Ўзор", "ўзор", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareListText(c.a, c.b)), c.sign) << c.a << " / " << c.b;
    // The reversed pair must give the opposite sign, as sorting needs a consistent order.
    EXPECT_EQ(Sign(CompareListText(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
  }
}

TEST(ListBoxOrder, SortedListKeepsItsItemsInOrder) {
  ListBox lb("lb", {.sorted = true});
  struct Step {
    const char* add;
    int at;
  } steps[] = {
      {"C:\\Фото\\Море.jpg", 0}, {"C:\\Фото\\ёж.png", 0},  {"C:\\Фото\\Арка.bmp", 0},
      {"C:\\фото\\море.JPG", 3},  // equal ones keep the order they came in
      {"C:\\Photo\\b.jpg", 0},    {"C:\\photo\\A.jpg", 0}, {"C:\\Фото\\елка.jpg", 3},
      {"C:\\Фото\\Жук.jpg", 5},
  };
  // Add returns where the item landed. The fourth step equals the item already at 2 apart from
  // letter case, so it goes behind it, at 3. In the last, Жук follows ёж, which has been pushed to
  // 4, and lands at 5.
  for (const Step& s : steps) EXPECT_EQ(lb.Add(s.add), s.at) << s.add;
  EXPECT_EQ(lb.Items(), (Items{"C:\\photo\\A.jpg", "C:\\Photo\\b.jpg", "C:\\Фото\\Арка.bmp", "C:\\Фото\\елка.jpg",
                               "C:\\Фото\\ёж.png", "C:\\Фото\\Жук.jpg", "C:\\Фото\\Море.jpg",
                               "C:\\фото\\море.JPG"}));

  ListBox unsorted("u");
  unsorted.SetItems({"в", "Б", "а"});
  unsorted.SetItemIndex(1);
  // Sorts the items already there, not just later ones.
  unsorted.SetSorted(true);
  EXPECT_EQ(unsorted.Items(), (Items{"а", "Б", "в"}));
  EXPECT_EQ(unsorted.ItemIndex(), 1) << "the selected item stays selected";
  unsorted.SetItemIndex(0);
  // Switching sorting off leaves the present order alone; "0" would otherwise have gone to the
  // front.
  unsorted.SetSorted(false);
  unsorted.Add("0");  // unsorted again: appended
  EXPECT_EQ(unsorted.Items(), (Items{"а", "Б", "в", "0"}));
}

class ListBoxTest : public ::testing::Test {
 protected:
  ListBoxTest() {
    app.SetTitle("Orvella");
    app.CreateForm(form);
    // Set after the form is created, so the peer is there to be told; the Take below removes that
    // notice.
    lb.SetItems({"a", "b", "c", "d"});
    lb.onClick = [this](Control&) { ++clicks; };
    backend.Take();
  }

  // Declared in order of use: the form needs the application and the layout, and the reference to
  // the list box can only be found once the form exists.
  platform::ScriptedDialogs dialogs;
  TestBackend backend;
  Application app{dialogs, &backend};
  const ControlLayout layout[1] = {Row<ListBox>("lb", {8, 15, 362, 270})};
  Form form{app, "F", layout};
  ListBox& lb = form.Find<ListBox>("lb");
  int clicks = 0;
};

TEST_F(ListBoxTest, CodeChangesReachTheListAndRaiseNothing) {
  struct Case {
    const char* what;
    std::function<void(ListBox&)> change;
    Items items;
    int index;
    Log reaching;
  } cases[] = {
      {"add", [](ListBox& l) { l.Add("e"); }, {"a", "b", "c", "d", "e"}, 2, {"lb.insert 4"}},
      {"sorted add before the selection",
       [](ListBox& l) {
         // Sorting refills the window once. "B" then goes behind its equal "b", at 2, and the
         // selected "c" moves from 2 to 3 with no index notice of its own.
         l.SetSorted(true);
         l.Add("B");
       },
       {"a", "b", "B", "c", "d"}, 3, {"lb.items", "lb.insert 2"}},
      {"delete before the selection", [](ListBox& l) { l.Delete(0); }, {"b", "c", "d"}, 1, {"lb.delete 0"}},
      {"delete the selected one", [](ListBox& l) { l.Delete(2); }, {"a", "b", "d"}, -1, {"lb.delete 2"}},
      {"delete after it", [](ListBox& l) { l.Delete(3); }, {"a", "b", "c"}, 2, {"lb.delete 3"}},
      {"clear", [](ListBox& l) { l.Clear(); }, {}, -1, {"lb.clear"}},
      {"new items", [](ListBox& l) { l.SetItems({"x"}); }, {"x"}, -1, {"lb.items"}},
      {"item index", [](ListBox& l) { l.SetItemIndex(0); }, {"a", "b", "c", "d"}, 0, {"lb.index"}},
      {"the same item index", [](ListBox& l) { l.SetItemIndex(2); }, {"a", "b", "c", "d"}, 2, {}},
      {"none", [](ListBox& l) { l.SetItemIndex(-1); }, {"a", "b", "c", "d"}, -1, {"lb.index"}},
  };
  for (const Case& c : cases) {
    // Sorting goes off first, since an earlier case may have left it on. Each case then starts
    // from the same four items with "c" selected.
    lb.SetSorted(false);
    lb.SetItems({"a", "b", "c", "d"});
    lb.SetItemIndex(2);
    backend.Take();
    c.change(lb);
    EXPECT_EQ(lb.Items(), c.items) << c.what;
    EXPECT_EQ(lb.ItemIndex(), c.index) << c.what;
    EXPECT_EQ(backend.Take("lb."), c.reaching) << c.what;
  }
  // Checked once for all the cases above: no change made by code may raise a click.
  EXPECT_EQ(clicks, 0);
  // With four items, index 4 is one past the last. While -1 means no selection to SetItemIndex,
  // Delete refuses it.
  EXPECT_THROW(lb.SetItemIndex(lb.Count()), Error);
  EXPECT_THROW(lb.Delete(-1), Error);
  EXPECT_THROW(lb.Item(9), Error);
}

TEST_F(ListBoxTest, UserSelectionClicksOnceWithoutEcho) {
  struct Case {
    const char* what;
    int selected;
    int index;
    int clicks;
  } cases[] = {
      {"click an item", 2, 2, 1},
      {"click the selected item again", 2, 2, 1},
      {"arrow down", 3, 3, 1},
      {"nothing selected any more", -1, -1, 1},
      {"an item that is gone", 4, 3, 0},
  };
  lb.SetItemIndex(2);
  for (const Case& c : cases) {
    // The case before left nothing selected, so the last item is selected again. Index 4 does not
    // exist and must then leave 3 selected without a click.
    if (c.selected == 4) lb.SetItemIndex(3);
    // Also drops the notice from the line above, which was a change by code and does reach the
    // peer.
    backend.Take();
    clicks = 0;
    lb.UserSelect(c.selected);
    EXPECT_EQ(lb.ItemIndex(), c.index) << c.what;
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(backend.Take("lb."), Log{}) << c.what;
  }
}

TEST_F(ListBoxTest, IndexOfIgnoresLetterCaseAndFindsTheFirst) {
  // The last two differ only in letter case, so a search for either finds the earlier one, at 1,
  // even when the later is spelled exactly as asked.
  lb.SetItems({"C:\\Ёлка.jpg", "C:\\a.jpg", "C:\\A.jpg"});
  EXPECT_EQ(lb.IndexOf("C:\\A.jpg"), 1);
  EXPECT_EQ(lb.IndexOf("c:\\ёлка.JPG"), 0);
  EXPECT_EQ(lb.IndexOf("c:\\b.jpg"), -1);
}

}  // namespace
}  // namespace orvella::ui

// How much a native list is made to do when a program fills it, counted
// through peers that tally the native calls each operation costs: an insert,
// a delete or a clear is one, a refill one for the reset and one per item.
// Filling N items must cost on the order of N, not N^2/2; the counts say so
// without a clock.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/dialogs/button_dialog.h"
#include "editor/main_window.h"
#include "editor/dialogs/picture_chooser.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "recording_backend.h"
#include "ui/bit_btn.h"
#include "ui/combo_box.h"
#include "ui/labeled_edit.h"
#include "ui/list_box.h"
#include "ui/list_view.h"
#include "ui/page_control.h"
#include "ui/speed_button.h"

namespace orvella::ui {
namespace {

// A multiple of four, so the editor's bank below splits exactly into 250 tools and 750 pictures.
// It is also large enough to tell the two costs apart: refilling after each of 1000 adds would
// come to 501,500 calls, far beyond a bound of about 2000.
constexpr int kMany = 1000;

// Native calls, by control name.
struct Tally {
  // The index operator adds a zero for a name not met yet, so reading the tally of a control that
  // made no calls gives 0.
  std::map<std::string, long long> calls;
  long long& operator[](const std::string& name) { return calls[name]; }
};

// Lets one peer template ask any kind for its size. PageControl has its own overload, preferred as
// the non-template match, because it counts through PageCount().
template <class Kind>
int ItemCount(const Kind& kind) {
  return kind.Count();
}
int ItemCount(const PageControl& pages) { return pages.PageCount(); }

// Charges each notification with the native calls it stands for, under the control's name. The
// total therefore depends on which notification the control picks: 1000 inserts cost 1000, while
// 1000 refills of a growing list cost half a million.
template <class Kind, class KindPeer>
class CountingItemsPeer : public ControlPeer, public KindPeer {
 public:
  // The cast is unchecked and holds because Counting() registers each peer under the very Kind it
  // is built for.
  CountingItemsPeer(WinControl& control, Tally& tally)
      : kind_(static_cast<Kind&>(control)), tally_(tally) {
    // Runs after both references are set, as Count() and Add() read them. A control filled before
    // it has a window pays one call per item here.
    Add(Count());  // the window is made with the items there are
  }
  void ItemInserted(int) override { Add(1); }
  void ItemDeleted(int) override { Add(1); }
  void ItemsCleared() override { Add(1); }
  // Count() is read when the notice arrives, after the change, so a fill with 1000 items costs
  // 1001.
  void ItemsChanged() override { Add(1 + Count()); }
  // The hold and the release are each told through this, so an update scope adds two calls of its
  // own.
  void UpdateHeld(bool) override { Add(1); }

 protected:
  int Count() const { return ItemCount(kind_); }

 private:
  // Looked up by name at every call, which lets a test clear the whole map between steps without
  // leaving the peer a stale reference. Two controls with the same name would share one count.
  void Add(long long calls) { tally_[kind_.Name()] += calls; }

  Kind& kind_;
  Tally& tally_;
};

class CountingComboPeer : public CountingItemsPeer<ComboBox, ComboBoxPeer> {
 public:
  using CountingItemsPeer::CountingItemsPeer;
  // Selection and style changes are left out of the tally, which measures only what items cost.
  void ItemIndexChanged() override {}
  void StyleChanged() override {}
};

class CountingListBoxPeer : public CountingItemsPeer<ListBox, ListBoxPeer> {
 public:
  using CountingItemsPeer::CountingItemsPeer;
  void ItemIndexChanged() override {}
};

class CountingListViewPeer : public CountingItemsPeer<ListView, ListViewPeer> {
 public:
  using CountingItemsPeer::CountingItemsPeer;
  // Column, selection and caption notices are not charged either. ItemChanged is among them, so a
  // row changed in place does not show in the bounds.
  void ColumnsChanged() override {}
  void ColumnWidthChanged(int) override {}
  void ItemChanged(int) override {}
  void SelectionChanged() override {}
  void StyleChanged() override {}
  void EditCaption(int) override {}
};

class CountingPagesPeer : public CountingItemsPeer<PageControl, PageControlPeer> {
 public:
  using CountingItemsPeer::CountingItemsPeer;
  void ItemChanged(int) override {}
  void ActivePageChanged() override {}
  void StyleChanged() override {}
};

// Every kind the editor's windows use gets a window; the list-like ones
// count.
class CountingBackend : public test::RecordingBackend {
 public:
  // The factories must be in place before a form is created on this backend, since that is when
  // the peers are made.
  CountingBackend() {
    Counting<ComboBox, CountingComboPeer>();
    Counting<ListBox, CountingListBoxPeer>();
    Counting<ListView, CountingListViewPeer>();
    Counting<PageControl, CountingPagesPeer>();
    for (std::type_index kind : {std::type_index(typeid(BitBtn)), std::type_index(typeid(SpeedButton)),
                                 std::type_index(typeid(LabeledEdit)), std::type_index(typeid(CheckBox)),
                                 std::type_index(typeid(GroupBox)), std::type_index(typeid(TabSheet))}) {
      // These kinds get a plain ControlPeer, which adds nothing to the tally.
      Factories().Add(kind, [](WinControl&) { return std::make_unique<ControlPeer>(); });
    }
  }
  template <class Kind, class Peer>
  void Counting() {
    // The lambda keeps this and hands out a reference to the tally, so the backend must stay where
    // it is and outlive every peer it made.
    Factories().Add(typeid(Kind), [this](WinControl& c) { return std::make_unique<Peer>(c, tally); });
  }

  Tally tally;
};

std::vector<std::string> Paths(int n, const char* ext) {
  std::vector<std::string> paths;
  // The numbers run down, file1000 first and file1 last. A sorted list therefore has to insert
  // ahead of items it already holds, as file998 goes before file999, and is not merely appended
  // to.
  for (int i = 0; i < n; ++i) paths.push_back("C:\\Bank\\file" + std::to_string(n - i) + ext);
  return paths;
}

// The names double as keys into the tally and as prefixes in the log, so they must differ. Both
// list boxes are the same kind and are told apart by name alone.
const ControlLayout kLayout[] = {
    Row<ComboBox>("cb", {8, 8, 185, 21}),
    Row<ListBox>("lb", {8, 40, 185, 200}),
    Row<ListBox>("lbSorted", {200, 40, 185, 200}, {.sorted = true}),
    Row<ListView>("lv", {400, 40, 185, 200}, {.columns = {{"Файл", 100}}}),
};

class ItemProtocolTest : public ::testing::Test {
 protected:
  // Creating the form is what gives its controls their peers; without it no native call would be
  // counted.
  ItemProtocolTest() { app.CreateForm(form); }

  // The order of these members matters: the application points at the backend and the form refers
  // to the application, so each is built after what it uses and destroyed before it.
  platform::ScriptedDialogs dialogs;
  CountingBackend backend;
  Application app{dialogs, &backend};
  Form form{app, "F", kLayout};
};

// One way to fill a control, with the name under which its calls are tallied.
struct FillCase {
  const char* what;
  std::function<void(Form&, const std::vector<std::string>&)> fill;
  const char* control;
};

// Each way of filling with many items; the bound is a few calls per item.
TEST_F(ItemProtocolTest, FillingManyItemsCostsCallsInProportion) {
  auto each = [](auto& kind, const std::vector<std::string>& items) {
    for (const auto& item : items) kind.Add(item);
  };
  const FillCase cases[] = {
      {"drop-down, one by one", [&](Form& f, const auto& items) { each(f.Find<ComboBox>("cb"), items); }, "cb"},
      {"drop-down, held", [&](Form& f, const auto& items) {
         auto& cb = f.Find<ComboBox>("cb");
         // The combo box still passes on each insert while held, so this costs about 1000 inserts
         // plus the hold and the release.
         UpdateScope update(cb);
         each(cb, items);
       }, "cb"},
      {"drop-down, at the front", [](Form& f, const auto& items) {
         // Every insert shifts all the items before it, yet must still cost a single native call.
         for (const auto& item : items) f.Find<ComboBox>("cb").Insert(0, item);
       }, "cb"},
      {"drop-down, at once", [](Form& f, const auto& items) { f.Find<ComboBox>("cb").SetItems(items); }, "cb"},
      {"list box, one by one", [&](Form& f, const auto& items) { each(f.Find<ListBox>("lb"), items); }, "lb"},
      {"sorted list box, one by one", [&](Form& f, const auto& items) { each(f.Find<ListBox>("lbSorted"), items); },
       "lbSorted"},
      {"sorted list box, at once", [](Form& f, const auto& items) { f.Find<ListBox>("lbSorted").SetItems(items); },
       "lbSorted"},
      {"list view, one by one", [](Form& f, const auto& items) {
         for (const auto& item : items) f.Find<ListView>("lv").Items().Add(item);
       }, "lv"},
      {"list view, held", [](Form& f, const auto& items) {
         auto& lv = f.Find<ListView>("lv");
         // A held list view saves its rows for one refill at the end: hold, 1 + 1000, release, or
         // 1003 calls.
         UpdateScope update(lv);
         for (const auto& item : items) lv.Items().Add(item, {"1"});
       }, "lv"},
  };
  const std::vector<std::string> items = Paths(kMany, ".avi");
  for (const FillCase& c : cases) {
    // Drops the calls spent on emptying the list after the previous case. That emptying also
    // matters here, as several cases fill the same control and each expects to start with none.
    backend.tally.calls.clear();
    c.fill(form, items);
    long long calls = backend.tally[c.control];
    // The lower bound proves the peer is really counting; a control without one would tally 0 and
    // pass the upper bound.
    EXPECT_GE(calls, kMany) << c.what;
    // Allows 2004 calls, which covers a refill's extra call and a scope's hold and release but no
    // refill per item.
    EXPECT_LE(calls, 2 * kMany + 4) << c.what;
    // Emptied again one by one from the front, then cleared at once.
    backend.tally.calls.clear();
    // Going from 1000 items to 500 by single deletes and then clearing takes 501 calls. A refill
    // after each delete would take about 375,000.
    if (std::string(c.control) == "cb") {
      auto& cb = form.Find<ComboBox>("cb");
      while (cb.Count() > kMany / 2) cb.Delete(0);
      cb.Clear();
      EXPECT_EQ(cb.Count(), 0);
    } else if (std::string(c.control) == "lv") {
      // Rows are taken from the end here, where the other kinds delete at index 0.
      auto& lv = form.Find<ListView>("lv");
      while (lv.Count() > kMany / 2) lv.Items().Delete(lv.Count() - 1);
      lv.Items().Clear();
      EXPECT_EQ(lv.Count(), 0);
    } else {
      // Found by the case's own name, so this branch serves both the plain and the sorted list
      // box.
      auto& lb = form.Find<ListBox>(c.control);
      while (lb.Count() > kMany / 2) lb.Delete(0);
      lb.Clear();
      EXPECT_EQ(lb.Count(), 0);
    }
    // The tally was cleared after the fill, so this bound of 1000 covers the deletes and the clear
    // alone.
    EXPECT_LE(backend.tally[c.control], kMany) << c.what << ": emptying";
  }
}

// The order a sorted list keeps when filled one by one is the order of one
// fill; a drop-down keeps the order it was given.
TEST_F(ItemProtocolTest, OneByOneAndAtOnceGiveTheSameItems) {
  // The first two differ only in letter case and so compare equal, which shows whether both ways
  // of filling keep equal items in the order they came. The last two check that ё and е are placed
  // alike by both.
  std::vector<std::string> items = {"C:\\б.jpg", "C:\\Б.jpg", "C:\\a.jpg", "C:\\ё.jpg", "C:\\е.jpg"};
  auto& sorted = form.Find<ListBox>("lbSorted");
  for (const auto& item : items) sorted.Add(item);
  // A copy, taken before SetItems replaces what the list holds.
  std::vector<std::string> one = sorted.Items();
  sorted.SetItems(items);
  EXPECT_EQ(sorted.Items(), one);
  auto& cb = form.Find<ComboBox>("cb");
  {
    UpdateScope update(cb);
    for (const auto& item : items) cb.Add(item);
  }
  EXPECT_EQ(cb.Items(), items);
}

// BeginUpdate holds the repaint once for nested pairs, and a list view tells
// its rows once at the end.
TEST(ItemProtocolLog, UpdatesNestAndHoldOnce) {
  using test::Log;
  // Unlike the counting peers, these write each notice down in order, so the test can check the
  // sequence and not just the number.
  class LoggingCombo : public test::LoggingItemsPeer<ComboBoxPeer> {
   public:
    using LoggingItemsPeer::LoggingItemsPeer;
    void ItemIndexChanged() override { Write("index"); }
    void StyleChanged() override { Write("style"); }
  };
  class LoggingView : public test::LoggingItemsPeer<ListViewPeer> {
   public:
    using LoggingItemsPeer::LoggingItemsPeer;
    void ColumnsChanged() override {}
    void ColumnWidthChanged(int) override {}
    void ItemChanged(int index) override { Write("item " + std::to_string(index)); }
    void SelectionChanged() override { Write("selection"); }
    void StyleChanged() override {}
    void EditCaption(int) override {}
  };
  platform::ScriptedDialogs dialogs;
  test::RecordingBackend backend;
  backend.Register<ComboBox, LoggingCombo>();
  backend.Register<ListView, LoggingView>();
  class LoggingList : public test::LoggingItemsPeer<ListBoxPeer> {
   public:
    using LoggingItemsPeer::LoggingItemsPeer;
    void ItemIndexChanged() override {}
  };
  // All three kinds have to be registered before CreateForm asks the backend for their peers.
  backend.Register<ListBox, LoggingList>();
  Application app{dialogs, &backend};
  Form form{app, "F", kLayout};
  app.CreateForm(form);
  // Throws away what creating the windows logged, so the first comparison starts from an empty
  // log.
  backend.Take();

  auto& cb = form.Find<ComboBox>("cb");
  // Only the outermost pair reaches the window. The second BeginUpdate logs nothing, the first
  // EndUpdate leaves one hold open so "b" is still added under it, and the next one releases.
  cb.BeginUpdate();
  cb.BeginUpdate();
  cb.Add("a");
  cb.EndUpdate();
  cb.Add("b");
  cb.EndUpdate();
  cb.EndUpdate();  // one too many: nothing
  EXPECT_EQ(backend.Take("cb."), (Log{"cb.hold", "cb.insert 0", "cb.insert 1", "cb.release"}));

  auto& lv = form.Find<ListView>("lv");
  // Outside an update each row change is told at once. "w" goes in ahead of "x", so deleting row 1
  // removes "x" and leaves "w".
  lv.Items().Add("x");
  lv.Items().Insert(0, "w");
  lv.Items().Delete(1);
  EXPECT_EQ(backend.Take("lv."), (Log{"lv.insert 0", "lv.insert 0", "lv.delete 1"}));
  {
    // Five changes inside the scope come out as one refill, sent before the release. The selection
    // is not logged separately either.
    UpdateScope update(lv);
    lv.Items().Clear();
    for (const char* row : {"a", "b", "c"}) lv.Items().Add(row, {"1"});
    lv.SetSelected(1, true);
  }
  EXPECT_EQ(backend.Take("lv."), (Log{"lv.hold", "lv.items", "lv.release"}));
  {
    // A scope with no changes must not refill; the mark left by the scope before has to be gone by
    // now.
    UpdateScope update(lv);
  }
  EXPECT_EQ(backend.Take("lv."), (Log{"lv.hold", "lv.release"})) << "what the last update told is not told again";
  lv.Items().Clear();
  EXPECT_EQ(backend.Take("lv."), (Log{"lv.clear"}));

  // Clearing what is empty tells the window nothing, whatever the kind.
  auto& lb = form.Find<ListBox>("lb");
  // Gives the list box something to lose in its first clear. The combo box still holds "a" and
  // "b", while the list view is already empty.
  lb.Add("a");
  const std::pair<const char*, std::function<void()>> clears[] = {
      {"cb.", [&] { cb.Clear(); }}, {"lb.", [&] { lb.Clear(); }}, {"lv.", [&] { lv.Items().Clear(); }}};
  for (const auto& [prefix, clear] : clears) {
    clear();
    // Drops whatever the first clear logged; only the second, on a list known to be empty, is
    // checked.
    backend.Take();
    clear();
    EXPECT_EQ(backend.Take(prefix), Log{}) << prefix;
  }
}

// The editor's own bulk paths, on a bank of many files.
struct EditorWindows {
  // Runs once all the members exist, so the two dialogs are already constructed, but none of the
  // three forms has windows until CreateForm.
  EditorWindows() {
    app.SetTitle("Orvella");
    ui::Metrics m;
    m.screenWidth = 1920;
    m.screenHeight = 1080;
    app.SetMetrics(m);
    for (const std::string& path : bank) files.AddFile(path, "12345");
    editor::Services services{files, shell, registry, dialogs, {' ', ','}, {}, "MZ"};
    mainForm = std::make_unique<editor::TMainForm>(app, std::move(services));
    app.CreateForm(*mainForm);
    app.CreateForm(buttonForm);
    app.CreateForm(chooser);
    // Leaves out the calls made while the windows were created, so the tests count only the bulk
    // work.
    backend.tally.calls.clear();
  }

  // Declared first because the constructor and the button form's callback both use it. Every
  // fourth path, at 0, 4 and on to 996, becomes a tool, which leaves 750 of the 1000 as pictures.
  std::vector<std::string> bank = [] {
    std::vector<std::string> paths = Paths(kMany, ".jpg");
    for (int i = 0; i < kMany / 4; ++i) paths[i * 4] = "C:\\Bank\\tool" + std::to_string(i) + ".exe";
    return paths;
  }();
  platform::MemoryFiles files;
  platform::RecordingShell shell{&files};
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  CountingBackend backend;
  Application app{dialogs, &backend};
  // Built in the constructor body because it needs the services put together there. Standing after
  // the application, it is destroyed before it.
  std::unique_ptr<editor::TMainForm> mainForm;
  // The callback returns a copy of the bank and captures this, so the struct must not be moved or
  // copied.
  editor::TButtonForm buttonForm{app, files, shell, [this] { return bank; }};
  editor::TPicSelectForm chooser{app, buttonForm, files};
};

TEST(ItemProtocolEditor, BulkPathsCostCallsInProportionToTheBank) {
  EditorWindows w;
  w.buttonForm.FillBoxes(w.bank);
  w.buttonForm.FillBoxes(w.bank);  // again, as the dialog's next showing does
  // Still 1000 after two fills: the second replaced the items and did not add to them.
  EXPECT_EQ(w.buttonForm.cbExec.Count(), kMany);
  EXPECT_EQ(w.buttonForm.cbExecWithFile.Count(), kMany / 4);
  // The tally spans both fills, hence the factor of two. A refill of 1001 calls each time fits
  // within 2008.
  EXPECT_LE(w.backend.tally["cbExec"], 2 * (kMany + 4));
  EXPECT_LE(w.backend.tally["cbExecWithFile"], 2 * (kMany / 4 + 4));

  // Fatal on failure, as the picture counts below mean nothing unless the chooser was filled.
  ASSERT_TRUE(w.buttonForm.InitPics());
  EXPECT_EQ(w.chooser.lbPics.Count(), kMany * 3 / 4);
  EXPECT_LE(w.backend.tally["lbPics"], kMany + 4);

  w.mainForm->bank().AddFiles(w.bank);
  w.mainForm->bank().AddFiles(w.bank);  // every one a repeat, dropped again
  EXPECT_EQ(w.mainForm->lvFileBank.Count(), kMany);
  // Covers both batches, 4016 calls for 2000 rows offered. It leaves room for adding the repeats
  // and dropping them again, but not for a refill per file.
  EXPECT_LE(w.backend.tally["lvFileBank"], 4 * (kMany + 4));
}

}  // namespace
}  // namespace orvella::ui

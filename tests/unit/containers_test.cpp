// Page controls, tab sheets and group boxes: where their children lie, which
// sheet shows, and which switches raise events.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/error.h"
#include "platform/fakes/scripted_dialogs.h"
#include "recording_backend.h"
#include "ui/check_box.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/page_control.h"
#include "ui/surface.h"

namespace orvella::ui {
namespace {

using test::Log;
using test::LoggingCheckPeer;
using test::LoggingGroupPeer;
using test::LoggingPeer;
using test::RecordingBackend;

// Turns each notification the page control sends its window into one line of the backend's log,
// next to the lines LoggingPeer writes for other controls. In the log the control's name comes
// first, as in "pcMain.insert 3", so a test can compare the kind, the page index and the order of
// calls in one vector.
class LoggingPagesPeer : public LoggingPeer, public PageControlPeer {
 public:
  using LoggingPeer::LoggingPeer;
  void ItemInserted(int index) override { Write("insert " + std::to_string(index)); }
  void ItemDeleted(int index) override { Write("delete " + std::to_string(index)); }
  void ItemsCleared() override { Write("clear"); }
  void ItemsChanged() override { Write("pages"); }
  void ItemChanged(int index) override { Write("caption " + std::to_string(index)); }
  void UpdateHeld(bool held) override { Write(held ? "hold" : "release"); }
  void ActivePageChanged() override { Write("active"); }
  void StyleChanged() override { Write("style"); }
};

// The editor's main window in small: a page control filling the client
// area, three sheets, controls on a sheet and in a group box on it.
const ControlLayout kLayout[] = {
    Row<PageControl>("pcMain", {0, 0, 580, 440}, {}, {.align = Align::Client}),
    Row<TabSheet>("tshFileBank", {}, {.caption = "Банк файлов"}, {.parent = "pcMain"}),
    Row<TabSheet>("tshEdit", {}, {.caption = "Визуальный редактор"}, {.parent = "pcMain"}),
    Row<TabSheet>("tshRecord", {}, {.caption = "Подготовка каталога для записи"}, {.parent = "pcMain"}),
    Row<Image>("iBG", {0, 0, 0, 0}, {}, {.parent = "tshEdit", .align = Align::Client}),
    Row<GroupBox>("GroupBox1", {8, 8, 553, 81}, {.caption = " Каталог для записи ", .font = {.bold = true}},
                  {.parent = "tshRecord", .anchors = akLeft | akTop | akRight}),
    Row<Button>("sbBrowseDir", {514, 40, 23, 22}, {}, {.parent = "GroupBox1", .anchors = akTop | akRight}),
    Row<Button>("bDOk", {370, 381, 194, 25}, {.caption = "Копировать файлы в папку"},
                {.parent = "tshRecord", .anchors = akRight | akBottom}),
};

// Builds the form from kLayout but leaves app.CreateForm to the tests, so a test can look at the
// form before or after its windows exist. The logging peers are registered here, ahead of that
// call, because the log checks rely on them.
class ContainersTest : public ::testing::Test {
 protected:
  ContainersTest() {
    app.SetTitle("Orvella");
    backend.Register<PageControl, LoggingPagesPeer>();
    backend.Register<TabSheet, LoggingPeer>();
    backend.Register<GroupBox, LoggingGroupPeer>();
    backend.Register<CheckBox, LoggingCheckPeer>();
    // The same size as pcMain has in kLayout, so the places in the table hold as written, and a
    // test that grows the form to 680 x 500 adds exactly 100 x 60.
    form.SetClientWidth(580);
    form.SetClientHeight(440);
  }
  PageControl& Pages() { return form.Find<PageControl>("pcMain"); }
  TabSheet& Sheet(const char* name) { return form.Find<TabSheet>(name); }
  // One flag for each sheet in page order. Comparing the whole vector also catches a second sheet
  // left visible, which asking the active sheet alone would miss.
  std::vector<bool> Shown() {
    std::vector<bool> shown;
    for (TabSheet* sheet : Pages().PageList()) shown.push_back(sheet->Visible());
    return shown;
  }

  // The order of these members matters: app is built from dialogs and backend, and form from app.
  // Each must be declared after what it uses, so that it is constructed later and destroyed
  // earlier.
  platform::ScriptedDialogs dialogs;
  RecordingBackend backend;
  Application app{dialogs, &backend};
  Form form{app, "MainForm", kLayout};
};

TEST_F(ContainersTest, SheetsFillTheAreaUnderTheTabsAndTheFirstShows) {
  app.CreateForm(form);
  PageControl& pages = Pages();
  const Metrics m;  // the recording backend's metrics
  EXPECT_EQ(pages.Bounds(), (Rect{0, 0, 580, 440}));
  // The tab row takes the top and a frame the other three sides. The width therefore loses two
  // frames, while the height loses the tab row and one frame.
  EXPECT_EQ(pages.ClientRect(), (Rect{m.tabFrame, m.tabHeight, 580 - 2 * m.tabFrame, 440 - m.tabHeight - m.tabFrame}));
  ASSERT_EQ(pages.PageCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pages.Pages(i).PageIndex(), i);
    // A sheet's place is relative to the page control's client area, so it starts at 0, 0 and not
    // at the frame and tab offsets.
    EXPECT_EQ(pages.Pages(i).Bounds(), (Rect{0, 0, pages.ClientRect().width, pages.ClientRect().height}));
  }
  EXPECT_EQ(pages.Pages(2).Caption(), "Подготовка каталога для записи");
  EXPECT_EQ(pages.ActivePage(), &Sheet("tshFileBank"));
  EXPECT_EQ(pages.ActivePageIndex(), 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  // A sheet's children lie under the tab row on the screen.
  Point o = form.ClientToScreen({0, 0});
  // bDOk lies at 370, 381 on its sheet. Going up the parents adds the page control's frame and tab
  // row; pcMain itself lies at 0, 0 and adds nothing. The sheet is hidden at this point, and the
  // conversion must work all the same.
  EXPECT_EQ(form.Find<Button>("bDOk").ClientToScreen({0, 0}),
            (Point{o.x + m.tabFrame + 370, o.y + m.tabHeight + 381}));
}

TEST_F(ContainersTest, ASheetKeepsFillingThePageControl) {
  app.CreateForm(form);
  TabSheet& sheet = Sheet("tshEdit");
  Rect filled = sheet.Bounds();
  // Alignment wins over an explicit place: the call leaves the sheet filling the page control.
  sheet.SetBounds({10, 10, 100, 100});
  EXPECT_EQ(sheet.Bounds(), filled);
  // The window grows after creation: the page control and its sheets with it.
  form.SetClientWidth(680);
  form.SetClientHeight(540);
  EXPECT_EQ(Pages().Bounds(), (Rect{0, 0, 680, 540}));
  // The frame and the tab row keep their size, so the whole growth of 100 in each direction
  // reaches the sheets. tshEdit and tshRecord are both hidden here, which shows that hidden sheets
  // are laid out too and do not wait to be shown.
  EXPECT_EQ(sheet.Bounds(), (Rect{0, 0, filled.width + 100, filled.height + 100}));
  EXPECT_EQ(Sheet("tshRecord").ClientRect(), (Rect{0, 0, filled.width + 100, filled.height + 100}));
  // The design surface of the pictures fills its sheet.
  EXPECT_EQ(sheet.PictureSurface().Bounds(), (Rect{0, 0, filled.width + 100, filled.height + 100}));
}

TEST_F(ContainersTest, AnchorsInsideSheetsAndGroupBoxesAfterTheFormIsCreated) {
  app.CreateForm(form);
  // Width and height change in two separate calls, so the anchors are applied twice and the
  // results must add up.
  form.SetClientWidth(680);
  form.SetClientHeight(500);
  // The sheet grew by 100 x 60: the group box stretches right, its button
  // keeps its distance to the box's right edge, bDOk to the sheet's corner.
  EXPECT_EQ(form.Find<GroupBox>("GroupBox1").Bounds(), (Rect{8, 8, 653, 81}));
  // Anchored right but not left, the button moves without stretching: 514 + 100 = 614. Its growth
  // comes through two levels, from the sheet to the group box and from there to the button.
  EXPECT_EQ(form.Find<Button>("sbBrowseDir").Bounds(), (Rect{614, 40, 23, 22}));
  // 370 + 100 = 470 and 381 + 60 = 441, with the size unchanged.
  EXPECT_EQ(form.Find<Button>("bDOk").Bounds(), (Rect{470, 441, 194, 25}));
}

TEST_F(ContainersTest, PlacesSetWhileTheFormIsBuiltAreDesignPlaces) {
  // Without CreateForm the same growth of 100 moves no anchored control. The fixture depends on
  // this too, as it sets the client size before the form is created.
  form.SetClientWidth(680);
  EXPECT_EQ(form.Find<Button>("sbBrowseDir").Bounds(), (Rect{514, 40, 23, 22}));
  EXPECT_EQ(form.Find<Button>("bDOk").Bounds(), (Rect{370, 381, 194, 25}));
}

// One way of switching, started from sheet 0, with the number of times each event must be raised
// and the index that must be active afterwards. The field refuse matters just where onChanging is
// raised at all.
struct SwitchCase {
  const char* what;
  std::function<void(PageControl&)> act;
  bool refuse;  // what onChanging answers
  int changing;
  int change;
  int activeAfter;
};

TEST_F(ContainersTest, OnlyTheUsersSwitchRaisesEvents) {
  // With three sheets the valid indexes are 0 to 2, so 3 and -1 test both ends: a bad index leaves
  // the sheet as it is and raises nothing. Picking the tab already shown succeeds, yet raises
  // nothing either.
  const SwitchCase cases[] = {
      {"code by index", [](PageControl& p) { p.SetActivePageIndex(2); }, false, 0, 0, 2},
      {"code by sheet", [](PageControl& p) { p.SetActivePage(&p.Pages(1)); }, false, 0, 0, 1},
      {"code out of range", [](PageControl& p) { p.SetActivePageIndex(3); }, false, 0, 0, 0},
      {"user", [](PageControl& p) { EXPECT_TRUE(p.UserSelectPage(1)); }, false, 1, 1, 1},
      {"user picks the shown tab", [](PageControl& p) { EXPECT_TRUE(p.UserSelectPage(0)); }, false, 0, 0, 0},
      {"user refused", [](PageControl& p) { EXPECT_FALSE(p.UserSelectPage(2)); }, true, 1, 0, 0},
      {"user out of range", [](PageControl& p) { EXPECT_FALSE(p.UserSelectPage(-1)); }, false, 0, 0, 0},
  };
  app.CreateForm(form);
  PageControl& pages = Pages();
  for (const SwitchCase& c : cases) {
    pages.SetActivePageIndex(0);
    int changing = 0, change = 0;
    // The handler answers through allow, and the page control must still report the old sheet
    // while it is asked.
    pages.onChanging = [&](Control&, bool& allow) {
      ++changing;
      EXPECT_EQ(pages.ActivePageIndex(), 0) << "onChanging comes before the switch";
      allow = !c.refuse;
    };
    pages.onChange = [&](Control&) {
      ++change;
      EXPECT_EQ(pages.ActivePageIndex(), c.activeAfter) << "onChange comes after the switch";
    };
    c.act(pages);
    EXPECT_EQ(changing, c.changing) << c.what;
    EXPECT_EQ(change, c.change) << c.what;
    EXPECT_EQ(pages.ActivePageIndex(), c.activeAfter) << c.what;
    // Exactly one sheet may be visible, the active one, after a refused or ignored switch as well.
    std::vector<bool> shown(3, false);
    shown[c.activeAfter] = true;
    EXPECT_EQ(Shown(), shown) << c.what;
  }
}

TEST_F(ContainersTest, AFailingOnChangingKeepsThePageAndIsReported) {
  app.CreateForm(form);
  int change = 0;
  // The handler throws before it answers. UserSelectPage must catch the error, take it as a
  // refusal and report its text in a dialog, so nothing escapes to the caller and onChange is not
  // raised.
  Pages().onChanging = [](Control&, bool&) { throw Error("not now"); };
  Pages().onChange = [&](Control&) { ++change; };
  EXPECT_FALSE(Pages().UserSelectPage(1));
  EXPECT_EQ(Pages().ActivePageIndex(), 0);
  EXPECT_EQ(change, 0);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "not now");
}

TEST_F(ContainersTest, TheUsersSwitchIsNotEchoedToTheTabsButShowsTheSheet) {
  app.CreateForm(form);
  // Take hands over the log and empties it, so the entries from creating the form do not mix with
  // those checked below.
  backend.Take();
  Pages().UserSelectPage(2);
  // No "pcMain.active" here: the tabs have already moved by the user's own action, so just the two
  // sheets change.
  EXPECT_EQ(backend.Take(), (Log{"tshFileBank.visible", "tshRecord.visible"}));
  Pages().SetActivePageIndex(1);
  // A switch by code does have to tell the tabs, and does so after the sheets. Visibility changes
  // in page order, not hide first: going from 2 to 1, tshEdit is shown before tshRecord is hidden.
  EXPECT_EQ(backend.Take(), (Log{"tshEdit.visible", "tshRecord.visible", "pcMain.active"}));
  Sheet("tshEdit").SetCaption("Редактор");
  // A sheet's caption is drawn on its tab, so the change goes to the page control's window with
  // the page index.
  EXPECT_EQ(backend.Take(), (Log{"pcMain.caption 1"}));
}

TEST_F(ContainersTest, ChildrenAddedToRealisedContainersGetWindowsAtOnce) {
  app.CreateForm(form);
  backend.Take();
  auto& sheet = Pages().Add(std::make_unique<TabSheet>("tshMore", TabSheet::Options{.caption = "Ещё"}));
  // The tabs hear of the sheet before its window is made inside them.
  EXPECT_EQ(backend.Take(), (Log{"pcMain.insert 3", "tshMore.created"}));
  EXPECT_EQ(sheet.PageIndex(), 3);
  // Adding a sheet does not switch to it, but it is already laid out to fill the page control.
  EXPECT_FALSE(sheet.Visible());
  EXPECT_EQ(sheet.Bounds(), Sheet("tshEdit").Bounds());
  auto& box = form.Find<GroupBox>("GroupBox1");
  auto& check = box.Add(std::make_unique<CheckBox>("cbMore"));
  EXPECT_EQ(backend.Take(), (Log{"cbMore.created"}));
  EXPECT_EQ(check.Parent(), &box);
  // Removing the control takes its window down at once; check is not used after this.
  box.RemoveControl(check);
  EXPECT_EQ(backend.Take(), (Log{"cbMore.destroyed"}));
}

TEST_F(ContainersTest, RemovingTheShownSheetShowsTheNext) {
  app.CreateForm(form);
  PageControl& pages = Pages();
  int change = 0;
  pages.onChange = [&](Control&) { ++change; };
  pages.SetActivePageIndex(1);
  // tshRecord moves down from index 2 to 1 and takes the removed sheet's place.
  pages.RemoveControl(Sheet("tshEdit"));
  EXPECT_EQ(pages.PageCount(), 2);
  EXPECT_EQ(pages.ActivePage(), &Sheet("tshRecord"));
  EXPECT_TRUE(Sheet("tshRecord").Visible());
  // No sheet follows the removed one now, so the one before it shows.
  pages.RemoveControl(Sheet("tshRecord"));
  EXPECT_EQ(pages.ActivePage(), &Sheet("tshFileBank"));
  pages.RemoveControl(Sheet("tshFileBank"));
  EXPECT_EQ(pages.ActivePage(), nullptr);
  EXPECT_EQ(pages.ActivePageIndex(), -1);
  // Neither the switch by code nor the three removals count as the user's switch.
  EXPECT_EQ(change, 0);
}

TEST_F(ContainersTest, GroupBoxCaptionAndFontReachItsWindow) {
  app.CreateForm(form);
  auto& box = form.Find<GroupBox>("GroupBox1");
  EXPECT_EQ(box.Caption(), " Каталог для записи ");
  EXPECT_TRUE(box.Font().bold);
  backend.Take();
  box.SetCaption(" Каталог ");
  box.SetCaption(" Каталог ");
  box.SetFont({});
  // Setting the same caption twice reaches the window once. The empty font drops the bold from
  // kLayout, which is a real change and gives the one style entry.
  EXPECT_EQ(backend.Take(), (Log{"GroupBox1.caption", "GroupBox1.style"}));
}

}  // namespace
}  // namespace orvella::ui

// Several buttons at once on the design tab: Shift+click, the band on the
// background, moving together and lining up.

#include <gtest/gtest.h>

#include "main_form_fixture.h"
#include "ui/surface.h"

namespace orvella::editor {
namespace {

using fixture::MainFormFixture;

// Drives the design tab through pointer and key events on the picture surface. The tests then read
// the result from the button table, the selection and the history.
class DesignSelectionTest : public ::testing::Test, protected MainFormFixture {
 protected:
  TMainForm& StartOnDesign() {
    TMainForm& f = Start();
    f.LoadBG("C:\\Pics\\bg.bmp");  // 320 x 240; buttons 40 x 20
    f.pcMain.SetActivePage(&f.tshEdit);
    return f;
  }
  // A handled key comes back from KeyDown as Key::None, so true means the form used the key up.
  bool Press(TMainForm& f, ui::Key key, ui::ShiftState shift = 0) {
    return f.pcMain.KeyDown(key, shift) == ui::Key::None;
  }
  // Left is read from the active picture and top from the inactive one. A move that carried just
  // one of the two pictures would therefore give a wrong point.
  ui::Point Place(TMainForm& f, int slot) {
    return {f.buttonTable[slot].ActiveImage->Left(), f.buttonTable[slot].InactiveImage->Top()};
  }
  // The held button is part of the shift state on the press and no longer on the release. Press
  // and release share one point, so this cannot be taken for a drag.
  void Click(ui::Point p, ui::ShiftState shift = 0) {
    ui::Surface& s = form->tshEdit.PictureSurface();
    s.PointerDown(ui::MouseButton::Left, ui::ssLeft | shift, p);
    s.PointerUp(ui::MouseButton::Left, shift, p);
  }
  // The buttons move by exactly to minus from, since Alt is held on the move that covers the
  // distance. The last move comes with no button held, as after a real release.
  void Drag(ui::Point from, ui::Point to, ui::ShiftState shift = 0) {
    ui::Surface& s = form->tshEdit.PictureSurface();
    s.PointerDown(ui::MouseButton::Left, ui::ssLeft | shift, from);
    s.PointerMove(ui::ssLeft | shift, from);
    s.PointerMove(ui::ssLeft | shift | ui::ssAlt, to);  // Alt: no snapping
    s.PointerUp(ui::MouseButton::Left, shift, to);
    s.PointerMove(0, to);
  }
};

TEST_F(DesignSelectionTest, ShiftClickSelectsAndTheSelectionMovesTogether) {
  TMainForm& f = StartOnDesign();
  // At 40 x 20 the buttons cover columns 10..49, 100..139 and 200..239 in separate rows. Each
  // click point below therefore hits one button.
  const int a = AddButton(f, 10, 10), b = AddButton(f, 100, 50), c = AddButton(f, 200, 100);
  Click({15, 15});
  EXPECT_EQ(f.designEditor().SelectedSlots(), std::vector<int>{a});
  const bool shownBefore = f.buttonTable[c].ActiveImage->Visible();
  Click({205, 105}, ui::ssShift);
  EXPECT_EQ(f.buttonTable[c].ActiveImage->Visible(), shownBefore) << "a Shift+click selects, it does not flip";
  Click({105, 55}, ui::ssShift);
  EXPECT_EQ(f.designEditor().SelectedSlots(), (std::vector<int>{a, b, c}));
  // The clicks came in the order a, c, b. The list is in slot order all the same, while the
  // current slot is the one clicked last.
  EXPECT_EQ(f.designEditor().CurrentSlot(), b);
  Click({105, 55}, ui::ssShift);
  EXPECT_EQ(f.designEditor().SelectedSlots(), (std::vector<int>{a, c})) << "a second Shift+click takes it out";
  // Puts b back, so that the moves below work on all three again.
  Click({105, 55}, ui::ssShift);

  // Arrows: all three, one step; the one at the edge stays there.
  const std::size_t steps = f.design().History().Size();
  // Places a at the left edge without a step: the count was taken before this, and it grows by
  // just one after the key press.
  f.design().RestoreButton(a, ProjectButton{0, 10, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "[exit]", false, ""});
  // Shift+Left goes 10 pixels: b from 100 to 90 and c from 190 + 10 to 190. The button at 0 does
  // not hold the others back.
  EXPECT_TRUE(Press(f, ui::Key::Left, ui::ssShift));
  EXPECT_EQ(Place(f, a), (ui::Point{0, 10}));
  EXPECT_EQ(Place(f, b), (ui::Point{90, 50}));
  EXPECT_EQ(Place(f, c), (ui::Point{190, 100}));
  EXPECT_EQ(f.design().History().Size(), steps + 1);

  // A drag of one of them takes the others along: one step.
  Drag({95, 55}, {125, 75});
  EXPECT_EQ(Place(f, b), (ui::Point{120, 70}));
  EXPECT_EQ(Place(f, a), (ui::Point{30, 30}));
  EXPECT_EQ(Place(f, c), (ui::Point{220, 120}));
  EXPECT_EQ(f.design().History().Size(), steps + 2);
  // One undo takes back the drag for the whole selection. Button a returns to 0 and not to 10,
  // because the arrow step before it still stands.
  f.MainMenu.Find("edit_undo").Click();
  EXPECT_EQ(Place(f, a), (ui::Point{0, 10}));
  EXPECT_EQ(Place(f, c), (ui::Point{190, 100}));

  // A click on a button outside the selection leaves it alone selected.
  const int d = AddButton(f, 250, 200);
  Click({255, 205});
  EXPECT_EQ(f.designEditor().SelectedSlots(), std::vector<int>{d});
}

TEST_F(DesignSelectionTest, ABandOnTheBackgroundSelectsWhatItTouches) {
  TMainForm& f = StartOnDesign();
  const int a = AddButton(f, 10, 10), b = AddButton(f, 100, 50), c = AddButton(f, 200, 100);
  ui::Surface& s = f.tshEdit.PictureSurface();
  // The band is pulled from its lower left corner to its upper right one, so its rectangle has to
  // be put in order first.
  s.PointerDown(ui::MouseButton::Left, ui::ssLeft, {5, 150});
  s.PointerMove(ui::ssLeft, {120, 60});
  // Both end pixels count: 120 - 5 + 1 = 116 wide and 150 - 60 + 1 = 91 high.
  EXPECT_EQ(f.designEditor().Band(), (ui::Rect{5, 60, 116, 91}));
  // The buffer holds the band only after composing. The pixel read next, column 7 of row 150, lies
  // on the band's lower edge.
  s.Compose();
  EXPECT_EQ(s.Buffer()[150 * s.BufferWidth() + 7], 0xFFFFFFFFu) << "the band is drawn on the design";
  s.PointerUp(ui::MouseButton::Left, 0, {120, 60});
  // Button b covers rows 50..69 and the band starts at row 60, so a partial overlap is enough.
  // Button a ends at row 29, above the band.
  EXPECT_EQ(f.designEditor().SelectedSlots(), std::vector<int>{b}) << "a touches nothing of it";
  EXPECT_TRUE(f.designEditor().Band().Empty());
  // With Shift the band adds.
  s.PointerDown(ui::MouseButton::Left, ui::ssLeft | ui::ssShift, {300, 230});
  // The band ends at (210, 110), inside c, and so covers only its lower right part.
  s.PointerMove(ui::ssLeft | ui::ssShift, {210, 110});
  s.PointerUp(ui::MouseButton::Left, ui::ssShift, {210, 110});
  EXPECT_EQ(f.designEditor().SelectedSlots(), (std::vector<int>{b, c}));
  // A plain click on the background keeps the selection; a new band replaces it.
  Click({300, 50});
  EXPECT_EQ(f.designEditor().SelectedSlots(), (std::vector<int>{b, c}));
  s.PointerDown(ui::MouseButton::Left, ui::ssLeft, {0, 0});
  // This band reaches (12, 12) and a starts at (10, 10), so a corner of three pixels is enough to
  // select it.
  s.PointerMove(ui::ssLeft, {12, 12});
  s.PointerUp(ui::MouseButton::Left, 0, {12, 12});
  EXPECT_EQ(f.designEditor().SelectedSlots(), std::vector<int>{a});
  EXPECT_EQ(f.design().History().Size(), 0u) << "selecting changes nothing of the design";
}

// A band dragged straight across or straight down is a line one pixel
// thick: it selects what it crosses, as any band does.
TEST_F(DesignSelectionTest, ABandAsAStraightLineSelectsWhatItTouches) {
  TMainForm& f = StartOnDesign();
  const int a = AddButton(f, 10, 10), b = AddButton(f, 100, 50);
  AddButton(f, 200, 100);
  // Row 15 runs through a, which covers rows 10..29, and column 110 runs through b, which covers
  // columns 100..139. The third button lies on neither line and must stay out.
  struct Case {
    const char* what;
    ui::Point from, to;
    std::vector<int> selected;
  } cases[] = {
      {"across", {0, 15}, {300, 15}, {a}},
      {"down", {110, 0}, {110, 230}, {b}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No button is current when a row starts, so the expected slots come from that row's own band.
    f.designEditor().SetCurrentSlot(-1);
    ui::Surface& s = f.tshEdit.PictureSurface();
    s.PointerDown(ui::MouseButton::Left, ui::ssLeft, c.from);
    s.PointerMove(ui::ssLeft, c.to);
    s.PointerUp(ui::MouseButton::Left, 0, c.to);
    EXPECT_EQ(f.designEditor().SelectedSlots(), c.selected);
  }
}

TEST_F(DesignSelectionTest, AlignLinesUpTheSelectionInOneStep) {
  TMainForm& f = StartOnDesign();
  const int a = AddButton(f, 10, 10), b = AddButton(f, 100, 50), c = AddButton(f, 200, 100);
  f.designEditor().SetCurrentSlot(a);
  // Toggling adds to the selection that SetCurrentSlot began, with no pointer involved.
  f.designEditor().ToggleSelected(b);
  f.designEditor().ToggleSelected(c);
  // The places are those of a, b and c in turn. Each row goes on from where the row before it left
  // the buttons: the first brings all to left 10, and the second then brings the tops 10 and 50
  // down to 100. The lowest button decides there, not the current one, a.
  struct Case {
    const char* item;
    const char* caption;
    std::vector<ui::Point> places;
  };
  // Each caption says which edges or centres line up.
  const Case cases[] = {
      {"edit_align1", "&Левые края", {{10, 10}, {10, 50}, {10, 100}}},
      {"edit_align4", "&Нижние края", {{10, 100}, {10, 100}, {10, 100}}},
  };
  std::size_t steps = f.design().History().Size();
  for (const Case& c2 : cases) {
    EXPECT_EQ(f.MainMenu.Find(c2.item).Caption(), c2.caption);
    f.MainMenu.Find(c2.item).Click();
    EXPECT_EQ((std::vector<ui::Point>{Place(f, a), Place(f, b), Place(f, c)}), c2.places) << c2.item;
    // One step covers the whole selection, however many of its buttons moved.
    EXPECT_EQ(f.design().History().Size(), ++steps) << c2.item;
  }
  f.MainMenu.Find("edit_align4").Click();
  EXPECT_EQ(f.design().History().Size(), steps) << "nothing moved, no step";
  // Two undos for the two alignments that moved something; the repeated one left nothing to take
  // back.
  f.MainMenu.Find("edit_undo").Click();
  f.MainMenu.Find("edit_undo").Click();
  EXPECT_EQ((std::vector<ui::Point>{Place(f, a), Place(f, b), Place(f, c)}),
            (std::vector<ui::Point>{{10, 10}, {100, 50}, {200, 100}}));
  // Spaced evenly across: 10..240, three of 40, gaps of 55.
  f.MainMenu.Find("edit_align7").Click();
  // The outer buttons stay. The span is 230 wide, less 3 x 40 leaves 110, so each gap is 55 and b
  // starts at 10 + 40 + 55 = 105.
  EXPECT_EQ(Place(f, b), (ui::Point{105, 50}));
  // Centres on one vertical line: each moves across only.
  EXPECT_EQ(f.MainMenu.Find("edit_align5").Caption(), "&Центры по вертикали");
  // The selection spans 10..240, with its middle at 125. A button 40 wide centred there starts at
  // 105, and the tops keep their values.
  f.MainMenu.Find("edit_align5").Click();
  EXPECT_EQ((std::vector<ui::Point>{Place(f, a), Place(f, b), Place(f, c)}),
            (std::vector<ui::Point>{{105, 10}, {105, 50}, {105, 100}}));
  EXPECT_EQ(f.MainMenu.Find("edit_align6").Caption(), "Центры по го&ризонтали");
  EXPECT_EQ(f.MainMenu.Find("edit_align2").Caption(), "&Правые края");
  EXPECT_EQ(f.MainMenu.Find("edit_align3").Caption(), "&Верхние края");
  // One button alone lines up with nothing.
  f.designEditor().SetCurrentSlot(AddButton(f, 60, 200));
  steps = f.design().History().Size();
  f.MainMenu.Find("edit_align1").Click();
  EXPECT_EQ(f.design().History().Size(), steps);
}

TEST_F(DesignSelectionTest, DraggingAButtonOutsideTheSelectionMovesItAlone) {
  TMainForm& f = StartOnDesign();
  const int a = AddButton(f, 10, 10), b = AddButton(f, 100, 50), c = AddButton(f, 200, 100);
  // Selects a and b and leaves c out, so the drag starts on a button that is not part of the
  // selection.
  Click({15, 15});
  Click({105, 55}, ui::ssShift);
  ASSERT_EQ(f.designEditor().SelectedSlots(), (std::vector<int>{a, b}));
  const std::size_t steps = f.design().History().Size();
  // Goes 20 right and 20 down from a point inside c, so c alone should end at (220, 120).
  Drag({205, 105}, {225, 125});
  EXPECT_EQ(Place(f, c), (ui::Point{220, 120}));
  EXPECT_EQ(Place(f, a), (ui::Point{10, 10}));
  EXPECT_EQ(Place(f, b), (ui::Point{100, 50}));
  EXPECT_EQ(f.designEditor().SelectedSlots(), std::vector<int>{c}) << "the dragged one alone is framed";
  ASSERT_EQ(f.design().History().Size(), steps + 1);
  f.MainMenu.Find("edit_undo").Click();
  EXPECT_EQ(Place(f, c), (ui::Point{200, 100}));
}

TEST_F(DesignSelectionTest, AShiftPressWithoutAClickLetsTheNextClickFlip) {
  TMainForm& f = StartOnDesign();
  const int a = AddButton(f, 10, 10), b = AddButton(f, 100, 50);
  ui::Surface& s = f.tshEdit.PictureSurface();
  // Pressed on a with Shift, released off it: no click.
  s.PointerDown(ui::MouseButton::Left, ui::ssLeft | ui::ssShift, {15, 15});
  // The release falls on the background. Whatever the Shift press noted down must not outlive it,
  // or the plain click that follows would be taken for a selecting one.
  s.PointerUp(ui::MouseButton::Left, ui::ssShift, {300, 200});
  EXPECT_TRUE(f.buttonTable[a].ActiveImage->Visible());
  Click({105, 55});
  // A plain click swaps the pictures, so the active one is hidden afterwards.
  EXPECT_FALSE(f.buttonTable[b].ActiveImage->Visible()) << "the plain click flips";
  EXPECT_EQ(f.designEditor().CurrentSlot(), b);
}

}  // namespace
}  // namespace orvella::editor

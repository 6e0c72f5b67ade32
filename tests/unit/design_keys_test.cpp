// The design tab's keyboard, its current button's frame, and where a
// dragged button snaps.

#include <gtest/gtest.h>

#include "editor/logic/design_geometry.h"
#include "main_form_fixture.h"
#include "ui/surface.h"

namespace orvella::editor {
namespace {

using fixture::MainFormFixture;

class DesignKeysTest : public ::testing::Test, protected MainFormFixture {
 protected:
  // The background is loaded first because its size sets the edges at which moves stop and the
  // lines to which drags snap.
  TMainForm& StartOnDesign() {
    TMainForm& f = Start();
    f.LoadBG("C:\\Pics\\bg.bmp");
    f.pcMain.SetActivePage(&f.tshEdit);
    return f;
  }
  // A key as the design tab's focused window gets it; true when used.
  bool Press(TMainForm& f, ui::Key key, ui::ShiftState shift = 0) {
    // KeyDown returns the key when nobody used it and Key::None when it was consumed.
    return f.pcMain.KeyDown(key, shift) == ui::Key::None;
  }
  // Takes x from the active picture and y from the inactive one, so a move that shifted just one
  // of the two pictures would give a wrong coordinate.
  ui::Point Place(TMainForm& f, int slot) {
    return {f.buttonTable[slot].ActiveImage->Left(), f.buttonTable[slot].InactiveImage->Top()};
  }
};

TEST_F(DesignKeysTest, ArrowsMoveTheCurrentButtonAndStopAtTheBackgroundsEdges) {
  TMainForm& f = StartOnDesign();
  const int w = f.iBG.Width(), h = f.iBG.Height();
  const int slot = AddButton(f, 3, 4);
  EXPECT_FALSE(Press(f, ui::Key::Left)) << "no current button: the tabs keep their arrows";
  f.designEditor().SetCurrentSlot(slot);
  struct Case {
    ui::Key key;
    ui::ShiftState shift;
    ui::Point expected;
  };
  // The rows build on each other, starting from 3, 4. A plain arrow moves by 1 and Shift by 10,
  // cut off at the edge: from y 14 Shift+Up gives 4, and the next gives 0. The last press moves
  // nothing but is still used, so it does not fall through to the tabs.
  const Case cases[] = {
      {ui::Key::Right, 0, {4, 4}},
      {ui::Key::Down, ui::ssShift, {4, 14}},
      {ui::Key::Left, ui::ssShift, {0, 14}},  // 10 to the left from 4 stops at the edge
      {ui::Key::Up, ui::ssShift, {0, 4}},
      {ui::Key::Up, ui::ssShift, {0, 0}},
      {ui::Key::Up, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Press(f, c.key, c.shift));
    EXPECT_EQ(Place(f, slot).x, c.expected.x) << static_cast<int>(c.key);
    EXPECT_EQ(Place(f, slot).y, c.expected.y) << static_cast<int>(c.key);
  }
  // The far edges: the button's right and bottom edges on the background's.
  for (int i = 0; i < 100; ++i) {
    // A hundred moves of 10 go far beyond the background, so both directions end at the limit.
    Press(f, ui::Key::Right, ui::ssShift);
    Press(f, ui::Key::Down, ui::ssShift);
  }
  EXPECT_EQ(Place(f, slot).x, w - 40);
  EXPECT_EQ(Place(f, slot).y, h - 20);
  EXPECT_TRUE(f.Modified);
  // Every press since the button became current joins one step, so a single undo goes back to 3,
  // 4.
  EXPECT_EQ(f.design().History().Size(), 1u) << "key moves of one button are one step";
  f.MainMenu.Find("edit_undo").Click();
  EXPECT_EQ(Place(f, slot).x, 3);
  EXPECT_EQ(Place(f, slot).y, 4);

  f.pcMain.SetActivePage(&f.tshFileBank);
  EXPECT_FALSE(Press(f, ui::Key::Right)) << "only on the design tab";
}

TEST_F(DesignKeysTest, TabWalksTheStackingDeleteDeletesAndTheFrameIsTheEditorsOnly) {
  TMainForm& f = StartOnDesign();
  const int a = AddButton(f, 10, 10), b = AddButton(f, 100, 10), c = AddButton(f, 200, 10);
  // The menu command works on PopupSlot. Bringing a to the front also makes it the current button,
  // which is where the Tab walk below starts.
  f.PopupSlot = a;
  f.pmImg.Find("pmImg_ToFront").Click();  // stacking back to front: b, c, a
  EXPECT_EQ(f.designEditor().CurrentSlot(), a);
  EXPECT_TRUE(Press(f, ui::Key::Tab));
  EXPECT_EQ(f.designEditor().CurrentSlot(), b) << "after the front-most comes the back-most";
  Press(f, ui::Key::Tab);
  EXPECT_EQ(f.designEditor().CurrentSlot(), c);
  // Tab went from a round to b and then to c; two steps back lead over b to a, the same ring in
  // the other direction.
  Press(f, ui::Key::Tab, ui::ssShift);
  Press(f, ui::Key::Tab, ui::ssShift);
  EXPECT_EQ(f.designEditor().CurrentSlot(), a);

  // The frame: dotted on the design's buffer at the button's edge, nothing
  // in the pictures themselves.
  ui::Surface& design = f.tshEdit.PictureSurface();
  // The buffer is read after Compose, which draws the current state into it. Pixels lie row by
  // row, so the point x, y is at y * w + x.
  design.Compose();
  const auto& px = design.Buffer();
  const int w = design.BufferWidth();
  // The frame alternates black and white along the edge, beginning black at the button's corner.
  EXPECT_EQ(px[10 * w + 10], 0xFF000000u);
  EXPECT_EQ(px[10 * w + 11], 0xFFFFFFFFu);
  // The opposite corner of a 40 x 20 button at 10, 10: 10 + 40 - 1 = 49 and 10 + 20 - 1 = 19, so
  // the frame lies inside the button's own area.
  EXPECT_EQ(px[19 * w + 49], 0xFF000000u);
  EXPECT_NE(px[15 * w + 110], 0xFF000000u) << "another button unframed";
  EXPECT_EQ(f.buttonTable[a].ActiveImage->Picture(), f.Pictures().Load("C:\\Pics\\a.bmp")) << "the picture itself untouched";

  Press(f, ui::Key::Delete);
  EXPECT_FALSE(f.buttonTable[a].InUse());
  // With its button deleted there is no current one, which -1 stands for. The undo below brings
  // back both the button and its being current.
  EXPECT_EQ(f.designEditor().CurrentSlot(), -1);
  design.Compose();
  EXPECT_NE(design.Buffer()[10 * w + 10], 0xFF000000u) << "the frame went with the button";
  f.MainMenu.Find("edit_undo").Click();
  EXPECT_TRUE(f.buttonTable[a].InUse());
  EXPECT_EQ(f.designEditor().CurrentSlot(), a);
}

// Which steps key moves make, which button an undo makes current, where
// Shift+Tab starts, and a press that moves nothing.
TEST_F(DesignKeysTest, KeyMovesInTheHistoryAndTheCurrentButton) {
  TMainForm& f = StartOnDesign();
  const int a = AddButton(f, 10, 100), b = AddButton(f, 100, 100);
  ui::Surface& s = f.tshEdit.PictureSurface();
  f.designEditor().SetCurrentSlot(a);
  // The first step: x goes from 10 to 11. The drag that follows moves the button down and is the
  // second step.
  Press(f, ui::Key::Right);
  s.PointerDown(ui::MouseButton::Left, ui::ssLeft, {15, 105});
  s.PointerMove(ui::ssLeft, {15, 105});
  s.PointerMove(ui::ssLeft, {15, 135});
  s.PointerUp(ui::MouseButton::Left, 0, {15, 135});
  ASSERT_EQ(f.design().History().Size(), 2u);
  f.MainMenu.Find("edit_undo").Click();
  Press(f, ui::Key::Right);
  // The undone drag leaves one step, and this press adds another instead of joining the earlier
  // key move. Joined, the next undo would go back to x 10 and not to 11.
  EXPECT_EQ(f.design().History().Size(), 2u) << "the key move after an undo is a step of its own";
  EXPECT_EQ(Place(f, a).x, 12);

  // Another button is made current on purpose, so that the undo has to bring a back.
  f.designEditor().SetCurrentSlot(b);
  f.MainMenu.Find("edit_undo").Click();
  EXPECT_EQ(f.designEditor().CurrentSlot(), a) << "the button the undone step moved";
  EXPECT_EQ(Place(f, a).x, 11);

  f.designEditor().SetCurrentSlot(-1);
  Press(f, ui::Key::Tab, ui::ssShift);
  EXPECT_EQ(f.designEditor().CurrentSlot(), b) << "Shift+Tab with none current: the front-most";

  // At the edge of a freshly saved design: no change, no step.
  f.design().RestoreButton(b, ProjectButton{100, 0, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "[exit]", false, ""});
  // Clears the modified state once b lies at the top edge, so the Up press below is the one thing
  // that could set it again. b is still current from the Shift+Tab above.
  f.Document.Saved();
  const std::size_t steps = f.design().History().Size();
  EXPECT_TRUE(Press(f, ui::Key::Up));
  EXPECT_FALSE(f.Modified);
  EXPECT_EQ(f.design().History().Size(), steps);
}

TEST_F(DesignKeysTest, ADragSnapsShowsItsGuideWhileThePointerIsDownAndAltTurnsItOff) {
  TMainForm& f = StartOnDesign();
  const int a = AddButton(f, 10, 100);
  AddButton(f, 100, 10);
  ui::Surface& s = f.tshEdit.PictureSurface();
  for (ui::ShiftState alt : {0u, unsigned{ui::ssAlt}}) {
    // Puts a back where it started, as the first pass leaves it moved. Both passes then make the
    // same drag and differ just in Alt.
    f.design().RestoreButton(a, ProjectButton{10, 100, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "[exit]", false, ""});
    s.PointerDown(ui::MouseButton::Left, ui::ssLeft | alt, {12, 102});
    s.PointerMove(ui::ssLeft | alt, {12, 102});
    // The pointer moves by 47, which would put the left edge at 57 and the right edge at 97. The
    // other button's left edge at 100 is within reach, so the drag ends at 60; with Alt it stays
    // at 57.
    s.PointerMove(ui::ssLeft | alt, {12 + 47, 102});  // right edge at 97, 3 from the other's left
    if (alt) {
      EXPECT_EQ(f.buttonTable[a].ActiveImage->Left(), 57);
      EXPECT_TRUE(f.designEditor().Guides().empty());
    } else {
      EXPECT_EQ(f.buttonTable[a].ActiveImage->Left(), 60);
      EXPECT_EQ(f.designEditor().Guides(), (std::vector<SnapGuide>{{true, 100}}));
      s.Compose();
      // The point 100, 150 lies below both buttons, so the guide must run on over the background
      // and not just along the button it belongs to. It has to be looked at before the button goes
      // up, since the guide is gone then.
      EXPECT_EQ(s.Buffer()[150 * s.BufferWidth() + 100], 0xFFFF00FFu) << "the guide on the design";
    }
    s.PointerUp(ui::MouseButton::Left, alt, {59, 102});
    EXPECT_TRUE(f.designEditor().Guides().empty()) << "the guide goes with the button up";
  }
}

// Snapping: a 30x30 button on a 320x240 background beside one other button.
// Each edge and centre, at 5 pixels (snaps) and 6 (does not), and Alt. The
// places are chosen so that only the line in question is within reach.
TEST(SnapTest, EdgesAndCentresSnapWithinFivePixels) {
  const ui::Rect bg{0, 0, 320, 240};
  const ui::Rect small{60, 40, 40, 20};   // x 60 80 100, y 40 50 60
  // The 40 wide button will not do for the centre cases: with its centre within 5 of a 30 wide
  // one, the edges would be within 5 of each other as well. At a width of 100 the edges are far
  // apart.
  const ui::Rect wide{60, 40, 100, 20};   // centre x 110
  const ui::Rect low{60, 100, 40, 20};    // top 100
  // One placement tried beside one other button. In a guide, true means a vertical line at that x
  // and false a horizontal line at that y.
  struct Case {
    const char* what;
    ui::Rect other;
    ui::Point place;
    bool off;
    ui::Point expected;
    std::vector<SnapGuide> guides;
  };
  // A guide names the line that was met, not the button's new place. For a right edge, x 35 + 30 =
  // 65 is 5 from 60, so the button goes to 30 and the guide is at 60. For a centre, 100 + 15 = 115
  // is 5 from 110, which gives 95 and a guide at 110.
  const Case cases[] = {
      {"left edge to the other's right, 5", small, {105, 200}, false, {100, 200}, {{true, 100}}},
      {"left edge to the other's right, 6", small, {106, 200}, false, {106, 200}, {}},
      {"right edge to the other's left, 5", small, {35, 200}, false, {30, 200}, {{true, 60}}},
      {"right edge to the other's left, 6", small, {36, 200}, false, {36, 200}, {}},
      {"centre to the other's centre, 5", wide, {100, 200}, false, {95, 200}, {{true, 110}}},
      {"centre to the other's centre, 6", wide, {101, 200}, false, {101, 200}, {}},
      {"centre to the background's centre, 5", small, {150, 200}, false, {145, 200}, {{true, 160}}},
      {"centre to the background's centre, 6", small, {151, 200}, false, {151, 200}, {}},
      {"background's left edge, 5", small, {5, 200}, false, {0, 200}, {{true, 0}}},
      {"background's left edge, 6", small, {6, 200}, false, {6, 200}, {}},
      {"background's right edge, 5", small, {285, 200}, false, {290, 200}, {{true, 320}}},
      {"background's right edge, 6", small, {284, 200}, false, {284, 200}, {}},
      {"top edge to the other's bottom, 5", small, {200, 65}, false, {200, 60}, {{false, 60}}},
      {"top edge to the other's bottom, 6", small, {200, 66}, false, {200, 66}, {}},
      {"bottom edge to the other's top, 5", low, {200, 65}, false, {200, 70}, {{false, 100}}},
      {"bottom edge to the other's top, 6", low, {200, 64}, false, {200, 64}, {}},
      {"middle to the background's middle, 5", small, {200, 110}, false, {200, 105}, {{false, 120}}},
      {"middle to the background's middle, 6", small, {200, 111}, false, {200, 111}, {}},
      {"background's bottom edge, 5", small, {200, 205}, false, {200, 210}, {{false, 240}}},
      {"background's bottom edge, 6", small, {200, 204}, false, {200, 204}, {}},
      {"both axes at once", small, {105, 65}, false, {100, 60}, {{true, 100}, {false, 60}}},
      {"Alt: no snap", small, {105, 65}, true, {105, 65}, {}},
  };
  for (const Case& c : cases) {
    // The two axes snap independently, so one call can return two guides. With off set, the place
    // comes back unchanged and without guides.
    const SnapResult r = Snap(c.place, 30, 30, {c.other}, bg, c.off);
    EXPECT_EQ(r.place.x, c.expected.x) << c.what;
    EXPECT_EQ(r.place.y, c.expected.y) << c.what;
    // The vectors compare in order, so the vertical guide has to come before the horizontal one
    // when both axes snap.
    EXPECT_EQ(r.guides, c.guides) << c.what;
  }
}

}  // namespace
}  // namespace orvella::editor

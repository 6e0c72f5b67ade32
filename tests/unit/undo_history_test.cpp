// The design's undo history: as steps on a model of the design, and on the
// editor's real design tab.

#include <gtest/gtest.h>

#include <map>

#include "editor/logic/undo_history.h"
#include "main_form_fixture.h"
#include "ui/surface.h"

namespace orvella::editor {
namespace {

// The design as the history sees it.
struct Model : UndoTarget {
  BackgroundState background{"412 572", std::nullopt};
  std::map<int, ProjectButton> buttons;
  Stacking stacking;
  void SetBackground(const BackgroundState& b) override { background = b; }
  // An emptied slot is erased, not kept as an empty entry, so that two designs with the same
  // buttons compare equal through the maps.
  void SetButton(int slot, const std::optional<ProjectButton>& b) override {
    if (b) {
      buttons[slot] = *b;
    } else {
      buttons.erase(slot);
    }
  }
  void SetStacking(const Stacking& s) override { stacking = s; }
  bool operator==(const Model& o) const {
    return background == o.background && buttons == o.buttons && stacking == o.stacking;
  }
};

// Buttons made here differ only in place and exec, so a comparison of two of them turns on just
// those.
ProjectButton At(int left, int top, const char* exec = "[exit]") {
  return {left, top, "C:\\a.bmp", "C:\\i.bmp", exec, false, ""};
}

// Each kind of change, applied to a model and recorded; undoing all gives
// every earlier state back in turn, redoing all every later one.
TEST(UndoHistoryTest, EachKindOfStepUndoesAndRedoesToTheStatesItRecorded) {
  Model m;
  UndoHistory h;
  std::vector<Model> states{m};
  // Applies the step's after values to the model and then records it, since Record is given no
  // design to change. The step is moved into Record, so it must be read first. states[0] is the
  // untouched design and states[i] the one after i changes.
  auto change = [&](UndoStep step) {
    for (const ButtonChange& c : step.buttons) m.SetButton(c.slot, c.after);
    if (step.stackingAfter) m.stacking = *step.stackingAfter;
    if (step.backgroundAfter) m.background = *step.backgroundAfter;
    h.Record(std::move(step));
    states.push_back(m);
  };
  change({.kind = StepKind::Background,
          .backgroundBefore = m.background,
          .backgroundAfter = BackgroundState{"C:\\bg.bmp", std::nullopt}});
  // A button's change holds the slot, then the state before and after; no value means an empty
  // slot, so adding goes from nothing to a button and deleting the reverse. Parts of a step not
  // named here stay empty, and the change lambda leaves those parts of the model alone.
  change({.kind = StepKind::AddButton,
          .buttons = {{0, std::nullopt, At(10, 20)}},
          .stackingBefore = Stacking{},
          .stackingAfter = Stacking{{0, 1}}});
  change({.kind = StepKind::AddButton,
          .buttons = {{1, std::nullopt, At(50, 60)}},
          .stackingBefore = Stacking{{0, 1}},
          .stackingAfter = Stacking{{0, 2}, {1, 1}}});
  change({.kind = StepKind::Move, .buttons = {{0, At(10, 20), At(30, 40)}}});
  change({.kind = StepKind::Properties, .buttons = {{1, At(50, 60), At(50, 60, "C:\\film.avi")}}});
  change({.kind = StepKind::ToFront, .stackingBefore = Stacking{{0, 2}, {1, 1}}, .stackingAfter = Stacking{{1, 2}, {0, 1}}});
  change({.kind = StepKind::Delete,
          .buttons = {{1, At(50, 60, "C:\\film.avi"), std::nullopt}},
          .stackingBefore = Stacking{{1, 2}, {0, 1}},
          .stackingAfter = Stacking{{0, 1}}});
  ASSERT_EQ(h.Size(), 7u);
  EXPECT_STREQ(StepName(h.NextUndo().kind), "удаление кнопки");
  // Seven changes give eight states, so the first undo goes from states[7] to states[6]. Stopping
  // at i > 0 also keeps the unsigned index from wrapping.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(h.Undo(m));
    EXPECT_TRUE(m == states[i - 1]) << "undo to state " << i - 1;
  }
  // With nothing left, Undo returns false and must not touch the model.
  EXPECT_FALSE(h.Undo(m));
  EXPECT_TRUE(m == states[0]);
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(h.Redo(m));
    EXPECT_TRUE(m == states[i]) << "redo to state " << i;
  }
  EXPECT_FALSE(h.Redo(m));
}

TEST(UndoHistoryTest, KeyMovesOfOneButtonMergeUntilSomethingElseComesBetween) {
  UndoHistory h;
  auto key = [](int slot, int from, int to) {
    return UndoStep{.kind = StepKind::KeyMove, .buttons = {{slot, At(from, 0), At(to, 0)}}};
  };
  h.Record(key(0, 0, 1));
  h.Record(key(0, 1, 2));
  h.Record(key(0, 2, 12));
  ASSERT_EQ(h.Size(), 1u) << "one button's moves are one step";
  // The merged step keeps the first before and the last after: 0 to 1, 1 to 2 and 2 to 12 become 0
  // to 12, so one undo returns to the start.
  EXPECT_EQ(h.NextUndo().buttons[0].before, At(0, 0));
  EXPECT_EQ(h.NextUndo().buttons[0].after, At(12, 0));
  h.Record(key(1, 0, 1));
  EXPECT_EQ(h.Size(), 2u) << "another button's move is a step of its own";
  h.Record({.kind = StepKind::Move, .buttons = {{1, At(1, 0), At(5, 0)}}});
  h.Record(key(1, 5, 6));
  EXPECT_EQ(h.Size(), 4u) << "a drag between ends the run";
  Model m;
  // Undo and redo put the same step back on top, and 6 to 7 would follow on from it. It still must
  // not merge, so the count goes up to 5.
  h.Undo(m);
  h.Redo(m);
  h.Record(key(1, 6, 7));
  EXPECT_EQ(h.Size(), 5u) << "an undo between ends the run";
}

TEST(UndoHistoryTest, ANewChangeDropsTheRedoStepsAndTheOldestGoesPastTheLimit) {
  UndoHistory h;
  Model m;
  auto move = [](int to) { return UndoStep{.kind = StepKind::Move, .buttons = {{0, At(to - 1, 0), At(to, 0)}}}; };
  for (int i = 1; i <= 3; ++i) h.Record(move(i));
  h.Undo(m);
  h.Undo(m);
  EXPECT_TRUE(h.CanRedo());
  h.Record(move(100));
  EXPECT_FALSE(h.CanRedo());
  // Of three steps two were undone. Recording keeps the one still applied, drops the two waiting
  // for redo and adds the new one, which makes 2.
  EXPECT_EQ(h.Size(), 2u);
  EXPECT_EQ(h.NextUndo().buttons[0].after, At(100, 0));

  h.Clear();
  EXPECT_FALSE(h.CanUndo());
  for (int i = 1; i <= 1001; ++i) h.Record(move(i));
  EXPECT_EQ(h.Size(), UndoHistory::kMaxSteps);
  int undone = 0;
  while (h.Undo(m)) ++undone;
  EXPECT_EQ(undone, 1000);
  // Step 1, from 0 to 1, was dropped to hold the limit of 1000, so the last undo is that of step 2
  // and leaves the button at 1.
  EXPECT_EQ(m.buttons[0], At(1, 0)) << "the first step is the one that went";
}

// A target that fails leaves the history where it was.
TEST(UndoHistoryTest, AStepThatCannotBeAppliedStaysToBeTriedAgain) {
  // Overrides only SetButton, so the step must contain a button change for the failure to happen;
  // SetBackground and SetStacking would still work.
  struct Failing : Model {
    void SetButton(int, const std::optional<ProjectButton>&) override { throw std::runtime_error("gone"); }
  } failing;
  UndoHistory h;
  h.Record({.kind = StepKind::Delete, .buttons = {{0, At(1, 1), std::nullopt}}});
  // Undo lets the target's exception through, and the step may move to the redo side only once it
  // has been applied.
  EXPECT_THROW(h.Undo(failing), std::runtime_error);
  EXPECT_TRUE(h.CanUndo());
  EXPECT_FALSE(h.CanRedo());
}

using fixture::MainFormFixture;

class DesignUndoTest : public ::testing::Test, protected MainFormFixture {
 protected:
  // A press, moves and a release on the button's picture, as the surface
  // routes them (coordinates on the design).
  void Drag(TMainForm& f, int slot, int dx, int dy) {
    ui::Surface& s = f.tshEdit.PictureSurface();
    const ui::Image& image = *f.buttonTable[slot].ActiveImage;
    // The starting point is copied before the drag, because the image's own position changes with
    // it. It lies two pixels inside the picture so that the press lands on this button.
    const ui::Point p{image.Left() + 2, image.Top() + 2};
    s.PointerDown(ui::MouseButton::Left, ui::ssLeft, p);
    s.PointerMove(ui::ssLeft, p);
    s.PointerMove(ui::ssLeft, {p.x + dx, p.y + dy});
    s.PointerUp(ui::MouseButton::Left, 0, {p.x + dx, p.y + dy});
  }
  ui::MenuItem& Item(TMainForm& f, const char* name) { return f.MainMenu.Find(name); }
};

TEST_F(DesignUndoTest, ADragIsOneStepAndUndoPutsTheButtonBackAsAChange) {
  TMainForm& f = Start();
  f.LoadBG("C:\\Pics\\bg.bmp");
  const int slot = AddButton(f, 10, 20);
  EXPECT_FALSE(Item(f, "edit_undo").Enabled()) << "a button an Open makes is no step";
  Drag(f, slot, 30, 5);
  EXPECT_EQ(f.buttonTable[slot].ActiveImage->Left(), 40);
  ASSERT_EQ(f.design().History().Size(), 1u);
  EXPECT_EQ(Item(f, "edit_undo").Caption(), "&Отменить: перемещение кнопки");
  EXPECT_TRUE(Item(f, "edit_undo").Enabled());
  EXPECT_FALSE(Item(f, "edit_redo").Enabled());
  // Clears the mark the drag had left, so that Modified being true further down comes from the
  // undo alone.
  f.ClearChanges();
  Item(f, "edit_undo").Click();
  EXPECT_EQ(f.buttonTable[slot].ActiveImage->Left(), 10);
  EXPECT_EQ(f.buttonTable[slot].InactiveImage->Top(), 20);
  EXPECT_TRUE(f.Modified);
  EXPECT_EQ(Item(f, "edit_redo").Caption(), "&Повторить: перемещение кнопки");
  EXPECT_EQ(f.MainMenu.ItemForShortcut({ui::Letter('Y'), ui::ssCtrl}), &Item(f, "edit_redo"));
  EXPECT_EQ(f.MainMenu.ItemForShortcut({ui::Letter('Z'), ui::ssCtrl | ui::ssShift}), &Item(f, "edit_redo"));
  Item(f, "edit_redo").Click();
  EXPECT_EQ(f.buttonTable[slot].InactiveImage->Left(), 40);
  EXPECT_EQ(f.buttonTable[slot].ActiveImage->Top(), 25);
  EXPECT_EQ(f.MainMenu.ItemForShortcut({ui::Letter('Z'), ui::ssCtrl}), &Item(f, "edit_undo"));
}

TEST_F(DesignUndoTest, ADeletedButtonComesBackInItsSlotWithItsDataPlaceAndStacking) {
  TMainForm& f = Start();
  f.LoadBG("C:\\Pics\\bg.bmp");
  AddButton(f, 5, 5);
  // The middle button is the telling one: its slot lies between two used ones, and there are
  // pictures both behind and in front of it.
  const int middle = AddButton(f, 20, 30, "C:\\Work\\film.avi", true, "C:\\Work\\player.exe");
  AddButton(f, 40, 40);
  const std::vector<ProjectButton> saved = f.CurrentProject().buttons;
  const Stacking stacking = f.design().CurrentStacking();
  // The popup menu's commands act on PopupSlot, so it has to be set before the click.
  f.PopupSlot = middle;
  f.pmImg.Find("pmImg_Delete").Click();
  EXPECT_FALSE(f.buttonTable[middle].InUse());
  EXPECT_EQ(Item(f, "edit_undo").Caption(), "&Отменить: удаление кнопки");
  Item(f, "edit_undo").Click();
  ASSERT_TRUE(f.buttonTable[middle].InUse());
  EXPECT_EQ(f.CurrentProject().buttons, saved);
  EXPECT_EQ(f.design().CurrentStacking(), stacking);
  // The design shows the stacking: the restored button lies under the front one.
  const auto& images = f.tshEdit.PictureSurface().Images();
  // The position in Images() is the stacking order, so a higher index lies nearer the front.
  auto place = [&](const ui::Image* i) { return std::find(images.begin(), images.end(), i) - images.begin(); };
  EXPECT_LT(place(f.buttonTable[middle].ActiveImage.get()), place(f.buttonTable[2].InactiveImage.get()));
  EXPECT_GT(place(f.buttonTable[middle].InactiveImage.get()), place(f.buttonTable[0].ActiveImage.get()));
}

TEST_F(DesignUndoTest, ToFrontAndTheBackgroundUndoAndOpenEmptiesTheHistory) {
  TMainForm& f = Start();
  AddButton(f, 5, 5);
  const int back = AddButton(f, 300, 200);
  AddButton(f, 6, 6);
  const Stacking before = f.design().CurrentStacking();
  f.PopupSlot = 0;
  f.pmImg.Find("pmImg_ToFront").Click();
  EXPECT_NE(f.design().CurrentStacking(), before);
  Item(f, "edit_undo").Click();
  EXPECT_EQ(f.design().CurrentStacking(), before);
  Item(f, "edit_redo").Click();
  // The last entry of the stacking is the frontmost, and first is its slot.
  EXPECT_EQ(f.design().CurrentStacking().back().first, 0);

  // The background chosen through the chooser pulls the far button in; the
  // undo gives both back.
  const BackgroundState bg = f.design().CurrentBackground();
  f.design().RestoreBackground({"C:\\Pics\\bg.bmp", std::nullopt});
  EXPECT_EQ(f.BackgroundFile, "C:\\Pics\\bg.bmp");
  f.design().RestoreBackground(bg);
  EXPECT_EQ(f.design().CurrentBackground(), bg);
  EXPECT_EQ(f.buttonTable[back].ActiveImage->Left(), 300);

  files.AddFile("C:\\Work\\p.orvprj", WriteProject(f.CurrentProject()));
  dialogs.messageAnswers.push_back(platform::MessageAnswer::Yes);  // unsaved: Open asks
  EXPECT_TRUE(f.OpenProjectFile("C:\\Work\\p.orvprj"));
  // Old steps refer to slots of the design that was replaced, so neither direction may survive an
  // Open, and the undo caption loses its step name.
  EXPECT_FALSE(Item(f, "edit_undo").Enabled());
  EXPECT_FALSE(Item(f, "edit_redo").Enabled());
  EXPECT_EQ(Item(f, "edit_undo").Caption(), "&Отменить");
}

}  // namespace
}  // namespace orvella::editor

// The design alone, through its view: the one writer of the button table,
// the placeholders and the history.

#include "editor/document/design.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/scripted_dialogs.h"
#include "test_pictures.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/surface.h"

namespace orvella::editor {
namespace {

// What the window would do, written down.
class RecordingView : public DesignView {
 public:
  void ShowBackground(const std::string& line) override { shown.push_back(line); }
  // Width and height are the bounds the design pulls its buttons into when a background is loaded.
  int DesignWidth() const override { return 640; }
  int DesignHeight() const override { return 480; }
  // Counts pictures, not buttons: one button brings two calls.
  void ButtonPictureMade(ui::Image&) override { ++wired; }
  void ButtonRemoved(int slot) override { removed.push_back(slot); }
  void DesignShown() override { ++refreshed; }

  std::vector<std::string> shown;
  std::vector<int> removed;
  int wired = 0;
  int refreshed = 0;
};

class DesignTest : public ::testing::Test {
 protected:
  // Two picture sizes tell the buttons apart, and the broken file exists but does not decode, so a
  // failure comes from its contents and not from a missing file.
  DesignTest() {
    files.AddFile("C:\\a.bmp", test::SolidBmp(40, 20, 0xFF0000));
    files.AddFile("C:\\i.bmp", test::SolidBmp(40, 20, 0x0000FF));
    files.AddFile("C:\\b.bmp", test::SolidBmp(30, 10, 0x00FF00));
    files.AddFile("C:\\broken.png", "not a picture");
    app.CreateForm(window);
  }

  ProjectButton Button(int left, int top, const char* active = "C:\\a.bmp", const char* inactive = "C:\\i.bmp") {
    return {left, top, active, inactive, "[exit]", false, ""};
  }
  // Slot, left, top, active picture, of every button in use.
  std::vector<std::string> Table() const {
    std::vector<std::string> rows;
    // Goes through every slot, used or not, since a button keeps its slot number and slots may be
    // free in between. The rank is in the row too, so a change of stacking alone shows up in a
    // comparison.
    for (int i = 0; i < MaxButtons; ++i) {
      if (std::optional<ProjectButton> b = design.ButtonState(i))
        rows.push_back(std::to_string(i) + ":" + std::to_string(b->left) + "," + std::to_string(b->top) + " " +
                       b->activePicture + " r" + std::to_string(design[i].Rank));
    }
    return rows;
  }

  platform::MemoryFiles files;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  ui::Form window{app, "Window"};
  ui::Image logo{"logo"};
  ui::PictureCache pictures{files};
  DocumentState document;
  RecordingView view;
  // Declared last because it is built from references to the members above. C++ constructs members
  // in this order and destroys them in reverse, so the design goes before what it refers to.
  Design design{app, files, dialogs, pictures, window.PictureSurface(), logo, document, view};
};

TEST_F(DesignTest, AStepIsMadeWholeOrNotAtAll) {
  ASSERT_EQ(design.Add(Button(10, 10)), 0);
  // Clears the modified mark left by the setup, so that the mark seen later comes from the step
  // itself.
  document.Saved();
  const std::vector<std::string> before = Table();
  ASSERT_EQ(before, (std::vector<std::string>{"0:10,10 C:\\a.bmp r1"}));
  struct Case {
    const char* name;
    UndoStep step;
    std::vector<std::string> after;  // empty: the step throws and nothing changes
  };
  // A stacking entry is a slot with its rank. In the first row the new button in slot 1 takes rank
  // 1 and slot 0 goes up to rank 2. Both rows start from one button in slot 0 at rank 1.
  const Case cases[] = {
      {"a new button and a move",
       {.kind = StepKind::Other,
        .buttons = {{1, std::nullopt, Button(50, 60, "C:\\b.bmp")}, {0, Button(10, 10), Button(20, 30)}},
        .stackingBefore = Stacking{{0, 1}},
        .stackingAfter = Stacking{{0, 2}, {1, 1}}},
       {"0:20,30 C:\\a.bmp r2", "1:50,60 C:\\b.bmp r1"}},
      {"a button's pictures that do not decode become its placeholder",
       {.kind = StepKind::Properties, .buttons = {{0, Button(10, 10), Button(10, 10, "C:\\broken.png")}}},
       {"0:10,10 C:\\broken.png r1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    design.ApplyChange(c.step);
    EXPECT_EQ(Table(), c.after);
    EXPECT_TRUE(document.Modified);
    // Only the applied change is counted; the Add that set the row up made no step.
    EXPECT_EQ(design.History().Size(), 1u);
    // Back through the history: the view hears of it, the table is as before.
    int slot = -2;
    // False goes back and true goes forward. The slot starts as -2, a value neither expected
    // result has, so one that was never written would be noticed.
    ASSERT_TRUE(design.StepThroughHistory(false, slot));
    EXPECT_EQ(Table(), before);
    // Once the readable pictures are back, the slot no longer names a placeholder file.
    EXPECT_EQ(design.PlaceholderFile(0), "");
    ASSERT_TRUE(design.StepThroughHistory(true, slot));
    EXPECT_EQ(Table(), c.after);
    // The first row changes two buttons and reports -1, the second changes one and reports slot 0.
    EXPECT_EQ(slot, c.step.buttons.size() == 1 ? 0 : -1) << "the one button of a one-button step";
    // A fresh history for the next row.
    design.Clear();
    ASSERT_EQ(design.Add(Button(10, 10)), 0);
    document.Saved();
  }
  EXPECT_EQ(design.PlaceholderFile(0), "");
}

TEST_F(DesignTest, AStepThatCannotBeMadeChangesNothing) {
  ASSERT_EQ(design.Add(Button(10, 10)), 0);
  document.Saved();
  // The new button's pictures decode; the background's does not, and it is
  // obtained before anything changes.
  UndoStep step{.kind = StepKind::Other,
                .buttons = {{1, std::nullopt, Button(50, 60, "C:\\b.bmp")}, {0, Button(10, 10), Button(20, 30)}},
                .backgroundBefore = design.CurrentBackground(),
                .backgroundAfter = BackgroundState{"C:\\broken.png", std::nullopt}};
  // The step fails on its background, though both of its button changes could be made. Neither
  // button may show a trace of it, and no step may be recorded.
  EXPECT_THROW(design.ApplyChange(step), Error);
  EXPECT_EQ(Table(), (std::vector<std::string>{"0:10,10 C:\\a.bmp r1"}));
  EXPECT_EQ(design.History().Size(), 0u);
  EXPECT_FALSE(document.Modified);
  // The view must not be called for a step that fails, or the window would show a state the design
  // does not have.
  EXPECT_TRUE(view.shown.empty());
  EXPECT_EQ(view.refreshed, 0);
}

TEST_F(DesignTest, ABackgroundGoesThroughTheViewAndPullsButtonsIn) {
  // Add takes a place outside the area as it is; only loading the background brings the button in.
  // At 40 x 20 it ends at 640 - 40 = 600 and 480 - 20 = 460.
  ASSERT_EQ(design.Add(Button(700, 500)), 0);
  design.LoadBackground("480 640");
  EXPECT_EQ(view.shown, (std::vector<std::string>{"480 640"}));
  // The view's area is 640x480: the button's corner past it comes back in.
  EXPECT_EQ(Table(), (std::vector<std::string>{"0:600,460 C:\\a.bmp r1"}));
  design.Delete(0);
  EXPECT_EQ(view.removed, (std::vector<int>{0}));
  // Counted after the load and the delete as well, so neither of them made further pictures.
  EXPECT_EQ(view.wired, 2) << "both pictures of the one button";
}

}  // namespace
}  // namespace orvella::editor

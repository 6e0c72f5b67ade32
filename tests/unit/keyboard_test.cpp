// The editor's keys: Delete in the bank, the menu key on the design tab, the
// burn tab's Tab order.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main_form_fixture.h"
#include "ui/surface.h"

namespace orvella::editor {
namespace {

// Joins the test framework's fixture to the shared main form one, so every test starts its own
// editor.
class KeyboardTest : public ::testing::Test, public fixture::MainFormFixture {};

TEST_F(KeyboardTest, DeleteRemovesTheSelectedBankRows) {
  TMainForm& f = Start();
  f.bank().AddFiles({"C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "C:\\Pics\\bg.bmp"});
  // The rows are not neighbours. If deleting row 0 moved the others up without the second index
  // following, the wrong file would be left.
  f.lvFileBank.SetSelected(0, true);
  f.lvFileBank.SetSelected(2, true);
  // KeyDown returns the key still to be handled: an unchanged key means it was ignored, None that
  // it was consumed.
  EXPECT_EQ(f.lvFileBank.KeyDown(ui::Key::Delete, ui::ssShift), ui::Key::Delete) << "Shift+Del is not Delete";
  EXPECT_EQ(f.bank().Count(), 3);
  EXPECT_EQ(f.lvFileBank.KeyDown(ui::Key::Delete, 0), ui::Key::None) << "used up";
  ASSERT_EQ(f.bank().Count(), 1);
  EXPECT_EQ(f.bank().Path(0), "C:\\Pics\\i.bmp");
  EXPECT_TRUE(f.BankChanged());
}

TEST_F(KeyboardTest, TheMenuKeyOnTheDesignTabOpensThePopupOfWhatThePointerIsOver) {
  TMainForm& f = Start();
  f.LoadBG("C:\\Pics\\bg.bmp");
  const int first = AddButton(f, 10, 20);
  const int second = AddButton(f, 100, 20);
  std::vector<std::string> opened;
  // Records the name of each menu that would open, so the test can tell which popup was chosen.
  app.onPopupMenu = [&](ui::PopupMenu& menu, ui::Point) { opened.push_back(menu.Name()); };
  const ui::Point origin = f.tshEdit.ClientToScreen({0, 0});
  // Takes a point on the design tab and turns it into screen coordinates, or takes none for a
  // pointer whose position is unknown. The popup itself is asked for at (-1, -1), which stands for
  // the keyboard, so the handler has to look up the pointer itself.
  auto pressMenuKey = [&](std::optional<ui::Point> pointer) {
    app.cursorPos = pointer ? std::optional<ui::Point>(ui::Point{origin.x + pointer->x, origin.y + pointer->y})
                            : std::nullopt;
    f.pcMain.ContextPopup({-1, -1});
  };

  f.pcMain.SetActivePage(&f.tshFileBank);
  pressMenuKey(ui::Point{15, 25});
  EXPECT_TRUE(opened.empty()) << "the bank tab has no such popup";

  f.pcMain.SetActivePage(&f.tshEdit);
  pressMenuKey(ui::Point{105, 25});
  ASSERT_EQ(opened, std::vector<std::string>{"pmImg"});
  EXPECT_EQ(f.PopupSlot, second) << "the button under the pointer";

  pressMenuKey(ui::Point{300, 200});
  EXPECT_EQ(opened.back(), "pmImg") << "off the buttons: the one last worked on";
  EXPECT_EQ(f.PopupSlot, second);

  // Acts on the popup's slot, which is still the second button. Deleting it leaves no current
  // button, although the first one is still there.
  f.pmImg.Find("pmImg_Delete").Click();
  pressMenuKey(std::nullopt);
  EXPECT_EQ(opened.back(), "pmBG") << "that one gone: the background's";

  // Presses and releases inside the first button, placed at (10, 20), with no drag between.
  f.tshEdit.PictureSurface().PointerDown(ui::MouseButton::Left, ui::ssLeft, {15, 25});
  f.tshEdit.PictureSurface().PointerUp(ui::MouseButton::Left, 0, {15, 25});
  pressMenuKey(std::nullopt);
  EXPECT_EQ(opened.back(), "pmImg") << "a clicked button becomes the current one";
  EXPECT_EQ(f.PopupSlot, first);

  // At 150% the pointer's screen pixels are the picture's times 1.5: the
  // first button's (40, 30) lies at (60, 45) on the screen, where the
  // picture's own pixels hold nothing.
  const int third = AddButton(f, 200, 100);
  // Makes the third button the current one. At 150% a missed lookup would then fall back to it, so
  // getting the first proves the pointer was scaled properly.
  f.tshEdit.PictureSurface().PointerDown(ui::MouseButton::Left, ui::ssLeft, {205, 105});
  f.tshEdit.PictureSurface().PointerUp(ui::MouseButton::Left, 0, {205, 105});
  pressMenuKey(std::nullopt);
  ASSERT_EQ(f.PopupSlot, third);
  f.tshEdit.PictureSurface().SetScale(1.5);
  pressMenuKey(ui::Point{60, 45});
  EXPECT_EQ(opened.back(), "pmImg");
  EXPECT_EQ(f.PopupSlot, first) << "the button under the pointer at 150%";
}

TEST_F(KeyboardTest, TabGoesThroughTheBurnTabAsItReads) {
  TMainForm& f = Start();
  std::vector<std::string> order;
  for (const std::string name : {"lePath", "leLabel", "cbDisc", "bCheckDisc", "bDOk"}) order.push_back(name);
  // Windows tabs through child windows in the order they were made.
  std::vector<std::string> seen;
  // A std::function and not a plain lambda, because the walk has to call itself by name for nested
  // containers.
  std::function<void(const ui::Container&)> walk = [&](const ui::Container& parent) {
    for (const auto& child : parent.Children()) {
      // Labels, group boxes and other controls are passed over. A parent is noted before its
      // children, which matches the order they are visited in.
      if (std::find(order.begin(), order.end(), child->Name()) != order.end()) seen.push_back(child->Name());
      if (auto* inner = dynamic_cast<const ui::Container*>(child.get())) walk(*inner);
    }
  };
  walk(f.tshRecord);
  // Compares whole lists, so a control that is missing or met twice fails as well as one out of
  // place.
  EXPECT_EQ(seen, order);
}

}  // namespace
}  // namespace orvella::editor

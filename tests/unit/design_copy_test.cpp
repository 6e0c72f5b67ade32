// Copies of buttons on the design tab and the double click that opens a
// button's properties.

#include <gtest/gtest.h>

#include "editor/dialogs/button_dialog.h"
#include "main_form_fixture.h"
#include "ui/surface.h"

namespace orvella::editor {
namespace {

using fixture::MainFormFixture;

class DesignCopyTest : public ::testing::Test, protected MainFormFixture {
 protected:
  TMainForm& StartOnDesign() {
    TMainForm& f = Start();
    f.LoadBG("C:\\Pics\\bg.bmp");
    f.pcMain.SetActivePage(&f.tshEdit);
    return f;
  }
  bool Press(TMainForm& f, ui::Key key, ui::ShiftState shift = 0) {
    return f.pcMain.KeyDown(key, shift) == ui::Key::None;
  }
  std::vector<ui::Point> Places(TMainForm& f) {
    std::vector<ui::Point> places;
    for (int i = 0; i < MaxButtons; ++i) {
      if (f.buttonTable[i].InUse())
        places.push_back({f.buttonTable[i].ActiveImage->Left(), f.buttonTable[i].ActiveImage->Top()});
    }
    return places;
  }
};

TEST_F(DesignCopyTest, CtrlDCtrlCAndCtrlVMakeCopiesEachOneStep) {
  TMainForm& f = StartOnDesign();  // 320 x 240; buttons 40 x 20
  const int a = AddButton(f, 10, 10, "C:\\Films\\a.avi");
  EXPECT_FALSE(Press(f, ui::Letter('D'), ui::ssCtrl)) << "no current button, no copy";
  f.designEditor().SetCurrentSlot(a);
  struct Case {
    const char* name;
    ui::Key key;
    std::vector<ui::Point> places;  // every button's, by slot
  };
  const Case cases[] = {
      {"duplicate", ui::Letter('D'), {{10, 10}, {20, 20}}},
      {"duplicate the copy", ui::Letter('D'), {{10, 10}, {20, 20}, {30, 30}}},
      {"copy keeps, changes nothing", ui::Letter('C'), {{10, 10}, {20, 20}, {30, 30}}},
      {"paste", ui::Letter('V'), {{10, 10}, {20, 20}, {30, 30}, {40, 40}}},
      {"paste again, further", ui::Letter('V'), {{10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}}},
  };
  std::size_t steps = f.design().History().Size();
  for (const Case& c : cases) {
    EXPECT_TRUE(Press(f, c.key, ui::ssCtrl)) << c.name;
    EXPECT_EQ(Places(f), c.places) << c.name;
    const bool made = c.key != ui::Letter('C');
    EXPECT_EQ(f.design().History().Size(), steps + (made ? 1 : 0)) << c.name;
    steps = f.design().History().Size();
  }
  // A copy opens what its original opens, and is the current button.
  EXPECT_EQ(f.buttonTable[4].ExecFile, "C:\\Films\\a.avi");
  EXPECT_EQ(f.designEditor().CurrentSlot(), 4);
  f.MainMenu.Find("edit_undo").Click();
  EXPECT_EQ(Places(f).size(), 4u);
  EXPECT_TRUE(f.Modified);

  // At the design area's corner the copy stays on it.
  const ui::Point corner{f.iBG.Width() - 40, f.iBG.Height() - 20};
  f.design().RestoreButton(a, ProjectButton{corner.x, corner.y, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "[exit]", false, ""});
  f.designEditor().SetCurrentSlot(a);
  Press(f, ui::Letter('D'), ui::ssCtrl);
  EXPECT_EQ(Places(f).back(), corner);

  // A full table says so and makes nothing.
  while (AddButton(f, 0, 100) >= 0) {
  }
  dialogs.messages.clear();
  f.designEditor().SetCurrentSlot(a);
  steps = f.design().History().Size();
  Press(f, ui::Letter('D'), ui::ssCtrl);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Невозможно создать кнопку, их не может быть больше 71.");
  EXPECT_EQ(f.design().History().Size(), steps);

  f.pcMain.SetActivePage(&f.tshFileBank);
  EXPECT_FALSE(Press(f, ui::Letter('V'), ui::ssCtrl)) << "the bank's Ctrl+V is not the design's";
}

// Each Ctrl+C starts the pastes over from one offset; a copy pasted at the
// design area's corner keeps its own width and height there.
TEST_F(DesignCopyTest, ANewCopyRestartsThePasteOffsetAndTheCornerHoldsIt) {
  TMainForm& f = StartOnDesign();  // 320 x 240; buttons 40 x 20
  const int a = AddButton(f, 10, 10);
  const int b = AddButton(f, 100, 100);
  struct Case {
    const char* name;
    int slot;        // made current first, or -1
    ui::Key key;
    ui::Point made;  // where the new button lies, for Ctrl+V
  };
  const Case cases[] = {
      {"copy a", a, ui::Letter('C'), {}},
      {"paste", -1, ui::Letter('V'), {20, 20}},
      {"paste again", -1, ui::Letter('V'), {30, 30}},
      {"copy b", b, ui::Letter('C'), {}},
      {"paste of the new copy", -1, ui::Letter('V'), {110, 110}},
  };
  for (const Case& c : cases) {
    if (c.slot >= 0) f.designEditor().SetCurrentSlot(c.slot);
    EXPECT_TRUE(Press(f, c.key, ui::ssCtrl)) << c.name;
    if (c.key == ui::Letter('V')) {
      EXPECT_EQ(Places(f).back(), c.made) << c.name;
    }
  }

  // The design area's corner, as a duplicate's: 40 x 20 is 20 wider than high.
  const ui::Point corner{f.iBG.Width() - 40, f.iBG.Height() - 20};
  f.design().RestoreButton(a, ProjectButton{corner.x, corner.y, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "[exit]", false, ""});
  f.designEditor().SetCurrentSlot(a);
  Press(f, ui::Letter('C'), ui::ssCtrl);
  Press(f, ui::Letter('V'), ui::ssCtrl);
  const int pasted = f.designEditor().CurrentSlot();
  ASSERT_NE(pasted, a);
  EXPECT_EQ((ui::Point{f.buttonTable[pasted].ActiveImage->Left(), f.buttonTable[pasted].ActiveImage->Top()}), corner);
}

TEST_F(DesignCopyTest, ADoubleClickOpensThePropertiesAndLeavesThePictureShown) {
  TMainForm& f = StartOnDesign();
  TButtonForm buttonForm{app, files, shell, [&f] { return f.bank().Paths(); }};
  app.CreateForm(buttonForm);
  f.ButtonForm = &buttonForm;
  int shown = 0;
  app.onModal = [&](ui::Form& form) -> int {
    if (&form == &buttonForm) ++shown;
    return ui::mrCancel;
  };
  const int a = AddButton(f, 10, 10);
  ui::Surface& s = f.tshEdit.PictureSurface();
  s.PointerDown(ui::MouseButton::Left, ui::ssLeft, {20, 15});
  s.PointerUp(ui::MouseButton::Left, 0, {20, 15});
  EXPECT_FALSE(f.buttonTable[a].ActiveImage->Visible()) << "a single click flips";
  EXPECT_EQ(shown, 0);
  s.PointerDown(ui::MouseButton::Left, ui::ssLeft, {20, 15});
  s.PointerUp(ui::MouseButton::Left, 0, {20, 15});
  s.PointerDown(ui::MouseButton::Left, ui::ssLeft | ui::ssDouble, {20, 15});
  s.PointerUp(ui::MouseButton::Left, 0, {20, 15});
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(f.PopupSlot, a);
  EXPECT_FALSE(f.buttonTable[a].ActiveImage->Visible()) << "the double click's first click does not count";
  // On the background a double click opens nothing.
  s.PointerDown(ui::MouseButton::Left, ui::ssLeft | ui::ssDouble, {200, 200});
  s.PointerUp(ui::MouseButton::Left, 0, {200, 200});
  EXPECT_EQ(shown, 1);
}

// A button whose picture is away is copied and pasted as Ctrl+D copies it:
// at its size on the design; a paste that makes nothing does not move the
// next one further.
TEST_F(DesignCopyTest, APlaceholderPastesAtItsSizeAndOnlyAPasteThatMadeButtonsAdvances) {
  TMainForm& f = StartOnDesign();
  const ProjectButton away{10, 10, "E:\\Stick\\day1.png", "E:\\Stick\\day1 off.png", "[exit]", false, ""};
  f.design().RestoreButton(0, away);
  ASSERT_EQ(f.design().PlaceholderFile(0), "E:\\Stick\\day1.png");
  const int width = f.buttonTable[0].ActiveImage->Width();
  f.designEditor().SetCurrentSlot(0);
  dialogs.messages.clear();
  EXPECT_TRUE(Press(f, ui::Letter('C'), ui::ssCtrl));
  EXPECT_TRUE(Press(f, ui::Letter('V'), ui::ssCtrl));
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
  ASSERT_TRUE(f.buttonTable[1].InUse());
  EXPECT_EQ(Places(f), (std::vector<ui::Point>{{10, 10}, {20, 20}}));
  EXPECT_EQ(f.design().PlaceholderFile(1), "E:\\Stick\\day1.png");
  // Kept on the design area by the placeholder's own width.
  const int right = f.iBG.Width() - width;
  f.design().RestoreButton(0, ProjectButton{right, 0, away.activePicture, away.inactivePicture, "[exit]", false, ""});
  f.designEditor().SetCurrentSlot(0);
  Press(f, ui::Letter('C'), ui::ssCtrl);
  Press(f, ui::Letter('V'), ui::ssCtrl);
  ASSERT_TRUE(f.buttonTable[2].InUse());
  EXPECT_EQ(f.buttonTable[2].ActiveImage->Left(), right);
  EXPECT_EQ(f.buttonTable[2].ActiveImage->Top(), 10);

  // A full table: nothing made, and the next paste after room is made is
  // the second, not the third.
  while (AddButton(f, 0, 100) >= 0) {
  }
  Press(f, ui::Letter('V'), ui::ssCtrl);
  f.design().RestoreButton(70, std::nullopt);
  Press(f, ui::Letter('V'), ui::ssCtrl);
  ASSERT_TRUE(f.buttonTable[70].InUse());
  EXPECT_EQ(f.buttonTable[70].ActiveImage->Top(), 20);
}

// The copies are items of "Редактировать" with their keys shown, enabled
// on the design tab only while there is something to copy or paste;
// "Выровнять" waits for two buttons; Ctrl+Tab switches the tabs wherever
// the focus is.
TEST_F(DesignCopyTest, TheEditMenuCarriesTheCopiesAndEachCommandIsEnabledWhenItCanWork) {
  TMainForm& f = StartOnDesign();
  struct Item {
    const char* name;
    const char* caption;
    const char* keys;
  };
  for (const Item& i : {Item{"edit_duplicate", "Д&ублировать", "Ctrl+D"}, Item{"edit_copy", "&Копировать", "Ctrl+C"},
                        Item{"edit_paste", "Вст&авить", "Ctrl+V"}}) {
    EXPECT_EQ(f.MainMenu.Find(i.name).Caption(), i.caption);
    EXPECT_EQ(ui::ShortCutText(f.MainMenu.Find(i.name).Shortcut()), i.keys);
  }
  auto enabled = [&f] {
    std::string states;
    for (const char* name : {"edit_duplicate", "edit_copy", "edit_paste", "edit_align"})
      states += f.MainMenu.Find(name).Enabled() ? '1' : '0';
    return states;
  };
  EXPECT_EQ(enabled(), "0000") << "no button";
  const int a = AddButton(f, 10, 10), b = AddButton(f, 100, 50);
  f.designEditor().SetCurrentSlot(a);
  EXPECT_EQ(enabled(), "1100");
  f.MainMenu.Find("edit_copy").Click();
  EXPECT_EQ(enabled(), "1110");
  f.MainMenu.Find("edit_paste").Click();
  EXPECT_EQ(Places(f), (std::vector<ui::Point>{{10, 10}, {100, 50}, {20, 20}}));
  f.designEditor().SetCurrentSlot(a);
  f.MainMenu.Find("edit_duplicate").Click();
  EXPECT_EQ(Places(f).back(), (ui::Point{20, 20}));
  f.designEditor().SetCurrentSlot(a);
  f.designEditor().ToggleSelected(b);
  EXPECT_EQ(enabled(), "1111") << "two selected";
  f.designEditor().ToggleSelected(b);
  EXPECT_EQ(enabled(), "1110");
  f.pcMain.UserSelectPage(0);
  EXPECT_EQ(enabled(), "0000") << "the bank keeps its own Ctrl+C and Ctrl+V";
  EXPECT_EQ(f.MainMenu.ItemForShortcut({ui::Letter('C'), ui::ssCtrl}), nullptr);

  // Ctrl+Tab and Ctrl+PgDn forward, Ctrl+Shift+Tab and Ctrl+PgUp back,
  // round the ends, from any control.
  struct Key {
    ui::Control* from;
    ui::Key key;
    ui::ShiftState shift;
    ui::TabSheet* shown;
  };
  const Key keys[] = {
      {&f.lvFileBank, ui::Key::Tab, ui::ssCtrl, &f.tshEdit},
      {&f.tshEdit.PictureSurface(), ui::Key::Tab, ui::ssCtrl, &f.tshRecord},
      {&f.leLabel, ui::Key::Tab, ui::ssCtrl, &f.tshFileBank},
      {&f.pcMain, ui::Key::Tab, ui::ssCtrl | ui::ssShift, &f.tshRecord},
      {&f.cbDisc, ui::Key::Tab, ui::ssCtrl | ui::ssShift, &f.tshEdit},
      {&f.tshEdit.PictureSurface(), ui::Key::PageDown, ui::ssCtrl, &f.tshRecord},
      {&f.bImage, ui::Key::PageDown, ui::ssCtrl, &f.tshFileBank},
      {&f.lvFileBank, ui::Key::PageUp, ui::ssCtrl, &f.tshRecord},
      {&f.leLabel, ui::Key::PageUp, ui::ssCtrl, &f.tshEdit},
  };
  for (const Key& k : keys) {
    EXPECT_EQ(k.from->KeyDown(k.key, k.shift), ui::Key::None) << k.from->Name();
    EXPECT_EQ(f.pcMain.ActivePage(), k.shown) << k.from->Name();
  }
  const int current = f.designEditor().CurrentSlot();
  EXPECT_EQ(f.pcMain.KeyDown(ui::Key::Tab, 0), ui::Key::None) << "Tab alone is the design's";
  EXPECT_NE(f.designEditor().CurrentSlot(), current);
  EXPECT_EQ(f.pcMain.ActivePage(), &f.tshEdit);
}

}  // namespace
}  // namespace orvella::editor

// The editor's design tab headless: the background, the buttons on it,
// dragging, flipping, the popup's commands and the logo.

#include <gtest/gtest.h>

#include <memory>

#include "editor/main_window.h"
#include "forms/about_box.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "resources/resources.h"
#include "test_pictures.h"
#include "ui/application.h"
#include "ui/surface.h"

namespace orvella::editor {
namespace {

// Drives the main form's design area with in-memory files, registry and shell and scripted
// dialogs, so no real window, disk or prompt is involved. Each test gets a freshly shown form,
// adds buttons through the form, sends pointer or menu input to the design surface, and then reads
// back the form and its button table. Document.Saved() clears Modified, so tests call it just
// before the step whose effect on Modified they check. A second fixture later in the file builds
// on this one: it attaches the real dialogs and replaces the person at the modal dialog with a
// callback that fills in fields and returns a result.
class VisualEditorTest : public ::testing::Test {
 protected:
  VisualEditorTest() {
    files.SetProgramPath("C:\\Tools\\OrvellaStudio.exe");
    // The sizes carry the arithmetic of the tests: buttons are 40 by 20, the large background is
    // 640 by 480, the small one 300 by 200, and wide.bmp at 700 is wider than either background.
    files.AddFile("C:\\Pics\\bg.bmp", test::SolidBmp(640, 480, 0x203040));
    files.AddFile("C:\\Pics\\small.bmp", test::SolidBmp(300, 200, 0x203040));
    files.AddFile("C:\\Pics\\a.bmp", test::KeyedBmp(40, 20, 0xFF0000, 0xFFFFFF));
    files.AddFile("C:\\Pics\\i.bmp", test::KeyedBmp(40, 20, 0x0000FF, 0xFFFFFF));
    files.AddFile("C:\\Pics\\wide.bmp", test::KeyedBmp(700, 20, 0x00FF00, 0xFFFFFF));
    files.AddFile("C:\\Pics\\broken.jpg", "not a picture");
    // A fixed screen size, set before the form is created, gives the centring test known numbers
    // to work from.
    ui::Metrics m;
    m.screenWidth = 1280;
    m.screenHeight = 1024;
    app.SetMetrics(m);
    app.SetTitle("Orvella");
    form = std::make_unique<TMainForm>(app, Services{files, shell, registry, dialogs, {' ', ','}, {}});
    app.CreateForm(*form);
    form->Show();
  }

  // Returns what AddButton returns: the slot in buttonTable, or a code such as kMissingPicture on
  // failure. With the defaults the button covers x 10 to 49 and y 20 to 39, which is why later
  // tests press at (15, 25).
  int Add(int left = 10, int top = 20, const char* active = "C:\\Pics\\a.bmp") {
    return form->AddButton(left, top, active, "C:\\Pics\\i.bmp", "[exit]", false, "");
  }
  ui::Surface& Design() { return form->tshEdit.PictureSurface(); }

  // Declaration order matters: app is built with dialogs, and the form with app and the fakes.
  // Members are destroyed in reverse order, so the form goes first while the things it was given
  // still exist.
  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  std::unique_ptr<TMainForm> form;
};

TEST_F(VisualEditorTest, APictureBackgroundSizesTheDesignAreaAndLocksTheWindow) {
  TMainForm& f = *form;
  f.LoadBG("C:\\Pics\\bg.bmp");
  EXPECT_EQ(f.BackgroundFile, "C:\\Pics\\bg.bmp");
  EXPECT_EQ(f.tshEdit.Width(), 640);
  EXPECT_EQ(f.tshEdit.Height(), 480);
  EXPECT_EQ(f.iBG.Width(), 640);
  ASSERT_TRUE(f.iBG.Picture());
  EXPECT_TRUE(f.Modified);
  EXPECT_EQ(f.Left(), (1280 - f.Width()) / 2) << "centred on the screen";
  EXPECT_EQ(f.Top(), (1024 - f.Height()) / 2);
  // The width is remembered after loading because the attempt below to widen the window by 50 has
  // to be compared with the locked size, not with the size before the picture.
  const int width = f.Width();
  f.SetBounds({f.Left(), f.Top(), width + 50, f.Height()});
  EXPECT_EQ(f.Width(), width) << "the size lock holds";

  // Without this reset Modified would still be true from the first load, and the check on the
  // repeated load could not tell the two apart.
  f.Document.Saved();
  f.LoadBG("C:\\Pics\\bg.bmp");
  EXPECT_FALSE(f.Modified) << "the same background again changes nothing";
}

TEST_F(VisualEditorTest, TheSizeFormAndTextThatIsNeither) {
  TMainForm& f = *form;
  struct Case {
    const char* line;
    int width;
    int height;
    bool told;  // a picture that has gone is named in an error box
  };
  // The size form gives the height first and the width second, so "412 572" makes an area 572 wide
  // and 412 high. It is not a file, so BackgroundFile stays empty and iBG has no picture.
  f.LoadBG("412 572");
  EXPECT_EQ(f.tshEdit.Width(), 572);
  EXPECT_EQ(f.tshEdit.Height(), 412);
  EXPECT_EQ(f.BackgroundFile, "");
  EXPECT_FALSE(f.iBG.Picture());
  // The rows depend on their order, since a part that does not convert keeps the value the row
  // before left. From 600 by 500, "x 640" changes just the width to 640; "450 y" then changes just
  // the height to 450; the missing file changes neither. Reordering the rows means working out
  // their expected sizes again.
  const Case cases[] = {
      {"500 600", 600, 500, false},
      {"x 640", 640, 500, true},             // a height that does not convert keeps the current one
      {"450 y", 640, 450, true},             // so does a width
      {"C:\\gone\\bg.jpg", 640, 450, true},  // a moved picture: no space, nothing converts
  };
  for (const Case& c : cases) {
    // Both the flag and the messages are cleared per row, so a message or a change left by an
    // earlier row cannot satisfy a later one.
    f.Document.Saved();
    dialogs.messages.clear();
    f.LoadBG(c.line);
    if (c.told) {
      ASSERT_EQ(dialogs.messages.size(), 1u) << c.line;
      // The message quotes the whole line as if it were a path, even when half of it was a usable
      // number as in "x 640".
      EXPECT_EQ(dialogs.messages[0].text, std::string("Ошибка при загрузке фона.\rФайл ") + c.line + " не найден.");
      EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Error);
    } else {
      EXPECT_TRUE(dialogs.messages.empty()) << c.line;
    }
    EXPECT_EQ(f.tshEdit.Width(), c.width) << c.line;
    EXPECT_EQ(f.tshEdit.Height(), c.height) << c.line;
    // Even the row that leaves the size as it was marks the document, unlike reloading the same
    // background or an empty line.
    EXPECT_TRUE(f.Modified) << c.line;
    EXPECT_EQ(f.BackgroundFile, "");
  }
  f.Document.Saved();
  f.LoadBG("");
  EXPECT_FALSE(f.Modified) << "empty, as the background already is: ignored";
  // The last row left a width of 640, so widening the window by 30 must give 670. With a picture
  // loaded the same call would be refused by the size lock.
  f.SetBounds({f.Left(), f.Top(), f.Width() + 30, f.Height()});
  EXPECT_EQ(f.tshEdit.Width(), 670) << "a size instead of a picture leaves the window free";
}

TEST_F(VisualEditorTest, AnUndecodableBackgroundTouchesNothing) {
  TMainForm& f = *form;
  f.LoadBG("C:\\Pics\\bg.bmp");
  f.Document.Saved();
  const ui::Rect before = f.Bounds();
  // The file exists but does not decode, so this takes the exception path rather than the error
  // box of a missing file. The checks after it require decoding to succeed before the bounds,
  // BackgroundFile or Modified are touched.
  EXPECT_THROW(f.LoadBG("C:\\Pics\\broken.jpg"), Error);
  EXPECT_EQ(f.Bounds(), before);
  EXPECT_EQ(f.BackgroundFile, "C:\\Pics\\bg.bmp");
  EXPECT_FALSE(f.Modified);
}

TEST_F(VisualEditorTest, ButtonsBeyondANewBackgroundArePulledBack) {
  TMainForm& f = *form;
  f.LoadBG("C:\\Pics\\bg.bmp");
  // Drops the window's minimum size first, so that it cannot hold the design area above the 300 by
  // 200 of the next background.
  f.SetMinSize(0, 0);
  struct Case {
    int left;
    int top;
    int newLeft;
    int newTop;
  };
  // A place is corrected when it lies strictly beyond the new edge, and each axis is judged by
  // itself. For 40 by 20 buttons, left 301 becomes 300 - 40 = 260 and top 201 becomes 200 - 20 =
  // 180. Buttons that merely stick out over the right, bottom, left or top edge keep their places.
  const Case cases[] = {
      {300, 50, 300, 50},  // left equal to the new width: stays
      {301, 50, 260, 50},  // one more: flush with the right edge
      {10, 201, 10, 180},
      {290, 190, 290, 190},  // only overlapping: stays
      {-5, -5, -5, -5},
  };
  std::vector<int> slots;
  // The buttons go in while the large background is loaded, and slots[k] keeps the table index for
  // cases[k], so the checks below do not assume that slot numbers equal row numbers.
  for (const Case& c : cases) slots.push_back(Add(c.left, c.top));
  f.LoadBG("C:\\Pics\\small.bmp");
  ASSERT_EQ(f.iBG.Width(), 300);
  for (std::size_t k = 0; k < slots.size(); ++k) {
    // Both pictures of a slot have to move together; if just the visible one were pulled back, a
    // flip would make the button jump.
    const TImg& slot = f.buttonTable[slots[k]];
    EXPECT_EQ(slot.ActiveImage->Left(), cases[k].newLeft) << k;
    EXPECT_EQ(slot.ActiveImage->Top(), cases[k].newTop) << k;
    EXPECT_EQ(slot.InactiveImage->Left(), cases[k].newLeft) << k;
    EXPECT_EQ(slot.InactiveImage->Top(), cases[k].newTop) << k;
  }
}

TEST_F(VisualEditorTest, AddedButtonsShowTheirActivePictureUnderTheLogo) {
  TMainForm& f = *form;
  f.Document.Saved();
  int slot = Add();
  ASSERT_EQ(slot, 0);
  EXPECT_TRUE(f.Modified);
  // A new button starts with its active picture shown and the inactive one hidden, the state from
  // which the first click flips it.
  const TImg& b = f.buttonTable[0];
  EXPECT_TRUE(b.ActiveImage->Visible());
  EXPECT_FALSE(b.InactiveImage->Visible());
  EXPECT_EQ(b.ActiveImage->PopupMenu(), &f.pmImg);
  // The end of Images() is the top of the stack, so a newly added button has to be placed below
  // the logo rather than simply appended after it.
  EXPECT_EQ(Design().Images().back(), &f.iLogo) << "the logo stays on top";
  f.Document.Saved();
  // The active picture does not exist, so the call returns a code instead of a slot. Modified was
  // cleared just before, which shows that the refusal comes without a change to the document.
  EXPECT_EQ(f.AddButton(0, 0, "C:\\Pics\\none.bmp", "C:\\Pics\\i.bmp", "[exit]", false, ""), ButtonTable::kMissingPicture);
  EXPECT_FALSE(f.Modified) << "a failed add changes nothing";
}

TEST_F(VisualEditorTest, DraggingMovesFromTheSecondMoveAndStaysOnTheBackground) {
  TMainForm& f = *form;
  f.LoadBG("C:\\Pics\\bg.bmp");
  int slot = Add(100, 100);
  ui::Image& active = *f.buttonTable[slot].ActiveImage;
  ui::Image& inactive = *f.buttonTable[slot].InactiveImage;
  f.Document.Saved();
  // The button covers (100, 100) to (139, 119), so this press lands on it. The distance of later
  // moves is not counted from here but from the first move.
  Design().PointerDown(ui::MouseButton::Left, ui::ssLeft, {105, 105});
  Design().PointerMove(ui::ssLeft, {110, 110});
  EXPECT_TRUE(f.Dragging);
  EXPECT_EQ(active.Left(), 100) << "the first move only starts the drag";
  EXPECT_FALSE(f.Modified);
  // The drag is measured from the first move at (110, 110): left is 100 + (130 - 110) = 120 and
  // top is 100 + (140 - 110) = 130. Counting from the press at (105, 105) would give 125 and 135
  // instead.
  Design().PointerMove(ui::ssLeft, {130, 140});
  EXPECT_EQ(active.Left(), 120);
  EXPECT_EQ(active.Top(), 130);
  // The hidden picture follows during the drag, not just at its end, so the two stay at one place.
  EXPECT_EQ(inactive.Left(), 120);
  Design().PointerMove(ui::ssLeft, {-400, 5000});  // far off: the corner of the background
  EXPECT_EQ(active.Left(), 0);
  // The lowest place that keeps the whole button on the background is the background height less
  // the button height, 460 here; to the left the limit is 0.
  EXPECT_EQ(active.Top(), 480 - 20);
  // Released over the dragged picture, where a click would flip it.
  Design().PointerUp(ui::MouseButton::Left, 0, {5, 465});
  EXPECT_TRUE(active.Visible()) << "the click that ends a drag does not flip";
  EXPECT_TRUE(f.Modified) << "the drag's step, recorded as the button is let go";
  EXPECT_TRUE(f.Dragging) << "only a move without the button ends it";
  // Dragging outlives the release so that the click arriving with it can be told from a plain
  // click. The next move with no button held clears it.
  Design().PointerMove(0, {10, 470});
  EXPECT_FALSE(f.Dragging);

  int wide = f.AddButton(0, 0, "C:\\Pics\\wide.bmp", "C:\\Pics\\i.bmp", "[exit]", false, "");
  ui::Image& w = *f.buttonTable[wide].ActiveImage;
  // This press starts a second drag at the top left, clear of the first button, which now lies at
  // the bottom edge.
  Design().PointerDown(ui::MouseButton::Left, ui::ssLeft, {5, 5});
  Design().PointerMove(ui::ssLeft, {6, 5});
  // Unlimited, the left would become 0 + (50 - 6) = 44. The right-hand limit is 640 - 700 = -60,
  // and it wins over the limit of 0, so an oversized button rests with its right edge on the
  // background's.
  Design().PointerMove(ui::ssLeft, {50, 5});
  EXPECT_EQ(w.Left(), 640 - 700) << "wider than the background: a negative place";
}

TEST_F(VisualEditorTest, AClickWithoutMovingFlipsAndNeitherItNorPassingOverModifies) {
  TMainForm& f = *form;
  int slot = Add(10, 20);
  const TImg& b = f.buttonTable[slot];
  f.Document.Saved();
  // First a move onto the button and then one well away from it, both with no mouse button held,
  // to cover entering and leaving.
  Design().PointerMove(0, {15, 25});
  Design().PointerMove(0, {300, 300});
  EXPECT_FALSE(f.Modified) << "merely passing over a button changes nothing";
  // Press and release at one point with no move between them, so no drag starts and the release
  // counts as a click.
  Design().PointerDown(ui::MouseButton::Left, ui::ssLeft, {15, 25});
  Design().PointerUp(ui::MouseButton::Left, 0, {15, 25});
  EXPECT_FALSE(b.ActiveImage->Visible());
  EXPECT_TRUE(b.InactiveImage->Visible());
  EXPECT_FALSE(f.Modified) << "a flip is not saved";
}

TEST_F(VisualEditorTest, ThePopupActsOnTheButtonItOpenedOver) {
  TMainForm& f = *form;
  int first = Add(10, 20);
  int second = Add(200, 20);
  std::vector<std::string> captions;
  // Stands in for showing the menu and records the caption of the flip command at the moment of
  // opening, when it must already suit the picture on show.
  app.onPopupMenu = [&](ui::PopupMenu& menu, ui::Point) { captions.push_back(menu.Find("pmImg_Click").Caption()); };
  // Opening the menu over a button stores its slot in PopupSlot. The commands clicked afterwards
  // act on that slot and not on a position of the pointer.
  Design().ContextMenu(ui::Point{15, 25}, false);
  EXPECT_EQ(f.PopupSlot, first);
  f.pmImg.Find("pmImg_Click").Click();
  EXPECT_FALSE(f.buttonTable[first].ActiveImage->Visible());
  Design().ContextMenu(ui::Point{15, 25}, false);
  // The first opening finds the active picture on show and offers the inactive one; after the flip
  // the second opening offers the active one.
  EXPECT_EQ(captions, (std::vector<std::string>{"Показать &неактивное изображение", "Показать &активное изображение"}));

  // Rank counts from the top, 1 being the frontmost button. The later button covers the earlier
  // one, so the first has rank 2 until it is brought to the front and the two swap.
  EXPECT_EQ(f.buttonTable[first].Rank, 2);
  f.pmImg.Find("pmImg_ToFront").Click();
  EXPECT_EQ(f.buttonTable[first].Rank, 1);
  EXPECT_EQ(f.buttonTable[second].Rank, 2);
  EXPECT_EQ(Design().Images().back(), &f.iLogo);
  // Second from the end means directly below the logo. The active picture gets there although it
  // has been hidden since the flip above, so the stacking does not depend on which picture is on
  // show.
  EXPECT_EQ(Design().Images()[Design().Images().size() - 2], f.buttonTable[first].ActiveImage.get());

  f.Document.Saved();
  f.pmImg.Find("pmImg_Delete").Click();
  EXPECT_FALSE(f.buttonTable[first].InUse());
  EXPECT_TRUE(f.Modified) << "a deletion marks itself: no hover has to";
  // Slot 0 was freed while the second button still holds slot 1, so the table must refill the gap
  // instead of going on to slot 2.
  EXPECT_EQ(Add(0, 0), first) << "the lowest free slot again";
}

TEST_F(VisualEditorTest, TheLogoAndTheHelpMenuShowTheAboutBoxAndTheSite) {
  TMainForm& f = *form;
  TAboutForm about(app, shell, "bOk", resources::PlayerAboutJpeg());
  app.CreateForm(about);
  f.AboutForm = &about;
  std::vector<std::string> shown;
  // Answers in place of a person: the box's caption is recorded and OK returned, so both routes to
  // the about box can be compared by what was shown.
  app.onModal = [&](ui::Form& modal) {
    shown.push_back(modal.Caption());
    return ui::mrOk;
  };
  f.iLogo.Click();
  f.MainMenu.Find("help_about").Click();
  EXPECT_EQ(shown, (std::vector<std::string>{"О программе...", "О программе..."}));
  f.MainMenu.Find("help_www").Click();
  // Exactly one open request is expected after all three clicks, so the two showings of the about
  // box must not have gone to the shell.
  ASSERT_EQ(shell.opens.size(), 1u);
  EXPECT_EQ(shell.opens[0].file, ProductPageAddress());
}

}  // namespace
}  // namespace orvella::editor

// The add, properties and background commands with the real dialogs, in the
// program's order of windows.
#include "editor/dialogs/button_dialog.h"
#include "editor/dialogs/picture_chooser.h"

namespace orvella::editor {
namespace {

// Adds the button, about and chooser dialogs to the base fixture and connects them to the form. A
// test sets onButtonForm or onChooser to play the user; a dialog with no script is cancelled, so
// one opened by surprise does not hang the test.
class EditorDialogsTest : public VisualEditorTest {
 protected:
  EditorDialogsTest() {
    app.CreateForm(buttonForm);
    app.CreateForm(about);
    app.CreateForm(chooser);
    form->ButtonForm = &buttonForm;
    form->AboutForm = &about;
    form->PicSelectForm = &chooser;
    // Both dialogs are given the form's own picture store, so what they load and what the form
    // loads come from one place.
    buttonForm.pictures = &form->Pictures();
    chooser.pictures = &form->Pictures();
    files.AddFile("C:\\Films\\film.avi", "film");
    files.AddFile("C:\\Films\\player.EXE", "exe");
    // The order is part of the tests: cbExec lists the bank in this order, so film.avi is entry 2.
    // The background comes last here, yet the chooser is expected to list it between the two
    // button pictures.
    for (const char* path : {"C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "C:\\Films\\film.avi", "C:\\Films\\player.EXE",
                             "C:\\Pics\\bg.bmp"}) {
      form->AddFile(path);
    }
    app.onModal = [this](ui::Form& shown) -> int {
      // The dialog is recognised by its address, since one callback serves every modal form. The
      // about box falls through to the final cancel.
      if (&shown == &buttonForm) return onButtonForm ? onButtonForm(buttonForm) : ui::mrCancel;
      if (&shown == &chooser) return onChooser ? onChooser(chooser) : ui::mrCancel;
      return ui::mrCancel;
    };
  }

  // What a person does in the dialog for a new button.
  void Choose(TButtonForm& d, const char* left, const char* top) {
    // The places go in as typed text and so pass through the dialog's handling of input; the
    // pictures are put straight into its fields, without opening the chooser.
    d.ledLeft.UserChangeText(left);
    d.ledTop.UserChangeText(top);
    d.FActivePicture = "C:\\Pics\\a.bmp";
    d.FInactivePicture = "C:\\Pics\\i.bmp";
  }

  // The bank is read through the callback when the dialog asks for it, so files added after
  // construction are seen. The chooser takes buttonForm and must therefore be declared after it.
  TButtonForm buttonForm{app, files, shell, [this] { return form->bank().Paths(); }};
  TAboutForm about{app, shell, "bOk", resources::PlayerAboutJpeg()};
  TPicSelectForm chooser{app, buttonForm, files};
  std::function<int(TButtonForm&)> onButtonForm;
  std::function<int(TPicSelectForm&)> onChooser;
};

TEST_F(EditorDialogsTest, AddingAButtonThroughTheDialog) {
  struct Case {
    const char* what;
    int function;         // 0 exit, 1 run a file
    int file;             // entry of cbExec picked, -1 none
    bool with;
    int program;          // entry of cbExecWithFile picked, -1 none
    const char* execFile;
    const char* execWithFile;
  };
  // File 2 is film.avi in the bank's order and program 0 is player.EXE, the one entry of the
  // program list. A file button with nothing picked falls back to "[exit]", while a ticked box
  // with no program picked is kept as ExecWith with an empty name.
  const Case cases[] = {
      {"an exit button", 0, -1, false, -1, "[exit]", ""},
      {"a film", 1, 2, false, -1, "C:\\Films\\film.avi", ""},
      {"a film with a program", 1, 2, true, 0, "C:\\Films\\film.avi", "C:\\Films\\player.EXE"},
      {"run a file, none picked: an exit button", 1, -1, false, -1, "[exit]", ""},
      {"with a program, none picked", 1, 2, true, -1, "C:\\Films\\film.avi", ""},
      {"a file picked, then exit chosen again", 0, 2, false, -1, "[exit]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One dialog object serves all the rows, so the tick left by the film with a program would
    // otherwise still be there for the row after it.
    buttonForm.cbExecWith.SetChecked(false);
    onButtonForm = [&](TButtonForm& d) {
      // These checks run at each opening, so from the second row on they also show that the picks
      // of the row before are gone: exit is selected, the file list is hidden and the place is
      // back at 0.
      EXPECT_EQ(d.cbFunc.ItemIndex(), 0);
      EXPECT_FALSE(d.cbExec.Visible());
      EXPECT_EQ(d.FExecFile, "[exit]");
      EXPECT_EQ(d.ledLeft.Text(), "0");
      // The program list takes just the executables from the bank, and the capital letters of
      // ".EXE" must not keep the file out.
      EXPECT_EQ(d.cbExecWithFile.Items(), (std::vector<std::string>{"C:\\Films\\player.EXE"}));
      EXPECT_EQ(d.cbExec.Count(), 5);
      Choose(d, "30", "40");
      // Running a file has to be chosen before picking one, because cbExec is hidden until then.
      // The row that picks a file and returns to exit also goes through here, and the last select
      // below takes it back.
      if (c.file >= 0 || c.function == 1) d.cbFunc.UserSelect(1);
      if (c.file >= 0) d.cbExec.UserSelect(c.file);
      if (c.with) d.cbExecWith.UserSetChecked(true);
      if (c.program >= 0) d.cbExecWithFile.UserSelect(c.program);
      if (c.function == 0) d.cbFunc.UserSelect(0);
      return ui::mrOk;
    };
    form->pmBG_addbClick(*form);
    const TImg& slot = form->buttonTable[0];
    ASSERT_TRUE(slot.InUse());
    EXPECT_EQ(slot.ExecFile, c.execFile);
    EXPECT_EQ(slot.ExecWith, c.with);
    EXPECT_EQ(slot.ExecWithFile, c.execWithFile);
    EXPECT_EQ(slot.ActiveImage->Left(), 30);
    EXPECT_EQ(slot.ActiveImage->Top(), 40);
    // Frees slot 0 again, so that the next row's button lands where the checks above look for it.
    form->DeleteImg(0);
  }
}

TEST_F(EditorDialogsTest, AddingRefusesLettersAndAFullTable) {
  onButtonForm = [&](TButtonForm& d) {
    // "1x" begins with a digit but is not a whole number. The add must refuse it rather than take
    // the leading 1, and leave slot 0 unused.
    Choose(d, "1x", "0");
    return ui::mrOk;
  };
  form->MainMenu.Find("edit_addbtn").Click();
  EXPECT_FALSE(form->buttonTable[0].InUse());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "\"1x\" не является целым числом.");

  for (int i = 0; i < MaxButtons; ++i) Add(i, 0);
  dialogs.messages.clear();
  int shown = 0;
  // Counts the openings through the comma operator and then cancels. The count has to stay at 0,
  // as a full table is reported before the dialog appears and nobody fills it in for nothing.
  onButtonForm = [&](TButtonForm&) { return ++shown, ui::mrCancel; };
  form->pmBG.Find("pmBG_addb").Click();
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Невозможно создать кнопку, их не может быть больше 71.");
  EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::None);
}

TEST_F(EditorDialogsTest, EditingAButtonThroughTheDialog) {
  int slot = form->AddButton(10, 20, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "C:\\Films\\film.avi", true,
                             "C:\\Films\\player.EXE");
  // Setting PopupSlot directly replaces a right click on the button; the properties command reads
  // its target from there.
  form->PopupSlot = slot;
  // On opening, the dialog must reflect the slot, unlike the blank state it has for a new button.
  // The callback then changes the left, the program box and the active picture but not the top.
  onButtonForm = [&](TButtonForm& d) {
    EXPECT_EQ(d.ledLeft.Text(), "10");
    EXPECT_EQ(d.ledTop.Text(), "20");
    EXPECT_EQ(d.FActivePicture, "C:\\Pics\\a.bmp");
    EXPECT_EQ(d.cbFunc.ItemIndex(), 1);
    EXPECT_TRUE(d.cbExec.Visible());
    EXPECT_EQ(d.cbExec.Text(), "C:\\Films\\film.avi");
    EXPECT_TRUE(d.cbExecWith.Checked());
    EXPECT_EQ(d.cbExecWithFile.Text(), "C:\\Films\\player.EXE");
    d.ledLeft.UserChangeText("50");
    d.cbExecWith.UserSetChecked(false);
    // The 640 by 480 picture replaces one of 40 by 20, so the width check below shows that the
    // image was resized and not just renamed.
    d.FActivePicture = "C:\\Pics\\bg.bmp";
    return ui::mrOk;
  };
  form->pmImg.Find("pmImg_Properties").Click();
  // A reference to the table entry, not a copy, so the same name shows the slot's state after each
  // of the edits that follow.
  const TImg& b = form->buttonTable[slot];
  EXPECT_EQ(b.ActiveImage->Left(), 50);
  EXPECT_EQ(b.InactiveImage->Left(), 50);
  EXPECT_EQ(b.ActivePicture, "C:\\Pics\\bg.bmp");
  EXPECT_EQ(b.ActiveImage->Width(), 640) << "takes the new picture's size";
  EXPECT_FALSE(b.ExecWith);
  EXPECT_EQ(b.ExecWithFile, "") << "a file button with the box cleared loses its program";
  EXPECT_EQ(b.Rank, 1);

  // An exit button keeps its program settings; letters change nothing.
  onButtonForm = [&](TButtonForm& d) {
    d.cbFunc.UserSelect(0);
    // The box is ticked after exit was chosen. For an exit button the tick is not taken over, so
    // ExecWith stays false.
    d.cbExecWith.UserSetChecked(true);
    return ui::mrOk;
  };
  form->pmImg_PropertiesClick(*form);
  EXPECT_EQ(b.ExecFile, "[exit]");
  EXPECT_FALSE(b.ExecWith);
  onButtonForm = [&](TButtonForm& d) {
    d.ledTop.UserChangeText("y");
    // A valid new picture accompanies the bad number. If the pictures were applied before the
    // numbers were converted, the slot would be left half changed.
    d.FActivePicture = "C:\\Pics\\a.bmp";
    return ui::mrOk;
  };
  form->pmImg.Find("pmImg_Properties").Click();
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages.back().text, "\"y\" не является целым числом.");

  // Places near the 32-bit limits are kept far off, as the player keeps them.
  onButtonForm = [&](TButtonForm& d) {
    // Both texts are valid 32-bit numbers, so they convert without a message. The place is then
    // held to kFarAway on either side, since adding a width to the largest integer would overflow.
    d.ledLeft.UserChangeText("2147483647");
    d.ledTop.UserChangeText("-2147483648");
    return ui::mrOk;
  };
  form->pmImg_PropertiesClick(*form);
  EXPECT_EQ(b.ActiveImage->Left(), kFarAway);
  EXPECT_EQ(b.InactiveImage->Top(), -kFarAway);
  // Makes sure the picture is visible, so Compose has to work with its extreme place and cannot
  // pass it over as hidden.
  form->buttonTable[slot].ActiveImage->SetVisible(true);
  Design().Compose();  // far off, nothing to draw and nothing overflows
  EXPECT_EQ(b.ActivePicture, "C:\\Pics\\bg.bmp") << "the conversion comes before any change";
}

TEST_F(EditorDialogsTest, AFileThatLeftTheBankIsNotSelected) {
  // The file is put on the disk but not into the form's bank, so the button can name it while the
  // dialog has no entry for it.
  files.AddFile("C:\\Films\\old.avi", "x");
  int slot = form->AddButton(0, 0, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "C:\\Films\\old.avi", false, "");
  form->PopupSlot = slot;
  onButtonForm = [&](TButtonForm& d) {
    EXPECT_EQ(d.cbFunc.ItemIndex(), 1);
    EXPECT_EQ(d.cbExec.ItemIndex(), -1);
    return ui::mrOk;
  };
  form->pmImg_PropertiesClick(*form);
  // Accepting with no entry selected empties ExecFile. This differs from adding, where running a
  // file with none picked becomes "[exit]"; the button itself stays in the table.
  EXPECT_EQ(form->buttonTable[slot].ExecFile, "");
  EXPECT_TRUE(form->buttonTable[slot].InUse());
}

TEST_F(EditorDialogsTest, ChoosingTheBackgroundThroughTheChooser) {
  // Puts the chooser into a state as if left over from other use, with a mode set and a button
  // hidden. The background command has to show the button again and yet keep the mode.
  chooser.FMode = 1;
  chooser.bWWW_Films.SetVisible(false);
  onChooser = [&](TPicSelectForm& c) {
    EXPECT_TRUE(c.bWWW_Films.Visible());
    // The film and the program are left out and the rest is in order of path, not of adding, so
    // entry 1 is bg.bmp.
    EXPECT_EQ(c.lbPics.Items(), (std::vector<std::string>{"C:\\Pics\\a.bmp", "C:\\Pics\\bg.bmp", "C:\\Pics\\i.bmp"}));
    c.lbPics.UserSelect(1);
    return ui::mrOk;
  };
  form->MainMenu.Find("edit_bgchg").Click();
  EXPECT_EQ(form->BackgroundFile, "C:\\Pics\\bg.bmp");
  EXPECT_EQ(form->tshEdit.Width(), 640);
  EXPECT_EQ(chooser.FMode, 1) << "the background command leaves the mode alone";

  // Gives the mode a rival candidate: i.bmp is entry 2, so finding entry 1 selected proves that
  // the current background decided.
  buttonForm.FInactivePicture = "C:\\Pics\\i.bmp";  // what the mode would preselect
  onChooser = [&](TPicSelectForm& c) {
    EXPECT_EQ(c.lbPics.ItemIndex(), 1) << "the current background";
    EXPECT_TRUE(c.bOk.Enabled());
    return ui::mrCancel;
  };
  form->pmBG.Find("pmBG_change").Click();
  EXPECT_EQ(form->BackgroundFile, "C:\\Pics\\bg.bmp");

  // A size leaves BackgroundFile empty, so there is no path to look up in the list and the chooser
  // opens with no selection.
  form->LoadBG("412 572");
  onChooser = [&](TPicSelectForm& c) {
    EXPECT_EQ(c.lbPics.ItemIndex(), -1) << "a size: nothing";
    EXPECT_FALSE(c.bOk.Enabled()) << "OK waits for a pick";
    return ui::mrCancel;
  };
  form->pmBG.Find("pmBG_change").Click();
  EXPECT_EQ(chooser.FMode, 1);
}

}  // namespace
}  // namespace orvella::editor

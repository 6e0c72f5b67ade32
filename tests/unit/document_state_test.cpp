// The editor's document state through its real commands: every design
// command by each way a person reaches it, every way of opening a project
// with and without unsaved work, buttons whose pictures are away, and undo
// steps that cannot be taken halfway.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/project_file.h"
#include "editor/dialogs/button_dialog.h"
#include "editor/dialogs/picture_chooser.h"
#include "editor/logic/placeholder.h"
#include "main_form_fixture.h"
#include "ui/surface.h"

namespace orvella::editor {
namespace {

using platform::MessageAnswer;

constexpr const char* kProject = "C:\\Work\\p.orvprj";
constexpr const char* kOther = "C:\\Work\\other.orvprj";
// Compared whole in CloseAsks, so a change of wording in the editor has to be made here as well.
constexpr const char* kCloseQuestion = "Текущий проект изменен но не сохранен. Выйти без сохранения?";
constexpr const char* kOpenQuestion = "Текущий проект изменен но не сохранен. Открыть другой проект без сохранения?";

// Runs the real main form over the fixture's in-memory files and scripted dialogs. A test queues
// the answers a person would give, sets a handler for the modal form it expects, acts through
// menus, keys or the pointer, and then reads the recorded messages and the design.
class DocumentTest : public ::testing::Test, public fixture::MainFormFixture {
 protected:
  DocumentTest() {
    files.AddFile("C:\\Pics\\bg2.bmp", test::SolidBmp(300, 200, 0x405060));
    // The file exists and begins like a bitmap but does not decode, which is a different case from
    // a file that is missing.
    files.AddFile("C:\\Pics\\broken.bmp", "BM not a bitmap");
    files.AddFolder("D:\\Disc\\");
    app.CreateForm(buttonForm);
    app.CreateForm(chooser);
    // Takes the place of the person at a modal form, told apart by address. The two dialogs run
    // the handler the test has set and are cancelled without one; the check form has its findings
    // recorded before it is closed. A form not named here is cancelled too, so an unexpected one
    // does not hang the test.
    app.onModal = [this](ui::Form& shown) -> int {
      if (&shown == &buttonForm) return onButtonForm ? onButtonForm(buttonForm) : ui::mrCancel;
      if (&shown == &chooser) return onChooser ? onChooser(chooser) : ui::mrCancel;
      if (&shown == &check) checked.push_back(check.Findings());
      return ui::mrCancel;
    };
  }

  TMainForm& StartWithDialogs() {
    TMainForm& f = Start();
    // The form created by Start has to be pointed at the fixture's dialogs, and they at its
    // pictures, before a command opens one of them. This is therefore done anew for each started
    // form.
    f.ButtonForm = &buttonForm;
    f.PicSelectForm = &chooser;
    buttonForm.pictures = &f.Pictures();
    chooser.pictures = &f.Pictures();
    return f;
  }

  // A saved project ready to burn: a background, buttons a (back) and b
  // (front), the pictures in the bank, the design tab shown.
  TMainForm& Ready() {
    TMainForm& f = StartWithDialogs();
    f.TargetFolder = "D:\\Disc\\";
    f.LoadBG("C:\\Pics\\bg.bmp");
    a = AddButton(f, 10, 20);
    b = AddButton(f, 100, 20);
    f.bank().AddFiles({"C:\\Pics\\bg.bmp", "C:\\Pics\\bg2.bmp", "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp"});
    // The project has no file yet, so the save that follows asks for a name. The answer must be
    // queued before the click.
    dialogs.saveAnswers.push_back(kProject);
    f.MainMenu.Find("file_save").Click();
    f.pcMain.SetActivePage(&f.tshEdit);
    // No button selected, so a case that begins with Tab shows that the keyboard alone can reach
    // one.
    f.designEditor().SetCurrentSlot(-1);
    app.cursorPos.reset();
    // Cleared last, so that messages found after a case come from the case and not from the
    // preparation.
    dialogs.messages.clear();
    return f;
  }

  // The popup that opens runs this item.
  void PickFromPopup(const std::string& item) {
    // Stays in force for every popup until the test replaces or clears it. The item is captured by
    // value because the handler runs after this function has returned.
    app.onPopupMenu = [item](ui::PopupMenu& menu, ui::Point) { menu.Find(item).Click(); };
  }
  bool Press(TMainForm& f, ui::Key key, ui::ShiftState shift = 0) {
    // A key the form has used comes back as None; any other result means it was passed on.
    return f.pcMain.KeyDown(key, shift) == ui::Key::None;
  }
  // Whether closing asks now; the answer No keeps the window.
  bool CloseAsks(TMainForm& f) {
    dialogs.messages.clear();
    // Queued before the query because the question is answered at once from the queue. No keeps
    // the form open for the checks that follow.
    dialogs.messageAnswers.push_back(MessageAnswer::No);
    bool canClose = true;
    f.FormCloseQuery(f, canClose);
    const bool asked = !dialogs.messages.empty();
    if (asked) {
      EXPECT_EQ(dialogs.messages[0].text, kCloseQuestion);
    }
    // When nothing was asked the answer is still in the queue and would be given to the next
    // question of the test. The messages go as well, so read them before calling this.
    dialogs.messageAnswers.clear();
    dialogs.messages.clear();
    return asked;
  }
  bool BurnRefusesUnsaved(TMainForm& f) {
    // Other reasons to refuse may stand beside it, so the unsaved one is looked for among all the
    // stops.
    const std::vector<BurnStop> stops = BurnStops(f.burnTab().Readiness());
    return std::find(stops.begin(), stops.end(), BurnStop::Unsaved) != stops.end();
  }

  // The function reads the form when it is called, not when the dialog is constructed, which
  // matters because the form comes only with Start.
  TButtonForm buttonForm{app, files, shell, [this] { return form->bank().Paths(); }};
  TPicSelectForm chooser{app, buttonForm, files};
  std::function<int(TButtonForm&)> onButtonForm;
  std::function<int(TPicSelectForm&)> onChooser;
  // The slots of the two buttons Ready adds; -1 until then. The cases read them through the
  // fixture when they run, not when the table is built.
  int a = -1, b = -1;
};

// Each design command, by each way to it, with the pointer never crossing a
// button: the change marks the document, so closing asks and the burn
// refuses; what changes nothing marks nothing.
TEST_F(DocumentTest, EveryDesignCommandByEveryWayMarksTheDocument) {
  // Stands for a person filling in the dialog: the edits are typed as a user would, the pictures
  // are set directly, and OK is returned.
  auto newButton = [this](TButtonForm& d) {
    d.ledLeft.UserChangeText("200");
    d.ledTop.UserChangeText("100");
    d.FActivePicture = "C:\\Pics\\a.bmp";
    d.FInactivePicture = "C:\\Pics\\i.bmp";
    return ui::mrOk;
  };
  auto newX = [](TButtonForm& d) {
    d.ledLeft.UserChangeText("55");
    return ui::mrOk;
  };
  auto secondBackground = [](TPicSelectForm& c) {
    // The row is found by path, which works because Ready has put bg2.bmp in the bank.
    c.lbPics.UserSelect(c.lbPics.IndexOf("C:\\Pics\\bg2.bmp"));
    return ui::mrOk;
  };
  // The point -1, -1 stands for a popup asked for by the keyboard, so the editor must choose the
  // target from the selection and not from a place under the pointer.
  auto menuKey = [](TMainForm& f) { f.pcMain.ContextPopup({-1, -1}); };
  auto rightClickOn = [](TMainForm& f, int slot) { f.buttonTable[slot].ActiveImage->ContextPopup({5, 5}); };
  struct Case {
    const char* what;
    std::function<void(TMainForm&)> act;
    // Drives all the checks after the act: the mark, the question on closing, the refusal to burn
    // and the history.
    bool changes;
  };
  const Case cases[] = {
      {"add, main menu", [&](TMainForm& f) {
         onButtonForm = newButton;
         f.MainMenu.Find("edit_addbtn").Click();
       }, true},
      {"add, menu key on the background", [&](TMainForm& f) {
         onButtonForm = newButton;
         PickFromPopup("pmBG_addb");
         menuKey(f);
       }, true},
      {"add, right click on the background", [&](TMainForm& f) {
         onButtonForm = newButton;
         PickFromPopup("pmBG_addb");
         f.iBG.ContextPopup({300, 150});
       }, true},
      {"properties, Tab and Enter", [&](TMainForm& f) {
         onButtonForm = newX;
         // Tab comes first because nothing is selected after Ready and Enter needs a button to act
         // on.
         Press(f, ui::Key::Tab);
         Press(f, ui::Key::Enter);
       }, true},
      {"properties, menu key", [&](TMainForm& f) {
         onButtonForm = newX;
         f.designEditor().SetCurrentSlot(a);
         PickFromPopup("pmImg_Properties");
         menuKey(f);
       }, true},
      {"properties, right click", [&](TMainForm& f) {
         onButtonForm = newX;
         PickFromPopup("pmImg_Properties");
         rightClickOn(f, a);
       }, true},
      {"to front, menu key", [&](TMainForm& f) {
         f.designEditor().SetCurrentSlot(a);
         PickFromPopup("pmImg_ToFront");
         menuKey(f);
       }, true},
      {"to front, right click", [&](TMainForm& f) {
         PickFromPopup("pmImg_ToFront");
         rightClickOn(f, a);
       }, true},
      {"delete, Tab and Delete", [&](TMainForm& f) {
         Press(f, ui::Key::Tab);
         Press(f, ui::Key::Delete);
       }, true},
      {"delete, menu key", [&](TMainForm& f) {
         f.designEditor().SetCurrentSlot(b);
         PickFromPopup("pmImg_Delete");
         menuKey(f);
       }, true},
      {"delete, right click", [&](TMainForm& f) {
         PickFromPopup("pmImg_Delete");
         rightClickOn(f, b);
       }, true},
      {"move, Tab and an arrow", [&](TMainForm& f) {
         Press(f, ui::Key::Tab);
         Press(f, ui::Key::Down);
       }, true},
      {"move, a drag", [&](TMainForm& f) {
         ui::Surface& s = f.tshEdit.PictureSurface();
         // Button a stands at (10, 20), so the press lands 5 pixels inside it. The first move
         // stays on the spot and the second goes 20 pixels each way, as a drag.
         s.PointerDown(ui::MouseButton::Left, ui::ssLeft, {15, 25});
         s.PointerMove(ui::ssLeft, {15, 25});
         s.PointerMove(ui::ssLeft, {35, 45});
         s.PointerUp(ui::MouseButton::Left, 0, {35, 45});
       }, true},
      {"background, main menu", [&](TMainForm& f) {
         onChooser = secondBackground;
         f.MainMenu.Find("edit_bgchg").Click();
       }, true},
      {"background, menu key", [&](TMainForm& f) {
         onChooser = secondBackground;
         PickFromPopup("pmBG_change");
         menuKey(f);
       }, true},
      {"undo, Ctrl+Z", [&](TMainForm& f) {
         f.designEditor().SetCurrentSlot(a);
         Press(f, ui::Key::Right);
         // Saving between the move and the undo clears the mark, so what is seen at the end comes
         // from the undo alone: the file now holds the moved button and the design does not.
         f.MainMenu.Find("file_save").Click();
         f.MainMenu.ItemForShortcut({ui::Letter('Z'), ui::ssCtrl})->Click();
       }, true},
      {"redo, Ctrl+Y", [&](TMainForm& f) {
         f.designEditor().SetCurrentSlot(a);
         Press(f, ui::Key::Right);
         f.MainMenu.Find("edit_undo").Click();
         // Saved in the undone state for the same reason: the redo takes the design away from what
         // the file holds.
         f.MainMenu.Find("file_save").Click();
         f.MainMenu.ItemForShortcut({ui::Letter('Y'), ui::ssCtrl})->Click();
       }, true},
      // No change.
      {"the pointer crossing a button and leaving", [&](TMainForm& f) {
         ui::Surface& s = f.tshEdit.PictureSurface();
         // No mouse button is held. The sweep at height 25 crosses both buttons, a from x = 10 and
         // b from x = 100, and ends beyond them.
         for (int x = 0; x <= 160; x += 4) s.PointerMove(0, {x, 25});
       }, false},
      {"an arrow at the background's edge", [&](TMainForm& f) {
         f.designEditor().SetCurrentSlot(a);
         // Two large steps bring a from 20 down to the top edge. They are real changes, so they
         // are saved before the last arrow, which has nowhere left to go.
         Press(f, ui::Key::Up, ui::ssShift);
         Press(f, ui::Key::Up, ui::ssShift);
         f.MainMenu.Find("file_save").Click();
         Press(f, ui::Key::Up);
       }, false},
      {"to front of the front-most", [&](TMainForm& f) {
         PickFromPopup("pmImg_ToFront");
         // Button b was added last and is already in front, so the command has nothing to change.
         rightClickOn(f, b);
       }, false},
      {"a flip by the popup", [&](TMainForm& f) {
         PickFromPopup("pmImg_Click");
         rightClickOn(f, a);
       }, false},
      {"properties cancelled", [&](TMainForm& f) {
         onButtonForm = [](TButtonForm&) { return ui::mrCancel; };
         PickFromPopup("pmImg_Properties");
         rightClickOn(f, a);
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMainForm& f = Ready();
    // Taken after Ready, whose own steps are in the history too; the checks compare with these
    // figures and not with zero.
    const std::size_t position = f.design().History().Position(), size = f.design().History().Size();
    c.act(f);
    // A message here would mean the command failed or asked something. It has to be checked before
    // CloseAsks, which clears the list.
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    EXPECT_EQ(f.Modified, c.changes);
    EXPECT_EQ(CloseAsks(f), c.changes);
    EXPECT_EQ(BurnRefusesUnsaved(f), c.changes);
    if (c.changes) {
      // Either may show the step. After a move and its undo the position is back where it began,
      // and the larger size has to tell that something was recorded.
      EXPECT_TRUE(f.design().History().Position() != position || f.design().History().Size() != size) << "the step is recorded";
      f.bDOkClick(f);
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text, kSaveBeforeBurn);
    } else if (std::string(c.what) != "an arrow at the background's edge") {
      // The arrow at the edge is left out because its two preparing moves are recorded, though its
      // last key changes nothing.
      EXPECT_EQ(f.design().History().Size(), size) << "no step";
    }
    // The handlers outlive the case, so they are cleared; otherwise the next one could open a
    // dialog with answers meant for this one.
    onButtonForm = nullptr;
    onChooser = nullptr;
    app.onPopupMenu = nullptr;
  }
}

// Each way of opening, with unsaved work or without, answered Yes or No.
// No keeps the design, the bank, the label and the history.
TEST_F(DocumentTest, EveryOpenAsksFirstAndNoKeepsEverything) {
  // No buttons, no bank files and a label of its own, so an open that went through is easy to tell
  // from the project made below.
  files.AddFile(kOther, WriteProject({"412 572", {}, {}, "Другой"}));
  enum class Way { Dialog, Recent, Drop };
  enum class Unsaved { None, Design, Label };
  struct Case {
    const char* what;
    Way way;
    // The label is tried apart from the design because it is edited outside the design tab, yet
    // losing it must be asked about as well.
    Unsaved unsaved;
    std::optional<MessageAnswer> answer;  // nothing: no question
  };
  const Case cases[] = {
      {"dialog, nothing unsaved", Way::Dialog, Unsaved::None, std::nullopt},
      {"dialog, design, Yes", Way::Dialog, Unsaved::Design, MessageAnswer::Yes},
      {"dialog, design, No", Way::Dialog, Unsaved::Design, MessageAnswer::No},
      {"dialog, label, No", Way::Dialog, Unsaved::Label, MessageAnswer::No},
      {"recent, nothing unsaved", Way::Recent, Unsaved::None, std::nullopt},
      {"recent, design, Yes", Way::Recent, Unsaved::Design, MessageAnswer::Yes},
      {"recent, label, No", Way::Recent, Unsaved::Label, MessageAnswer::No},
      {"recent, design, No", Way::Recent, Unsaved::Design, MessageAnswer::No},
      {"drop, nothing unsaved", Way::Drop, Unsaved::None, std::nullopt},
      {"drop, label, Yes", Way::Drop, Unsaved::Label, MessageAnswer::Yes},
      {"drop, design, No", Way::Drop, Unsaved::Design, MessageAnswer::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMainForm& f = StartWithDialogs();
    // The other project into the recent list, then this one made and saved.
    dialogs.openAnswers.push_back(std::vector<std::string>{kOther});
    // Opened first to enter the recent list. Saving kProject later puts that one on top, which
    // makes this the second entry, the one file_recent2 opens.
    f.MainMenu.Find("file_open").Click();
    f.LoadBG("C:\\Pics\\bg.bmp");
    AddButton(f, 10, 20);
    f.pcMain.SetActivePage(&f.tshEdit);
    f.designEditor().SetCurrentSlot(0);
    // A step in the history before the save, so that a history emptied in spite of No would be
    // noticed.
    Press(f, ui::Key::Right);
    f.leLabel.UserChangeText("Лето");
    dialogs.saveAnswers.push_back(kProject);
    // Save As, because the form still works on kOther and a plain save would write this design
    // over it.
    f.MainMenu.Find("file_saveas").Click();
    // Made after the save, so it is the only unsaved work; with None the document equals its file
    // and no question may come.
    if (c.unsaved == Unsaved::Design) Press(f, ui::Key::Down);
    if (c.unsaved == Unsaved::Label) f.leLabel.UserChangeText("Осень");
    // Taken after the unsaved change, so No is held to the very state the person would lose, not
    // to the one last saved.
    const std::optional<ProjectButton> button = f.design().ButtonState(0);
    const std::string label = f.leLabel.Text();
    const std::size_t history = f.design().History().Size();
    const int bank = f.bank().Count();

    dialogs.messages.clear();
    if (c.answer) dialogs.messageAnswers.push_back(*c.answer);
    switch (c.way) {
      case Way::Dialog:
        dialogs.openAnswers.push_back(std::vector<std::string>{kOther});
        f.MainMenu.Find("file_open").Click();
        break;
      case Way::Recent:
        ASSERT_EQ(f.RecentPaths()[1], kOther);
        f.MainMenu.Find("file_recent2").Click();
        break;
      case Way::Drop:
        // A picture comes along with the project, to show that No refuses the whole drop and does
        // not let the picture into the bank.
        f.FormDropFiles(f.tshEdit, {kOther, "C:\\Pics\\bg2.bmp"});
        break;
    }
    if (c.answer) {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text, kOpenQuestion);
      EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Warning);
      EXPECT_EQ(dialogs.messages[0].buttons, platform::MessageButtons::YesNo);
    } else {
      EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    }
    // Without unsaved work there is no question and the open goes ahead, just as after Yes.
    const bool opened = !c.answer || *c.answer == MessageAnswer::Yes;
    if (opened) {
      EXPECT_EQ(f.WorkFile, kOther);
      EXPECT_EQ(f.leLabel.Text(), "Другой");
      EXPECT_FALSE(f.buttonTable[0].InUse());
      // The old steps belong to the design that was replaced, so none may be left to undo.
      EXPECT_EQ(f.design().History().Size(), 0u);
    } else {
      EXPECT_EQ(f.WorkFile, kProject);
      EXPECT_EQ(f.design().ButtonState(0), button);
      EXPECT_EQ(f.leLabel.Text(), label);
      EXPECT_EQ(f.design().History().Size(), history);
      EXPECT_EQ(f.bank().Count(), bank) << "the drop's other files stay out too";
      // Comes last because it clears the recorded messages. The refused open must not have dropped
      // the mark either.
      EXPECT_TRUE(CloseAsks(f)) << "still unsaved";
    }
  }
}

TEST_F(DocumentTest, TheStartUpOpenAndADropOfSeveralProjects) {
  files.AddFile(kOther, WriteProject({"412 572", {}, {}, "Другой"}));
  files.AddFile(kProject, WriteProject({"412 572", {}, {}, "Этот"}));
  // The project is given to the editor as it starts, not opened by a command.
  TMainForm& f = Start({kOther});
  EXPECT_EQ(f.WorkFile, kOther) << "a fresh editor has nothing to ask about";
  EXPECT_TRUE(dialogs.messages.empty());

  f.leLabel.UserChangeText("Осень");
  // Two projects and a picture at once, the second being the file already open in other letter
  // case. The editor cannot choose between them, so it opens neither and takes nothing from the
  // drop, the picture included.
  f.FormDropFiles(f.tshEdit, {kProject, "C:\\Pics\\a.bmp", "C:\\Work\\OTHER.orvprj"});
  // The label is unsaved here, yet asking about it would be pointless when nothing is going to be
  // opened.
  ASSERT_EQ(dialogs.messages.size(), 1u) << "one message, no question";
  EXPECT_NE(dialogs.messages[0].text.find("несколько файлов проекта"), std::string::npos) << dialogs.messages[0].text;
  EXPECT_NE(dialogs.messages[0].text.find(kProject), std::string::npos);
  EXPECT_EQ(f.WorkFile, kOther);
  EXPECT_EQ(f.leLabel.Text(), "Осень");
  EXPECT_EQ(f.bank().Count(), 0);
}

// A file that cannot be read costs nothing: it is read before the design
// is emptied.
TEST_F(DocumentTest, AnUnreadableFileLeavesTheDesignAsItWas) {
  files.AddFile(kOther, "412 572\r\n\r\n\r\n[Filebank]\r\nL\r\n");
  // The file is there and can be chosen, but reading it fails, so the failure comes after the
  // question has been answered.
  files.FailReads(kOther);
  TMainForm& f = StartWithDialogs();
  AddButton(f, 10, 20);
  // The added button is unsaved work, so the open asks first. Yes lets it go on to the read, where
  // the design must still be whole.
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  dialogs.openAnswers.push_back(std::vector<std::string>{kOther});
  f.MainMenu.Find("file_open").Click();
  EXPECT_TRUE(f.buttonTable[0].InUse());
  EXPECT_NE(f.WorkFile, kOther);
  EXPECT_FALSE(f.OpenFailed());
}

// A button whose picture is away stays a placeholder: on the design, kept
// by Save byte for byte, listed by the check, editable into a normal button.
TEST_F(DocumentTest, ButtonsWhosePicturesAreAwayAreKeptByteForByte) {
  // Three kinds side by side: both pictures missing, an active picture that does not decode beside
  // an inactive one that does, and a normal button. The second also has a program, to show that
  // fields unrelated to pictures survive.
  const ProjectData data{"C:\\Pics\\bg.bmp",
                         {{10, 20, "E:\\Stick\\day1.png", "E:\\Stick\\day1 off.png", "[exit]", false, ""},
                          {60, 20, "C:\\Pics\\broken.bmp", "C:\\Pics\\i.bmp", "[exit]", true, "C:\\x.exe"},
                          {110, 20, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "[exit]", false, ""}},
                         {"C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "C:\\Pics\\bg.bmp"},
                         "Диск"};
  const std::string bytes = WriteProject(data);
  files.AddFile(kProject, bytes);
  TMainForm& f = StartWithDialogs();
  dialogs.openAnswers.push_back(std::vector<std::string>{kProject});
  f.MainMenu.Find("file_open").Click();
  // One message for each of the first two buttons, in their order: the missing file, then the one
  // that cannot be decoded. The third loads without a word.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_NE(dialogs.messages[0].text.find("E:\\Stick\\day1.png не найден"), std::string::npos) << dialogs.messages[0].text;
  EXPECT_NE(dialogs.messages[1].text.find("C:\\Pics\\broken.bmp"), std::string::npos) << dialogs.messages[1].text;
  EXPECT_FALSE(f.Modified);
  EXPECT_FALSE(CloseAsks(f)) << "the file holds what the editor keeps";
  for (int slot : {0, 1, 2}) ASSERT_TRUE(f.buttonTable[slot].InUse()) << slot;
  // Gives the picture file that is away, or an empty string for a button whose pictures are both
  // loaded. The tests use it to tell a placeholder from a normal button.
  EXPECT_EQ(f.design().PlaceholderFile(0), "E:\\Stick\\day1.png");
  EXPECT_EQ(f.design().PlaceholderFile(1), "C:\\Pics\\broken.bmp");
  EXPECT_EQ(f.design().PlaceholderFile(2), "");
  // Of its own size with no picture to give one; the decodable one's else.
  EXPECT_EQ(f.buttonTable[0].ActiveImage->Height(), kPlaceholderHeight);
  // The inactive picture of this button decodes and lends its width of 40, while button 0 has
  // neither picture and gets the placeholder's own height.
  EXPECT_EQ(f.buttonTable[1].ActiveImage->Width(), 40);
  // The point lies 2 pixels inside the button at (60, 20). Finding its image there means the
  // pointer can reach a placeholder like any other button.
  EXPECT_EQ(f.tshEdit.PictureSurface().ImageAt({62, 22}), f.buttonTable[1].ActiveImage.get()) << "selectable";

  dialogs.messages.clear();
  f.MainMenu.Find("file_save").Click();
  // Compared as bytes, so a path rewritten or a field lost from a button that could not be shown
  // would be seen.
  EXPECT_EQ(files.ReadAll(kProject), bytes);

  // The check names each with its file.
  f.TargetFolder = "D:\\Disc\\";
  const std::vector<std::string> findings = f.burnTab().BurnFindings();
  // Looks for a part of any line, because the check may report other things about this project
  // too.
  auto found = [&](const std::string& part) {
    return std::any_of(findings.begin(), findings.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  };
  EXPECT_TRUE(found("Кнопка «day1.png» в точке (10, 20): файла E:\\Stick\\day1.png больше нет"));
  EXPECT_TRUE(found("Кнопка «broken.bmp» в точке (60, 20): картинка C:\\Pics\\broken.bmp не читается"));

  // Moved and undone like any button; new pictures make it a normal one.
  f.pcMain.SetActivePage(&f.tshEdit);
  f.designEditor().SetCurrentSlot(0);
  Press(f, ui::Key::Right);
  EXPECT_EQ(f.design().ButtonState(0)->left, 11);
  // A move carries the placeholder along: the button goes from 10 to 11 and still remembers the
  // file it waits for.
  EXPECT_EQ(f.design().PlaceholderFile(0), "E:\\Stick\\day1.png") << "still the placeholder";
  f.MainMenu.Find("edit_undo").Click();
  EXPECT_EQ(f.design().ButtonState(0)->left, 10);
  // Only the pictures are changed in the dialog. The position it was opened with has to come back
  // as it was, which the saved left of 10 confirms below.
  onButtonForm = [](TButtonForm& d) {
    d.FActivePicture = "C:\\Pics\\a.bmp";
    d.FInactivePicture = "C:\\Pics\\i.bmp";
    return ui::mrOk;
  };
  // The item is clicked without opening the popup, so the slot that opening it would have set is
  // given by hand.
  f.PopupSlot = 0;
  f.pmImg.Find("pmImg_Properties").Click();
  EXPECT_EQ(f.design().PlaceholderFile(0), "");
  EXPECT_EQ(f.buttonTable[0].ActiveImage->Picture(), f.Pictures().Load("C:\\Pics\\a.bmp"));
  f.MainMenu.Find("file_save").Click();
  ProjectReading saved = ReadProject(files.ReadAll(kProject), kProject);
  ASSERT_EQ(saved.buttons.size(), 3u);
  EXPECT_EQ(saved.buttons[0].activePicture, "C:\\Pics\\a.bmp");
  EXPECT_EQ(saved.buttons[0].left, 10) << "only what the user changed";
  EXPECT_EQ(saved.buttons[0].inactivePicture, "C:\\Pics\\i.bmp");
  // The second button was never edited and must still equal the original, picture path and program
  // included, although its neighbour was changed and saved.
  EXPECT_EQ(saved.buttons[1], data.buttons[1]);

  // Deleted like any button.
  f.PopupSlot = 1;
  f.pmImg.Find("pmImg_Delete").Click();
  EXPECT_FALSE(f.buttonTable[1].InUse());
  // The remembered file goes with the button, so a slot used again does not start as a
  // placeholder.
  EXPECT_EQ(f.design().PlaceholderFile(1), "");
}

// A placeholder's size and drawing: a frame 8 pixels clear of the name on
// each side (within its limits), the name in black ink in the middle.
TEST(PlaceholderPictureTest, TheNameSetsTheSizeAndIsDrawnInInk) {
  auto ink = [](int w, int h) {
    // Full coverage at every point, so the middle pixel must be pure ink and not a blend with the
    // background.
    return ui::TextMask{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, 255)};
  };
  struct Case {
    const char* what;
    // The size of a picture that did decode, or zeros when there is none and the name decides.
    int width, height;
    std::optional<ui::TextMask> name;
    // A name 100 wide gives 100 + 8 + 8 = 116. One of 30 would give 46 and is raised to the least
    // width, one of 400 is held at the most, and a height of 50 gives 58. A given size of 40 x 20
    // stays even though the name is wider.
    int shownWidth, shownHeight;
  } cases[] = {
      {"a name of 100 x 12", 0, 0, ink(100, 12), 116, kPlaceholderHeight},
      {"no name: the least width", 0, 0, std::nullopt, kPlaceholderMinWidth, kPlaceholderHeight},
      {"a short name: the least width", 0, 0, ink(30, 12), kPlaceholderMinWidth, kPlaceholderHeight},
      {"a long name: the most width", 0, 0, ink(400, 12), kPlaceholderMaxWidth, kPlaceholderHeight},
      {"a tall name", 0, 0, ink(100, 50), 116, 58},
      {"the size of the picture that decodes", 40, 20, ink(100, 12), 40, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const imaging::Picture p = PlaceholderPicture(c.width, c.height, c.name);
    // These stop the test, because the pixels read next are placed by this size.
    ASSERT_EQ(p.width, c.shownWidth);
    ASSERT_EQ(p.height, c.shownHeight);
    EXPECT_EQ(p.At(0, 0), 0xFF606060u) << "the frame";
    if (c.name) {
      // The middle of the picture is inside the name in each case that has one, even where the
      // name is wider than the picture.
      EXPECT_EQ(p.At(p.width / 2, p.height / 2), 0xFF000000u) << "the name's ink";
    }
  }
}

// The properties dialog changing one picture: the other is reused, the
// changed one is shown.
TEST_F(DocumentTest, ANewInactivePictureAloneIsShown) {
  files.AddFile("C:\\Pics\\i2.bmp", test::KeyedBmp(40, 20, 0x00FF00, 0xFFFFFF));
  TMainForm& f = StartWithDialogs();
  f.LoadBG("C:\\Pics\\bg.bmp");
  const int slot = AddButton(f, 10, 20);
  // Kept from before the change, to compare with what the button shows afterwards.
  const ui::PicturePtr active = f.buttonTable[slot].ActiveImage->Picture();
  // The other fields keep what the dialog was opened with, so the active picture must come back
  // unchanged.
  onButtonForm = [](TButtonForm& d) {
    d.FInactivePicture = "C:\\Pics\\i2.bmp";
    return ui::mrOk;
  };
  f.PopupSlot = slot;
  f.pmImg.Find("pmImg_Properties").Click();
  ASSERT_EQ(f.buttonTable[slot].InactivePicture, "C:\\Pics\\i2.bmp");
  EXPECT_EQ(f.buttonTable[slot].ActivePicture, "C:\\Pics\\a.bmp");
  // Both the file name and the picture on show are checked, since a name could be updated while
  // the old image stayed.
  EXPECT_EQ(f.buttonTable[slot].InactiveImage->Picture(), f.Pictures().Load("C:\\Pics\\i2.bmp"));
  EXPECT_EQ(f.buttonTable[slot].ActiveImage->Picture(), active);
}

// A step obtains all it needs before it changes the design: with a picture
// gone, a move is undone with the pictures the button has, a deleted button
// comes back as a placeholder, and a background that no longer decodes
// leaves the design and the history where they were.
TEST_F(DocumentTest, UndoIsAllOrNothing) {
  TMainForm& f = StartWithDialogs();
  f.LoadBG("C:\\Pics\\bg.bmp");
  // A file of its own for this button, so that taking it away leaves the other pictures in place.
  files.AddFile("C:\\Pics\\a2.bmp", test::KeyedBmp(40, 20, 0x00FF00, 0xFFFFFF));
  const int slot = f.AddButton(10, 20, "C:\\Pics\\a2.bmp", "C:\\Pics\\i.bmp", "[exit]", false, "");
  f.pcMain.SetActivePage(&f.tshEdit);
  f.designEditor().SetCurrentSlot(slot);
  Press(f, ui::Key::Right);
  // Removed between the move and its undo. Undoing a move needs no file as long as the button
  // still holds its pictures, so it must not turn into a placeholder.
  files.Remove("C:\\Pics\\a2.bmp");
  f.MainMenu.Find("edit_undo").Click();
  EXPECT_EQ(f.design().ButtonState(slot)->left, 10);
  EXPECT_EQ(f.design().PlaceholderFile(slot), "") << "the pictures it had";
  f.MainMenu.Find("edit_redo").Click();
  EXPECT_EQ(f.design().ButtonState(slot)->left, 11);

  f.PopupSlot = slot;
  f.pmImg.Find("pmImg_Delete").Click();
  // The deleted button no longer holds its pictures, so this undo has to load them again. With the
  // file gone the button still returns, as a placeholder that names it.
  f.MainMenu.Find("edit_undo").Click();
  ASSERT_TRUE(f.buttonTable[slot].InUse());
  EXPECT_EQ(f.design().PlaceholderFile(slot), "C:\\Pics\\a2.bmp");

  // The background: bg, then bg2; bg damaged since.
  f.bank().AddFiles({"C:\\Pics\\bg2.bmp"});
  onChooser = [](TPicSelectForm& c) {
    c.lbPics.UserSelect(c.lbPics.IndexOf("C:\\Pics\\bg2.bmp"));
    return ui::mrOk;
  };
  f.MainMenu.Find("edit_bgchg").Click();
  ASSERT_EQ(f.BackgroundFile, "C:\\Pics\\bg2.bmp");
  // Replaces the earlier background with a file that exists but does not decode. The undo has to
  // discover this before it touches the design.
  files.AddFile("C:\\Pics\\bg.bmp", "BM damaged");
  const std::size_t position = f.design().History().Position();
  const std::optional<ProjectButton> button = f.design().ButtonState(slot);
  dialogs.messages.clear();
  f.MainMenu.Find("edit_undo").Click();
  EXPECT_EQ(dialogs.messages.size(), 1u) << "the picture's error";
  EXPECT_EQ(f.BackgroundFile, "C:\\Pics\\bg2.bmp");
  EXPECT_EQ(f.design().ButtonState(slot), button);
  // The failed step is not used up: once the file is repaired the same undo can be taken.
  EXPECT_EQ(f.design().History().Position(), position) << "to be tried again";
}

// Removing bank files that the menu uses asks first, naming each use by the
// button's picture and place; what nothing uses goes without a question.
TEST_F(DocumentTest, RemovingFilesTheMenuUsesAsksFirst) {
  files.AddFile("C:\\Pics\\День 1. Пляж.bmp", test::KeyedBmp(40, 20, 0xFF0000, 0xFFFFFF));
  files.AddFile("C:\\Films\\Фильм_01.avi", "film");
  files.AddFile("C:\\Films\\other.avi", "other");
  files.AddFile("C:\\Tools\\play.exe", "exe");
  // The order matters: the selected numbers in the cases are positions in this list, so 3 is the
  // film and 4 the file nothing uses.
  const std::vector<std::string> bank = {"C:\\Pics\\bg.bmp", "C:\\Pics\\День 1. Пляж.bmp", "C:\\Pics\\i.bmp",
                                         "C:\\Films\\Фильм_01.avi", "C:\\Films\\other.avi", "C:\\Tools\\play.exe"};
  struct Case {
    const char* what;
    std::vector<int> selected;
    // One line for each use, not for each file; a file nothing uses, such as other.avi selected
    // beside the film, is not named.
    std::vector<std::string> uses;  // empty: no question
    std::optional<MessageAnswer> answer;
  };
  const Case cases[] = {
      {"nothing uses it", {4}, {}, std::nullopt},
      {"a button's file, No", {3, 4}, {"Фильм_01.avi открывает кнопка «День 1. Пляж.bmp» в точке (40, 60)"},
       MessageAnswer::No},
      {"a button's file, Yes", {3}, {"Фильм_01.avi открывает кнопка «День 1. Пляж.bmp» в точке (40, 60)"},
       MessageAnswer::Yes},
      {"its picture, its program and the background", {0, 2, 5},
       {"bg.bmp - фон меню",
        "play.exe - программа, которой открывает файл кнопка «День 1. Пляж.bmp» в точке (40, 60)",
        "i.bmp - картинка, которую показывает кнопка «День 1. Пляж.bmp» в точке (40, 60)"},
       MessageAnswer::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMainForm& f = Start();
    f.LoadBG("C:\\Pics\\bg.bmp");
    // One button uses four of the six files: two pictures, the film and, because it is set to
    // start with a program, play.exe. With the background that leaves other.avi as the only unused
    // one.
    f.AddButton(40, 60, "C:\\Pics\\День 1. Пляж.bmp", "C:\\Pics\\i.bmp", "C:\\Films\\Фильм_01.avi", true,
                "C:\\Tools\\play.exe");
    f.bank().AddFiles(bank);
    for (int row : c.selected) f.lvFileBank.SetSelected(row, true);
    dialogs.messages.clear();
    if (c.answer) dialogs.messageAnswers.push_back(*c.answer);
    f.bDel.Click();
    if (c.uses.empty()) {
      EXPECT_TRUE(dialogs.messages.empty());
    } else {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].buttons, platform::MessageButtons::YesNo);
      // The carriage returns on both sides make sure the use stands as a whole line, with nothing
      // before or after it.
      for (const std::string& use : c.uses)
        EXPECT_NE(dialogs.messages[0].text.find("\r" + use + "\r"), std::string::npos) << use << "\n" << dialogs.messages[0].text;
    }
    const bool removed = !c.answer || *c.answer == MessageAnswer::Yes;
    // Yes and no question both remove every selected row; No keeps them all, even the unused file
    // selected along with the film.
    EXPECT_EQ(f.bank().Count(), removed ? static_cast<int>(bank.size() - c.selected.size()) : static_cast<int>(bank.size()));
  }
}

// The question names exactly the uses that would break: a program the
// button does not start with is no use, a picture shown twice is named once,
// the background the file keeps counts though it does not decode.
TEST_F(DocumentTest, RemovingFilesNamesEachRealUseOnce) {
  files.AddFile("C:\\Films\\film.avi", "film");
  files.AddFile("C:\\Tools\\play.exe", "exe");
  // The whole text is compared here, so a use named twice or one too many fails the test, which a
  // search for parts would let pass.
  const std::string head = "Эти файлы нужны меню:\r";
  const std::string tail = "\rБез них кнопки на диске не будут работать. Все равно убрать файлы из банка?";
  struct Case {
    const char* what;
    std::function<void(TMainForm&)> make;
    std::string removed;
    std::string question;  // empty: none
  };
  const Case cases[] = {
      {"a program left over from before",
       [](TMainForm& f) {
         // The flag before the program is false, so the button opens the film without it. The path
         // is still stored, but removing play.exe breaks nothing.
         f.AddButton(40, 60, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "C:\\Films\\film.avi", false, "C:\\Tools\\play.exe");
       },
       "C:\\Tools\\play.exe", ""},
      {"one picture for both",
       [](TMainForm& f) {
         // The same file serves as both pictures, and the question must name it once.
         f.AddButton(40, 60, "C:\\Pics\\a.bmp", "C:\\Pics\\a.bmp", "[exit]", false, "");
       },
       "C:\\Pics\\a.bmp", head + "a.bmp - картинка, которую показывает кнопка «a.bmp» в точке (40, 60)" + tail},
      {"a kept background that does not decode",
       [this](TMainForm& f) {
         files.AddFile(kProject, WriteProject({"C:\\Pics\\broken.bmp", {}, {}, "Диск"}));
         dialogs.openAnswers.push_back(std::vector<std::string>{kProject});
         f.MainMenu.Find("file_open").Click();
         // A failed assertion leaves this function but not the test, which would go on with the
         // checks below.
         ASSERT_EQ(f.Document.Background().keptLine, "C:\\Pics\\broken.bmp");
       },
       "C:\\Pics\\broken.bmp", head + "broken.bmp - фон меню" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMainForm& f = Start();
    c.make(f);
    f.bank().AddFiles({c.removed});
    // Exactly one row, so row 0 selected below is the file of the case.
    ASSERT_EQ(f.bank().Count(), 1);
    f.lvFileBank.SetSelected(0, true);
    dialogs.messages.clear();
    // Queued even where no question is expected: if one came by mistake, No would keep the row and
    // the count would show it too.
    dialogs.messageAnswers.push_back(MessageAnswer::No);
    f.bDel.Click();
    if (c.question.empty()) {
      EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
      EXPECT_EQ(f.bank().Count(), 0);
    } else {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text, c.question);
      EXPECT_EQ(f.bank().Count(), 1);
    }
    // The first case asks nothing and leaves its answer behind, which the next question would
    // otherwise take.
    dialogs.messageAnswers.clear();
  }
}

// "Убрать несуществующие файлы из списка" asks the same question when a
// file that is away (an unplugged stick) is one the menu uses: No keeps
// every row, Yes removes them all; a missing file nothing uses goes unasked.
TEST_F(DocumentTest, CheckingTheBankAsksBeforeRemovingFilesTheMenuUses) {
  files.AddFile("E:\\Stick\\film.avi", "film");
  files.AddFile("E:\\Stick\\notes.txt", "notes");
  const std::vector<std::string> bank = {"C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "E:\\Stick\\film.avi",
                                         "E:\\Stick\\notes.txt"};
  struct Case {
    const char* what;
    std::vector<std::string> away;
    std::optional<MessageAnswer> answer;  // nothing: no question
    // Of the 4 rows, one goes without a question, none after No, and both missing ones after Yes.
    int left;
  };
  const Case cases[] = {
      {"an unused file", {"E:\\Stick\\notes.txt"}, std::nullopt, 3},
      {"the button's film, No", {"E:\\Stick\\film.avi", "E:\\Stick\\notes.txt"}, MessageAnswer::No, 4},
      {"the button's film, Yes", {"E:\\Stick\\film.avi", "E:\\Stick\\notes.txt"}, MessageAnswer::Yes, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMainForm& f = Start();
    f.LoadBG("C:\\Pics\\bg.bmp");
    f.AddButton(40, 60, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "E:\\Stick\\film.avi", false, "");
    f.bank().AddFiles(bank);
    // Taken away only after the button and the bank have them, as when a stick is unplugged during
    // work.
    for (const std::string& path : c.away) files.Remove(path);
    dialogs.messages.clear();
    if (c.answer) dialogs.messageAnswers.push_back(*c.answer);
    f.bCheck.Click();
    if (!c.answer) {
      EXPECT_TRUE(dialogs.messages.empty());
    } else {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      // Both files may be away, but only the film is named: the notes are used by nothing. They
      // still share its answer, so No keeps them in the list as well.
      EXPECT_EQ(dialogs.messages[0].text,
                "Эти файлы нужны меню:\rfilm.avi открывает кнопка «a.bmp» в точке (40, 60)\r"
                "Без них кнопки на диске не будут работать. Все равно убрать файлы из банка?");
    }
    EXPECT_EQ(f.bank().Count(), c.left);
    // The files outlast the form, so they are put back for the next case to add.
    for (const std::string& path : c.away) files.AddFile(path, "back");
  }
}

// The check sizes the background the disc gets: the kept line's own file,
// or says that it does not decode; never the picture shown before.
TEST_F(DocumentTest, TheCheckSizesTheBackgroundTheDiscGets) {
  // A picture of a size found nowhere else in the test, so its figures in a finding would show
  // that the check measured the wrong background.
  files.AddFile("C:\\Pics\\big.bmp", test::SolidBmp(1100, 800, 0x102030));
  files.AddFile(kProject, WriteProject({"C:\\Pics\\broken.bmp", {}, {"C:\\Pics\\broken.bmp"}, "Диск"}));
  TMainForm& f = Start();
  f.LoadBG("C:\\Pics\\big.bmp");
  // Loading the background left unsaved work, so the open asks before it goes on.
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  dialogs.openAnswers.push_back(std::vector<std::string>{kProject});
  f.MainMenu.Find("file_open").Click();
  ASSERT_EQ(f.Document.Background().keptLine, "C:\\Pics\\broken.bmp");
  // Runs the check again at each call, so the later expectations see the file as it is by then.
  auto findings = [&] {
    std::string all;
    for (const std::string& line : f.burnTab().BurnFindings()) all += line + "\n";
    return all;
  };
  EXPECT_NE(findings().find("Фон не читается: файл C:\\Pics\\broken.bmp"), std::string::npos) << findings();
  EXPECT_EQ(findings().find("1100x800"), std::string::npos) << findings();
  // Now the kept file decodes. The project is not opened again, so the new size can be reported
  // only if the check reads the file for itself.
  files.AddFile("C:\\Pics\\broken.bmp", test::SolidBmp(1200, 900, 0x102030));
  EXPECT_EQ(findings().find("не читается"), std::string::npos) << findings();
  EXPECT_NE(findings().find("Фон C:\\Pics\\broken.bmp размером 1200x900"), std::string::npos) << findings();
}

}  // namespace
}  // namespace orvella::editor

// The editor's main window headless: start-up, the association, the caption,
// the size lock, closing and the menus.

#include "editor/main_window.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "common/text.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/application.h"

namespace orvella::editor {
namespace {

using platform::MessageAnswer;
using platform::MessageIcon;
using platform::RegistryValueKind;

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    files.SetProgramPath("C:\\Tools\\OrvellaStudio.exe");
    files.SetCurrentDirectory("C:\\Work\\");
    app.SetTitle("Orvella");
  }

  // Creates the window but does not show it: a project from the command line opens at the first
  // Show, and a test can set openProject before that. The new window is built before the old
  // pointer is replaced, so tests that start twice reset form first, or both windows would exist
  // for a moment.
  TMainForm& Start(std::vector<std::string> arguments = {}) {
    form = std::make_unique<TMainForm>(app, Services{files, shell, registry, dialogs, {' ', ','}, std::move(arguments)});
    app.CreateForm(*form);
    return *form;
  }

  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  std::unique_ptr<TMainForm> form;
};

TEST(RelativePath, AsTheCaptionShowsIt) {
  struct Case {
    const char* path;
    const char* folder;
    const char* shown;
  };
  const Case cases[] = {
      {"C:\\Tools\\Untitled.orvprj", "C:\\Tools\\", "Untitled.orvprj"},
      {"C:\\Projects\\a.orvprj", "C:\\Tools\\", "..\\Projects\\a.orvprj"},
      {"D:\\a.orvprj", "C:\\Tools\\", "D:\\a.orvprj"},
      {"c:\\tools\\Диск\\меню.orvprj", "C:\\Tools\\", "Диск\\меню.orvprj"},  // drive and folders in any case
      {"C:\\a.orvprj", "C:\\Program Files\\Orvella\\", "..\\..\\a.orvprj"},
      {"C:\\Program Files\\Other\\x\\a.orvprj", "C:\\Program Files\\Orvella\\", "..\\Other\\x\\a.orvprj"},
      {"C:\\Tools.orvprj", "C:\\Tools\\", "..\\Tools.orvprj"},  // a file named like the folder
      {"\\\\server\\share\\a.orvprj", "C:\\Tools\\", "\\\\server\\share\\a.orvprj"},
  };
  for (const Case& c : cases) EXPECT_EQ(RelativePath(c.path, c.folder), c.shown) << c.path;
}

// The untitled project is placed in the program's folder, not in the current directory, and both
// file dialogs start there too.
TEST_F(MainWindowTest, StartUpMakesTheUntitledProjectCurrentOnTheBankTab) {
  TMainForm& f = Start();
  EXPECT_EQ(f.Caption(), "Orvella. Редактор - [Untitled.orvprj]");
  EXPECT_EQ(f.ExeFolder, "C:\\Tools\\");
  EXPECT_EQ(f.WorkFile, "C:\\Tools\\Untitled.orvprj");
  EXPECT_EQ(f.SaveDialog.fileName, "C:\\Tools\\Untitled.orvprj");
  EXPECT_EQ(f.SaveDialog.initialFolder, "C:\\Tools\\");
  EXPECT_EQ(f.OpenDialog.initialFolder, "C:\\Tools\\");
  EXPECT_TRUE(f.UntitledProject);
  EXPECT_FALSE(f.Modified);
  EXPECT_FALSE(f.BankChanged()) << "the disc label's first text is no change";
  EXPECT_EQ(f.pcMain.ActivePage(), &f.tshFileBank);
  EXPECT_EQ(f.Bounds().width, 588);
  EXPECT_EQ(f.Bounds().height, 486);
  EXPECT_EQ(f.leLabel.Text(), "Orvella");
  EXPECT_EQ(f.stTotal.Caption(), "");
  EXPECT_EQ(f.iLogo.Left() + f.iLogo.Width(), f.iBG.Width()) << "the logo in the top right corner";
  EXPECT_EQ(f.iLogo.Top(), 0);
  for (int i = 0; i < MaxButtons; ++i) EXPECT_FALSE(f.buttonTable[i].InUse());
}

// The extension points to a type name, and the type gets its description, icon and open command.
// The writes are compared by position, so their order counts. In the command both paths are quoted
// because either may hold spaces, and %1 is where the system puts the file to open.
TEST_F(MainWindowTest, TheAssociationIsWrittenAtEveryStartAndAFailureOnlyReported) {
  Start();
  const std::pair<const char*, platform::RegistryWrite> expected[] = {
      {".orvprj", {".orvprj", "orvellaproj", RegistryValueKind::String}},
      {"orvellaproj", {"orvellaproj", "Проект \"Orvella\"", RegistryValueKind::String}},
      {"orvellaproj\\DefaultIcon",
       {"orvellaproj\\DefaultIcon", "C:\\Tools\\OrvellaStudio.exe, 1", RegistryValueKind::String}},
      {"orvellaproj\\shell\\open\\command",
       {"orvellaproj\\shell\\open\\command", "\"C:\\Tools\\OrvellaStudio.exe\" \"%1\"",
        RegistryValueKind::ExpandString}},
  };
  ASSERT_EQ(registry.writes.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(registry.writes[i].key, expected[i].first);
    EXPECT_EQ(registry.writes[i].value, expected[i].second.value);
    EXPECT_EQ(registry.writes[i].kind, expected[i].second.kind);
  }
  EXPECT_TRUE(dialogs.messages.empty());

  form.reset();
  registry.writes.clear();
  // A refused write gives one message and does not stop start-up: the caption and the program's
  // folder are set as usual.
  registry.FailWrites("orvellaproj");
  TMainForm& again = Start();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.messages[0].title, "Orvella");
  EXPECT_EQ(again.Caption(), "Orvella. Редактор - [Untitled.orvprj]") << "start-up went on";
  EXPECT_EQ(again.ExeFolder, "C:\\Tools\\");
}

TEST_F(MainWindowTest, AProjectOnTheCommandLineOpensWhenTheWindowFirstShows) {
  files.AddFile("C:\\Work\\sub\\a.orvprj", "x");
  TMainForm& f = Start({"sub\\a.orvprj", "ignored"});
  EXPECT_EQ(f.StartupProject(), "C:\\Work\\sub\\a.orvprj") << "made full before the directory changes";
  std::vector<std::string> seen;
  f.openProject = [&] {
    EXPECT_TRUE(f.CommandLineOpen);
    seen.push_back(files.CurrentDirectory());
  };
  f.Show();
  EXPECT_EQ(seen, (std::vector<std::string>{"C:\\Work\\sub\\"}));
  EXPECT_FALSE(f.CommandLineOpen);
  EXPECT_TRUE(f.Showing());
}

// No argument, an empty one, a missing file and a folder each count as no project, and the window
// opens without a message. The folder has to exist here, so that it is refused for being a folder
// and not for being missing.
TEST_F(MainWindowTest, CommandLineArgumentsThatNameNoFile) {
  files.AddFolder("C:\\Work\\folder\\");
  const std::vector<std::string> cases[] = {{}, {""}, {"missing.orvprj"}, {"folder"}};
  for (const auto& arguments : cases) {
    TMainForm& f = Start(arguments);
    bool opened = false;
    f.openProject = [&] { opened = true; };
    f.Show();
    EXPECT_TRUE(f.StartupProject().empty());
    EXPECT_FALSE(opened);
    EXPECT_TRUE(f.Showing());
    EXPECT_TRUE(dialogs.messages.empty());
    form.reset();
  }
}

// The file is looked for twice. It was there at Start, so it became the startup project, but it is
// gone at Show, and the editor ends. A name already missing at Start is ignored instead, and the
// window opens.
TEST_F(MainWindowTest, AProjectGoneBeforeTheWindowShowsEndsTheEditorSilently) {
  files.AddFile("C:\\Work\\a.orvprj", "x");
  TMainForm& f = Start({"C:\\Work\\a.orvprj"});
  files.Remove("C:\\Work\\a.orvprj");
  bool opened = false;
  f.openProject = [&] { opened = true; };
  f.Show();
  EXPECT_FALSE(opened);
  EXPECT_FALSE(f.Showing());
  EXPECT_TRUE(app.Terminated());
  EXPECT_TRUE(dialogs.messages.empty());
}

// The question is whether to leave without saving, so Yes closes the window and No keeps it open.
// Either mark, the design's or the bank's, is enough to bring it up.
TEST_F(MainWindowTest, TheCloseQuestionOnlyWhenSomethingIsUnsaved) {
  struct Case {
    const char* what;
    bool modified;
    bool bankChanged;
    std::optional<MessageAnswer> answer;  // nothing: no question
    bool closes;
  };
  const Case cases[] = {
      {"nothing changed", false, false, std::nullopt, true},
      {"changed, Yes", true, false, MessageAnswer::Yes, true},
      {"changed, No", true, false, MessageAnswer::No, false},
      {"only the bank or the label changed", false, true, MessageAnswer::No, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The dialogs outlive each window, so the messages of the case before are dropped, or the
    // count of one would be wrong.
    dialogs.messages.clear();
    TMainForm& f = Start();
    f.Show();
    if (c.modified) f.Document.DesignChanged();
    if (c.bankChanged) f.MarkBankChanged();
    if (c.answer) dialogs.messageAnswers.push_back(*c.answer);
    f.pmBG_exitClick(f);
    EXPECT_EQ(f.Showing(), !c.closes);
    if (c.answer) {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text, "Текущий проект изменен но не сохранен. Выйти без сохранения?");
      EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
      EXPECT_EQ(dialogs.messages[0].buttons, platform::MessageButtons::YesNo);
    } else {
      EXPECT_TRUE(dialogs.messages.empty());
    }
    EXPECT_EQ(f.Modified, c.modified) << "No keeps every state";
    form.reset();
  }
}

// The label sets the bank's mark and not Modified. The close question goes by both, so code that
// reads Modified alone does not notice a changed label.
TEST_F(MainWindowTest, TheDiscLabelAndTheBankMarkTheProjectForTheCloseQuestion) {
  TMainForm& f = Start();
  f.leLabel.SetText("ЛЕТО");
  EXPECT_TRUE(f.BankChanged());
  EXPECT_FALSE(f.Modified) << "Modified stays as the burn guard reads it";
}

TEST_F(MainWindowTest, TheSizeLockHoldsTheDesignTabAtThePicturesSize) {
  TMainForm& f = Start();
  f.Show();
  f.SetBounds({f.Left(), f.Top(), 700, 500});
  EXPECT_EQ(f.Width(), 700) << "without a background the window sizes freely";
  f.SetBounds({f.Left(), f.Top(), 300, 300});
  EXPECT_EQ(f.Width(), 400) << "down to its minimum";
  EXPECT_EQ(f.Height(), 400);

  // What the window needs around the design page. Added to the picture's size, it gives the window
  // size that the lock accepts.
  const int frameWidth = f.Width() - f.tshEdit.Width(), frameHeight = f.Height() - f.tshEdit.Height();
  f.Document.ShowBackground("C:\\bg.jpg", 640, 480);
  // What the background command does: the window takes the picture's size.
  f.SetBounds({f.Left(), f.Top(), 640 + frameWidth, 480 + frameHeight});
  EXPECT_EQ(f.tshEdit.Width(), 640);
  EXPECT_EQ(f.tshEdit.Height(), 480);
  struct Case {
    int width;
    int height;
  };
  // 640 by 480 is refused because it is the picture's size given to the whole window, which would
  // leave the page smaller by the frame. Each size is tried in two ways: ProposeSize turns it
  // down, and SetBounds with the same numbers still leaves the page at 640 by 480.
  const Case refused[] = {{800, 700}, {640, 480}, {640 + frameWidth - 1, 480 + frameHeight}, {1, 1}};
  for (const Case& c : refused) {
    int w = c.width, h = c.height;
    EXPECT_FALSE(f.ProposeSize(w, h)) << c.width << "x" << c.height;
    f.SetBounds({f.Left(), f.Top(), c.width, c.height});
    EXPECT_EQ(f.tshEdit.Width(), 640);
    EXPECT_EQ(f.tshEdit.Height(), 480);
  }
  int w = 640 + frameWidth, h = 480 + frameHeight;
  EXPECT_TRUE(f.ProposeSize(w, h));

  // An empty name with no size means no picture and lifts the lock; 500 by 450 lies above the
  // minimum of 400, so it is taken as given.
  f.Document.ShowBackground("", 0, 0);
  f.SetBounds({f.Left(), f.Top(), 500, 450});
  EXPECT_EQ(f.Width(), 500) << "a size instead of a picture frees the window again";
}

// Items are looked up by name, and a picture index of -1 means the item has none. The captions are
// compared with their & marks, so a moved access key fails here too.
TEST_F(MainWindowTest, MenusAsDesigned) {
  TMainForm& f = Start();
  struct Case {
    ui::Menu* menu;
    const char* item;
    const char* caption;
    int picture;
  };
  const Case cases[] = {
      {&f.MainMenu, "mm_file", "&Файл", -1},
      {&f.MainMenu, "file_open", "&Открыть...", 0},
      {&f.MainMenu, "file_save", "&Сохранить", 2},
      {&f.MainMenu, "file_saveas", "Сохранить &как...", -1},
      {&f.MainMenu, "file_s1", "-", -1},
      {&f.MainMenu, "file_exit", "В&ыход", 5},
      {&f.MainMenu, "mm_edit", "&Редактировать", -1},
      {&f.MainMenu, "edit_bgchg", "Выбрать &фон...", -1},
      {&f.MainMenu, "edit_addbtn", "&Добавить кнопку...", 4},
      {&f.MainMenu, "mm_help", "&Помощь", -1},
      {&f.MainMenu, "help_www", "&Страница программы...", 7},
      {&f.MainMenu, "N3", "-", -1},
      {&f.MainMenu, "help_about", "&О программе...", 8},
      {&f.pmBG, "pmBG_change", "Выбрать &фон...", -1},
      {&f.pmBG, "pmBG_addb", "&Добавить кнопку", 4},
      {&f.pmBG, "pmBG_s1", "-", -1},
      {&f.pmBG, "pmBG_load", "&Открыть...", 0},
      {&f.pmBG, "pmBG_save", "&Сохранить", 2},
      {&f.pmBG, "pmBG_saveas", "Сохранить &как...", -1},
      {&f.pmBG, "pmBG_s2", "-", -1},
      {&f.pmBG, "pmBG_exit", "В&ыход", 5},
      {&f.pmImg, "pmImg_Properties", "&Свойства", 1},
      {&f.pmImg, "pmImg_ToFront", "На &первый план", 6},
      {&f.pmImg, "pmImg_Delete", "&Удалить", 3},
  };
  for (const Case& c : cases) {
    ui::MenuItem& item = c.menu->Find(c.item);
    EXPECT_EQ(item.Caption(), c.caption) << c.item;
    EXPECT_EQ(item.ImageIndex(), c.picture) << c.item;
  }
  // Each menu's access keys differ, and every item has one.
  auto accessKeys = [](const ui::MenuItem& menu) {
    std::set<char> keys;
    for (const auto& item : menu.Items()) {
      if (item->IsSeparator() || item->Caption().empty()) continue;
      const std::size_t amp = item->Caption().find('&');
      EXPECT_NE(amp, std::string::npos) << item->Name();
      // Without this, npos + 1 would wrap round to 0 and the caption's first character would be
      // taken for its key.
      if (amp == std::string::npos) continue;
      // insert gives false in second when the key is already in the set. Letters are lowered
      // first, so that two keys differing just in case count as a clash.
      EXPECT_TRUE(keys.insert(LowerCase1251(item->Caption()[amp + 1])).second) << item->Name();
    }
  };
  accessKeys(f.MainMenu.Items());
  // Keys have to differ within one menu, not between menus, so each call starts a new set:
  // &Открыть and &О программе may share a letter because they stand under different headings.
  for (const auto& top : f.MainMenu.Items().Items()) accessKeys(*top);
  accessKeys(f.pmBG.Items());
  accessKeys(f.pmImg.Items());
  // Ctrl+S and Ctrl+Shift+S have to find different items, so the modifiers must match exactly.
  EXPECT_EQ(f.MainMenu.ItemForShortcut({ui::Letter('O'), ui::ssCtrl}), &f.MainMenu.Find("file_open"));
  EXPECT_EQ(f.MainMenu.ItemForShortcut({ui::Letter('S'), ui::ssCtrl}), &f.MainMenu.Find("file_save"));
  EXPECT_EQ(f.MainMenu.ItemForShortcut({ui::Letter('S'), ui::ssCtrl | ui::ssShift}), &f.MainMenu.Find("file_saveas"));
  EXPECT_EQ(ui::ShortCutText(f.MainMenu.Find("file_saveas").Shortcut()), "Ctrl+Shift+S");
  EXPECT_TRUE(f.MainMenu.Find("page_next").Shortcut() == (ui::ShortCut{ui::Key::PageDown, ui::ssAlt}));
  EXPECT_EQ(ui::ShortCutText(f.MainMenu.Find("page_prev").Shortcut()), "Alt+PgUp");
  EXPECT_TRUE(f.pmImg.Find("pmImg_Click").Default());
  EXPECT_EQ(f.Menu(), &f.MainMenu);
  EXPECT_EQ(f.iBG.PopupMenu(), &f.pmBG);
  // Both exits ask first, as the window's close button does.
  f.Show();
  f.Document.DesignChanged();
  dialogs.messageAnswers.push_back(MessageAnswer::No);
  f.MainMenu.Find("file_exit").Click();
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(f.Showing());
}

// The star follows the marks the close question goes by. The steps run one after another on a
// single window, so each caption depends on those before it: saving takes the star away, and
// typing a label then brings it back.
TEST_F(MainWindowTest, TheTitleMarksWorkTheCloseQuestionWouldAskAbout) {
  TMainForm& f = Start();
  f.Show();
  struct Case {
    const char* name;
    std::function<void(TMainForm&)> step;
    const char* caption;
  } cases[] = {
      {"a button made", [](TMainForm& g) { g.LoadBG("300 400"); }, "Orvella. Редактор - [Untitled.orvprj*]"},
      {"saved", [](TMainForm& g) { g.Document.Saved(); }, "Orvella. Редактор - [Untitled.orvprj]"},
      {"the label typed", [](TMainForm& g) { g.leLabel.SetText("Лето"); }, "Orvella. Редактор - [Untitled.orvprj*]"},
      {"the bank's change taken back", [](TMainForm& g) { g.Document.RestoreOtherChanges(false); },
       "Orvella. Редактор - [Untitled.orvprj]"},
      {"a name chosen, nothing written", [](TMainForm& g) {
         g.SetWorkFile("C:\\Work\\лето.orvprj");
         g.Document.NameChosen();
         g.Document.NothingWrittenUnderNewName();
       }, "Orvella. Редактор - [..\\Work\\лето.orvprj*]"},
  };
  for (const Case& c : cases) {
    c.step(f);
    EXPECT_EQ(f.Caption(), c.caption) << c.name;
  }
}

// The setup gives the project a name, a background, a button, a bank file and a label, so that
// each check after Yes has something to find undone. No has to stop the command before anything is
// cleared; the button in slot 0 and the file name are the samples for that.
TEST_F(MainWindowTest, NewProjectAsksAsOpenDoesThenStartsAfresh) {
  files.AddFile("C:\\Work\\bg.bmp", test::SolidBmp(300, 200, 0x102030));
  files.AddFile("C:\\Work\\b.bmp", test::SolidBmp(4, 4, 0x102030));
  TMainForm& f = Start();
  f.Show();
  f.SetWorkFile("C:\\Work\\лето.orvprj");
  f.Document.NameChosen();
  f.LoadBG("C:\\Work\\bg.bmp");
  f.AddButton(5, 5, "C:\\Work\\b.bmp", "C:\\Work\\b.bmp", "[exit]", false, "");
  f.AddFile("C:\\Work\\b.bmp");
  f.leLabel.SetText("Лето");
  ASSERT_EQ(f.MainMenu.ItemForShortcut({ui::Letter('N'), ui::ssCtrl}), &f.MainMenu.Find("file_new"));
  // No keeps everything.
  dialogs.messageAnswers.push_back(MessageAnswer::No);
  f.MainMenu.Find("file_new").Click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Текущий проект изменен но не сохранен. Открыть другой проект без сохранения?");
  EXPECT_TRUE(f.buttonTable[0].InUse());
  EXPECT_EQ(f.WorkFile, "C:\\Work\\лето.orvprj");
  // Yes: the start's state, the window as at start.
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  f.MainMenu.Find("file_new").Click();
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_FALSE(f.buttonTable[0].InUse());
  EXPECT_EQ(f.bank().Count(), 0);
  EXPECT_EQ(f.stTotal.Caption(), "");
  EXPECT_EQ(f.leLabel.Text(), "Orvella");
  EXPECT_EQ(f.BackgroundFile, "");
  EXPECT_EQ(f.iBG.Picture(), nullptr);
  EXPECT_EQ(f.tshEdit.Width(), 572);
  EXPECT_EQ(f.tshEdit.Height(), 412);
  // The file name has to go back as well, or the next save would be aimed at the old project's
  // file.
  EXPECT_EQ(f.WorkFile, "C:\\Tools\\Untitled.orvprj");
  EXPECT_TRUE(f.Untitled());
  EXPECT_FALSE(f.Document.NeedsCloseQuestion());
  // Undo steps kept from the old project could bring its buttons into the new one.
  EXPECT_FALSE(f.design().History().CanUndo());
  EXPECT_EQ(f.Caption(), "Orvella. Редактор - [Untitled.orvprj]");
  // Unchanged: no question.
  f.MainMenu.Find("file_new").Click();
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

// Add takes the slot to use and returns it. 3 and 70 have free slots before and between them, so a
// clean-up that stopped at the first free slot would fail here.
TEST_F(MainWindowTest, DestroyingTheWindowReleasesEverySlot) {
  TMainForm& f = Start();
  f.Show();
  files.AddFile("C:\\b.bmp", test::SolidBmp(4, 4, 0x102030));
  ASSERT_EQ(f.design().Add({0, 0, "C:\\b.bmp", "C:\\b.bmp", "[exit]", false, ""}, 3), 3);
  ASSERT_EQ(f.design().Add({8, 8, "C:\\b.bmp", "C:\\b.bmp", "film.avi", false, ""}, 70), 70);
  // Terminate comes first so that Run does not stay in its loop. The form object still belongs to
  // the fixture, so its table can be read after Run has returned.
  app.Terminate();
  app.Run();
  for (int i = 0; i < MaxButtons; ++i) EXPECT_FALSE(f.buttonTable[i].InUse()) << i;
}

}  // namespace
}  // namespace orvella::editor

// Open, Save and Save as headless: the file they write and read, the state
// they leave (WorkFile, UntitledProject, Modified), their dialogs and
// questions, and damaged project files.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "main_form_fixture.h"

namespace orvella::editor {
namespace {

using platform::FileDialogCall;
using platform::MessageAnswer;
using platform::MessageIcon;

// Runs the project commands through the menus of a headless form and checks the bytes written, the
// form's state and the dialogs shown. Answers to dialogs and questions are queued before the click
// that needs them, and the fakes log dialogs and messages, so tests clear those logs to count from
// a known point. Start makes a fresh form while files keeps its contents, which lets one form read
// what another saved. A project is text in CRLF lines: three header lines, seven lines per button,
// [Filebank], the bank's paths and the label.
constexpr const char* kUntitled = "C:\\Tools\\Untitled.orvprj";
constexpr const char* kExitQuestion = "Ни одной кнопке не назначена функция выхода, все равно сохранить проект?";
constexpr const char* kOpenQuestion = "Текущий проект изменен но не сохранен. Открыть другой проект без сохранения?";

// Builds one button's seven lines as a project holds them: left, top, two picture paths, exec,
// True or False for with, and withFile. The last line is written even when empty, so Record(10,
// 20, "[exit]") ends in False and two line breaks; dropping the second would shift the records
// after it.
std::string Record(int left, int top, const std::string& exec, bool with = false, const std::string& withFile = "") {
  return std::to_string(left) + "\r\n" + std::to_string(top) + "\r\nC:\\Pics\\a.bmp\r\nC:\\Pics\\i.bmp\r\n" + exec +
         "\r\n" + (with ? "True" : "False") + "\r\n" + withFile + "\r\n";
}

// What the user sees of the buttons, in slot order.
struct Shown {
  // Rank 1 is the front-most button, and higher ranks lie further back.
  int left, top, rank;
  std::string exec;
  bool with;
  std::string withFile;
  bool operator==(const Shown&) const = default;
};

// The helpers work on form, which is the form the latest Start made, so after a second Start they
// no longer see the first one.
class ProjectCommandsTest : public ::testing::Test, public fixture::MainFormFixture {
 protected:
  // Queues the path first, because the click runs the whole command, dialog included, before it
  // returns. The answer is a list since the same dialog can also pick several files.
  void Open(const std::string& path) {
    dialogs.openAnswers.push_back(std::vector<std::string>{path});
    form->MainMenu.Find("file_open").Click();
  }
  void Save() { form->MainMenu.Find("file_save").Click(); }
  void SaveAs() { form->MainMenu.Find("file_saveas").Click(); }

  // Free slots are skipped, so an index into the result equals the slot number only while the used
  // slots have no gap before it.
  std::vector<Shown> Buttons() const {
    std::vector<Shown> out;
    for (int i = 0; i < MaxButtons; ++i) {
      const TImg& s = form->buttonTable[i];
      if (s.InUse())
        out.push_back({s.ActiveImage->Left(), s.ActiveImage->Top(), s.Rank, s.ExecFile, s.ExecWith, s.ExecWithFile});
    }
    return out;
  }
  std::vector<std::string> Bank() const {
    std::vector<std::string> out;
    for (int i = 0; i < form->bank().Count(); ++i) out.push_back(form->bank().Path(i));
    return out;
  }
  // Counts since fileDialogs was last cleared; the comparison adds 1 for a save dialog and 0 for
  // an open one.
  int SaveDialogs() const {
    int n = 0;
    for (const FileDialogCall& c : dialogs.fileDialogs) n += c.kind == FileDialogCall::Kind::Save;
    return n;
  }
};

TEST_F(ProjectCommandsTest, SaveThenOpenGivesBackTheProject) {
  TMainForm& f = Start();
  f.LoadBG("C:\\Pics\\bg.bmp");
  files.AddFile("C:\\Films\\film.avi", "film");
  files.AddFile("C:\\Films\\play.exe", "exe");
  AddButton(f, 10, 20);
  AddButton(f, -5, 200, "C:\\Films\\film.avi", true, "C:\\Films\\play.exe");
  AddButton(f, 100, 30, "C:\\Films\\film.avi");
  f.PopupSlot = 0;
  f.pmImg_ToFrontClick(f);  // slot order is not stacking order
  f.bank().AddFiles({"C:\\Films\\film.avi", "C:\\Films\\play.exe"});
  f.leLabel.UserChangeText("Диск 1");
  dialogs.saveAnswers.push_back("C:\\Work\\p.orvprj");
  Save();

  // The button at 10, 20 was added first but brought to the front, so its record comes last. The
  // background's path takes the place of the size line, and the label follows the bank's paths
  // with nothing to mark it but its being the last line.
  const std::string saved = "C:\\Pics\\bg.bmp\r\n\r\n\r\n" +
                            Record(-5, 200, "C:\\Films\\film.avi", true, "C:\\Films\\play.exe") +
                            Record(100, 30, "C:\\Films\\film.avi") + Record(10, 20, "[exit]") +
                            "[Filebank]\r\nC:\\Films\\film.avi\r\nC:\\Films\\play.exe\r\nДиск 1\r\n";
  EXPECT_EQ(files.ReadAll("C:\\Work\\p.orvprj"), saved);
  EXPECT_FALSE(f.Modified);
  EXPECT_FALSE(f.BankChanged());

  // A new form has none of the first one's buttons, bank entries or label, so what it shows must
  // have come from the saved text.
  TMainForm& g = Start();
  Open("C:\\Work\\p.orvprj");
  EXPECT_EQ(Buttons(), (std::vector<Shown>{{-5, 200, 3, "C:\\Films\\film.avi", true, "C:\\Films\\play.exe"},
                                           {100, 30, 2, "C:\\Films\\film.avi", false, ""},
                                           {10, 20, 1, "[exit]", false, ""}}))
      << "file order into slots, the last record front-most, ranks renumbered";
  EXPECT_EQ(g.BackgroundFile, "C:\\Pics\\bg.bmp");
  EXPECT_EQ(Bank(), (std::vector<std::string>{"C:\\Films\\film.avi", "C:\\Films\\play.exe"}));
  EXPECT_EQ(g.leLabel.Text(), "Диск 1");
  EXPECT_EQ(g.WorkFile, "C:\\Work\\p.orvprj");
  EXPECT_EQ(g.Caption(), "Orvella. Редактор - [..\\Work\\p.orvprj]");
  EXPECT_TRUE(g.UntitledProject) << "Open leaves it as it was";
  EXPECT_FALSE(g.Modified);
  EXPECT_FALSE(g.BankChanged());

  dialogs.fileDialogs.clear();
  Save();
  // UntitledProject is still on here, so Save must judge by the name in WorkFile rather than by
  // that flag alone.
  EXPECT_EQ(SaveDialogs(), 0) << "an opened project saves at once";
  EXPECT_EQ(files.ReadAll("C:\\Work\\p.orvprj"), saved) << "the same bytes again";
}

TEST_F(ProjectCommandsTest, AProjectWithoutButtonsPictureOrBank) {
  TMainForm& f = Start();
  f.leLabel.UserChangeText("");
  dialogs.saveAnswers.push_back("C:\\Work\\empty.orvprj");
  // With no button there is no exit button either, so Save asks its question and Yes lets the
  // write go on.
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  Save();
  const std::string size = std::to_string(f.tshEdit.Height()) + " " + std::to_string(f.tshEdit.Width());
  EXPECT_EQ(files.ReadAll("C:\\Work\\empty.orvprj"), size + "\r\n\r\n\r\n[Filebank]\r\n\r\n")
      << "the size line, [Filebank] as line 4, the empty label as an empty last line";
}

TEST_F(ProjectCommandsTest, TheDialogsAsOpenAndSavePrepareThem) {
  TMainForm& f = Start();
  // Both settings are stale: Open must switch multiSelect off but leaves filterIndex alone, which
  // is why 2 is expected below.
  f.OpenDialog.filterIndex = 2;  // left by the bank's last use
  f.OpenDialog.multiSelect = true;
  f.MainMenu.Find("file_open").Click();
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  const platform::FileDialogOptions& open = dialogs.fileDialogs[0].options;
  EXPECT_EQ(open.filter, "Проект \"Orvella\" (*.orvprj)|*.orvprj|Все файлы (*.*)|*.*");
  EXPECT_EQ(open.filterIndex, 2);
  EXPECT_EQ(open.title, "Открыть проект...");
  EXPECT_EQ(open.defaultExt, "orvprj");
  EXPECT_EQ(open.fileName, "");
  EXPECT_EQ(open.initialFolder, "C:\\Tools\\");
  EXPECT_TRUE(open.fileMustExist && open.pathMustExist);
  EXPECT_FALSE(open.multiSelect || open.overwritePrompt || open.hideReadOnly || open.resizable);

  // The save dialog is reached here from the background's popup menu. The open dialog before it
  // got no answer and changed nothing, so the name offered is still kUntitled.
  f.pmBG.Find("pmBG_saveas").Click();
  ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
  const platform::FileDialogOptions& save = dialogs.fileDialogs[1].options;
  EXPECT_EQ(dialogs.fileDialogs[1].kind, FileDialogCall::Kind::Save);
  EXPECT_EQ(save.filter, "Проект \"Orvella\"|*.orvprj|Все файлы|*.*");
  EXPECT_EQ(save.title, "Сохранить как...");
  EXPECT_EQ(save.defaultExt, "orvprj");
  EXPECT_EQ(save.fileName, kUntitled);
  EXPECT_EQ(save.initialFolder, "C:\\Tools\\");
  EXPECT_TRUE(save.overwritePrompt && save.hideReadOnly && save.pathMustExist && save.resizable);
  EXPECT_FALSE(save.fileMustExist || save.multiSelect);
}

// Every row of the commands' outcomes, from one starting state: an untitled
// project with one exit button, modified.
TEST_F(ProjectCommandsTest, CommandsAndTheirOutcomes) {
  files.AddFile("C:\\Work\\old.orvprj", "412 572\r\n\r\n\r\n[Filebank]\r\nOld\r\n");
  // One command and what must be true after it. exitAnswer doubles as the expectation: a value
  // means the exit question must come and gets that answer. The cancelled save as from an
  // unmodified project has no exit button and still expects no question, since the question comes
  // only after a name is chosen.
  struct Case {
    const char* what;
    const char* command;                      // "open", "save", "saveas"
    std::optional<std::string> dialogAnswer;  // nothing: cancel
    bool exitButton;
    std::optional<MessageAnswer> exitAnswer;  // nothing: no question expected
    const char* workFile;
    bool untitled;
    bool modified;
    int buttons;
    const char* written;  // the file that must now exist with the project, or ""
  };
  // Opening leaves untitled on, while choosing a name in the save dialog turns it off even if the
  // answer to the exit question is No.
  const Case cases[] = {
      {"open, cancelled", "open", std::nullopt, true, std::nullopt, kUntitled, true, true, 1, ""},
      {"open, completed", "open", "C:\\Work\\old.orvprj", true, std::nullopt, "C:\\Work\\old.orvprj", true, false, 0, ""},
      {"save, untitled, cancelled", "save", std::nullopt, true, std::nullopt, kUntitled, true, true, 1, ""},
      {"save, completed", "save", "C:\\Work\\new.orvprj", true, std::nullopt, "C:\\Work\\new.orvprj", false, false, 1,
       "C:\\Work\\new.orvprj"},
      {"save, no exit button, Yes", "save", "C:\\Work\\new.orvprj", false, MessageAnswer::Yes, "C:\\Work\\new.orvprj",
       false, false, 1, "C:\\Work\\new.orvprj"},
      // The chosen name stays; the project is not saved under it, so it
      // stays modified for the burn's guard.
      {"save, no exit button, No", "save", "C:\\Work\\new.orvprj", false, MessageAnswer::No, "C:\\Work\\new.orvprj",
       false, true, 1, ""},
      {"save as, cancelled", "saveas", std::nullopt, true, std::nullopt, kUntitled, true, true, 1, ""},
      {"save as, accepted", "saveas", "C:\\Work\\new.orvprj", true, std::nullopt, "C:\\Work\\new.orvprj", false, false,
       1, "C:\\Work\\new.orvprj"},
      {"save as, No", "saveas", "C:\\Work\\new.orvprj", false, MessageAnswer::No, "C:\\Work\\new.orvprj", false, true,
       1, ""},
  };
  // The same commands from an unmodified project: only an unwritten save
  // under a new name turns Modified on.
  const Case unmodified[] = {
      {"unmodified, save, No", "save", "C:\\Work\\new.orvprj", false, MessageAnswer::No, "C:\\Work\\new.orvprj",
       false, true, 1, ""},
      {"unmodified, save as, No", "saveas", "C:\\Work\\new.orvprj", false, MessageAnswer::No,
       "C:\\Work\\new.orvprj", false, true, 1, ""},
      {"unmodified, save as, cancelled", "saveas", std::nullopt, false, std::nullopt, kUntitled, true, false, 1, ""},
      {"unmodified, open, cancelled", "open", std::nullopt, false, std::nullopt, kUntitled, true, false, 1, ""},
  };
  // A failed ASSERT inside the lambda returns from the lambda only, so the remaining rows still
  // run.
  auto run = [&](const Case& c, bool modifiedBefore) {
    SCOPED_TRACE(c.what);
    // The file left by an earlier row would make the existence check at the end meaningless.
    files.Remove("C:\\Work\\new.orvprj");
    dialogs.messages.clear();
    TMainForm& f = Start();
    AddButton(f, 5, 5, c.exitButton ? "[exit]" : "");
    if (modifiedBefore) f.Document.DesignChanged(); else f.Document.Saved();
    if (std::string(c.command) == "open") {
      dialogs.openAnswers.push_back(c.dialogAnswer ? std::optional(std::vector{*c.dialogAnswer}) : std::nullopt);
    } else {
      dialogs.saveAnswers.push_back(c.dialogAnswer);
    }
    if (c.exitAnswer) dialogs.messageAnswers.push_back(*c.exitAnswer);
    // Open asks before it drops unsaved work; Yes here.
    const bool opens = std::string(c.command) == "open" && c.dialogAnswer;
    // A cancelled open brings no such question, even with unsaved work, because the file is chosen
    // first and the question comes after.
    if (opens && modifiedBefore) dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    f.MainMenu.Find(std::string("file_") + c.command).Click();

    if (c.exitAnswer) {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text, kExitQuestion);
      EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
      EXPECT_EQ(dialogs.messages[0].buttons, platform::MessageButtons::YesNo);
    } else if (opens && modifiedBefore) {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text, kOpenQuestion);
    } else {
      EXPECT_TRUE(dialogs.messages.empty());
    }
    EXPECT_EQ(f.WorkFile, c.workFile);
    EXPECT_EQ(f.Caption(), "Orvella. Редактор - [" + RelativePath(c.workFile, "C:\\Tools\\") + (c.modified ? "*" : "") + "]");
    EXPECT_EQ(f.UntitledProject, c.untitled);
    EXPECT_EQ(f.Modified, c.modified);
    EXPECT_EQ(static_cast<int>(Buttons().size()), c.buttons);
    // Both sides are bools: the file must exist exactly when the row names one, so an answer of No
    // must leave nothing on disk.
    EXPECT_EQ(files.FileExists("C:\\Work\\new.orvprj"), *c.written != '\0');
    if (*c.written) EXPECT_NE(files.ReadAll(c.written).find("[Filebank]"), std::string::npos);
  };
  for (const Case& c : cases) run(c, true);
  for (const Case& c : unmodified) run(c, false);
}

TEST_F(ProjectCommandsTest, WhenSaveAsksForAName) {
  files.AddFile("C:\\Work\\other.orvprj", "412 572\r\n\r\n\r\n[Filebank]\r\n\r\n");
  files.AddFile(kUntitled, "412 572\r\n\r\n\r\n[Filebank]\r\n\r\n");
  struct Case {
    const char* what;
    const char* opened;  // before saving, or ""
    bool asks;
  };
  const Case cases[] = {
      {"the untitled project", "", true},
      {"after opening another file", "C:\\Work\\other.orvprj", false},
      {"after opening the untitled file itself", kUntitled, true},
      {"after opening it in another letter case", "C:\\TOOLS\\untitled.orvprj", false},  // compared exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.fileDialogs.clear();
    TMainForm& f = Start();
    if (*c.opened) Open(c.opened);
    dialogs.fileDialogs.clear();
    AddButton(f, 1, 1);
    // Queued in each row, even where no dialog should come. One left unused cannot disturb a later
    // row, since all the rows offer the same path.
    dialogs.saveAnswers.push_back("C:\\Work\\chosen.orvprj");
    Save();
    EXPECT_EQ(SaveDialogs(), c.asks ? 1 : 0);
    EXPECT_FALSE(f.Modified);
    // Every later Save writes at once.
    dialogs.fileDialogs.clear();
    Save();
    EXPECT_EQ(SaveDialogs(), 0);
  }
}

TEST_F(ProjectCommandsTest, AFailedWriteKeepsTheOldFileAndShowsTheFileSystemsMessage) {
  files.AddFile("C:\\Work\\p.orvprj", "412 572\r\n\r\n\r\n[Filebank]\r\nold\r\n");
  TMainForm& f = Start();
  Open("C:\\Work\\p.orvprj");
  AddButton(f, 1, 1);
  // Set after the file is in place and opened, so that only the save meets the failure.
  files.FailWrites("C:\\Work\\p.orvprj");
  Save();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
  EXPECT_NE(dialogs.messages[0].text.find("p.orvprj"), std::string::npos) << dialogs.messages[0].text;
  EXPECT_EQ(files.ReadAll("C:\\Work\\p.orvprj"), "412 572\r\n\r\n\r\n[Filebank]\r\nold\r\n");
  EXPECT_TRUE(f.Modified);

  // Under a name chosen just now, a failed write leaves the project modified
  // even when it was not before.
  files.AddFolder("C:\\ReadOnly\\");
  files.FailWrites("C:\\ReadOnly\\");
  TMainForm& g = Start();
  AddButton(g, 1, 1);
  g.Document.Saved();
  dialogs.saveAnswers.push_back("C:\\ReadOnly\\p.orvprj");
  SaveAs();
  // WorkFile and UntitledProject follow the dialog, not the write, so they change although nothing
  // reached the disk. Modified turns on to show that the file now named does not hold the project.
  EXPECT_EQ(g.WorkFile, "C:\\ReadOnly\\p.orvprj");
  EXPECT_FALSE(g.UntitledProject);
  EXPECT_TRUE(g.Modified);
  EXPECT_FALSE(files.FileExists("C:\\ReadOnly\\p.orvprj"));
}

TEST_F(ProjectCommandsTest, OpenMergesTheBankAndTakesTheProjectsState) {
  files.AddFile("C:\\Films\\a.avi", "a");
  files.AddFile("C:\\Films\\b.avi", "bb");
  files.AddFile("C:\\Work\\p.orvprj",
                "412 572\r\n\r\n\r\n" + Record(3, 4, "[exit]") + "[Filebank]\r\nC:\\Films\\b.avi\r\nC:\\Films\\a.avi\r\nx:y?z\r\n");
  TMainForm& f = Start();
  f.bank().AddFiles({"C:\\Films\\a.avi"});
  AddButton(f, 50, 50);
  AddButton(f, 60, 60);
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  Open("C:\\Work\\p.orvprj");
  ASSERT_EQ(dialogs.messages.size(), 1u) << "unsaved changes: Open asks first";
  EXPECT_EQ(dialogs.messages[0].text, kOpenQuestion);
  EXPECT_EQ(Bank(), (std::vector<std::string>{"C:\\Films\\a.avi", "C:\\Films\\b.avi"}))
      << "the bank's entries first, the project's after them, duplicates dropped";
  EXPECT_EQ(f.stTotal.Caption().empty(), false);
  EXPECT_EQ(f.leLabel.Text(), "x_y_z") << "the label is kept clean whoever sets it";
  EXPECT_EQ(Buttons(), (std::vector<Shown>{{3, 4, 1, "[exit]", false, ""}}));
  EXPECT_FALSE(f.Modified);
  // The bank reads a, b while the file lists b, a; a difference in order alone is enough to set
  // the flag.
  EXPECT_TRUE(f.BankChanged()) << "the bank is not what the file lists: closing still asks";

  // Opening it again rebuilds the buttons; the background and the window stay.
  f.LoadBG("C:\\Pics\\bg.bmp");
  files.AddFile("C:\\Work\\q.orvprj", "C:\\Pics\\bg.bmp\r\n\r\n\r\n" + Record(7, 8, "[exit]") + "[Filebank]\r\n\r\n");
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  Open("C:\\Work\\q.orvprj");
  const ui::Rect bounds = f.Bounds();
  // Only the position changes. Opening the project again must neither move the window back nor
  // resize it.
  f.SetBounds({1, 2, bounds.width, bounds.height});
  // The bank still holds a.avi and b.avi, which this project does not list, so it counts as
  // unsaved and Open asks again.
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  Open("C:\\Work\\q.orvprj");
  EXPECT_EQ(f.Bounds(), (ui::Rect{1, 2, bounds.width, bounds.height}));
  EXPECT_EQ(Buttons(), (std::vector<Shown>{{7, 8, 1, "[exit]", false, ""}}));
}

TEST_F(ProjectCommandsTest, AProjectNamedOnTheCommandLineOpensAtFirstShowing) {
  files.AddFile("C:\\Discs\\Лето\\menu.orvprj",
                "412 572\r\n\r\n\r\n" + Record(3, 4, "[exit]") + "[Filebank]\r\nЛето\r\n");
  // The path goes in as a command line argument; the open happens inside Start, so the checks can
  // follow directly.
  TMainForm& f = Start({"C:\\Discs\\Лето\\menu.orvprj"});
  EXPECT_TRUE(dialogs.fileDialogs.empty()) << "no dialog for the start-up open";
  EXPECT_EQ(f.WorkFile, "C:\\Discs\\Лето\\menu.orvprj");
  EXPECT_EQ(files.CurrentDirectory(), "C:\\Discs\\Лето\\");
  EXPECT_EQ(Buttons().size(), 1u);
  EXPECT_EQ(f.leLabel.Text(), "Лето");
  EXPECT_FALSE(f.CommandLineOpen);
  EXPECT_FALSE(f.Modified);
}

TEST_F(ProjectCommandsTest, MoreRecordsThanTheTableHoldsAreCountedInOneMessage) {
  std::string project = "412 572\r\n\r\n\r\n";
  // Four records too many: with room for 71 buttons the project holds 75, and the message must
  // count the 4 left out.
  for (int i = 0; i < MaxButtons + 4; ++i) project += Record(i, i, "[exit]");
  files.AddFile("C:\\Work\\big.orvprj", project + "[Filebank]\r\n\r\n");
  TMainForm& f = Start();
  Open("C:\\Work\\big.orvprj");
  EXPECT_EQ(Buttons().size(), static_cast<std::size_t>(MaxButtons));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "В проекте больше кнопок, чем может быть (71).\rНе созданы кнопки: 4.");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
  EXPECT_FALSE(f.Modified) << "the rest of the file was read";
}

// Whatever a file holds, Open ends with a message and what it had not reached
// keeps its value: the bank, the label, and Modified when the table was
// emptied before the file could be read.
TEST_F(ProjectCommandsTest, DamagedProjectFiles) {
  const char pngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
  // The length is passed because the bytes contain zeros, at which a string made from the pointer
  // alone would end; the 1 taken off is the terminating zero of the literal.
  const std::string png(pngStart, sizeof pngStart - 1);
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t buttons;    // made before the read stopped
    std::string message;    // part of the last message
  };
  const Case cases[] = {
      {"cut inside a record", "412 572\r\n\r\n\r\n" + Record(1, 2, "[exit]") + "5\r\n6\r\n", 1, "обрывается перед строкой"},
      {"letters for a number", "412 572\r\n\r\n\r\n" + Record(1, 2, "[exit]") + "x1\r\n", 1, "x1"},
      {"a line missing before [Filebank]", "412 572\r\n\r\n[Filebank]\r\nlabel\r\n", 0, "label"},
      {"no [Filebank] at all", "412 572\r\n\r\n\r\n", 0, "обрывается перед строкой 4."},
      {"a line of 100,000 characters", std::string(100000, '7') + "\r\n\r\n\r\n", 0, "обрывается перед строкой 4."},
      {"bytes that are not text", "\x01\xFF\xFE\x80\r\n\x90\x91\n\n\x02\x03", 0, "не является целым числом"},
      {"a picture opened by mistake", png, 0, "обрывается перед строкой"},
      {"empty", "", 0, "обрывается перед строкой 1."},
  };
  files.AddFile("C:\\Films\\a.avi", "a");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    files.AddFile("C:\\Work\\bad.orvprj", c.bytes);
    TMainForm& f = Start();
    f.bank().AddFiles({"C:\\Films\\a.avi"});
    f.leLabel.UserChangeText("Метка");
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);  // the label is unsaved
    Open("C:\\Work\\bad.orvprj");
    EXPECT_EQ(Buttons().size(), c.buttons);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Error);
    EXPECT_NE(dialogs.messages.back().text.find(c.message), std::string::npos) << dialogs.messages.back().text;
    // The bank is listed after the records, so a read that stops before [Filebank] has not touched
    // it.
    EXPECT_EQ(Bank(), std::vector<std::string>{"C:\\Films\\a.avi"});
    EXPECT_EQ(f.leLabel.Text(), "Метка");
    EXPECT_EQ(f.WorkFile, "C:\\Work\\bad.orvprj");
  }
}

TEST_F(ProjectCommandsTest, AFailedOpenMakesTheNextSaveAskForTheName) {
  files.AddFile("C:\\Work\\locked.orvprj", "412 572\r\n\r\n\r\n[Filebank]\r\n\r\n");
  files.FailReads("C:\\Work\\locked.orvprj");
  // One whole record and then a bad left edge: the read stops only after the old buttons are gone
  // and one new button is made.
  files.AddFile("C:\\Work\\bad.orvprj", "C:\\Pics\\bg.bmp\r\n\r\n\r\n" + Record(1, 2, "[exit]") + "x\r\n");
  // Only a length is given, not contents: 5 times 2 to the 30th is 5,368,709,120 bytes, more than
  // 32 bits hold, hence the 64-bit type.
  files.AddFileWithLength("C:\\Films\\film.avi", std::int64_t{5} << 30);
  // A file that cannot be read at all is refused before anything changes;
  // one that stops part-way has emptied the design and names WorkFile.
  struct Case {
    const char* what;
    const char* file;
    bool modifiedBefore;
    bool modifiedAfter;
    bool read;  // the design was emptied and WorkFile names the file
  };
  const Case cases[] = {
      {"a file that cannot be read, unmodified", "C:\\Work\\locked.orvprj", false, false, false},
      {"a file that cannot be read, modified", "C:\\Work\\locked.orvprj", true, true, false},
      {"a file far too large for a project", "C:\\Films\\film.avi", false, false, false},
      {"a file that stops in a record", "C:\\Work\\bad.orvprj", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMainForm& f = Start();
    f.LoadBG("C:\\Pics\\bg.bmp");
    AddButton(f, 9, 9);
    if (c.modifiedBefore) f.Document.DesignChanged(); else f.Document.Saved();
    if (c.modifiedBefore) dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    dialogs.messages.clear();
    Open(c.file);
    ASSERT_EQ(dialogs.messages.size(), c.modifiedBefore ? 2u : 1u);
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Error);
    EXPECT_EQ(f.WorkFile, c.read ? c.file : kUntitled);
    EXPECT_EQ(f.BackgroundFile, "C:\\Pics\\bg.bmp");
    EXPECT_EQ(f.Modified, c.modifiedAfter);
    const std::vector<Shown> shown = Buttons();
    // The button added at 9, 9 serves as the marker: the damaged file's own record has left 1, so
    // a 9 can come only from the old design.
    EXPECT_EQ(std::none_of(shown.begin(), shown.end(), [](const Shown& s) { return s.left == 9; }), c.read)
        << "the table is emptied only once the file is read";
    EXPECT_EQ(f.OpenFailed(), c.read);

    // Not a silent overwrite of the file that failed: the dialog comes, and
    // with it the question before replacing a file.
    dialogs.fileDialogs.clear();
    // WorkFile names an ordinary project in the last row, and Save would write to it at once but
    // for the failed open. The cancel then has to leave the name as it was.
    dialogs.saveAnswers.push_back(std::nullopt);
    Save();
    EXPECT_EQ(SaveDialogs(), 1);
    EXPECT_EQ(f.WorkFile, c.read ? c.file : kUntitled);
    dialogs.saveAnswers.push_back("C:\\Work\\saved.orvprj");
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);
    Save();
    EXPECT_EQ(f.WorkFile, "C:\\Work\\saved.orvprj");
    EXPECT_FALSE(f.Modified);
    dialogs.fileDialogs.clear();
    Save();
    EXPECT_EQ(SaveDialogs(), 0);
  }
  EXPECT_EQ(files.FileLength("C:\\Films\\film.avi"), std::int64_t{5} << 30);
}

// The close question asks exactly when the bank differs from what the file
// lists: entries added before the Open would otherwise go without a word.
TEST_F(ProjectCommandsTest, OpenClearsTheBankFlagOnlyWhenTheBankIsTheFilesOwn) {
  files.AddFile("C:\\Films\\a.avi", "a");
  files.AddFile("C:\\Films\\b.avi", "b");
  const std::string head = "412 572\r\n\r\n\r\n" + Record(3, 4, "[exit]") + "[Filebank]\r\n";
  files.AddFile("C:\\Work\\ab.orvprj", head + "C:\\Films\\a.avi\r\nC:\\Films\\b.avi\r\nL\r\n");
  files.AddFile("C:\\Work\\aab.orvprj",
                head + "C:\\Films\\a.avi\r\nC:\\Films\\a.avi\r\nC:\\Films\\b.avi\r\nL\r\n");
  struct Case {
    const char* what;
    std::vector<std::string> bankBefore;
    const char* file;
    bool asks;
  };
  // What counts is the merged bank against the file's list with repeats dropped. Starting from a,
  // the file's a, b gives a, b, which is the same; starting from b it gives b, a, and starting
  // from c it gives c, a, b, both different. With a, b, c already there nothing is added, but c is
  // not in the file.
  const Case cases[] = {
      {"an empty bank takes the file's list", {}, "C:\\Work\\ab.orvprj", false},
      {"repeats in the file are the file's own", {}, "C:\\Work\\aab.orvprj", false},
      {"an entry the file lists, in its place", {"C:\\Films\\a.avi"}, "C:\\Work\\ab.orvprj", false},
      {"an entry the file lacks", {"C:\\Films\\c.avi"}, "C:\\Work\\ab.orvprj", true},
      {"the file's entries in another order", {"C:\\Films\\b.avi"}, "C:\\Work\\ab.orvprj", true},
      {"the file's entries and one more after them", {"C:\\Films\\a.avi", "C:\\Films\\b.avi", "C:\\Films\\c.avi"},
       "C:\\Work\\ab.orvprj", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMainForm& f = Start();
    f.bank().AddFiles(c.bankBefore);
    if (!c.bankBefore.empty()) dialogs.messageAnswers.push_back(MessageAnswer::Yes);  // Open asks first
    Open(c.file);
    EXPECT_FALSE(f.Modified);
    EXPECT_EQ(f.BankChanged(), c.asks);
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(MessageAnswer::No);
    bool canClose = true;
    f.FormCloseQuery(f, canClose);
    EXPECT_EQ(dialogs.messages.size(), c.asks ? 1u : 0u);
    // Rows where closing asks nothing leave the No unused. The next row's Open could take it as
    // the answer to its own question, ahead of the Yes meant for it.
    dialogs.messageAnswers.clear();
  }
}

// A picture that exists but does not decode costs what it shows, never what
// the file holds: closing asks, and Save writes the file's background line
// back, not the previous project's background.
TEST_F(ProjectCommandsTest, AnOpenThatCouldNotShowEverythingIsNotUnchanged) {
  files.AddFile("C:\\Pics\\broken.bmp", "BM not a bitmap");
  // Written out by hand because Record fixes the picture paths to files that do decode.
  const std::string brokenButton = "5\r\n6\r\nC:\\Pics\\broken.bmp\r\nC:\\Pics\\i.bmp\r\n[exit]\r\nFalse\r\n\r\n";
  const std::string tail = "[Filebank]\r\nL\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t buttons;
    std::string savedBackground;  // the first line Save writes
    bool asks;                    // closing asks before a save
  };
  const Case cases[] = {
      {"a background that does not decode", "C:\\Pics\\broken.bmp\r\n\r\n\r\n" + Record(3, 4, "[exit]") + tail, 1,
       "C:\\Pics\\broken.bmp", true},
      // Kept as a placeholder: the design holds the whole file.
      {"a button picture that does not decode", "C:\\Pics\\bg.bmp\r\n\r\n\r\n" + brokenButton + Record(3, 4, "[exit]") + tail,
       2, "C:\\Pics\\bg.bmp", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.AddFile("C:\\Work\\p.orvprj", c.bytes);
    TMainForm& f = Start();
    // Gives Open something unsaved to ask about, and a wrong path that Save would write if it took
    // the background still held instead of the file's line.
    f.LoadBG("C:\\Pics\\a.bmp");  // the previous project's background
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(MessageAnswer::Yes);  // Open asks first
    Open("C:\\Work\\p.orvprj");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[1].text.find("broken.bmp"), std::string::npos) << dialogs.messages[1].text;
    EXPECT_EQ(Buttons().size(), c.buttons);
    EXPECT_FALSE(f.Modified);
    // The bank itself is empty in both rows, like the file's list. BankChanged is on in the first
    // only because of the background that could not be shown, so the flag covers more than its
    // name says.
    EXPECT_EQ(f.BankChanged(), c.asks) << "closing asks";
    dialogs.messages.clear();
    Save();
    const std::string saved = files.ReadAll("C:\\Work\\p.orvprj");
    EXPECT_EQ(saved.substr(0, saved.find('\r')), c.savedBackground);
    EXPECT_FALSE(f.BankChanged()) << "saved after being told";
  }

  // A background chosen since replaces the line that could not be shown.
  files.AddFile("C:\\Work\\p.orvprj", cases[0].bytes);
  TMainForm& f = Start();
  Open("C:\\Work\\p.orvprj");
  f.LoadBG("C:\\Pics\\bg.bmp");
  Save();
  EXPECT_EQ(files.ReadAll("C:\\Work\\p.orvprj").rfind("C:\\Pics\\bg.bmp\r\n", 0), 0u);
}

}  // namespace
}  // namespace orvella::editor

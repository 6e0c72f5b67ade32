// The burn folder tab headless: choosing the folder, the disc label, and
// filling the folder against the in-memory file system and the recording
// shell.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/disc_folder_files.h"
#include "main_form_fixture.h"

namespace orvella::editor {
namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

// The scripted save dialog answers with this path, and the expected Orvella.ini is derived from
// what the file at this path holds. Some messages are matched by its file name alone.
constexpr const char* kProject = "C:\\Work\\p.orvprj";
// The closing backslash matters: names are appended directly, so kTarget plus "Orvella.exe" gives
// "D:\Disc\Orvella.exe", and Written uses the string as a prefix.
constexpr const char* kTarget = "D:\\Disc\\";
constexpr const char* kSaveFirst = "Перед формированием папки следует сохранить файл проекта.";

// Tests queue their answers in dialogs, shell or onCheck first, then act on the form, then read
// what dialogs, shell, files and checked recorded. The recordings live as long as one test, so a
// test that loops over cases has to clear what an earlier case left in them.
class BurnFolderTest : public ::testing::Test, public fixture::MainFormFixture {
 protected:
  BurnFolderTest() {
    files.AddFolder(kTarget);
    files.AddFile("C:\\Films\\film.avi", "film");
    files.AddFile("C:\\Films\\play.exe", "exe");
  }

  // A saved project with a button that opens the film, its bank, and the
  // folder chosen.
  TMainForm& Ready() {
    // The order here is fixed: design and bank are filled first, the save then writes them to
    // kProject, and the folder is set last. Anything a test changes after this call is therefore
    // not in the saved file.
    TMainForm& f = Start();
    AddButton(f, 10, 20);
    AddButton(f, 30, 40, "C:\\Films\\film.avi", true, "C:\\Films\\play.exe");
    // Bank order is significant, since the first test expects the copy list in this same order.
    f.bank().AddFiles({"C:\\Films\\film.avi", "C:\\Films\\play.exe", "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp"});
    // The answer has to be queued before the click, because the save asks for its path while Click
    // is still running.
    dialogs.saveAnswers.push_back(kProject);
    f.MainMenu.Find("file_save").Click();
    // Burn refuses a modified project, so a save that did not take would make later failures
    // misleading. An ASSERT cannot stand here, because it returns without a value and this method
    // returns a reference.
    EXPECT_FALSE(f.Modified);
    f.TargetFolder = kTarget;
    return f;
  }

  // Going through the button runs the guards, the check list, the writes and the final opening of
  // the folder in one call, so the recordings can be read as soon as it returns.
  void Burn() { form->bDOk.Click(); }

  // What lies in the folder.
  std::vector<std::string> Written(const std::string& folder = kTarget) const {
    std::vector<std::string> out;
    for (const std::string& p : files.Paths()) {
      // rfind with position 0 matches only at the start, so this means "begins with folder". The
      // folder's own entry is dropped, but a subfolder such as "D:\Disc\Data\" stays in the
      // result, so an empty list also proves that no Data folder was made.
      if (p.rfind(folder, 0) == 0 && p != folder) out.push_back(p);
    }
    return out;
  }
};

TEST_F(BurnFolderTest, TheFolderGetsTheCopiesThePlayerTheMenuAndTheAutorunFileThenOpens) {
  TMainForm& f = Ready();
  files.AddFile("C:\\Films\\gone.avi", "x");
  // The entry goes into the bank while its file exists and the file is removed afterwards. The
  // bank then holds five entries with four files behind them, and those four are the expected copy
  // list.
  f.bank().AddFiles({"C:\\Films\\gone.avi"});
  files.Remove("C:\\Films\\gone.avi");
  f.leLabel.UserChangeText("Лето 2026");
  Burn();

  EXPECT_TRUE(dialogs.messages.empty());
  // An ASSERT, because the next checks index copies[0]; it also pins that the whole bank goes to
  // the shell as one copy operation.
  ASSERT_EQ(shell.copies.size(), 1u);
  EXPECT_EQ(shell.copies[0].files, (std::vector<std::string>{"C:\\Films\\film.avi", "C:\\Films\\play.exe",
                                                            "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp"}))
      << "existing bank files in bank order, the missing one left out";
  EXPECT_TRUE(checked.empty()) << "nothing for the check to find";
  EXPECT_EQ(shell.copies[0].folder, "D:\\Disc\\Data");
  EXPECT_EQ(files.ReadAll("D:\\Disc\\Orvella.exe"), fixture::kPlayerBytes);
  EXPECT_EQ(files.ReadAll("D:\\Disc\\Orvella.ini"), DeriveDiscMenu(files.ReadAll(kProject)));
  // The comparison above uses DeriveDiscMenu on both sides and would not notice a mistake inside
  // it. This literal piece does: the button's "C:\Films\film.avi" and "C:\Films\play.exe" must
  // have become paths under Data.
  EXPECT_NE(files.ReadAll("D:\\Disc\\Orvella.ini").find("Data\\film.avi\r\nTrue\r\nData\\play.exe\r\n"),
            std::string::npos);
  EXPECT_EQ(files.ReadAll("D:\\Disc\\AutoRun.inf"), AutoRunInf("Лето 2026"));
  EXPECT_EQ(files.ReadAll("D:\\Disc\\Data\\film.avi"), "film");
  ASSERT_EQ(shell.opens.size(), 1u);
  EXPECT_EQ(shell.opens[0].verb, "Open");
  EXPECT_EQ(shell.opens[0].file, kTarget);
  EXPECT_EQ(shell.opens[0].parameters, "");
  EXPECT_EQ(shell.opens[0].show, platform::ShowCommand::Normal);
  // The label was changed after the save, so this also shows that the label does not mark the
  // project as modified.
  EXPECT_FALSE(f.Modified);
}

// Each case starts from a project that would burn, disturbs it in one way and expects an untouched
// folder. The cases also show the order of the guards: a missing folder choice ends the run
// silently even when there are unsaved changes.
TEST_F(BurnFolderTest, CasesThatWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(TMainForm&)> arrange;
    // Searched for as a part of the message text, so a file name or a path is enough. The empty
    // string selects the branch that expects no message.
    const char* message;  // "" for none
  };
  const Case cases[] = {
      {"no folder chosen, even unsaved", [](TMainForm& f) { f.TargetFolder.clear(); f.Document.DesignChanged(); }, ""},
      {"unsaved changes", [](TMainForm& f) { f.Document.DesignChanged(); }, kSaveFirst},
      {"the saved file is gone", [this](TMainForm&) { files.Remove(kProject); }, kSaveFirst},
      {"never saved", [](TMainForm& f) { f.SetWorkFile("C:\\Tools\\Untitled.orvprj"); }, kSaveFirst},
      // Read and derived before anything is written: no Data, no player
      // beside a menu file of an earlier preparation.
      {"a project without its bank line", [this](TMainForm&) { files.AddFile(kProject, "412 572\r\n\r\n\r\n"); },
       "p.orvprj не читается в строке 4"},
      // The reader decides, as Open does: the menu derived from this file
      // would carry "x" to a player that rejects it.
      {"a saved file whose record does not read",
       [this](TMainForm&) {
         files.AddFile(kProject, "412 572\r\n\r\n\r\nx\r\n20\r\nC:\\Pics\\a.bmp\r\nC:\\Pics\\i.bmp\r\n[exit]\r\n"
                                 "False\r\n\r\n[Filebank]\r\n\r\n");
       },
       "p.orvprj не читается в строке 4"},
      {"the last Open of the file failed, though it reads now",
       [this](TMainForm& f) {
         // The good content is kept and put back after the failed Open, so the file on disk is
         // sound when Burn runs. What still refuses the burn is what the form remembers of that
         // Open.
         const std::string good = files.ReadAll(kProject);
         files.AddFile(kProject, "412 572\r\n\r\n\r\n5\r\n");
         dialogs.openAnswers.push_back(std::vector<std::string>{kProject});
         f.MainMenu.Find("file_open").Click();
         files.AddFile(kProject, good);
         // Clears the modified state; otherwise the reminder to save could answer first and this
         // case would not reach the refusal it is about.
         f.Document.Saved();
         dialogs.messages.clear();
       },
       "открыт не полностью"},
      {"the folder has gone", [this](TMainForm&) { files.Remove("D:\\Disc\\"); }, "D:\\Disc\\"},
      // Last: the file stays unreadable.
      {"a project that cannot be read", [this](TMainForm&) { files.FailReads(kProject); }, "p.orvprj"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings the folder back after the case that removed it. Ready then saves the project again,
    // which replaces the contents or the missing file that an earlier case left at kProject.
    files.AddFolder(kTarget);
    TMainForm& f = Ready();
    dialogs.messages.clear();
    c.arrange(f);
    // Taken after arrange, because some cases set the flag themselves. Burn has to leave it as it
    // found it, whether true or false.
    const bool modified = f.Modified;
    Burn();
    if (*c.message) {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
      EXPECT_NE(dialogs.messages[0].text.find(c.message), std::string::npos) << dialogs.messages[0].text;
    } else {
      EXPECT_TRUE(dialogs.messages.empty());
    }
    EXPECT_EQ(Written(), std::vector<std::string>{});
    EXPECT_TRUE(shell.copies.empty());
    EXPECT_TRUE(shell.opens.empty());
    EXPECT_EQ(f.Modified, modified);
  }
  // The save reminder exactly as the box shows it.
  TMainForm& f = Ready();
  // Reads of kProject still fail after the last case, yet the reminder to save is what appears:
  // the check for unsaved changes comes before the file is read.
  f.Document.DesignChanged();
  dialogs.messages.clear();
  Burn();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "Error");
  EXPECT_EQ(dialogs.messages[0].text, kSaveFirst);
  EXPECT_EQ(dialogs.messages[0].buttons, platform::MessageButtons::Ok);
}

TEST_F(BurnFolderTest, AnEmptyBankStillGetsItsDataFolder) {
  TMainForm& f = Ready();
  // Selects all the rows, so that the one delete click below empties the bank.
  for (int i = 0; i < f.bank().Count(); ++i) f.lvFileBank.SetSelected(i, true);
  dialogs.messageAnswers.push_back(platform::MessageAnswer::Yes);  // the button's files too
  f.bDelClick(f);
  onCheck = [] { return ui::mrOk; };  // the buttons' files are not in the bank now: go on anyway
  Burn();
  EXPECT_EQ(checked.size(), 1u);
  // With nothing to copy the shell is not called at all, so the Data entry in the list below comes
  // from the preparation itself and not from a copy.
  EXPECT_TRUE(shell.copies.empty());
  EXPECT_EQ(Written(), (std::vector<std::string>{"D:\\Disc\\AutoRun.inf", "D:\\Disc\\Data\\", "D:\\Disc\\Orvella.exe",
                                                 "D:\\Disc\\Orvella.ini"}));
}

TEST_F(BurnFolderTest, PreparingTwiceReplacesWithoutAQuestion) {
  TMainForm& f = Ready();
  // The first run leaves its copies in Data and its three files in the target, which is the state
  // the second run has to accept without asking.
  Burn();
  f.leLabel.UserChangeText("Второй");
  Burn();
  EXPECT_TRUE(dialogs.messages.empty()) << "no question about replacing";
  EXPECT_TRUE(checked.empty()) << "the earlier copies are the bank's";
  // Two writes for two runs: each preparation writes each file once, and the second does not skip
  // a file because it already exists.
  for (const char* name : {"Orvella.exe", "Orvella.ini", "AutoRun.inf"})
    EXPECT_EQ(files.WriteCount(std::string(kTarget) + name), 2) << name;
  EXPECT_EQ(files.ReadAll("D:\\Disc\\AutoRun.inf"), AutoRunInf("Второй"));
  EXPECT_EQ(shell.opens.size(), 2u);
}

// Copies of an earlier preparation that the bank no longer holds: the check
// lists them, and the preparation offers to remove them, No by default.
TEST_F(BurnFolderTest, EarlierCopiesTheBankNoLongerHoldsAreListedAndRemovedOnlyOnYes) {
  struct Case {
    const char* what;
    std::optional<MessageAnswer> answer;  // nullopt: the box closed without a choice
    bool held;                            // old.avi is in use by a running program
    std::vector<std::string> left;        // of old.avi, ОЛД.mpg, FILM.AVI
    const char* notRemoved;               // the second message's file, or ""
  };
  // FILM.AVI stays in all the rows. Its name matches the bank's film.avi without regard to case,
  // so it is neither listed nor offered for removal, even on Yes.
  const Case cases[] = {
      {"closed without a choice", std::nullopt, false, {"old.avi", "ОЛД.mpg", "FILM.AVI"}, ""},
      {"No", MessageAnswer::No, false, {"old.avi", "ОЛД.mpg", "FILM.AVI"}, ""},
      {"Yes", MessageAnswer::Yes, false, {"FILM.AVI"}, ""},
      {"Yes, one is held", MessageAnswer::Yes, true, {"old.avi", "FILM.AVI"}, "D:\\Disc\\Data\\old.avi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.Remove("D:\\Disc\\");
    files.AddFolder(kTarget);
    TMainForm& f = Ready();
    // FILM.AVI is the bank's film.avi in other letters: the copy replaces it.
    for (const char* name : {"old.avi", "ОЛД.mpg", "FILM.AVI"}) files.AddFile(std::string("D:\\Disc\\Data\\") + name, "old");
    // Only the last row holds the file, so the hold cannot reach into another case.
    if (c.held) files.Hold("D:\\Disc\\Data\\old.avi");
    // The Burn of the previous case recorded its own check list, and the count below is meant for
    // this click alone.
    checked.clear();
    f.bCheckDisc.Click();
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0], (std::vector<std::string>{
                              "В папке Data остались файлы, которых нет в банке: old.avi, ОЛД.mpg. Они займут место на "
                              "диске, и зритель увидит старые файлы. \"Копировать файлы в папку\" предложит их удалить."}));
    dialogs.messages.clear();
    // With no answer queued the box counts as closed without a choice, which must leave the files
    // as No does.
    if (c.answer) dialogs.messageAnswers.push_back(*c.answer);
    // The leftover files are findings of the check too, so the check list has to be answered with
    // "go on" for the run to get as far as the copying.
    onCheck = [] { return ui::mrOk; };
    Burn();
    // The second message appears only when a chosen file could not be removed. With old.avi held,
    // ОЛД.mpg still goes, so one failure does not stop the other removals.
    ASSERT_EQ(dialogs.messages.size(), *c.notRemoved ? 2u : 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "В папке Data остались файлы прежней подготовки, которых нет в банке:\rold.avi\rОЛД.mpg\r"
              "Удалить их, чтобы они не попали на диск?");
    EXPECT_EQ(dialogs.messages[0].buttons, platform::MessageButtons::YesNoDefaultNo);
    if (*c.notRemoved) {
      EXPECT_EQ(dialogs.messages[1].text,
                std::string("Эти файлы не удалось удалить, они останутся на диске:\r") + c.notRemoved);
    }
    std::vector<std::string> left;
    for (const char* name : {"old.avi", "ОЛД.mpg", "FILM.AVI"}) {
      if (files.FileExists(std::string("D:\\Disc\\Data\\") + name)) left.push_back(name);
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(shell.copies.size(), 1u) << "the preparation goes on either way";
    shell.copies.clear();
    onCheck = nullptr;
  }
}

// A folder that cannot be written is found by the check and stops the
// preparation before anything is copied; trying leaves nothing behind.
TEST_F(BurnFolderTest, AFolderThatCannotBeWrittenIsFoundBeforeAnythingIsCopied) {
  TMainForm& f = Ready();
  // The writable folder is checked first, to show that the probe raises no finding there and
  // cleans up after itself; only then is the folder made to fail.
  f.bCheckDisc.Click();
  EXPECT_TRUE(checked.empty());
  EXPECT_EQ(Written(), std::vector<std::string>{}) << "the probe file is gone";
  files.FailWrites(kTarget);
  dialogs.messages.clear();
  f.bCheckDisc.Click();
  ASSERT_EQ(checked.size(), 1u);
  ASSERT_EQ(checked[0].size(), 1u);
  // The text in the parentheses is the reason for the failure and is not pinned here. The part
  // before it and the part after it are checked separately.
  EXPECT_EQ(checked[0][0].rfind("Папка для записи недоступна для записи: D:\\Disc\\ (", 0), 0u) << checked[0][0];
  EXPECT_NE(checked[0][0].find("). Выберите другую папку."), std::string::npos) << checked[0][0];
  Burn();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.messages[0].text.rfind("Папка для записи недоступна для записи: D:\\Disc\\ (", 0), 0u)
      << dialogs.messages[0].text;
  EXPECT_EQ(checked.size(), 1u) << "refused before the check list";
  EXPECT_TRUE(shell.copies.empty());
  EXPECT_EQ(Written(), std::vector<std::string>{});
}

TEST_F(BurnFolderTest, BankChangesAfterSavingAreCopiedButTheMenuIsTheSavedOne) {
  TMainForm& f = Ready();
  files.AddFile("C:\\Films\\new.avi", "new");
  f.bank().AddFiles({"C:\\Films\\new.avi"});
  // This button exists only in the open document, not in the saved file. The menu expected below
  // is derived from the file, so the button must not show up in it.
  AddButton(f, 1, 1);
  f.Document.Saved();  // a change the guard does not see
  Burn();
  ASSERT_EQ(shell.copies.size(), 1u);
  // The bank is read as it stands now, so a file added after the save is copied, as the last entry
  // in bank order.
  EXPECT_EQ(shell.copies[0].files.back(), "C:\\Films\\new.avi");
  EXPECT_EQ(files.ReadAll("D:\\Disc\\Orvella.ini"), DeriveDiscMenu(files.ReadAll(kProject)));
}

TEST_F(BurnFolderTest, TheCheckListComesBeforeAnythingIsWrittenAndMayStopIt) {
  // Its name differs from the bank's film.avi only in case, and both copies would land at the same
  // place in Data. That clash is the one finding the check list should hold.
  files.AddFile("C:\\Other\\FILM.avi", "other film");
  // Stopping and going on share the same setup, so the only difference between an empty folder and
  // a full one is the answer to the check list.
  for (int answer : {ui::mrCancel, ui::mrOk}) {
    SCOPED_TRACE(answer == ui::mrOk ? "Продолжить" : "Остановить");
    files.Remove("D:\\Disc\\");
    files.AddFolder(kTarget);
    shell.copies.clear();
    checked.clear();
    TMainForm& f = Ready();
    f.bank().AddFiles({"C:\\Other\\FILM.avi"});
    onCheck = [answer] { return answer; };
    Burn();
    ASSERT_EQ(checked.size(), 1u);
    ASSERT_EQ(checked[0].size(), 1u);
    EXPECT_NE(checked[0][0].find("C:\\Films\\film.avi, C:\\Other\\FILM.avi"), std::string::npos) << checked[0][0];
    EXPECT_TRUE(check.bGoOn.Visible());
    EXPECT_TRUE(dialogs.messages.empty());
    if (answer == ui::mrCancel) {
      EXPECT_EQ(Written(), std::vector<std::string>{});
      EXPECT_TRUE(shell.copies.empty());
    } else {
      EXPECT_EQ(shell.copies.size(), 1u);
      EXPECT_TRUE(files.FileExists("D:\\Disc\\AutoRun.inf"));
    }
  }
}

TEST_F(BurnFolderTest, AFailedWriteSkipsTheRestAndCopyErrorsDoNot) {
  struct Case {
    const char* what;
    const char* failing;  // the name of a file whose write fails, or ""
    bool copyFails;
    std::vector<std::string> written;  // besides Data and its copies
    bool opened;
  };
  // The last three rows give the order of the writes: player, menu file, autorun file. Each lists
  // what was written before the failure, and the folder is opened only if all three succeeded. A
  // failed copy stops none of them.
  const Case cases[] = {
      {"the copy fails", "", true, {"AutoRun.inf", "Orvella.exe", "Orvella.ini"}, true},
      {"the player", "Orvella.exe", false, {}, false},
      {"the menu file", "Orvella.ini", false, {"Orvella.exe"}, false},
      {"the autorun file", "AutoRun.inf", false, {"Orvella.exe", "Orvella.ini"}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder of its own: failures stay with their paths.
    const std::string target = "E:\\Case" + std::to_string(++n) + "\\";
    files.AddFolder(target);
    shell.opens.clear();
    // Set in every case, because the first one turns it off and the later ones need the copy to
    // succeed.
    shell.copySucceeds = !c.copyFails;
    TMainForm& f = Ready();
    f.TargetFolder = target;
    if (*c.failing) files.FailWrites(target + c.failing);
    dialogs.messages.clear();
    Burn();
    std::vector<std::string> written;
    for (const std::string& p : Written(target)) {
      // Drops the Data folder and its contents and strips the target: "E:\Case1\Orvella.exe" loses
      // its first nine characters and becomes "Orvella.exe".
      if (p.rfind(target + "Data\\", 0) != 0) written.push_back(p.substr(target.size()));
    }
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(!shell.opens.empty(), c.opened);
    // A failed copy brings no message from the form, while a failed write brings exactly one.
    EXPECT_EQ(dialogs.messages.size(), *c.failing ? 1u : 0u);
    EXPECT_FALSE(f.Modified);
  }
}

TEST_F(BurnFolderTest, ChoosingTheFolder) {
  struct Case {
    std::optional<std::string> chosen;  // nothing: cancelled or no file-system path
    const char* target;
  };
  // A backslash is added only where the path lacks one, so "C:\" stays as it is. A cancelled
  // choice keeps the earlier folder.
  const Case cases[] = {
      {"D:\\Disc", "D:\\Disc\\"},
      {"C:\\", "C:\\"},
      {"\\\\server\\share\\Диск", "\\\\server\\share\\Диск\\"},
      {std::nullopt, "D:\\Before\\"},
  };
  for (const Case& c : cases) {
    TMainForm& f = Start();
    f.TargetFolder = "D:\\Before\\";
    f.Document.DesignChanged();
    shell.folderTitles.clear();
    shell.folderAnswers.push_back(c.chosen);
    f.sbBrowseDir.Click();
    EXPECT_EQ(shell.folderTitles, std::vector<std::string>{"Выберите папку"});
    EXPECT_EQ(f.TargetFolder, c.target);
    // Setting TargetFolder directly does not fill the edit box, so after a cancel the box is still
    // empty while the field keeps "D:\Before\".
    EXPECT_EQ(f.lePath.Text(), c.chosen ? c.target : "");
    EXPECT_TRUE(f.Modified);
  }
}

TEST_F(BurnFolderTest, TheDiscLabelLosesTheNineCharactersHoweverTheyCome) {
  struct Case {
    const char* what;
    const char* text;
    const char* label;
  };
  // Each of the nine characters turns into one underscore, so "a:b?c" becomes "a_b_c" and the
  // length does not change. Other characters pass, even the control character \x01.
  const Case cases[] = {
      {"typed colon", "Orvella:", "Orvella_"},
      {"pasted", "a:b?c", "a_b_c"},
      {"all nine", "\"*/:<>?\\|", "_________"},
      {"Cyrillic and control characters stay", "Лето\x01 Ёж", "Лето\x01 Ёж"},
      {"empty", "", ""},
  };
  TMainForm& f = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.leLabel.UserChangeText(c.text);
    EXPECT_EQ(f.leLabel.Text(), c.label);
    f.leLabel.SetText(c.text);
    EXPECT_EQ(f.leLabel.Text(), c.label) << "set by the program";
  }
  EXPECT_FALSE(f.Modified);
  f.leLabel.UserChangeText("");
  // This form came from Start and not from Ready, so the folder and a saved project have to be
  // supplied before Burn gets past its guards.
  f.TargetFolder = kTarget;
  dialogs.saveAnswers.push_back(kProject);
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  f.MainMenu.Find("file_save").Click();
  Burn();
  // An empty label still writes its line, with empty quotes, instead of leaving it out.
  EXPECT_NE(files.ReadAll("D:\\Disc\\AutoRun.inf").find("label=\"\"\r\n"), std::string::npos);
}

// Typing "Наш отпуск: море/горы" must not come out as "горы море_Наш отпуск_".
TEST_F(BurnFolderTest, TheDiscLabelKeepsTheCaretWhereTheUserTyped) {
  using ui::EditSelection;
  struct Case {
    const char* what;
    const char* text;  // as the window holds it after the keystroke
    // Start and length, counted in characters and not in bytes: the caret after the colon in "Наш:
    // отпуск" is {4, 0}, and {2, 3} in "a:bcd/e" covers "bcd".
    EditSelection where;
  };
  const Case cases[] = {
      {"at the start", ":Наш отпуск", {1, 0}},
      {"in the middle", "Наш: отпуск", {4, 0}},
      {"at the end", "Наш отпуск:", {11, 0}},
      {"a selection stays selected", "a:bcd/e", {2, 3}},
  };
  TMainForm& f = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.leLabel.UserChangeText(c.text, c.where);
    EXPECT_EQ(f.leLabel.Text(), CleanDiscLabel(c.text));
    // The replacement keeps the length of the text, so the old position is still valid in the new
    // text and can be restored unchanged.
    EXPECT_EQ(f.leLabel.Selection(), c.where);
  }
  f.leLabel.UserChangeText("без замен", {2, 0});
  EXPECT_EQ(f.leLabel.Selection(), (EditSelection{2, 0})) << "a clean text is left alone";
}

TEST_F(BurnFolderTest, TheLabelSaysOnceWhatBecomesAnUnderscore) {
  TMainForm& f = Start();
  EXPECT_EQ(f.leLabel.Hint(), kDiscLabelTip) << "on hover, always";
  EXPECT_TRUE(f.leLabel.Tip().empty());
  f.leLabel.UserChangeText("ab");
  EXPECT_TRUE(f.leLabel.Tip().empty()) << "nothing replaced, nothing said";
  // The same text with a colon added is the first one in which something is replaced, and that is
  // what brings up the tip.
  f.leLabel.UserChangeText("ab:");
  EXPECT_EQ(f.leLabel.Tip(), kDiscLabelTip);
}

}  // namespace
}  // namespace orvella::editor

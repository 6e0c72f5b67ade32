// The burn tab's disc image headless: when it may be made, the save
// dialog, the refusals before anything is written, the progress and its
// cancel, and the final word; the check's image findings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/disc_folder_files.h"
#include "main_form_fixture.h"

namespace orvella::editor {
namespace {

using platform::MessageIcon;

constexpr const char* kProject = "C:\\Work\\p.orvprj";
// Ends in a backslash, because the tests append file names to it directly.
constexpr const char* kTarget = "D:\\Disc\\";
constexpr const char* kImage = "E:\\Images\\Лето.iso";

class DiscImageTest : public ::testing::Test, public fixture::MainFormFixture {
 protected:
  // The folders have to exist before they can be chosen or written to. The film's name has letters
  // and signs beyond ASCII, and the image must list it unchanged.
  DiscImageTest() {
    files.AddFolder(kTarget);
    files.AddFolder("E:\\Images\\");
    files.AddFile("C:\\Films\\Ёлка №1 — «тест».avi", "film");
  }

  // A saved project, its folder chosen and prepared.
  TMainForm& Prepared() {
    TMainForm& f = Start();
    AddButton(f, 10, 20);
    f.bank().AddFiles({"C:\\Films\\Ёлка №1 — «тест».avi", "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp"});
    // The dialogs here take their answers from queues, so an answer is pushed before the click
    // that asks for it. The same goes for the folder below.
    dialogs.saveAnswers.push_back(kProject);
    f.MainMenu.Find("file_save").Click();
    f.leLabel.UserChangeText("Лето");
    shell.folderAnswers.push_back("D:\\Disc");
    f.sbBrowseDir.Click();
    f.bDOk.Click();
    // The setup must pass without a message or a finding, since the tests count these from zero.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(checked.empty()) << "nothing for the check to find";
    EXPECT_TRUE(files.FileExists("D:\\Disc\\AutoRun.inf"));
    // Forgets the dialog that saved the project, so that a test finds only the image's own.
    dialogs.fileDialogs.clear();
    return f;
  }

  // An empty answer stands for a cancelled dialog. The click is sent whether or not the button is
  // enabled.
  void MakeImage(const std::optional<std::string>& answer = kImage) {
    dialogs.saveAnswers.push_back(answer);
    form->bImage.Click();
  }
};

TEST_F(DiscImageTest, EnabledOnlyWhileTheFolderHoldsTheFourThingsADiscNeeds) {
  TMainForm& f = Start();
  EXPECT_FALSE(f.bImage.Enabled()) << "no folder chosen";
  f.TargetFolder.clear();
  TMainForm& p = Prepared();
  EXPECT_TRUE(p.bImage.Enabled()) << "after the preparation";
  // Takes away one of the four at a time and puts it back before the next, so each refusal has a
  // single cause.
  for (const std::string name : {"Orvella.exe", "Orvella.ini", "AutoRun.inf", "Data"}) {
    const std::string path = kTarget + name;
    const bool folder = name == "Data";
    // Data is a folder and has no bytes to keep; a file's bytes are saved here for putting it
    // back.
    std::string bytes = folder ? "" : files.ReadAll(path);
    files.Remove(path);
    // The folder was changed without the form taking part, so the page is left and entered again
    // before the button is looked at.
    p.pcMain.SetActivePage(&p.tshFileBank);
    p.pcMain.UserSelectPage(2);
    EXPECT_FALSE(p.bImage.Enabled()) << "without " << name;
    // Clicks the disabled button on purpose: the action has to check the folder itself and tell
    // the user to copy the files first.
    MakeImage();
    ASSERT_EQ(dialogs.messages.size(), 1u) << name;
    EXPECT_NE(dialogs.messages[0].text.find("Копировать файлы в папку"), std::string::npos) << dialogs.messages[0].text;
    EXPECT_TRUE(dialogs.fileDialogs.empty()) << "no save dialog without " << name;
    dialogs.messages.clear();
    // No dialog came up, so the queued answer is still there and would be left over for a later
    // one.
    dialogs.saveAnswers.clear();
    folder ? files.AddFolder(path) : files.AddFile(path, bytes);
    p.pcMain.SetActivePage(&p.tshFileBank);
    p.pcMain.UserSelectPage(2);
    EXPECT_TRUE(p.bImage.Enabled()) << name << " back";
  }
  EXPECT_TRUE(images.calls.empty());
}

TEST_F(DiscImageTest, TheImageOfTheFolderWithTheLabelThenItsSize) {
  TMainForm& f = Prepared();
  MakeImage();
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  const platform::FileDialogOptions& asked = dialogs.fileDialogs[0].options;
  // The proposed name is the label with the extension. The dialog opens in the folder above
  // D:\Disc, so the image is not offered a place inside the folder it is made of.
  EXPECT_EQ(asked.fileName, "Лето.iso");
  EXPECT_EQ(asked.initialFolder, "D:\\");
  EXPECT_EQ(asked.defaultExt, "iso");
  EXPECT_TRUE(asked.overwritePrompt);
  EXPECT_EQ(asked.filter.rfind("Образ диска (*.iso)|*.iso", 0), 0u) << asked.filter;
  ASSERT_EQ(images.calls.size(), 1u);
  EXPECT_EQ(images.calls[0].label, "Лето");
  EXPECT_EQ(images.calls[0].path, kImage);
  const std::string image = files.ReadAll(kImage);
  // The expected contents are worked out again from the folder and the label by the recording
  // writer's own function, and the saved file must match them.
  EXPECT_EQ(image, platform::RecordingImageWriter::Image(files, platform::PlanImage(files, kTarget), "Лето"));
  EXPECT_NE(image.find("Data\\Ёлка №1 — «тест».avi=film"), std::string::npos) << image;
  EXPECT_NE(image.find("AutoRun.inf="), std::string::npos);
  EXPECT_TRUE(dialogs.progress.empty()) << "a small folder goes without a progress window";
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
  EXPECT_NE(dialogs.messages[0].text.find(kImage), std::string::npos);
  std::string said = dialogs.messages[0].text;
  // Blanks are removed so that the size can be compared as plain digits, however the message sets
  // them apart.
  std::erase(said, ' ');
  EXPECT_NE(said.find("Размеробраза:" + std::to_string(image.size()) + "байт."), std::string::npos) << said;
  EXPECT_NE(dialogs.messages[0].text.find("Записать образ диска"), std::string::npos);
  // Making an image leaves the project as it was saved.
  EXPECT_FALSE(f.Modified);
}

TEST_F(DiscImageTest, NothingIsWrittenWhenRefused) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::optional<std::string> answer;
    const char* said;  // nullptr: no message
  } cases[] = {
      {"the save dialog cancelled", [] {}, std::nullopt, nullptr},
      {"into the folder itself", [] {}, std::string("D:\\Disc\\Data\\disc.iso"), "в саму папку для записи"},
      {"a name the image would cut",
       [this] { files.AddFile(std::string(kTarget) + "Data\\" + std::string(65, 'x') + ".txt", "x"); }, kImage,
       "длиннее 64 символов"},
      {"a path the writer would refuse at the end",
       [this] {
         files.AddFile(std::string(kTarget) + "Data\\" + std::string(60, 'a') + "\\" + std::string(60, 'b') + "\\" +
                           std::string(60, 'c') + "\\" + std::string(60, 'd') + ".txt",
                       "x");
       },
       kImage, "слишком длинный для образа"},
      {"no room in the temporary folder", [this] { images.freeSpace["C:\\"] = 10; }, kImage, "временных файлов"},
      {"no room for the image", [this] { images.freeSpace["E:\\"] = 10; }, kImage, "E:\\Images\\"},
      {"the writer fails", [this] { images.failure = "Не удалось записать образ диска: диск полон."; }, kImage,
       "диск полон"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts every row with new files, because the long names and the prepared folder of one row
    // would otherwise fail the next. All the form needs is therefore added again here.
    files = platform::MemoryFiles();
    files.AddFolder(kTarget);
    files.AddFolder("E:\\Images\\");
    files.AddFile("C:\\Films\\Ёлка №1 — «тест».avi", "film");
    // An image is already there under the chosen name, so a refusal that came after writing had
    // begun would show as changed contents.
    files.AddFile(kImage, "the earlier image");
    files.SetProgramPath("C:\\Tools\\OrvellaStudio.exe");
    files.SetCurrentDirectory("C:\\Work\\");
    files.AddFile("C:\\Pics\\a.bmp", test::KeyedBmp(40, 20, 0xFF0000, 0xFFFFFF));
    files.AddFile("C:\\Pics\\i.bmp", test::KeyedBmp(40, 20, 0x0000FF, 0xFFFFFF));
    images.freeSpace.clear();
    images.failure.reset();
    dialogs.messages.clear();
    Prepared();
    // Runs after the preparation, which expects no message and has to succeed first.
    c.arrange();
    MakeImage(c.answer);
    EXPECT_EQ(files.ReadAll(kImage), "the earlier image");
    EXPECT_FALSE(files.FileExists("D:\\Disc\\Data\\disc.iso"));
    // A cancelled dialog is the user's choice and ends without a word.
    if (!c.said) {
      EXPECT_TRUE(dialogs.messages.empty());
      continue;
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_NE(dialogs.messages[0].text.find(c.said), std::string::npos) << dialogs.messages[0].text;
  }
}

TEST_F(DiscImageTest, ALargeFolderShowsProgressAndACancelLeavesNoImage) {
  Prepared();
  // This one file brings the folder up to the size from which progress is shown.
  files.AddFileWithLength(std::string(kTarget) + "Data\\big.avi", kImageProgressFrom);
  // The work stops at the second report, hence exactly two updates below.
  dialogs.cancelProgressAfter = 2;
  MakeImage();
  ASSERT_EQ(dialogs.progress.size(), 1u);
  EXPECT_EQ(dialogs.progress[0].title, "Сохранение образа диска");
  EXPECT_FALSE(dialogs.progress[0].open) << "the window goes when the work stops";
  EXPECT_EQ(dialogs.progress[0].updates.size(), 2u);
  EXPECT_FALSE(files.FileExists(kImage));
  EXPECT_TRUE(dialogs.messages.empty()) << "a cancel is no error";

  // With -1 nothing is cancelled, so the second run goes to its end in the same form.
  dialogs.cancelProgressAfter = -1;
  MakeImage();
  ASSERT_EQ(dialogs.progress.size(), 2u);
  // The last report has to say that all is done: its two numbers, done and total, are equal.
  EXPECT_EQ(dialogs.progress[1].updates.back().first, dialogs.progress[1].updates.back().second);
  EXPECT_TRUE(files.FileExists(kImage));
}

TEST_F(DiscImageTest, TheCheckTellsWhatTheImageWouldLoseOrLack) {
  TMainForm& f = Prepared();
  // The label is longer than the image can hold. The check names what would remain, the first 16
  // characters, which end just before the semicolon.
  f.leLabel.UserChangeText("Летний диск 2026; часть вторая");
  // One byte free on the drive of the temporary folder is enough to bring up the second finding.
  images.freeSpace["C:\\"] = 1;
  f.bCheckDisc.Click();
  ASSERT_EQ(checked.size(), 1u);
  std::string all;
  for (const std::string& line : checked[0]) all += line + "\n";
  EXPECT_NE(all.find("Метка диска в образе будет \"Летний диск 2026\""), std::string::npos) << all;
  EXPECT_NE(all.find("папке временных файлов C:\\Temp\\"), std::string::npos) << all;

  // A bank file's name over 64 characters is told once, by the disc's own check.
  images.freeSpace.clear();
  f.leLabel.UserChangeText("Лето");
  // The folder name is 64 characters, which is still allowed, but each of these letters takes two
  // bytes. With its separator it adds 129 bytes to the path.
  std::string zh64;
  for (int i = 0; i < 64; ++i) zh64 += "ж";
  // Each folder's name and path within the limits; the file's name of 69
  // characters and its path of 1 + 5 + 41 + 129 + 69 = 245 bytes over them.
  files.AddFile(std::string(kTarget) + "Data\\" + std::string(40, 'a') + "\\" + zh64 + "\\" + std::string(65, 'c') + ".txt",
                "x");
  f.bCheckDisc.Click();
  ASSERT_EQ(checked.size(), 2u);
  // Has to be exactly two before both are read, and a third would mean that a long name is told
  // twice.
  ASSERT_EQ(checked[1].size(), 2u) << "the file's long name, and its long path";
  EXPECT_NE(checked[1][0].find("длиннее 64 символов"), std::string::npos) << checked[1][0];
  EXPECT_NE(checked[1][1].find("слишком длинный для образа"), std::string::npos) << checked[1][1];
}

// Each project brings back its own burn folder and image folder when it
// opens (settings of the user's, never the project file); a folder that has
// gone leaves the one the editor holds.
TEST_F(DiscImageTest, EachProjectBringsBackItsOwnFolders) {
  // Lies in the same folder as the first project, so the remembered folders must depend on the
  // whole path and not on where the project is.
  constexpr const char* kSecond = "C:\\Work\\second.orvprj";
  files.AddFolder("E:\\Other\\");
  TMainForm& f = Prepared();
  MakeImage();
  // The message about the finished image is expected; from here on any message counts as a failure
  // at the end.
  dialogs.messages.clear();
  // The setting's name ends in the project's path with its letter case folded. That is why opening
  // the project in other letters still finds its folders.
  EXPECT_EQ(registry.ReadSetting(std::string(kProjectBurnFolderSetting) + platform::FoldPathCase(kProject)),
            "D:\\Disc\\");
  EXPECT_EQ(registry.ReadSetting(std::string(kProjectImageFolderSetting) + platform::FoldPathCase(kProject)),
            "E:\\Images\\");
  // A second project, saved before its folder is chosen.
  dialogs.saveAnswers.push_back(kSecond);
  f.MainMenu.Find("file_saveas").Click();
  // The new folder is chosen after the project got its second name, so it belongs to that name and
  // the first project keeps its own.
  shell.folderAnswers.push_back("E:\\Other");
  f.sbBrowseDir.Click();
  for (const char* file : {kProject, kSecond})
    EXPECT_EQ(files.ReadAll(file).find(":\\Other"), std::string::npos) << "never in the project file";

  auto open = [&](const std::string& file) {
    dialogs.openAnswers.push_back(std::vector<std::string>{file});
    f.MainMenu.Find("file_open").Click();
  };
  struct Step {
    const char* what;
    std::string open;
    std::string target;
    std::string imageFolder;
  };
  // The order of the steps matters: each opens a project while the form still holds the other
  // one's folders. The second project has made no image, so its image folder must come up empty
  // and not as the first one's.
  const Step steps[] = {
      {"the first, in other letters", "c:\\WORK\\P.orvprj", "D:\\Disc\\", "E:\\Images\\"},
      {"the second: no image yet", kSecond, "E:\\Other\\", ""},
      {"the first again", kProject, "D:\\Disc\\", "E:\\Images\\"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    open(s.open);
    EXPECT_EQ(f.TargetFolder, s.target);
    EXPECT_EQ(f.lePath.Text(), s.target);
    EXPECT_EQ(f.ImageDialog.initialFolder, s.imageFolder);
  }
  // Its folders gone: the first keeps what the editor holds.
  open(kSecond);
  // Both folders remembered for the first project disappear while the second one is open.
  files.Remove("D:\\Disc\\");
  files.Remove("E:\\Images\\");
  open(kProject);
  // The editor held the second project's folders at that moment, so they stay, the empty image
  // folder included.
  EXPECT_EQ(f.TargetFolder, "E:\\Other\\");
  EXPECT_EQ(f.ImageDialog.initialFolder, "");
  // A folder that has gone is passed over silently; a message shown on the way is reported here
  // with its text.
  for (const auto& m : dialogs.messages) ADD_FAILURE() << m.text;
}

}  // namespace
}  // namespace orvella::editor

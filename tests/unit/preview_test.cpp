// The preview headless: the player and the menu file it is given, the
// folders it leaves and removes.

#include <gtest/gtest.h>

#include <string>

#include "common/disc_folder_files.h"
#include "main_form_fixture.h"

namespace orvella::editor {
namespace {

// Drives the preview command through a headless main form whose file system, shell and dialogs are
// fakes, then checks what it left in them. Start makes the form and, on the way, clears away old
// preview folders, so a test that needs leftovers puts them into files first. Clicking
// file_preview writes a player and its menu files into a numbered temporary folder, has the shell
// open the player and records the folder in PreviewFolders. FormDestroy then removes the recorded
// folders.
class PreviewTest : public ::testing::Test, public fixture::MainFormFixture {};

TEST_F(PreviewTest, ThePlayerShowsTheDesignAsItIsWithTheFilesWhereTheyLie) {
  TMainForm& f = Start();
  files.AddFile("C:\\Films\\film.avi", "film");
  AddButton(f, 10, 20);
  AddButton(f, 30, 40, "C:\\Films\\film.avi", true, "D:\\Player\\play.exe");
  // Slot 0 holds the button at 10, 20. Bringing it to the front moves its record to the end of the
  // menu file, so the check below can tell stacking order from slot order.
  f.PopupSlot = 0;
  f.pmImg_ToFrontClick(f);
  ASSERT_TRUE(f.Modified) << "unsaved";
  f.MainMenu.Find("file_preview").Click();

  ASSERT_EQ(f.burnTab().PreviewFolders(), std::vector<std::string>{"C:\\Temp\\Orvella preview 1\\"});
  const std::string folder = f.burnTab().PreviewFolders()[0];
  EXPECT_EQ(files.ReadAll(folder + "Orvella.exe"), fixture::kPlayerBytes);
  // Height comes first, then width; without a background picture this pair is the first line of
  // the menu file.
  const std::string size = std::to_string(f.tshEdit.Height()) + " " + std::to_string(f.tshEdit.Width());
  EXPECT_EQ(files.ReadAll(folder + "Orvella.ini"),
            size + "\r\n\r\n\r\n"
                   "30\r\n40\r\nC:\\Pics\\a.bmp\r\nC:\\Pics\\i.bmp\r\nC:\\Films\\film.avi\r\nTrue\r\nD:\\Player\\play.exe\r\n"
                   "10\r\n20\r\nC:\\Pics\\a.bmp\r\nC:\\Pics\\i.bmp\r\n[exit]\r\nFalse\r\n\r\n")
      << "the design's size, the records back-most first, full paths, no bank";
  ASSERT_EQ(shell.opens.size(), 1u);
  EXPECT_EQ(shell.opens[0].verb, "Open");
  EXPECT_EQ(shell.opens[0].file, folder + "Orvella.exe");
  EXPECT_EQ(shell.opens[0].folder, folder);
  EXPECT_EQ(shell.opens[0].parameters, "/preview") << "full paths as written, and Esc closes it";
  EXPECT_TRUE(shell.copies.empty()) << "nothing of the bank is copied";
  EXPECT_TRUE(f.Modified) << "a preview saves nothing";

  // With a background picture, the menu names it.
  f.LoadBG("C:\\Pics\\bg.bmp");
  f.MainMenu.Find("file_preview").Click();
  ASSERT_EQ(f.burnTab().PreviewFolders().size(), 2u) << "a fresh folder for each preview";
  EXPECT_EQ(f.burnTab().PreviewFolders()[1], "C:\\Temp\\Orvella preview 2\\");
  // rfind from position 0 can match only at the very start, so a result of 0 means the text begins
  // with these lines.
  EXPECT_EQ(files.ReadAll(f.burnTab().PreviewFolders()[1] + "Orvella.ini").rfind("C:\\Pics\\bg.bmp\r\n\r\n\r\n30\r\n", 0), 0u);

  f.FormDestroy(f);  // as when the editor ends
  EXPECT_FALSE(files.FolderExists("C:\\Temp\\Orvella preview 1\\"));
  EXPECT_FALSE(files.FolderExists("C:\\Temp\\Orvella preview 2\\"));
  EXPECT_TRUE(files.FolderExists("C:\\Temp\\"));
}

TEST_F(PreviewTest, AFolderLeftByAnotherRunIsNotReused) {
  files.AddFile("C:\\Temp\\Orvella preview 1\\Orvella.exe", "still running");
  // The held file keeps the start-up clearing in Start from removing the folder, so number 1 is
  // still taken when the preview looks for a free one, and it gets 2.
  files.Hold("C:\\Temp\\Orvella preview 1\\Orvella.exe");
  TMainForm& f = Start();
  AddButton(f, 1, 1);
  f.MainMenu.Find("file_preview").Click();
  EXPECT_EQ(f.burnTab().PreviewFolders(), std::vector<std::string>{"C:\\Temp\\Orvella preview 2\\"});
  EXPECT_EQ(files.ReadAll("C:\\Temp\\Orvella preview 1\\Orvella.exe"), "still running");
  f.FormDestroy(f);
  EXPECT_TRUE(files.FileExists("C:\\Temp\\Orvella preview 1\\Orvella.exe")) << "not ours to remove";
}

TEST_F(PreviewTest, AtStartFoldersOfEarlierRunsGoUnlessAPlayerRunsFromThem) {
  const std::string temp = "C:\\Temp\\";
  // The folders that go have the exact words, in either letter case, followed by digits, as in
  // ORVELLA PREVIEW 12. A letter in place of the digits, or nothing there, keeps the folder.
  struct Case {
    const char* folder;
    bool running;  // a player runs from it, holding its own file
    bool empty;    // its editor died before writing the player
    bool stays;
  } cases[] = {
      {"Orvella preview 1\\", false, false, false},
      {"Orvella preview 2\\", true, false, true},
      {"ORVELLA PREVIEW 12\\", false, false, false},
      {"Orvella preview 5\\", false, true, false},
      {"Orvella preview x\\", false, false, true},
      {"Orvella preview \\", false, false, true},
      {"Orvella previews 3\\", false, false, true},
      {"Other\\", false, false, true},
  };
  for (const Case& c : cases) {
    const std::string folder = temp + c.folder;
    files.AddFolder(folder);
    // An empty folder goes too, so the clearing cannot depend on finding a player inside.
    if (c.empty) continue;
    files.AddFile(folder + "Orvella.exe", "MZ");
    files.AddFile(folder + "Orvella.ini", "menu");
    files.AddFile(folder + "Data\\a.bmp", "BM");
    if (c.running) files.Hold(folder + "Orvella.exe");
  }
  files.AddFile(temp + "Orvella preview 4", "a file, not ours");

  Start();
  EXPECT_TRUE(dialogs.messages.empty());
  for (const Case& c : cases) {
    const std::string folder = temp + c.folder;
    EXPECT_EQ(files.FolderExists(folder), c.stays) << c.folder;
    // A folder that stays must not lose some of its files to a half-done removal; the held player
    // alone would not show that.
    if (c.stays && !c.empty) {
      EXPECT_EQ(files.ReadAll(folder + "Orvella.ini"), "menu") << c.folder << ": kept whole";
    }
  }
  EXPECT_TRUE(files.FileExists(temp + "Orvella preview 4"));
}

TEST_F(PreviewTest, AtStartAnUnreadableTemporaryFolderIsNoMatter) {
  // Set before Start, since the form looks through the temporary folder while it starts.
  files.FailReads("C:\\Temp\\");
  Start();
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PreviewTest, EveryPageGoesWithThePlayerWhicheverIsShown) {
  TMainForm& f = Start();
  const std::string size = std::to_string(f.tshEdit.Height()) + " " + std::to_string(f.tshEdit.Width());
  AddButton(f, 10, 20, "[page:2]");
  f.MainMenu.Find("page_add").Click();
  f.LoadBG("C:\\Pics\\bg.bmp");
  AddButton(f, 30, 40, "[back]");
  // The first page without a button: the second's is enough to show.
  f.MainMenu.Find("page_prev").Click();
  f.PopupSlot = 0;
  f.designEditor().DeletePopupButton();
  f.MainMenu.Find("page_next").Click();
  f.MainMenu.Find("file_preview").Click();
  ASSERT_EQ(f.burnTab().PreviewFolders().size(), 1u);
  const std::string folder = f.burnTab().PreviewFolders()[0];
  // A page left without buttons is still written, as its three header lines, so the second page
  // keeps its number.
  EXPECT_EQ(files.ReadAll(folder + "Orvella.ini"), size + "\r\n\r\n\r\n");
  EXPECT_EQ(files.ReadAll(folder + "Orvella2.ini"),
            "C:\\Pics\\bg.bmp\r\n\r\n\r\n30\r\n40\r\nC:\\Pics\\a.bmp\r\nC:\\Pics\\i.bmp\r\n[back]\r\nFalse\r\n\r\n");
  EXPECT_FALSE(files.FileExists(folder + "Orvella3.ini"));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PreviewTest, NothingToShowOrNoWayToShowIt) {
  TMainForm& f = Start();
  f.MainMenu.Find("file_preview").Click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "В меню нет ни одной кнопки. Добавьте кнопку, чтобы посмотреть меню.");
  EXPECT_TRUE(f.burnTab().PreviewFolders().empty());
  EXPECT_TRUE(shell.opens.empty());

  AddButton(f, 1, 1);
  shell.openSucceeds = false;
  dialogs.messages.clear();
  f.MainMenu.Find("file_preview").Click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Error);
  // The refused preview used up no number, so this one is still preview 1 and the message must
  // name the player in it.
  EXPECT_NE(dialogs.messages[0].text.find("Orvella preview 1\\Orvella.exe"), std::string::npos);
}

}  // namespace
}  // namespace orvella::editor

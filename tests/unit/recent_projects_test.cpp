// The recent projects: the list's order and limit as the settings keep it,
// the items of "Файл", opening one, one that has gone; and a project file
// dropped on the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/document/recent_projects.h"
#include "main_form_fixture.h"

namespace orvella::editor {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentProjects, NewestFirstOnceEachAtMostEight) {
  struct Case {
    const char* what;
    Paths added;
    Paths expected;
  };
  // Paths are compared without regard to letter case, and the newest spelling replaces the old
  // one: after a, b and A the list is A, b. In the last case nine paths are added, eight stay, and
  // "C:\\1", the first added, is the one that goes.
  const Case cases[] = {
      {"newest first", {"C:\\a.orvprj", "C:\\b.orvprj"}, {"C:\\b.orvprj", "C:\\a.orvprj"}},
      {"again moves to the front", {"C:\\a.orvprj", "C:\\b.orvprj", "C:\\a.orvprj"}, {"C:\\a.orvprj", "C:\\b.orvprj"}},
      {"the same file in another letter case is one",
       {"C:\\a.orvprj", "C:\\b.orvprj", "c:\\A.ORVPRJ"},
       {"c:\\A.ORVPRJ", "C:\\b.orvprj"}},
      {"the ninth pushes the oldest out",
       {"C:\\1", "C:\\2", "C:\\3", "C:\\4", "C:\\5", "C:\\6", "C:\\7", "C:\\8", "C:\\9"},
       {"C:\\9", "C:\\8", "C:\\7", "C:\\6", "C:\\5", "C:\\4", "C:\\3", "C:\\2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new registry for each case, so that no list carries over from the one before.
    platform::MemoryRegistry registry;
    RecentProjects recent(registry);
    for (const std::string& path : c.added) recent.Add(path);
    EXPECT_EQ(recent.Paths(), c.expected);
    // A second list on the same registry stands for the next run. Nothing is called to save the
    // first one, so Add itself must have written the settings; Load has to be called to get them
    // back.
    RecentProjects again(registry);
    again.Load();
    EXPECT_EQ(again.Paths(), c.expected) << "kept for the next run";
  }
}

TEST(RecentProjects, ACaptionTakesNoLetterOfThePathForItsKey) {
  // In a menu caption a single & marks the next letter as the access key, and && shows as one &.
  // Doubling those of the path leaves the number as the key.
  EXPECT_EQ(RecentCaption(3, "..\\Том & Джерри.orvprj"), "&3 ..\\Том && Джерри.orvprj");
}

TEST(RecentProjects, ASettingThatCannotBeWrittenCostsOnlyTheList) {
  platform::MemoryRegistry registry;
  // The write for the newest path fails, yet Add must return normally and the list in memory must
  // still hold the path.
  registry.FailWrites("Recent1");
  RecentProjects recent(registry);
  recent.Add("C:\\a.orvprj");
  EXPECT_EQ(recent.Paths(), Paths{"C:\\a.orvprj"});
}

class RecentMenuTest : public ::testing::Test, public fixture::MainFormFixture {
 protected:
  // The captions of the visible recent items of the current form, in the order of their numbers.
  // Hidden items are skipped, so an empty result means that no recent project is on show.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (int i = 1; i <= RecentProjects::kMax; ++i) {
      const ui::MenuItem& item = form->MainMenu.Find("file_recent" + std::to_string(i));
      if (item.Visible()) out.push_back(item.Caption());
    }
    return out;
  }
};

TEST_F(RecentMenuTest, OpenedAndSavedProjectsStandInFileAndOpenWithoutTheDialog) {
  const std::string project = "412 572\r\n\r\n\r\n[Filebank]\r\nЛето\r\n";
  files.AddFile("C:\\Work\\a.orvprj", project);
  files.AddFile("C:\\Tools\\b.orvprj", project);
  TMainForm& f = Start();
  EXPECT_EQ(Shown(), Paths{});
  EXPECT_FALSE(f.MainMenu.Find("file_s2").Visible()) << "no second separator before Выход";

  // The answers are queued before the click, because the command asks its dialogs while Click is
  // still running.
  dialogs.openAnswers.push_back(Paths{"C:\\Work\\a.orvprj"});
  f.MainMenu.Find("file_open").Click();
  dialogs.saveAnswers.push_back("C:\\Tools\\b.orvprj");
  dialogs.messageAnswers.push_back(platform::MessageAnswer::Yes);  // no exit button
  f.MainMenu.Find("file_saveas").Click();
  EXPECT_EQ(Shown(), (Paths{"&1 b.orvprj", "&2 ..\\Work\\a.orvprj"})) << "relative forms, as the caption shows";
  EXPECT_TRUE(f.MainMenu.Find("file_s2").Visible());

  // The next run shows the same list and opens from it.
  TMainForm& g = Start();
  EXPECT_EQ(Shown(), (Paths{"&1 b.orvprj", "&2 ..\\Work\\a.orvprj"}));
  // Forgets the dialogs recorded so far, so that the check after the click speaks for the recent
  // item alone.
  dialogs.fileDialogs.clear();
  g.MainMenu.Find("file_recent2").Click();
  EXPECT_TRUE(dialogs.fileDialogs.empty());
  EXPECT_EQ(g.WorkFile, "C:\\Work\\a.orvprj");
  EXPECT_EQ(g.leLabel.Text(), "Лето");
  // Opening from the list moves the project to the front. The relative forms still start from
  // C:\Tools, although the open project now lies in C:\Work.
  EXPECT_EQ(Shown(), (Paths{"&1 ..\\Work\\a.orvprj", "&2 b.orvprj"}));

  // One that has gone is named and leaves the list; nothing else changes.
  files.Remove("C:\\Tools\\b.orvprj");
  dialogs.messages.clear();
  // After the reordering above, item 2 is b.orvprj, the file just removed.
  g.MainMenu.Find("file_recent2").Click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("C:\\Tools\\b.orvprj"), std::string::npos);
  EXPECT_EQ(g.WorkFile, "C:\\Work\\a.orvprj");
  EXPECT_EQ(Shown(), (Paths{"&1 ..\\Work\\a.orvprj"}));
  Start();
  EXPECT_EQ(Shown(), (Paths{"&1 ..\\Work\\a.orvprj"})) << "the next run does not bring it back";
}

TEST_F(RecentMenuTest, AProjectDroppedOnAnyTabOpensAndTheOtherFilesGoToTheBank) {
  files.AddFile("C:\\Work\\p.ORVPRJ", "412 572\r\n\r\n\r\n[Filebank]\r\nC:\\Films\\a.avi\r\nДиск\r\n");
  files.AddFile("C:\\Films\\a.avi", "a");
  files.AddFile("C:\\Films\\b.avi", "b");
  for (const char* tab : {"tshFileBank", "tshEdit", "tshRecord"}) {
    SCOPED_TRACE(tab);
    TMainForm& f = Start();
    // The film is named before the project, yet the project has to be opened first: opening it
    // fills the bank, and the film must be added after that. The extension in capitals must be
    // recognised too.
    f.Find<ui::TabSheet>(tab).UserDropFiles({"C:\\Films\\b.avi", "C:\\Work\\p.ORVPRJ"});
    EXPECT_EQ(f.WorkFile, "C:\\Work\\p.ORVPRJ");
    EXPECT_EQ(f.leLabel.Text(), "Диск");
    // One path from the project and one dropped film; the project file itself does not go into the
    // bank. The count is asserted because the paths are then read by index.
    ASSERT_EQ(f.bank().Count(), 2);
    EXPECT_EQ(f.bank().Path(0), "C:\\Films\\a.avi");
    EXPECT_EQ(f.bank().Path(1), "C:\\Films\\b.avi");
    EXPECT_TRUE(f.BankChanged()) << "the dropped film is not in the file";
  }
}

}  // namespace
}  // namespace orvella::editor

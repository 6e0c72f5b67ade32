// Pages in the editor: the check before a burn names what keeps them from
// being walked; a project of several pages opens, saves and burns whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/disc_folder_files.h"
#include "common/text.h"
#include "editor/logic/burn_check.h"
#include "main_form_fixture.h"

namespace orvella::editor {
namespace {

// Findings name a button by its picture file and its point, so the tests give different left
// values to tell buttons apart; (3, 20) is the button made with 3.
ProjectButton Button(std::int32_t left, std::string exec) {
  return {left, 20, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", std::move(exec), false, ""};
}

// Pages are followed from the first one through their links. A link must name an existing page in
// the exact form, so [page:02] is refused. A further page needs a way to another page: [exit], a
// film or a link to itself does not count. The first page needs none, as the last case shows.
TEST(PagesCheck, LinksToMissingPagesUnreachedPagesAndPagesWithoutAWayBack) {
  struct Case {
    const char* what;
    std::string firstName;
    std::vector<ProjectButton> first;
    // The pages after the first, so pages[0] is page 2. A page with an empty name is called by its
    // number in the findings, such as «Страница 4».
    std::vector<ProjectPage> pages;
    std::vector<std::string> findings;
  };
  // In the case reached only from a page no one reaches, A links to B and both are still reported,
  // because what counts is a path from the first page and not just some link.
  const Case cases[] = {
      {"one page with links: to page 1 and to none", "",
       {Button(1, "[page:1]"), Button(2, "[page:2]"), Button(3, "[back]")}, {},
       {"Кнопка «a.bmp» в точке (2, 20) на странице «Страница 1» ведёт на страницу 2, а в проекте страниц 1: на "
        "диске кнопка ничего не сделает. Выберите страницу в свойствах кнопки."}},
      {"every page reached, each with a way back", "Главное",
       {Button(1, "[page:2]"), Button(2, "[exit]")},
       {{"Фильмы", "1 2", {Button(1, "[page:3]"), Button(2, "[back]")}},
        {"Фильмы 2", "1 2", {Button(1, "[main]")}},
        {"", "1 2", {Button(1, "[page:3]")}}},
       {"На страницу «Страница 4» не попасть с первой страницы: к ней не ведёт ни одна кнопка. Добавьте кнопку "
        "«Перейти на страницу» или удалите страницу."}},
      {"a page with films only and one with a link to itself", "",
       {Button(1, "[page:2]"), Button(2, "[page:3]")},
       {{"Фильмы", "1 2", {Button(1, "C:\\f.avi"), Button(2, "[exit]")}},
        {"Фильмы 2", "1 2", {Button(7, "[page:3]")}}},
       {"Страница «Фильмы» не ведёт никуда: добавьте кнопку «Назад»",
        "Страница «Фильмы 2» не ведёт никуда: добавьте кнопку «Назад»"}},
      {"a link spelled wrongly and one to a page beyond the last", "Меню",
       {Button(1, "[page:2]")},
       {{"Фильмы", "1 2", {Button(5, "[page:02]"), Button(6, "[page:9]"), Button(8, "[back]")}}},
       {"Кнопка «a.bmp» в точке (5, 20) на странице «Фильмы» ведёт на страницу, записанную неверно ([page:02]): на "
        "диске кнопка ничего не сделает. Выберите страницу в свойствах кнопки.",
        "Кнопка «a.bmp» в точке (6, 20) на странице «Фильмы» ведёт на страницу 9, а в проекте страниц 2: на диске "
        "кнопка ничего не сделает. Выберите страницу в свойствах кнопки."}},
      {"reached only from a page no one reaches", "",
       {Button(1, "[exit]")},
       {{"A", "1 2", {Button(1, "[page:3]"), Button(2, "[back]")}}, {"B", "1 2", {Button(1, "[back]")}}},
       {"На страницу «A» не попасть с первой страницы: к ней не ведёт ни одна кнопка. Добавьте кнопку «Перейти на "
        "страницу» или удалите страницу.",
        "На страницу «B» не попасть с первой страницы: к ней не ведёт ни одна кнопка. Добавьте кнопку «Перейти на "
        "страницу» или удалите страницу."}},
      {"one page without links", "", {Button(1, "[exit]"), Button(2, "C:\\f.avi")}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole list is compared, so an extra finding or a different order fails as well.
    EXPECT_EQ(CheckPages(c.firstName, c.first, c.pages), c.findings);
  }
}

// A further page goes through the same file checks as the first: background in the bank, program
// file present, program file chosen. The findings come background first, then the buttons in their
// order.
TEST(PagesCheck, TheFurtherPagesFilesAreCheckedAsTheFirstPages) {
  BurnFacts facts;
  facts.bank = {{"C:\\Pics\\a.bmp", true, 1}, {"C:\\Pics\\i.bmp", true, 1}};
  // Reports one path as gone. The background bg2.jpg counts as existing, so its finding comes from
  // the bank list alone.
  facts.fileExists = [](const std::string& path) { return path != "C:\\Films\\gone.avi"; };
  // This link and the [back] on the second page make both pages walkable, which keeps findings
  // about links out of the expected list.
  facts.buttons = {Button(1, "[page:2]")};
  facts.pages = {{"Фильмы", "C:\\Pics\\bg2.jpg", {Button(3, "C:\\Films\\gone.avi"), Button(4, "[back]"),
                                                   Button(5, "")}}};
  EXPECT_EQ(CheckBurn(facts),
            (std::vector<std::string>{
                "Фон на странице «Фильмы»: файла C:\\Pics\\bg2.jpg нет в банке файлов, на диск он не попадёт. "
                "Добавьте его в банк.",
                "Кнопка «a.bmp» в точке (3, 20) на странице «Фильмы»: файла C:\\Films\\gone.avi больше нет. Верните "
                "файл на место или выберите другой.",
                "Кнопка «a.bmp» в точке (5, 20) на странице «Фильмы»: запускаемый файл не выбран, на диске кнопка "
                "ничего не откроет. Выберите файл в свойствах кнопки или удалите кнопку."}));
}

// Joins the test framework's fixture with the one that runs the main form; Start, files, dialogs,
// onCheck and checked come from the latter.
class PagesEditorTest : public ::testing::Test, public fixture::MainFormFixture {};

// Follows one project of three pages through opening, saving under another name and burning, then
// opens a project of one page over it.
TEST_F(PagesEditorTest, AProjectOfSeveralPagesOpensSavesAndBurnsWhole) {
  ProjectData project;
  project.background = "C:\\Pics\\bg.bmp";
  project.buttons = {{10, 20, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "[page:2]", false, ""},
                     {60, 20, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "[exit]", false, ""}};
  project.firstPageName = "Главное меню";
  // The second page is linked both ways. The third has no name, no buttons and no link to it, so
  // it must survive the round trip and also give the check something to report.
  project.pages = {{"Фильмы", "C:\\Pics\\bg.bmp", {{10, 20, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "[back]", false, ""}}},
                   {"", "240 320", {}}};
  project.bank = {"C:\\Pics\\bg.bmp", "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp"};
  project.label = "Архив";
  // The bytes that the opened project and the saved copy have to match, and from which the
  // expected disc menus are derived.
  const std::string bytes = WriteProject(project);
  files.AddFile("C:\\Work\\p.orvprj", bytes);
  files.AddFolder("D:\\Disc\\");

  TMainForm& f = Start({"C:\\Work\\p.orvprj"});
  EXPECT_EQ(f.WorkFile, "C:\\Work\\p.orvprj");
  EXPECT_EQ(WriteProject(f.CurrentProject()), bytes);
  // Queued before the click, because the dialog takes its answer while the click is running.
  dialogs.saveAnswers.push_back("C:\\Work\\again.orvprj");
  f.MainMenu.Find("file_saveas").Click();
  EXPECT_EQ(files.ReadAll("C:\\Work\\again.orvprj"), bytes);

  f.TargetFolder = "D:\\Disc\\";
  // Accepts the check's findings, so the burn goes on although page 3 is reported.
  onCheck = [] { return ui::mrOk; };
  f.bDOk.Click();
  // One menu for each page, in page order. The first goes to Orvella.ini, and the later ones carry
  // their page number in the file name.
  const std::vector<std::string> menus = DeriveDiscMenus(bytes);
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(files.ReadAll("D:\\Disc\\Orvella.ini"), menus[0]);
  EXPECT_EQ(files.ReadAll("D:\\Disc\\Orvella2.ini"), menus[1]);
  // Written out by hand and not taken from menus[2], so the page without buttons is also checked
  // against something other than DeriveDiscMenus.
  EXPECT_EQ(files.ReadAll("D:\\Disc\\Orvella3.ini"), JoinLines({"240 320", "", ""}));
  // The page no button reaches and has no way back is named by the check.
  ASSERT_EQ(checked.size(), 1u);
  // One unreached page without buttons gives two findings, first that nothing leads to it and then
  // that it leads nowhere.
  EXPECT_EQ(checked[0], (std::vector<std::string>{
                            "На страницу «Страница 3» не попасть с первой страницы: к ней не ведёт ни одна кнопка. "
                            "Добавьте кнопку «Перейти на страницу» или удалите страницу.",
                            "Страница «Страница 3» не ведёт никуда: добавьте кнопку «Назад»"}));

  // Another project: none of the pages before stays.
  ProjectData one;
  one.background = "240 320";
  one.label = "Один";
  files.AddFile("C:\\Work\\one.orvprj", WriteProject(one));
  // The open dialog answers with a list of paths, here holding a single one.
  dialogs.openAnswers.push_back(std::vector<std::string>{"C:\\Work\\one.orvprj"});
  f.MainMenu.Find("file_open").Click();
  EXPECT_EQ(f.WorkFile, "C:\\Work\\one.orvprj");
  // Opening has to replace the page list and the first page's name; anything left over would be
  // written into the next save of this project.
  EXPECT_TRUE(f.CurrentProject().pages.empty());
  EXPECT_EQ(f.CurrentProject().firstPageName, "");
}

}  // namespace
}  // namespace orvella::editor

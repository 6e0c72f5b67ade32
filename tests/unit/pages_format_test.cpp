// Menus of several pages in the project file, the disc menu files and the
// page links of a button's function line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/disc_folder_files.h"
#include "common/error.h"
#include "common/page_links.h"
#include "common/project_file.h"
#include "common/text.h"

namespace orvella {
namespace {

using Lines = std::vector<std::string>;
using Kind = PageAction::Kind;

// Checks the text form of projects with several pages, from the writer and the reader to the disc
// menus derived from the saved text and the links in function lines. ThreePages and
// kThreePagesLines describe one project, as data and as lines, so writing is compared with the
// lines and reading with the data. Button and RecordLines do the same for a single button. The
// damage test adds bad lines to a short good beginning and expects the number of the line where
// reading stops.
constexpr char kFile[] = "C:\\Диск\\страницы.orvprj";

ProjectButton Button(std::int32_t left, std::string exec, std::string on = "C:\\Кнопки\\вкл.png") {
  return {left, 20, std::move(on), "C:\\Кнопки\\выкл.png", std::move(exec), false, ""};
}

// The seven lines of a record, in the order of the fields in Button. The fixed values and the
// default picture repeat those of Button, so the two have to change together.
Lines RecordLines(const std::string& left, const std::string& exec, const std::string& on = "C:\\Кнопки\\вкл.png") {
  return {left, "20", on, "C:\\Кнопки\\выкл.png", exec, "False", ""};
}

// The left side is taken by value, so a shared beginning such as head can be extended again and
// again. Operands are written as Lines{...} because a bare braced list cannot stand beside an
// operator.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Three pages: the main menu leads to "Фильмы" (2) and "Фильмы 2" (3).
ProjectData ThreePages() {
  ProjectData p;
  p.background = "C:\\Фоны\\главное.jpg";
  p.buttons = {Button(10, "[page:2]"), Button(200, "[exit]")};
  p.firstPageName = "Главное меню";
  // The list starts with the second page, so the page at index 0 is the one "[page:2]" means.
  p.pages = {
      {"Фильмы", "C:\\Фоны\\фильмы.jpg", {Button(10, "C:\\Фильмы\\лето.avi"), Button(300, "[page:3]"),
                                          Button(400, "[back]")}},
      {"Фильмы 2", "1080 1920", {Button(10, "[main]"), Button(20, "[back]")}},
  };
  p.bank = {"C:\\Фильмы\\лето.avi", "C:\\Фоны\\главное.jpg"};
  p.label = "Архив";
  return p;
}

const Lines kThreePagesLines =
    Lines{"C:\\Фоны\\главное.jpg", "", ""} + RecordLines("10", "[page:2]") + RecordLines("200", "[exit]") +
    Lines{"[Pages]", "Главное меню", "[Page]", "Фильмы", "C:\\Фоны\\фильмы.jpg", "", ""} +
    RecordLines("10", "C:\\Фильмы\\лето.avi") + RecordLines("300", "[page:3]") + RecordLines("400", "[back]") +
    Lines{"[Page]", "Фильмы 2", "1080 1920", "", ""} + RecordLines("10", "[main]") + RecordLines("20", "[back]") +
    Lines{"[Filebank]", "C:\\Фильмы\\лето.avi", "C:\\Фоны\\главное.jpg", "Архив"};

TEST(PagesFormat, OnePageWithoutANameWritesNoTraceOfPages) {
  // The button keeps its "[page:2]" although that page is gone: the writer stores function lines
  // without judging them.
  ProjectData one = ThreePages();
  one.pages.clear();
  one.firstPageName.clear();
  const Lines lines = Lines{"C:\\Фоны\\главное.jpg", "", ""} + RecordLines("10", "[page:2]") +
                      RecordLines("200", "[exit]") +
                      Lines{"[Filebank]", "C:\\Фильмы\\лето.avi", "C:\\Фоны\\главное.jpg", "Архив"};
  EXPECT_EQ(WriteProject(one), JoinLines(lines));
  // A project with no pages read back has none and no name.
  ProjectReading read = ReadProject(JoinLines(lines), kFile);
  ASSERT_TRUE(read.complete) << read.error.value_or("");
  EXPECT_TRUE(read.pages.empty());
  EXPECT_EQ(read.firstPageName, "");
  // The function for several pages has to agree with the one for a single page when there is just
  // one.
  EXPECT_EQ(DeriveDiscMenus(JoinLines(lines)), std::vector<std::string>{DeriveDiscMenu(JoinLines(lines))});
}

TEST(PagesFormat, SeveralPagesWriteTheirSectionsAndSurviveSaveAndOpen) {
  const std::string bytes = WriteProject(ThreePages());
  EXPECT_EQ(bytes, JoinLines(kThreePagesLines));
  ProjectReading read = ReadProject(bytes, kFile);
  ASSERT_TRUE(read.complete) << read.error.value_or("");
  // The background is optional in a reading, so it is dereferenced only after the check that the
  // read was complete.
  ProjectData again{*read.background, read.buttons, read.bank, read.label, read.pages, read.firstPageName};
  EXPECT_EQ(again, ThreePages());
  EXPECT_EQ(WriteProject(again), bytes);
}

// The saved file that also seeds the fuzzers, as the editor writes it.
TEST(PagesFormat, TheFixtureOfThreePagesIsWhatTheWriterWrites) {
  for (const char* folder : {"projects", "derive"}) {
    // Opened as binary so that no line ending is translated and the bytes compared are those on
    // the disk. Both folders hold a copy, and both have to be renewed when the written form
    // changes.
    std::ifstream in(std::filesystem::path(ORVELLA_TEST_FIXTURES) / folder / "three_pages.orvprj", std::ios::binary);
    ASSERT_TRUE(in) << folder;
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), WriteProject(ThreePages())) << folder;
  }
}

// Names and backgrounds are taken whole; a page may be empty or unnamed, a
// name may read like a marker, a path or a number.
TEST(PagesFormat, OddPagesRoundTripByteForByte) {
  struct Case {
    const char* what;
    ProjectData project;
  };
  // With its other pages gone the project still has a name for the first one, so the pages section
  // has to be written or the name would be lost.
  ProjectData named = ThreePages();
  named.pages.clear();
  ProjectData odd = ThreePages();
  odd.firstPageName = "";
  // A name or background is known by its place after "[Page]", not by its text, so "[Filebank]"
  // here must not open the bank and "[Pages]" must not start a second section.
  odd.pages = {{"", "412 572", {}},
               {"[Filebank]", "C:\\фон.bmp", {Button(1, "[page:1]")}},
               {"[Page]", "", {}},
               {"C:\\x.avi", "[Pages]", {Button(-5, "[page:999]")}},
               {"12", "", {}}};
  const Case cases[] = {{"the first page named, alone", named}, {"odd names and empty pages", odd}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = WriteProject(c.project);
    ProjectReading read = ReadProject(bytes, kFile);
    ASSERT_TRUE(read.complete) << read.error.value_or("");
    EXPECT_EQ(read.firstPageName, c.project.firstPageName);
    EXPECT_EQ(read.pages, c.project.pages);
    EXPECT_EQ(read.buttons, c.project.buttons);
    // The parts are compared first, which shows what was lost; the bytes then prove that writing
    // the reading again gives the same file.
    EXPECT_EQ(WriteProject({*read.background, read.buttons, read.bank, read.label, read.pages, read.firstPageName}),
              bytes);
  }
}

TEST(PagesFormat, DamagedPagesStopTheReadWithTheirLine) {
  const Lines head = Lines{"412 572", "", ""} + RecordLines("1", "[page:2]");
  struct Case {
    const char* what;
    Lines lines;
    // Counts the pages after the first that were read before the stop.
    std::size_t pages;
    std::size_t errorLine;
    std::string error;
  };
  const Case cases[] = {
      {"[Pages] twice", head + Lines{"[Pages]", "a", "[Pages]", "b", "[Filebank]", "L"}, 0, 13,
       "Строка [Pages] не на своём месте: она стоит один раз, перед второй страницей."},
      {"[Pages] after a page", head + Lines{"[Page]", "a", "1 2", "", "", "[Pages]", "b", "[Filebank]", "L"}, 1, 16,
       "Строка [Pages] не на своём месте: она стоит один раз, перед второй страницей."},
      {"a page cut short before its empty lines", head + Lines{"[Page]", "a", "1 2", ""}, 0, 15,
       "Файл проекта обрывается перед строкой 15.\rФайл: " + std::string(kFile)},
      {"a letter in a record of page 2",
       head + Lines{"[Page]", "a", "1 2", "", ""} + RecordLines("1", "[back]") + RecordLines("x", "[back]") +
           Lines{"[Filebank]", "L"},
       1, 23, "\"x\" не является целым числом."},
      {"the marker in another letter case is a record",
       head + Lines{"[page]", "a", "1 2", "", "", "[Filebank]", "L"}, 0, 11, "\"[page]\" не является целым числом."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectReading read = ReadProject(JoinLines(c.lines), kFile);
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(read.error.value_or(""), c.error);
    EXPECT_EQ(read.errorLine, c.errorLine);
    EXPECT_EQ(read.pages.size(), c.pages);
    // The button of the first page was read before the damage and has to survive it in each case.
    EXPECT_EQ(read.buttons.size(), 1u);
  }
  // Records of a page read before the failure stay with their page.
  ProjectReading partial = ReadProject(JoinLines(cases[3].lines), kFile);
  ASSERT_EQ(partial.pages.size(), 1u);
  EXPECT_EQ(partial.pages[0].buttons.size(), 1u);

  // Page 999 is the last a project holds.
  Lines many = head + Lines{"[Pages]", ""};
  // Adds pages 2 to 999, which is 998 of them; the first page makes up the full 999, and one more
  // must be refused.
  for (int page = 2; page <= kMaxPages; ++page) many = many + Lines{"[Page]", "", "1 2", "", ""};
  ProjectReading full = ReadProject(JoinLines(many + Lines{"[Filebank]", "L"}), kFile);
  EXPECT_TRUE(full.complete) << full.error.value_or("");
  EXPECT_EQ(full.pages.size(), static_cast<std::size_t>(kMaxPages - 1));
  ProjectReading over = ReadProject(JoinLines(many + Lines{"[Page]", "", "1 2", "", "", "[Filebank]", "L"}), kFile);
  EXPECT_EQ(over.error.value_or(""), "В проекте больше страниц, чем может быть (999).");
}

TEST(PagesFormat, EachPageGetsItsDiscMenuFileOfTheSameFormat) {
  const std::vector<std::string> menus = DeriveDiscMenus(JoinLines(kThreePagesLines));
  // A path is reduced to its file name under Data, for pictures and films alike, while a page link
  // goes through as it is.
  const Lines page2Records = Lines{"10", "20", "Data\\вкл.png", "Data\\выкл.png", "Data\\лето.avi", "False", ""} +
                             Lines{"300", "20", "Data\\вкл.png", "Data\\выкл.png", "[page:3]", "False", ""} +
                             Lines{"400", "20", "Data\\вкл.png", "Data\\выкл.png", "[back]", "False", ""};
  const std::vector<std::string> expected = {
      JoinLines(Lines{"Data\\главное.jpg", "", ""} +
                Lines{"10", "20", "Data\\вкл.png", "Data\\выкл.png", "[page:2]", "False", ""} +
                Lines{"200", "20", "Data\\вкл.png", "Data\\выкл.png", "[exit]", "False", ""}),
      JoinLines(Lines{"Data\\фильмы.jpg", "", ""} + page2Records),
      JoinLines(Lines{"1080 1920", "", ""} + Lines{"10", "20", "Data\\вкл.png", "Data\\выкл.png", "[main]", "False", ""} +
                Lines{"20", "20", "Data\\вкл.png", "Data\\выкл.png", "[back]", "False", ""}),
  };
  // The menus carry neither page names nor the bank: a menu is told from another by its place in
  // the list.
  EXPECT_EQ(menus, expected);
  EXPECT_EQ(DeriveDiscMenu(JoinLines(kThreePagesLines)), expected[0]);
  // A page without buttons is three lines; a project cut inside a page has
  // no disc menu at all.
  EXPECT_EQ(DeriveDiscMenus(JoinLines(Lines{"1 2", "", "", "[Page]", "x", "3 4", "", "", "[Filebank]", ""})),
            (std::vector<std::string>{JoinLines({"1 2", "", ""}), JoinLines({"3 4", "", ""})}));
  EXPECT_THROW(DeriveDiscMenus(JoinLines(Lines{"1 2", "", "", "[Page]", "x", "3 4", "[Filebank]", ""})), Error);
}

TEST(PagesFormat, DiscMenuFilesAreNamedByPageNumber) {
  // The first page's file has no number in its name; numbers begin with the second page.
  EXPECT_EQ(DiscMenuFileName(1), "Orvella.ini");
  EXPECT_EQ(DiscMenuFileName(2), "Orvella2.ini");
  EXPECT_EQ(DiscMenuFileName(17), "Orvella17.ini");
}

TEST(PagesFormat, LinksAreBracketedWordsTheDerivationLeavesAlone) {
  struct Case {
    std::string line;
    PageAction action;
  };
  // A line starting with exactly "[page:" is a link, good or bad; another letter case makes it an
  // ordinary line, as "[exit]" and a film are. A good number runs from 1 to 999 without leading
  // zero, sign or space, and the closing bracket ends the line. The longest number does not fit in
  // 32 bits and has to be refused, not wrapped round into some valid page.
  const Case cases[] = {
      {"[page:2]", {Kind::GoTo, 2}},
      {"[page:1]", {Kind::GoTo, 1}},
      {"[page:999]", {Kind::GoTo, 999}},
      {"[back]", {Kind::Back, 0}},
      {"[main]", {Kind::MainMenu, 0}},
      {"[exit]", {}},
      {"Data\\film.avi", {}},
      {"", {}},
      {"[Back]", {}},
      {"[Page:2]", {}},
      {"[page:0]", {Kind::BadLink, 0}},
      {"[page:02]", {Kind::BadLink, 0}},
      {"[page:1000]", {Kind::BadLink, 0}},
      {"[page:]", {Kind::BadLink, 0}},
      {"[page:3", {Kind::BadLink, 0}},
      {"[page:-3]", {Kind::BadLink, 0}},
      {"[page: 3]", {Kind::BadLink, 0}},
      {"[page:3] ", {Kind::BadLink, 0}},
      {"[page:x]", {Kind::BadLink, 0}},
      {"[page:99999999999]", {Kind::BadLink, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadPageAction(c.line), c.action) << c.line;
    // Bad links pass unchanged too, and so does a path that is already under Data.
    EXPECT_EQ(DiscMenuLine(c.line), c.line) << c.line;
  }
  // What PageLink writes has to be read back as the same page, at both ends of the range as well
  // as between them.
  for (int page : {1, 2, 42, kMaxPages}) EXPECT_EQ(ReadPageAction(PageLink(page)), (PageAction{Kind::GoTo, page}));
  EXPECT_EQ(PageLink(3), "[page:3]");
}

TEST(PagesFormat, PagesWithoutANameAreCalledByTheirNumber) {
  EXPECT_EQ(DefaultPageName(2), "Страница 2");
  EXPECT_EQ(PageName("", 1), "Страница 1");
  EXPECT_EQ(PageName("Фильмы 2", 3), "Фильмы 2");
}

}  // namespace
}  // namespace orvella

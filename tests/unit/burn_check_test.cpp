// The check before a burn: each finding at its limits, and where the editor
// shows it.

#include "editor/logic/burn_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "main_form_fixture.h"

namespace orvella::editor {
namespace {

// 734 003 200 bytes, the number the message about a full CD names.
constexpr std::uint64_t kCd = 700ull << 20;
// 4 294 967 296 bytes, one more than 32 bits can hold, hence the ull.
constexpr std::uint64_t k4GiB = 4ull << 30;

// A disc of nothing but a bank, every file there and in the bank.
BurnFacts Bank(std::vector<BankFileFacts> bank, int disc = 0) {
  // Whatever is not set here keeps its default, so a finding in a test comes from what that test
  // adds. In the cases below disc 0 is the CD and 1 the DVD.
  BurnFacts facts;
  facts.bank = std::move(bank);
  facts.disc = kDiscKinds[disc];
  facts.fileExists = [](const std::string&) { return true; };
  return facts;
}

// Serves the failure messages: it shows the whole list when its length is not the expected one.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(BurnCheck, EachFindingAtItsLimit) {
  // The limit counts the extension: 60 letters and ".avi" make 64 characters, 61 make 65.
  const std::string name64(60, 'x'), name65(61, 'x');
  // With ".avi" this makes 64 as well, and the case that puts one more letter in front makes 65:
  // Cyrillic letters count the same as Latin ones.
  const std::string cyrillic64 = std::string(60, '\xE6') ;  // "ж" x 60: one character each
  struct Case {
    const char* what;
    BurnFacts facts;
    const char* finding;  // part of the one line expected, or "" for none
  };
  // Most limits are tried from both sides, the last value allowed and the first one refused. Of
  // the two name clashes, film.avi from two folders is a finding because both would get one name
  // on the disc; one path written in two letter cases is a single file and is none.
  const Case cases[] = {
      {"exactly a CD", Bank({{"C:\\a.avi", true, kCd}}), ""},
      {"one byte over a CD", Bank({{"C:\\a.avi", true, kCd + 1}}),
       "Файлы не поместятся на диск CD (700 МБ): их 734 003 201 байт, а на диске место для 734 003 200 байт"},
      {"the player and menu count too",
       [] {
         // 10 bytes short of full, and 11 bytes of the program's own files make it one byte too
         // many.
         BurnFacts f = Bank({{"C:\\a.avi", true, kCd - 10}});
         f.ownFilesSize = 11;
         return f;
       }(),
       "не поместятся"},
      {"a missing bank file takes no room", Bank({{"C:\\a.avi", false, 0}, {"C:\\b.avi", true, kCd}}), ""},
      {"a DVD holds what a CD cannot", Bank({{"C:\\a.avi", true, kCd + 1}}, 1), ""},
      {"4 GiB less one byte", Bank({{"C:\\big.iso", true, k4GiB - 1}}, 2), ""},
      {"4 GiB", Bank({{"C:\\big.iso", true, k4GiB}}, 2), "C:\\big.iso занимает 4 ГБ или больше"},
      {"a name of 64 characters", Bank({{"C:\\" + name64 + ".avi", true, 1}}), ""},
      {"a name of 65 characters", Bank({{"C:\\" + name65 + ".avi", true, 1}}), "длиннее 64 символов"},
      {"64 Cyrillic characters", Bank({{"C:\\" + cyrillic64 + ".avi", true, 1}}), ""},
      {"65 Cyrillic characters", Bank({{"C:\\ж" + cyrillic64 + ".avi", true, 1}}), "длиннее 64 символов"},
      {"same name, other folders", Bank({{"C:\\a\\film.avi", true, 1}, {"D:\\b\\FILM.AVI", true, 1}}),
       "под одним именем film.avi попадут разные файлы: C:\\a\\film.avi, D:\\b\\FILM.AVI"},
      {"one file in two letter cases", Bank({{"C:\\a\\film.avi", true, 1}, {"c:\\A\\Film.avi", true, 1}}), ""},
      {"a label of 32 characters", [] { BurnFacts f = Bank({}); f.label = std::string(32, 'L'); return f; }(), ""},
      {"a label of 33 characters", [] { BurnFacts f = Bank({}); f.label = std::string(33, 'L'); return f; }(),
       "Метка диска длиннее 32 символов (33)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = CheckBurn(c.facts);
    // An empty string asks for an empty list. Otherwise there must be exactly one line, so a
    // second, unexpected finding fails the case too, and the ASSERT leaves the test before
    // lines[0] could be read from an empty list.
    if (*c.finding) {
      ASSERT_EQ(lines.size(), 1u) << Joined(lines);
      EXPECT_NE(lines[0].find(c.finding), std::string::npos) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty()) << Joined(lines);
    }
  }
}

TEST(BurnCheck, WhatTheButtonsNameMustReachTheDisc) {
  BurnFacts facts = Bank({{"C:\\Pics\\a.png", true, 1}, {"C:\\Pics\\i.png", true, 1}, {"C:\\Films\\film.avi", true, 1},
                          {"\\\\server\\share\\net.avi", true, 1}});
  const std::set<std::string> gone = {"C:\\Films\\gone.avi"};
  // Holds gone by reference, so the set has to be alive whenever CheckBurn is called with these
  // facts.
  facts.fileExists = [&gone](const std::string& path) { return !gone.count(path); };
  facts.background = "C:\\Pics\\bg.jpg";  // not in the bank
  // The second button's film is neither on the computer nor in the bank, and gets the one line
  // about the lost file. The third finds its picture in the bank despite the other letter case,
  // and is named as written, «A.PNG». The fourth's film is in the bank and is still reported,
  // because a network path cannot be reached from the disc.
  facts.buttons = {
      {10, 20, "C:\\Pics\\a.png", "C:\\Pics\\i.png", "[exit]", true, "C:\\Tools\\ignored.exe"},  // all well
      {30, 40, "C:\\Pics\\a.png", "C:\\Pics\\a.png", "C:\\Films\\gone.avi", false, ""},
      {50, 60, "c:\\pics\\A.PNG", "C:\\Pics\\i.png", "C:\\Films\\film.avi", true, "C:\\Tools\\play.exe"},
      {70, 80, "C:\\Pics\\a.png", "C:\\Pics\\i.png", "\\\\server\\share\\net.avi", true, "notepad.exe"},
  };
  // The whole list is compared, so the order counts as well: the background first, then the
  // buttons in the order they were given.
  EXPECT_EQ(CheckBurn(facts),
            (std::vector<std::string>{
                "Фон: файла C:\\Pics\\bg.jpg нет в банке файлов, на диск он не попадёт. Добавьте его в банк.",
                "Кнопка «a.png» в точке (30, 40): файла C:\\Films\\gone.avi больше нет. Верните файл на место или выберите другой.",
                "Кнопка «A.PNG» в точке (50, 60): файла C:\\Tools\\play.exe нет в банке файлов, на диск он не попадёт. Добавьте "
                "его в банк.",
                "Кнопка «a.png» в точке (70, 80) ссылается на сетевой путь \\\\server\\share\\net.avi: с диска он будет "
                "недоступен. Скопируйте файл на свой компьютер и добавьте в банк оттуда.",
            }))
      << "an exit button's program and a bare program name are not looked for; one path once per button";

  // Pictures that are there but do not decode are named with their button.
  facts.undecodable = {{facts.buttons[0], "C:\\Pics\\a.png"}};
  facts.backgroundUnreadable = true;
  // A size is given although the picture cannot be read, so that a line about it would show up as
  // a seventh. The six are the four from before, one for the picture that does not decode and one
  // for the background.
  facts.backgroundWidth = 4000;
  facts.backgroundHeight = 3000;
  const std::vector<std::string> lines = CheckBurn(facts);
  ASSERT_EQ(lines.size(), 6u);
  // rfind from position 0 that returns 0 means "starts with": the end of the line is left open.
  EXPECT_EQ(lines[4].rfind("Кнопка «a.png» в точке (10, 20): картинка C:\\Pics\\a.png не читается", 0), 0u) << lines[4];
  EXPECT_EQ(lines[5].rfind("Фон не читается: файл C:\\Pics\\bg.jpg", 0), 0u) << lines[5] << ", and no size of it";
}

// The label as the image will keep it, named in full; a label kept whole
// is no finding.
TEST(BurnCheck, TheImageCheckNamesTheLabelTheImageKeeps) {
  // Everything but the kept label is fixed text, so a case states just what the image will keep.
  auto line = [](const std::string& kept) {
    return "Метка диска в образе будет \"" + kept +
           "\": образ хранит не больше 16 символов метки и не больше 32 байт в UTF-8 (буква кириллицы занимает 2 "
           "байта, тире и кавычки по 3), а знаки * / : ; ? \\ заменяет на \"_\". Сократите метку, если нужна полная.";
  };
  struct Case {
    const char* label;
    std::vector<std::string> lines;
  } cases[] = {
      {"Лето", {}},
      {"Лето; часть 2", {line("Лето_ часть 2")}},
      // 15 letters of two bytes: the dash's three would make 33; the cut
      // stops there, the letter after it does not slip in.
      {"Путешествиевкры—a", {line("Путешествиевкры")}},
  };
  // The other two arguments are empty, which leaves the label as the one thing to report. "Лето;
  // часть 2" has 13 characters and takes 22 bytes in UTF-8, within both limits, so the finding
  // comes from the semicolon alone, kept as "_".
  for (const Case& c : cases) EXPECT_EQ(CheckImage(c.label, {}, {}), c.lines) << c.label;
}

// A button must open something and lie on the menu: a "Запуск файла"
// with no file, and one wholly or partly off the background, are findings.
TEST(BurnCheck, AButtonWithNothingToOpenOrOffTheMenu) {
  struct Case {
    const char* what;
    ProjectButton button;
    ButtonSize size;
    // Compared as a whole line, unlike the parts of a line in the limit cases above.
    const char* line;  // "": no finding
  };
  const char* const kOff = "): в меню на диске её не будет видно. Перетащите кнопку на фон или удалите её.";
  const char* const kPartly = "): в меню на диске она будет видна не целиком. Перетащите кнопку на фон целиком.";
  const std::string off = std::string(" лежит за краем фона (320x240") + kOff;
  const std::string partly = std::string(" выходит за край фона (320x240") + kPartly;
  const std::string noFile =
      ": запускаемый файл не выбран, на диске кнопка ничего не откроет. Выберите файл в свойствах кнопки или удалите "
      "кнопку.";
  // The cases below point into these strings with c_str() and pick them by index, so the array has
  // to outlive them and keep its order.
  const std::string lines[] = {
      "Кнопка «a.png» в точке (10, 20)" + noFile,
      "Кнопка «a.png» в точке (320, 10)" + off,
      "Кнопка «a.png» в точке (10, 240)" + off,
      "Кнопка «a.png» в точке (-40, 10)" + off,
      "Кнопка «a.png» в точке (281, 10)" + partly,
      "Кнопка «a.png» в точке (10, 221)" + partly,
      "Кнопка «a.png» в точке (-1, 0)" + partly,
      "Кнопка «a.png» в точке (0, -1)" + partly,
  };
  // A button of 40 x 20 on a menu of 320 x 240. At (280, 220) it ends at 320 and 240 and is still
  // wholly inside; at x 281 it ends at 321 and is cut off. At x 320 nothing of it is on the menu,
  // nor at x -40, where it ends at 0. The buttons used for the edges are exit buttons, so that the
  // finding about a file not chosen stays out of the way.
  const Case cases[] = {
      {"no file", {10, 20, "C:\\Pics\\a.png", "C:\\Pics\\a.png", "", false, ""}, {40, 20}, lines[0].c_str()},
      {"an exit button", {10, 20, "C:\\Pics\\a.png", "C:\\Pics\\a.png", "[exit]", false, ""}, {40, 20}, ""},
      {"right of it", {320, 10, "C:\\Pics\\a.png", "C:\\Pics\\a.png", "[exit]", false, ""}, {40, 20}, lines[1].c_str()},
      {"below it", {10, 240, "C:\\Pics\\a.png", "C:\\Pics\\a.png", "[exit]", false, ""}, {40, 20}, lines[2].c_str()},
      {"left of it", {-40, 10, "C:\\Pics\\a.png", "C:\\Pics\\a.png", "[exit]", false, ""}, {40, 20}, lines[3].c_str()},
      {"at the right edge", {280, 220, "C:\\Pics\\a.png", "C:\\Pics\\a.png", "[exit]", false, ""}, {40, 20}, ""},
      {"one past it", {281, 10, "C:\\Pics\\a.png", "C:\\Pics\\a.png", "[exit]", false, ""}, {40, 20}, lines[4].c_str()},
      {"one below", {10, 221, "C:\\Pics\\a.png", "C:\\Pics\\a.png", "[exit]", false, ""}, {40, 20}, lines[5].c_str()},
      {"one left", {-1, 0, "C:\\Pics\\a.png", "C:\\Pics\\a.png", "[exit]", false, ""}, {40, 20}, lines[6].c_str()},
      {"one above", {0, -1, "C:\\Pics\\a.png", "C:\\Pics\\a.png", "[exit]", false, ""}, {40, 20}, lines[7].c_str()},
  };
  for (const Case& c : cases) {
    // Both pictures of the button are this one file, so the bank gives no finding of its own.
    BurnFacts facts = Bank({{"C:\\Pics\\a.png", true, 1}});
    facts.buttons = {c.button};
    facts.buttonSizes = {c.size};
    // The size the messages name as 320x240.
    facts.menuWidth = 320;
    facts.menuHeight = 240;
    // An empty string stands for an empty list, not for a list with one empty line.
    EXPECT_EQ(CheckBurn(facts), *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.what;
  }
}

// The tests below drive the main form through its controls. The fixture holds the files, registry
// and dialogs it works with; answers are queued there before a click, and what was shown is read
// from there afterwards.
class BurnCheckEditorTest : public ::testing::Test, public fixture::MainFormFixture {};

// A second Start() stands for the next run: the form is new and the registry is the same one.
TEST_F(BurnCheckEditorTest, TheDiscChoiceIsTheUsersAndLastsAcrossRuns) {
  TMainForm& f = Start();
  EXPECT_EQ(f.cbDisc.Items(), (std::vector<std::string>{"CD (700 МБ)", "DVD (4,7 ГБ)", "DVD DL (8,5 ГБ)"}));
  EXPECT_EQ(f.cbDisc.ItemIndex(), 1) << "DVD until the user chooses";
  f.cbDisc.UserSelect(0);
  // Stored as a word, not as the index in the list.
  EXPECT_EQ(registry.ReadSetting("Disc"), "CD");
  EXPECT_FALSE(f.Modified) << "not part of the project";
  TMainForm& g = Start();
  EXPECT_EQ(g.cbDisc.ItemIndex(), 0);
  // A word that names no disc falls back to the DVD, the same as no setting at all.
  registry.WriteSetting("Disc", "a floppy");
  EXPECT_EQ(Start().cbDisc.ItemIndex(), 1);
}

TEST_F(BurnCheckEditorTest, TheCheckOnDemandShowsItsListOrSaysAllIsWell) {
  TMainForm& f = Start();
  files.AddFile("C:\\Films\\film.avi", "film");
  files.AddFolder("D:\\Disc\\");
  f.TargetFolder = "D:\\Disc\\";
  AddButton(f, 10, 20, "C:\\Films\\film.avi");
  // The answers have to be queued before the click, because the save asks for them while the click
  // is being handled.
  dialogs.saveAnswers.push_back("C:\\Work\\p.orvprj");
  dialogs.messageAnswers.push_back(platform::MessageAnswer::Yes);  // saved without an exit button
  f.MainMenu.Find("file_save").Click();
  // Drops what the save showed, so that the messages counted below come from the check alone.
  dialogs.messages.clear();
  f.bCheckDisc.Click();
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(checked[0].size(), 3u) << "two pictures and the film are not in the bank";
  // A check on demand has no preparation waiting behind it, so there is nothing to go on with and
  // the remaining button just closes the list.
  EXPECT_FALSE(check.bGoOn.Visible());
  EXPECT_EQ(check.bStop.Caption(), "Закрыть");

  // The button's two pictures and its film. They join the bank after the save and all is still
  // reported well, so a change to the bank does not count as an unsaved change of the project.
  f.bank().AddFiles({"C:\\Films\\film.avi", "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp"});
  f.bCheckDisc.Click();
  // Still the one list from the first click.
  EXPECT_EQ(checked.size(), 1u) << "no list for nothing";
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Всё в порядке: из папки получится рабочий диск.");
}

// Each reason the preparation would refuse or do nothing, alone on an
// otherwise ready project: it leads the list, and all is never said well.
TEST_F(BurnCheckEditorTest, EveryReasonThePreparationWouldStopIsListedFirst) {
  // constexpr lets the lambdas below use the path without capturing it.
  constexpr const char* kProject = "C:\\Work\\p.orvprj";
  struct Case {
    const char* what;
    // Runs on a project that is saved and ready, and breaks one thing in it.
    std::function<void(TMainForm&)> spoil;
    const char* line;  // part of the first line; "" for all well
  };
  const Case cases[] = {
      {"ready", [](TMainForm&) {}, ""},
      {"no folder chosen", [](TMainForm& f) { f.TargetFolder.clear(); }, "Папка для записи не выбрана"},
      {"the folder gone", [](TMainForm& f) { f.TargetFolder = "D:\\Gone\\"; },
       "Папки D:\\Gone\\ больше нет"},
      {"unsaved changes", [this](TMainForm& f) { AddButton(f, 50, 50); }, "есть несохранённые изменения"},
      {"the project file gone", [this](TMainForm&) { files.Remove(kProject); },
       "Файла проекта C:\\Work\\p.orvprj нет"},
      {"never saved",
       [](TMainForm& f) {
         // No file of this name exists, so a project never saved is reported in the same words as
         // one whose file has gone.
         f.SetWorkFile("C:\\Tools\\Untitled.orvprj");
       },
       "Файла проекта C:\\Tools\\Untitled.orvprj нет"},
      {"the saved file stops in a record",
       [this](TMainForm&) { files.AddFile(kProject, "412 572\r\n\r\n\r\nten\r\n"); },
       "Сохранённый файл проекта C:\\Work\\p.orvprj не читается целиком"},
      {"the last open failed, though the file reads now",
       [this](TMainForm& f) {
         // The damaged file is opened through the menu, so that the editor notes the failure; then
         // the good content is put back and the document marked as saved. Without these last two
         // steps an unreadable file or unsaved changes could be reported as well, and the case
         // would not show that the failed open is enough by itself.
         const std::string good = files.ReadAll(kProject);
         files.AddFile(kProject, "412 572\r\n\r\n\r\nten\r\n");
         dialogs.openAnswers.push_back(std::vector<std::string>{kProject});
         f.MainMenu.Find("file_open").Click();
         files.AddFile(kProject, good);
         f.Document.Saved();
       },
       "C:\\Work\\p.orvprj не открылся целиком"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The files and dialogs are shared by all cases, so each one adds the folder and saves the
    // project again, which also restores a project file that the case before removed or damaged.
    TMainForm& f = Start();
    files.AddFolder("D:\\Disc\\");
    f.TargetFolder = "D:\\Disc\\";
    AddButton(f, 10, 20);
    f.bank().AddFiles({"C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp"});
    dialogs.saveAnswers.push_back(kProject);
    f.MainMenu.Find("file_save").Click();
    c.spoil(f);
    // Cleared after spoil, since the failed open in the last case may have shown messages of its
    // own.
    checked.clear();
    dialogs.messages.clear();
    f.bCheckDisc.Click();
    if (!*c.line) {
      EXPECT_TRUE(checked.empty());
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text, "Всё в порядке: из папки получится рабочий диск.");
      continue;
    }
    // The text after << is evaluated only when the expectation fails, and then there is a message
    // to read.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    ASSERT_EQ(checked.size(), 1u);
    // One line and no more: the broken thing must not bring a second reason with it.
    ASSERT_EQ(checked[0].size(), 1u) << Joined(checked[0]);
    EXPECT_NE(checked[0][0].find(c.line), std::string::npos) << checked[0][0];
  }
}

TEST(BurnCheck, RefusalsComeInTheOrderThePreparationMeetsThem) {
  // No target folder is set, which gives the first of the four lines; the others come from the
  // fields below.
  BurnReadiness r;
  r.workFile = "C:\\Work\\p.orvprj";
  r.workFileExists = true;
  // The text appears in brackets in the line about the saved file.
  r.savedUnreadable = "broken";
  r.modified = true;
  r.hasPlayer = false;
  const std::vector<std::string> lines = BurnRefusals(r);
  ASSERT_EQ(lines.size(), 4u) << Joined(lines);
  EXPECT_NE(lines[0].find("Папка для записи не выбрана"), std::string::npos);
  EXPECT_NE(lines[1].find("не читается целиком (broken)"), std::string::npos);
  EXPECT_NE(lines[2].find("несохранённые изменения"), std::string::npos);
  EXPECT_NE(lines[3].find("нет программы меню (Orvella.exe)"), std::string::npos);
  // Takes the place of the line about the unreadable file, second in the list, so the count stays
  // at four.
  r.openFailed = true;
  const std::vector<std::string> failed = BurnRefusals(r);
  ASSERT_EQ(failed.size(), 4u) << "a failed open of the same file is one line, not two";
  EXPECT_NE(failed[1].find("не открылся целиком"), std::string::npos) << failed[1];
}

TEST(BurnCheckList, ALongFindingIsReadableInTheListItself) {
  const std::string word(20, 'w');
  std::string longLine;
  for (int i = 0; i < 12; ++i) longLine += (i ? " " : "") + word;  // 251 characters
  struct Case {
    std::string line;
    std::vector<std::string> rows;
  };
  // A row holds 110 characters, and the rows after the first start with four spaces that count
  // towards it. Five words of 20 with their spaces take 104, or 108 with the indent; a sixth would
  // not fit, so twelve words are split 5, 5 and 2. A word too long for a row is cut: of 111
  // letters one moves to the next row.
  const Case cases[] = {
      {"short", {"short"}},
      {std::string(110, 'x'), {std::string(110, 'x')}},
      {std::string(111, 'x'), {std::string(110, 'x'), "    x"}},
      {longLine,
       {word + " " + word + " " + word + " " + word + " " + word,
        "    " + word + " " + word + " " + word + " " + word + " " + word,
        "    " + word + " " + word}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> rows = WrapFinding(c.line, kFindingRowChars);
    EXPECT_EQ(rows, c.rows) << c.line;
    // Checked for the indented rows too, as the indent must not push a row past the limit.
    for (const std::string& r : rows) EXPECT_LE(r.size(), kFindingRowChars);
  }
}

// Tried as a new user would: a button whose film left the bank, its file
// then cleared in its properties, and buttons a smaller background left
// behind: the check names each, and never says all is well.
TEST_F(BurnCheckEditorTest, ButtonsWithNothingToOpenOrOffTheBackgroundAreNamed) {
  TMainForm& f = Start();
  f.LoadBG("C:\\Pics\\bg.bmp");  // 320 x 240; buttons 40 x 20
  // No file to open, which gives a line of its own before the two about its pictures.
  AddButton(f, 10, 20, "");
  // Ends at 300 + 40 = 340, past the right edge at 320, so it is partly visible.
  AddButton(f, 300, 50);
  // Starts at 250, below the background's 240 rows, so nothing of it is visible.
  f.design().RestoreButton(5, ProjectButton{100, 250, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "[exit]", false, ""});
  // Wholly on the background; its two pictures are all there is to report.
  AddButton(f, 100, 100);
  // Within one button, the line about its file or its place comes before those about the bank. A
  // picture shared by several buttons is reported for each of them, so that every button concerned
  // is named.
  EXPECT_EQ(f.burnTab().BurnFindings(),
            (std::vector<std::string>{
                "Фон: файла C:\\Pics\\bg.bmp нет в банке файлов, на диск он не попадёт. Добавьте его в банк.",
                "Кнопка «a.bmp» в точке (10, 20): запускаемый файл не выбран, на диске кнопка ничего не откроет. "
                "Выберите файл в свойствах кнопки или удалите кнопку.",
                "Кнопка «a.bmp» в точке (10, 20): файла C:\\Pics\\a.bmp нет в банке файлов, на диск он не попадёт. "
                "Добавьте его в банк.",
                "Кнопка «a.bmp» в точке (10, 20): файла C:\\Pics\\i.bmp нет в банке файлов, на диск он не попадёт. "
                "Добавьте его в банк.",
                "Кнопка «a.bmp» в точке (300, 50) выходит за край фона (320x240): в меню на диске она будет видна не "
                "целиком. Перетащите кнопку на фон целиком.",
                "Кнопка «a.bmp» в точке (300, 50): файла C:\\Pics\\a.bmp нет в банке файлов, на диск он не попадёт. "
                "Добавьте его в банк.",
                "Кнопка «a.bmp» в точке (300, 50): файла C:\\Pics\\i.bmp нет в банке файлов, на диск он не попадёт. "
                "Добавьте его в банк.",
                "Кнопка «a.bmp» в точке (100, 250) лежит за краем фона (320x240): в меню на диске её не будет видно. "
                "Перетащите кнопку на фон или удалите её.",
                "Кнопка «a.bmp» в точке (100, 250): файла C:\\Pics\\a.bmp нет в банке файлов, на диск он не попадёт. "
                "Добавьте его в банк.",
                "Кнопка «a.bmp» в точке (100, 250): файла C:\\Pics\\i.bmp нет в банке файлов, на диск он не попадёт. "
                "Добавьте его в банк.",
                "Кнопка «a.bmp» в точке (100, 100): файла C:\\Pics\\a.bmp нет в банке файлов, на диск он не попадёт. "
                "Добавьте его в банк.",
                "Кнопка «a.bmp» в точке (100, 100): файла C:\\Pics\\i.bmp нет в банке файлов, на диск он не попадёт. "
                "Добавьте его в банк.",
            }));
  f.bank().AddFiles({"C:\\Pics\\bg.bmp", "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp"});
  // Of the twelve lines, the one about the background and the eight about pictures are gone. What
  // stays is the button without a file, the one partly off and the one wholly off.
  EXPECT_EQ(f.burnTab().BurnFindings().size(), 3u);
}

}  // namespace
}  // namespace orvella::editor

namespace orvella::editor {
namespace {

// Files left in Data: the bank's names, letter case aside, are not among
// them; a long list names the first ones and counts the rest.
TEST(BurnCheck, FilesLeftInDataAreNamedUpToAPoint) {
  // B.AVI belongs to the bank's b.avi from another folder, as names are compared without folder or
  // letter case. c.avi.txt does not cover c.avi: the whole name has to agree.
  EXPECT_EQ(StaleDataFiles({"D:\\Disc\\Data\\a.avi", "D:\\Disc\\Data\\B.AVI", "D:\\Disc\\Data\\c.avi"},
                           {"C:\\Films\\b.avi", "C:\\Other\\c.avi.txt"}),
            (std::vector<std::string>{"D:\\Disc\\Data\\a.avi", "D:\\Disc\\Data\\c.avi"}));
  std::vector<std::string> many;
  // Two more than the fifteen that are named, so the rest is counted as "ещё 2".
  for (int i = 1; i <= 17; ++i) many.push_back("D:\\Disc\\Data\\f" + std::to_string(i) + ".avi");
  const std::string question = StaleDataQuestion(many);
  // The question separates its rows with "\r".
  EXPECT_NE(question.find("\rf15.avi\rи ещё 2\rУдалить их"), std::string::npos) << question;
  EXPECT_EQ(question.find("f16.avi"), std::string::npos) << question;
  // No bank, buttons or background, so the files left behind are the one thing to report.
  BurnFacts facts;
  facts.staleData = many;
  const std::vector<std::string> lines = CheckBurn(facts);
  ASSERT_EQ(lines.size(), 1u);
  // The finding stops after the same fifteen names as the question, but sets them on one line with
  // commas.
  EXPECT_NE(lines[0].find("f14.avi, f15.avi и ещё 2. Они займут место"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace orvella::editor

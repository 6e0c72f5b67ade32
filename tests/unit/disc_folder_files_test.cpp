/*
 * Checks the texts of a disc folder that are derived from a saved project: the menu, the autorun
 * file and the cleaned label. The menu is the project's text up to the "[Filebank]" line that
 * stands where a button record would begin, with drive paths turned into names under Data. Single
 * lines are tested first, then whole projects, line ends and refusals, and last the saved project
 * files. Most tests are tables of input and expected text, so a new case is one more row.
 */
#include "common/disc_folder_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/error.h"
#include "common/text.h"

namespace orvella {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

TEST(DiscFolderLine, DrivePathsBecomeDataNamesOthersStay) {
  struct Case {
    std::string line;
    std::string disc;
  };
  // A line is changed when its second and third characters are ":\". From
  // "C:\films\summer\film.avi" all up to the last separator goes and "Data\" takes its place. With
  // a slash after the colon, or a blank in front of the letter, the line stays as it is.
  const Case cases[] = {
      {"C:\\films\\summer\\film.avi", "Data\\film.avi"},
      {"[exit]", "[exit]"},
      {"412 572", "412 572"},
      {"\\\\server\\share\\film.avi", "\\\\server\\share\\film.avi"},
      {"Data\\film.avi", "Data\\film.avi"},
      {"pics\\on.bmp", "pics\\on.bmp"},
      {"True", "True"},
      {"False", "False"},
      {"-15", "-15"},
      {"", ""},
      {"C:\\film.avi", "Data\\film.avi"},
      {"d:\\Фильмы\\лето.avi", "Data\\лето.avi"},
      {"C:\\Program Files\\My Player\\player one.exe", "Data\\player one.exe"},
      {"C:\\films\\", "Data\\"},                // no name after the last "\"
      {"C:\\", "Data\\"},
      {"C:\\a\\b:c.avi", "Data\\c.avi"},        // a later ":" ends the folder part too
      {"1:\\x.avi", "Data\\x.avi"},             // only the two characters are looked at
      {"C:film.avi", "C:film.avi"},
      {"C:/films/film.avi", "C:/films/film.avi"},
      {" C:\\films\\film.avi", " C:\\films\\film.avi"},
      {":\\films\\film.avi", ":\\films\\film.avi"},
      {"C:", "C:"},
      {"C\\:x", "C\\:x"},
  };
  for (const auto& c : cases) EXPECT_EQ(DiscMenuLine(c.line), c.disc) << c.line;
}

// A project of lines: the background line, the two empty lines, then the rest.
std::string Project(const std::string& background, const Lines& rest) {
  // The head is three lines long, so the first button record, or the "[Filebank]" line, is the
  // fourth.
  Lines lines = {background, "", ""};
  lines.insert(lines.end(), rest.begin(), rest.end());
  return JoinLines(lines);
}

TEST(DiscFolderMenu, DerivedFromProjectAndCutAtTheReadersFilebank) {
  // A record is seven lines long. This one has a drive path in four of them: both pictures, the
  // film and the player.
  const Lines play = {"16", "24", "C:\\pics\\on.bmp", "C:\\pics\\off.bmp",
                      "C:\\films\\summer\\film.avi", "True", "C:\\Program Files\\Player\\player.exe"};
  // The same record on the disc: the four paths are rewritten, the numbers and "True" are kept.
  const Lines playOnDisc = {"16", "24", "Data\\on.bmp", "Data\\off.bmp", "Data\\film.avi", "True", "Data\\player.exe"};
  // Relative names, a server path and "[exit]" have no drive in front, so this record comes out
  // just as it went in.
  const Lines exit = {"-5", "300", "pics\\x.bmp", "\\\\server\\pics\\y.bmp", "[exit]", "False", ""};
  // A record whose active picture reads "[Filebank]": not at a record's start.
  const Lines odd = {"0", "0", "[Filebank]", "[Filebank]", "\\\\server\\share\\film.avi", "False", ""};
  auto join = [](std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    const char* what;
    std::string project;
    Lines disc;
  };
  const Case cases[] = {
      {"no buttons", Project("412 572", {"[Filebank]", "C:\\a.avi", "Orvella"}), {"412 572", "", ""}},
      {"empty bank, empty label", Project("412 572", {"[Filebank]", ""}), {"412 572", "", ""}},
      {"background path rewritten", Project("C:\\Мои рисунки\\фон.bmp", join({play, {"[Filebank]", "Диск"}})),
       join({{"Data\\фон.bmp", "", ""}, playOnDisc})},
      {"two records in saved order", Project("412 572", join({play, exit, {"[Filebank]", "C:\\a.avi", "L"}})),
       join({{"412 572", "", ""}, playOnDisc, exit})},
      {"label reads [Filebank], empty bank", Project("412 572", join({play, {"[Filebank]", "[Filebank]"}})),
       join({{"412 572", "", ""}, playOnDisc})},
      {"label reads [Filebank] after bank lines",
       Project("412 572", join({play, {"[Filebank]", "C:\\films\\b.avi", "\\\\srv\\c.avi", "[Filebank]"}})),
       join({{"412 572", "", ""}, playOnDisc})},
      {"bank entry reads [Filebank]",
       Project("412 572", {"[Filebank]", "[Filebank]", "C:\\films\\b.avi", "Метка"}), {"412 572", "", ""}},
      {"bank entry and label read [Filebank]",
       Project("412 572", join({exit, {"[Filebank]", "C:\\a.avi", "[Filebank]", "D:\\b.avi", "[Filebank]"}})),
       join({{"412 572", "", ""}, exit})},
      {"picture path reads [Filebank]", Project("412 572", join({odd, {"[Filebank]", "L"}})),
       join({{"412 572", "", ""}, odd})},
      {"file ends at [Filebank]", Project("412 572", {"[Filebank]"}), {"412 572", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cut is checked on split lines and on the whole text, so both ways in must give the same
    // menu.
    EXPECT_EQ(DiscMenuLines(SplitLines(c.project)), c.disc);
    EXPECT_EQ(DeriveDiscMenu(c.project), JoinLines(c.disc));
  }
}

TEST(DiscFolderMenu, ReadsAnyLineEndAndStopsAtNulWritesCrLf) {
  // One expected text serves all the rows: whatever ends the lines have in the project, the menu
  // has CR LF after each line, the last one included.
  const std::string disc = "412 572\r\n\r\n\r\n10\r\n20\r\nData\\on.bmp\r\nData\\off.bmp\r\n[exit]\r\nFalse\r\n\r\n";
  struct Case {
    const char* what;
    std::string project;
  };
  // The rows with a NUL need the s suffix. Without it the string would be built from a plain
  // pointer and end at the NUL, and the rest would never reach the function. With the NUL right
  // after "[Filebank]" the line ends there and still counts as the marker.
  const Case cases[] = {
      {"CR LF", "412 572\r\n\r\n\r\n10\r\n20\r\nC:\\on.bmp\r\nC:\\p\\off.bmp\r\n[exit]\r\nFalse\r\n\r\n[Filebank]\r\nL\r\n"},
      {"LF", "412 572\n\n\n10\n20\nC:\\on.bmp\nC:\\p\\off.bmp\n[exit]\nFalse\n\n[Filebank]\nL\n"},
      {"CR", "412 572\r\r\r10\r20\rC:\\on.bmp\rC:\\p\\off.bmp\r[exit]\rFalse\r\r[Filebank]\rL\r"},
      {"mixed, no end after the last line",
       "412 572\r\n\n\r10\r\n20\nC:\\on.bmp\rC:\\p\\off.bmp\r\n[exit]\nFalse\r\r\n[Filebank]"},
      {"NUL after the cut",
       "412 572\r\n\r\n\r\n10\r\n20\r\nC:\\on.bmp\r\nC:\\p\\off.bmp\r\n[exit]\r\nFalse\r\n\r\n"
       "[Filebank]\r\nL\0\r\n[Filebank]\r\n"s},
      {"NUL right after [Filebank]",
       "412 572\r\n\r\n\r\n10\r\n20\r\nC:\\on.bmp\r\nC:\\p\\off.bmp\r\n[exit]\r\nFalse\r\n\r\n"
       "[Filebank]\0garbage\r\nL\r\n"s},
  };
  for (const auto& c : cases) EXPECT_EQ(DeriveDiscMenu(c.project), disc) << c.what;
}

TEST(DiscFolderMenu, ProjectWithoutReadersFilebankIsRefused) {
  struct Case {
    const char* what;
    std::string project;
  };
  // The marker has to match exactly and stand at a record's start. With one line too few it falls
  // into the head; with one too many, the empty fourth line begins a record and the marker is that
  // record's second line. In the row "inside a record only" the seven lines are used up and just
  // the label follows, so no marker is found.
  const Case cases[] = {
      {"empty file", ""},
      {"head only", "412 572\r\n\r\n\r\n"},
      {"letter case differs", "412 572\r\n\r\n\r\n[filebank]\r\nL\r\n"},
      {"trailing blank", "412 572\r\n\r\n\r\n[Filebank] \r\nL\r\n"},
      {"leading blank", "412 572\r\n\r\n\r\n [Filebank]\r\nL\r\n"},
      {"a line missing in front", "412 572\r\n\r\n[Filebank]\r\nL\r\n"},
      {"a line too many in front", "412 572\r\n\r\n\r\n\r\n[Filebank]\r\nL\r\n"},
      {"inside a record only", "412 572\r\n\r\n\r\n1\r\n2\r\n[Filebank]\r\nb\r\n[exit]\r\nFalse\r\n\r\nL\r\n"},
      {"cut off by NUL", "412 572\r\n\r\n\r\n\0[Filebank]\r\nL\r\n"s},
      {"cut off by NUL inside the line", "412 572\r\n\r\n\r\n[File\0bank]\r\nL\r\n"s},
  };
  for (const auto& c : cases) {
    try {
      // Reaching the line after this call is the failure; the message of the error is looked at
      // only in the handler.
      DeriveDiscMenu(c.project);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const Error& e) {
      std::string message = e.what();
      // The message has to name both the missing line and the disc menu it was needed for.
      EXPECT_NE(message.find("[Filebank]"), std::string::npos) << c.what;
      EXPECT_NE(message.find("меню диска"), std::string::npos) << c.what;
    }
  }
}

TEST(DiscFolderAutoRun, FourLinesWithQuotedLabel) {
  struct Case {
    std::string label;
    std::string labelLine;
  };
  // The Cyrillic label is written out in bytes, so the expected line does not depend on the
  // encoding of this source. Blanks at either end of a label stay inside the quotes, and an empty
  // label still gets its line.
  const Case cases[] = {
      {"Orvella", "label=\"Orvella\""},
      {"", "label=\"\""},
      {"Летний диск", "label=\"\xcb\xe5\xf2\xed\xe8\xe9 \xe4\xe8\xf1\xea\""},  // Windows-1251 bytes
      {"  a  b ", "label=\"  a  b \""},
  };
  for (const auto& c : cases) {
    const Lines lines = {"[autorun]", "open=Orvella.exe", "icon=Orvella.exe", c.labelLine};
    EXPECT_EQ(AutoRunLines(c.label), lines) << c.label;
    // The text is the four lines with CR LF after each, the last one too.
    EXPECT_EQ(AutoRunInf(c.label), "[autorun]\r\nopen=Orvella.exe\r\nicon=Orvella.exe\r\n" + c.labelLine + "\r\n");
  }
}

TEST(DiscFolderLabel, NineCharactersBecomeUnderscores) {
  // Each refused character gives one underscore, and neighbours are not merged: "\\?\C:" has four
  // in a row, then C, then the colon, which makes "____C_".
  const std::pair<const char*, const char*> cases[] = {
      {"a\"b", "a_b"}, {"a*b", "a_b"},   {"a/b", "a_b"},       {"a:b", "a_b"},     {"a<b", "a_b"},
      {"a>b", "a_b"},  {"a?b", "a_b"},   {"a\\b", "a_b"},      {"a|b", "a_b"},     {"a:b?c", "a_b_c"},
      {"", ""},        {"\"\"", "__"},   {"\\\\?\\C:", "____C_"}, {"Диск: №1", "Диск_ №1"},
  };
  for (const auto& [label, clean] : cases) {
    EXPECT_EQ(CleanDiscLabel(label), clean) << label;
    // Cleaning twice must equal cleaning once, so a label that is already clean can be passed
    // through again.
    EXPECT_EQ(CleanDiscLabel(clean), clean) << "clean text stays: " << clean;
  }
}

TEST(DiscFolderLabel, EveryOtherByteStays) {
  const std::string refused = "\"*/:<>?\\|";
  std::string all;
  // Runs over all 256 byte values, zero included. The string keeps its own length, so the zero
  // byte does not end it.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string clean = CleanDiscLabel(all);
  // Has to hold before the loop, which indexes the result by the byte's own value.
  ASSERT_EQ(clean.size(), all.size());
  for (int c = 0; c < 256; ++c) {
    const bool replaced = refused.find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(clean[c], replaced ? '_' : static_cast<char>(c)) << "byte " << c;
  }
}

// Opened as binary so that the CR LF ends arrive unchanged. A file that cannot be opened is
// reported by name and read as empty text, which the derivation then refuses.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(ORVELLA_TEST_FIXTURES) / "derive" / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), {}};
}

// The saved projects that also seed the fuzzer: Windows-1251, CR LF.
TEST(DiscFolderFixtures, SavedProjectsGiveTheirDiscMenus) {
  struct Case {
    const char* file;
    Lines disc;
  };
  // In the "traps" project "[Filebank]" is the third line of a record, so the record is kept
  // whole. In "empty_label" the fifth line of the record is empty and stays an empty line, as
  // dropping it would shift the lines after it.
  const Case cases[] = {
      {"no_buttons.orvprj", {"412 572", "", ""}},
      {"two_buttons.orvprj",
       {"Data\\фон.bmp", "", "",
        "16", "24", "Data\\play_on.bmp", "Data\\play_off.bmp", "Data\\фильм.avi", "True", "Data\\player.exe",
        "-5", "300", "Data\\exit_on.bmp", "Data\\exit_off.bmp", "[exit]", "False", ""}},
      {"traps.orvprj",
       {"600 800", "", "",
        "0", "0", "[Filebank]", "pics\\off.bmp", "\\\\server\\share\\film.avi", "False", ""}},
      {"empty_label.orvprj",
       {"412 572", "", "", "10", "10", "Data\\on.bmp", "Data\\off.bmp", "", "False", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(DeriveDiscMenu(ReadFixture(c.file)), JoinLines(c.disc)) << c.file;
}

}  // namespace
}  // namespace orvella

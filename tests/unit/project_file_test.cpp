#include "common/project_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

namespace orvella {
namespace {

using Lines = std::vector<std::string>;

// The reader is given its bytes as an argument, so no file needs to exist here. The path turns up
// in the message about a missing line.
constexpr char kFile[] = "C:\\Проекты\\диск.orvprj";

// Puts the end after the last line too: {"a", "b"} gives "a\r\nb\r\n", and an empty list gives no
// bytes at all.
std::string Text(const Lines& lines, const std::string& end = "\r\n") {
  std::string bytes;
  for (const auto& line : lines) bytes += line + end;
  return bytes;
}

// A literal that may hold a byte 0.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the zero that the compiler adds to a literal, so N - 1 drops that one and keeps those
  // written inside: "\0\r\n" gives 3 bytes. Building the string from the bare pointer would stop
  // at the first zero.
  return std::string(text, N - 1);
}

// The expected message for a file that ends too early. The line is counted from 1 and is the first
// one that is not there; a lone CR parts the two sentences.
std::string Missing(int line) {
  return "Файл проекта обрывается перед строкой " + std::to_string(line) + ".\rФайл: " + kFile;
}

// Fills ProjectButton by position, so a change to the order of its fields has to be followed here.
ProjectButton Record(std::int32_t left, std::int32_t top, std::string exec = "[exit]", bool with = false,
                     std::string withFile = "") {
  return {left, top, "C:\\Кнопки\\вкл.png", "C:\\Кнопки\\выкл.bmp", std::move(exec), with, std::move(withFile)};
}

Lines RecordLines(const std::string& left, const std::string& top, const std::string& execWith = "False") {
  return {left, top, "C:\\a.png", "C:\\b.png", "C:\\f.avi", execWith, ""};
}

// The left list is taken by value and extended, so the operands stay as they were and a shared
// header can be used in many cases.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Fixture(const std::string& name) {
  // Binary mode keeps CR LF as two bytes; text mode on Windows would turn it into LF and spoil the
  // byte-for-byte comparison.
  std::ifstream in(std::string(ORVELLA_TEST_FIXTURES) + "/projects/" + name, std::ios::binary);
  // ASSERT_TRUE cannot be used in a function that returns a value. With a missing file the test is
  // marked as failed and an empty string is returned.
  EXPECT_TRUE(in) << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ProjectFile, BackgroundLineIsThePathOrHeightThenWidth) {
  struct Case {
    std::string file;
    std::int32_t height, width;
    std::string line;
  };
  // A path that is not empty wins, and the size given with it is dropped. Without a path the
  // height comes first: height 412 and width 572 give "412 572".
  const Case cases[] = {
      {"C:\\Диск\\фон.jpg", 412, 572, "C:\\Диск\\фон.jpg"},
      {"", 412, 572, "412 572"},
      {"", 0, 0, "0 0"},
      {" ", 1, 2, " "},  // a path of a blank is still a path
  };
  for (const auto& c : cases) EXPECT_EQ(BackgroundLine(c.file, c.height, c.width), c.line) << c.file;
}

// What the writer makes reads back as a size; a path with a blank is no
// size, and the parts are as the size form reads them.
TEST(ProjectFile, TheBackgroundLineSplitsAsItsSizeFormReads) {
  struct Case {
    std::string line;
    std::string height, width;
    bool isSize;
  };
  // The part before the blank is the height and the part after it the width, even when the line is
  // a path: the blank in "C:\\Мои фото\\фон.jpg" cuts it in two. Without a blank the whole text
  // lands in width and height stays empty. Both parts must be numbers for isSize, so "412 " with
  // its empty width is no size.
  const Case cases[] = {
      {BackgroundLine("", 412, 572), "412", "572", true},
      {"0 0", "0", "0", true},
      {"-5 7", "-5", "7", true},
      {"C:\\Мои фото\\фон.jpg", "C:\\Мои", "фото\\фон.jpg", false},
      {"412", "", "412", false},
      {"412 ", "412", "", false},
      {"", "", "", false},
  };
  for (const Case& c : cases) {
    const BackgroundLineParts parts = SplitBackgroundLine(c.line);
    EXPECT_EQ(parts.height, c.height) << c.line;
    EXPECT_EQ(parts.width, c.width) << c.line;
    EXPECT_EQ(parts.isSize, c.isSize) << c.line;
  }
}

TEST(ProjectFile, WriterLaysOutEveryLineAndEndsEachWithCrLf) {
  ProjectData project;
  project.background = "412 572";
  project.buttons = {Record(-5, 7, "C:\\Фильмы\\отпуск.avi", true, "C:\\Плеер\\play.exe"), Record(0, 0)};
  project.bank = {"C:\\Фильмы\\отпуск.avi", "C:\\Плеер\\play.exe"};
  project.label = "Мой диск";
  EXPECT_EQ(WriteProject(project),
            "412 572\r\n\r\n\r\n"
            "-5\r\n7\r\nC:\\Кнопки\\вкл.png\r\nC:\\Кнопки\\выкл.bmp\r\nC:\\Фильмы\\отпуск.avi\r\nTrue\r\n"
            "C:\\Плеер\\play.exe\r\n"
            "0\r\n0\r\nC:\\Кнопки\\вкл.png\r\nC:\\Кнопки\\выкл.bmp\r\n[exit]\r\nFalse\r\n\r\n"
            "[Filebank]\r\nC:\\Фильмы\\отпуск.avi\r\nC:\\Плеер\\play.exe\r\nМой диск\r\n");
}

TEST(ProjectFile, WriterEdgeLayouts) {
  struct Case {
    const char* what;
    ProjectData project;
    Lines lines;
  };
  // The file holds no counts, and the label is known by being the last line. An empty label
  // therefore needs its own empty line: without it the path "C:\\x" would be read as the label. A
  // program is written even when its flag is False, so the field is not lost on saving.
  const Case cases[] = {
      {"nothing at all: the marker is line 4, the label follows it", {"", {}, {}, ""}, {"", "", "", "[Filebank]", ""}},
      {"empty bank: the label right after the marker", {"1 2", {}, {}, "Orvella"}, {"1 2", "", "", "[Filebank]", "Orvella"}},
      {"empty label ends the file with an empty line", {"1 2", {}, {"C:\\x"}, ""}, {"1 2", "", "", "[Filebank]", "C:\\x", ""}},
      {"a button with an empty function and a program named though unused",
       {"1 2", {{3, 4, "a", "b", "", false, "C:\\p.exe"}}, {}, "L"},
       {"1 2", "", "", "3", "4", "a", "b", "", "False", "C:\\p.exe", "[Filebank]", "L"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteProject(c.project), Text(c.lines)) << c.what;
}

TEST(ProjectFile, WhatIsWrittenReadsBack) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  std::vector<ProjectButton> many;
  // Enough records to show that the reader keeps its step of seven lines over a long run, with the
  // flag alternating and the tops going negative.
  for (int i = 0; i < 71; ++i) many.push_back(Record(i, -i, "C:\\f" + std::to_string(i), i % 2 == 0));
  // The marker's text may stand in any field, because a line is compared with it just where a
  // record could begin. Once the first marker is found, later ones are bank paths or the label.
  // The last case keeps a doubled path and the blanks around paths and label, so neither side
  // trims or removes duplicates.
  const ProjectData cases[] = {
      {"C:\\Диск\\фон.jpg", {}, {}, "Orvella"},
      {"412 572", {Record(10, 20)}, {"C:\\a.avi"}, "Диск"},
      {"1 1", {Record(kMin, kMax, "", true, "C:\\p.exe"), Record(-1, 0, "C:\\f.avi"), Record(3, 3)}, {}, ""},
      {"", {}, {}, ""},
      {"1 2", {}, {"[Filebank]", "[filebank]"}, "[Filebank]"},
      {"[Filebank]", {{1, 2, "[Filebank]", "[Filebank]", "[Filebank]", false, "[Filebank]"}}, {}, "x"},
      {"1 2", many, {"C:\\a", "C:\\a", " C:\\b "}, "  блоки  "},
  };
  for (const auto& project : cases) {
    ProjectReading read = ReadProject(WriteProject(project), kFile);
    ASSERT_TRUE(read.complete) << project.background << ": " << read.error.value_or("");
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.background, project.background);
    EXPECT_EQ(read.buttons, project.buttons) << project.background;
    EXPECT_EQ(read.bank, project.bank) << project.background;
    EXPECT_EQ(read.label, project.label) << project.background;
  }
}

TEST(ProjectFile, ReaderTakesAnyLineEndAndStopsAtAByteZero) {
  const Lines lines = Lines{"C:\\фон.jpg", "", ""} + RecordLines("5", "6") + Lines{"[Filebank]", "C:\\f.avi", "Диск"};
  struct Case {
    const char* what;
    std::string bytes;
  };
  // CR LF has to count as one end; taken as two it would add empty lines and shift the records.
  // The substr calls cut the last two bytes, the CR LF after the label, which must still be read
  // as the last line.
  const Case cases[] = {
      {"CR LF", Text(lines)},
      {"CR", Text(lines, "\r")},
      {"LF", Text(lines, "\n")},
      {"no end after the label", Text(lines).substr(0, Text(lines).size() - 2)},
      {"a byte 0 ends the text", Text(lines) + Bytes("\0garbage\r\n[Filebank]\r\nx\r\n")},
      {"a byte 0 right after the label", Text(lines).substr(0, Text(lines).size() - 2) + Bytes("\0\r\ny")},
  };
  for (const auto& c : cases) {
    ProjectReading read = ReadProject(c.bytes, kFile);
    ASSERT_TRUE(read.complete) << c.what << ": " << read.error.value_or("");
    EXPECT_EQ(read.background, "C:\\фон.jpg") << c.what;
    ASSERT_EQ(read.buttons.size(), 1u) << c.what;
    EXPECT_EQ(read.buttons[0].left, 5) << c.what;
    EXPECT_EQ(read.bank, Lines{"C:\\f.avi"}) << c.what;
    EXPECT_EQ(read.label, "Диск") << c.what;
  }
  // A byte 0 inside the header cuts the whole file short.
  ProjectReading cut = ReadProject(Bytes("412 572\r\n\0\r\n\r\n[Filebank]\r\nx\r\n"), kFile);
  EXPECT_FALSE(cut.complete);
  EXPECT_EQ(cut.error, Missing(2));
}

TEST(ProjectFile, ReaderEdgeLayouts) {
  struct Case {
    const char* what;
    Lines lines;
    std::vector<std::int32_t> lefts;
    Lines bank;
    std::string label;
  };
  const Case cases[] = {
      {"no buttons: the marker is line 4", {"1 2", "", "", "[Filebank]", "C:\\a", "L"}, {}, {"C:\\a"}, "L"},
      {"empty bank", {"1 2", "", "", "[Filebank]", "L"}, {}, {}, "L"},
      {"empty label", {"1 2", "", "", "[Filebank]", "C:\\a", ""}, {}, {"C:\\a"}, ""},
      {"the marker is the last line: no bank, the label is the marker",
       {"1 2", "", "", "[Filebank]"}, {}, {}, "[Filebank]"},
      {"lines 2 and 3 are never looked at", {"1 2", "junk", "7", "[Filebank]", "L"}, {}, {}, "L"},
      {"a second marker belongs to the bank", {"1 2", "", "", "[Filebank]", "[Filebank]", "L"}, {}, {"[Filebank]"}, "L"},
      {"numbers with blanks and signs, booleans in any case or as numbers",
       Lines{"1 2", "", ""} + RecordLines("  +5", "-0", "tRUE") + RecordLines("-2147483648", "7", "0") +
           RecordLines("0", "0", "-3") + Lines{"[Filebank]", "L"},
       {5, -2147483647 - 1, 0}, {}, "L"},
      {"the marker inside a record is just text",
       Lines{"1 2", "", "", "8", "9", "[Filebank]", "[Filebank]", "[Filebank]", "True", "[Filebank]", "[Filebank]", ""},
       {8}, {}, ""},
  };
  for (const auto& c : cases) {
    ProjectReading read = ReadProject(Text(c.lines), kFile);
    ASSERT_TRUE(read.complete) << c.what << ": " << read.error.value_or("");
    EXPECT_FALSE(read.error) << c.what;
    std::vector<std::int32_t> lefts;
    for (const auto& b : read.buttons) lefts.push_back(b.left);
    EXPECT_EQ(lefts, c.lefts) << c.what;
    EXPECT_EQ(read.bank, c.bank) << c.what;
    EXPECT_EQ(read.label, c.label) << c.what;
  }
  // Any number but 0 reads as True, and the words are taken in any letter case; here the flags
  // themselves are checked, which the table above leaves out.
  ProjectReading read = ReadProject(Text(Lines{"1 2", "", ""} + RecordLines("0", "0", "1") + RecordLines("0", "0", "FALSE") +
                                         Lines{"[Filebank]", ""}),
                                    kFile);
  ASSERT_EQ(read.buttons.size(), 2u);
  EXPECT_TRUE(read.buttons[0].execWith);
  EXPECT_FALSE(read.buttons[1].execWith);
}

TEST(ProjectFile, DamagedFileStopsWithTheMessageAndKeepsTheRecordsBeforeIt) {
  const std::string longLine(100000, '7');
  const std::string longPath = "C:\\" + std::string(100000, 'a');
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::string> background;
    std::vector<std::int32_t> lefts;
    std::string error;
  };
  const Lines head = {"412 572", "", ""};
  // Fields are converted as they are reached, not after the whole record is in: "[filebank]"
  // followed by one more line gives the number message, not the one about a missing line. Missing
  // lines follow from counting: 3 header lines and one record make 10, so the end shows at 11;
  // five lines of a second record fill 11 to 15, and its boolean is missed at 16. A record whose
  // conversion fails is left out, and those before it stay.
  const Case cases[] = {
      {"empty file", "", std::nullopt, {}, Missing(1)},
      {"only a byte 0", Bytes("\0\r\n"), std::nullopt, {}, Missing(1)},
      {"background only", "412 572", "412 572", {}, Missing(2)},
      {"two lines", "412 572\r\n\r\n", "412 572", {}, Missing(3)},
      {"header, no marker", Text(head), "412 572", {}, Missing(4)},
      {"a whole record, then the end", Text(head + RecordLines("1", "2")), "412 572", {1}, Missing(11)},
      {"a record cut before its boolean",
       Text(head + RecordLines("1", "2") + Lines{"3", "4", "a", "b", "c"}), "412 572", {1}, Missing(16)},
      {"letters for the left", Text(head + RecordLines("abc", "2") + Lines{"[Filebank]", "L"}), "412 572", {},
       "\"abc\" не является целым числом."},
      {"letters for the second record's top",
       Text(head + RecordLines("1", "2") + RecordLines("3", "десять") + Lines{"[Filebank]", "L"}), "412 572", {1},
       "\"десять\" не является целым числом."},
      {"a word for the boolean", Text(head + RecordLines("1", "2", "Yes") + Lines{"[Filebank]", "L"}), "412 572",
       {}, "\"Yes\" не является логическим значением."},
      {"the left is converted before the boolean",
       Text(head + RecordLines("x", "2", "Yes") + Lines{"[Filebank]", "L"}), "412 572", {},
       "\"x\" не является целым числом."},
      {"a number past 32 bits", Text(head + RecordLines("2147483648", "2") + Lines{"[Filebank]", "L"}), "412 572",
       {}, "\"2147483648\" не является целым числом."},
      {"the marker in another letter case is a record's first line",
       Text(head + Lines{"[filebank]", "L"}), "412 572", {}, "\"[filebank]\" не является целым числом."},
      {"the marker with a blank in front", Text(head + Lines{" [Filebank]", "L"}), "412 572", {},
       "\" [Filebank]\" не является целым числом."},
      {"the marker with a blank after it", Text(head + Lines{"[Filebank] ", "L"}), "412 572", {},
       "\"[Filebank] \" не является целым числом."},
      {"the last line of a record missing: the marker becomes its program, the label a record's start",
       Text(head + Lines{"1", "2", "a", "b", "c", "False", "[Filebank]", "Диск"}), "412 572", {1},
       "\"Диск\" не является целым числом."},
      {"the boolean line missing: the program's empty line is no boolean",
       Text(head + Lines{"1", "2", "a", "b", "c", "", "[Filebank]", "Диск"}), "412 572", {},
       "\"\" не является логическим значением."},
      {"a line of 100,000 digits", Text(head + RecordLines(longLine, "2") + Lines{"[Filebank]", "L"}), "412 572",
       {}, "\"" + longLine + "\" не является целым числом."},
      {"a picture path of 100,000 characters, then the end",
       Text(head + Lines{"1", "2", longPath, longPath, "", "True", ""}), "412 572", {1}, Missing(11)},
      {"a PNG picture opened by mistake", Bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10"), "\x89PNG",
       {}, Missing(3)},
      {"a bitmap opened by mistake", Bytes("BM6\0\0\0\0\0\0\0"), "BM6", {}, Missing(2)},
      {"text with no line end at all", "\x01\x02\xff\xfe", "\x01\x02\xff\xfe", {}, Missing(2)},
  };
  for (const auto& c : cases) {
    ProjectReading read = ReadProject(c.bytes, kFile);
    EXPECT_FALSE(read.complete) << c.what;
    // The fallback text makes a reading without an error fail with a readable difference.
    EXPECT_EQ(read.error.value_or("(none)"), c.error) << c.what;
    EXPECT_EQ(read.background, c.background) << c.what;
    std::vector<std::int32_t> lefts;
    for (const auto& b : read.buttons) lefts.push_back(b.left);
    EXPECT_EQ(lefts, c.lefts) << c.what;
    // The bank and the label are not to be touched after a failure.
    EXPECT_TRUE(read.bank.empty()) << c.what;
    EXPECT_TRUE(read.label.empty()) << c.what;
  }
}

// The line a failed read stopped at, as a message about the file names it.
TEST(ProjectFile, AFailedReadNamesTheLineItStoppedAt) {
  const Lines head = {"412 572", "", ""};
  const struct {
    const char* what;
    std::string bytes;
    std::size_t line;
  } cases[] = {
      {"empty", "", 1},
      {"no marker", Text(head), 4},
      {"the first record's left", Text(head + RecordLines("x", "2") + Lines{"[Filebank]", "L"}), 4},
      {"the second record's top", Text(head + RecordLines("1", "2") + RecordLines("3", "x") + Lines{"[Filebank]", "L"}), 12},
      {"a boolean", Text(head + RecordLines("1", "2", "Yes") + Lines{"[Filebank]", "L"}), 9},
      {"cut inside a record", Text(head + RecordLines("1", "2") + Lines{"3", "4"}), 13},
  };
  for (const auto& c : cases) {
    ProjectReading read = ReadProject(c.bytes, kFile);
    EXPECT_FALSE(read.complete) << c.what;
    EXPECT_EQ(read.errorLine, c.line) << c.what;
  }
}

TEST(ProjectFile, RecordsBeyondTheTableAreAllHandedBack) {
  Lines lines = {"1 2", "", ""};
  // The reader sets no limit at 80 records; code that keeps fewer buttons has to check the count
  // itself.
  for (int i = 0; i < 80; ++i) lines = lines + RecordLines(std::to_string(i), "0");
  ProjectReading read = ReadProject(Text(lines + Lines{"[Filebank]", "L"}), kFile);
  ASSERT_TRUE(read.complete);
  ASSERT_EQ(read.buttons.size(), 80u);
  EXPECT_EQ(read.buttons.front().left, 0);
  EXPECT_EQ(read.buttons.back().left, 79);
}

TEST(ProjectFile, FixtureFilesReadAsSavedAndWriteBackByteForByte) {
  struct Case {
    const char* name;
    std::size_t buttons;
    std::size_t bank;
    std::string label;
  };
  const Case cases[] = {
      {"three_buttons.orvprj", 3, 4, "Наш отпуск"},
      {"no_buttons.orvprj", 0, 0, "Orvella"},
      {"empty_bank_and_label.orvprj", 1, 0, ""},
  };
  for (const auto& c : cases) {
    const std::string bytes = Fixture(c.name);
    ProjectReading read = ReadProject(bytes, kFile);
    ASSERT_TRUE(read.complete) << c.name << ": " << read.error.value_or("");
    EXPECT_EQ(read.buttons.size(), c.buttons) << c.name;
    EXPECT_EQ(read.bank.size(), c.bank) << c.name;
    EXPECT_EQ(read.label, c.label) << c.name;
    EXPECT_EQ(WriteProject({*read.background, read.buttons, read.bank, read.label}), bytes) << c.name;
  }
  ProjectReading three = ReadProject(Fixture("three_buttons.orvprj"), kFile);
  ASSERT_EQ(three.buttons.size(), 3u);
  EXPECT_EQ(three.buttons[0], (ProjectButton{10, 20, "C:\\Диск\\Кнопки\\фильм1.png", "C:\\Диск\\Кнопки\\фильм1_тень.png",
                                             "C:\\Диск\\Фильмы\\Отпуск 2004.avi", true,
                                             "C:\\Программы\\Плеер\\player.exe"}));
  EXPECT_EQ(three.buttons[2].execFile, "[exit]");
  EXPECT_EQ(three.buttons[1].left, -15);

  // The record before the bad number is kept, and the message quotes the text that did not
  // convert.
  ProjectReading damaged = ReadProject(Fixture("letters_for_numbers.orvprj"), kFile);
  EXPECT_EQ(damaged.buttons.size(), 1u);
  EXPECT_EQ(damaged.error, "\"десять\" не является целым числом.");
}

}  // namespace
}  // namespace orvella

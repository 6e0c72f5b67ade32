// The disc image's rules, headless: the limits the writer would cut or
// refuse silently, the label, the free space; the folder's plan.

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "common/text.h"
#include "platform/disc_image.h"
#include "platform/fakes/memory_files.h"

namespace orvella::platform {
namespace {

// The count is of copies, not of bytes or characters: Repeat("\xC4\x99", 64) gives 128 bytes. A
// count of zero gives an empty string.
std::string Repeat(const std::string& piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

// Plans hold UTF-8; the cases are written in Windows-1251.
ImagePlan PlanOf(const std::vector<std::string>& paths) {
  ImagePlan plan;
  // Each path becomes a file entry of size 0 with a dummy source, enough for the name rules, which
  // are tried on the path alone. The plan's dataBytes stays as it was made, so this helper does
  // not suit the space checks.
  for (const std::string& p : paths) plan.entries.push_back({Utf8FromCp1251(p), "C:\\x", 0, false});
  return plan;
}

TEST(DiscImageRules, NamesAndPathsAtTheirLimitsPassAndOneMoreIsFound) {
  // Both strings are 60 characters long, but in UTF-8 a60 takes 60 bytes and ya60 takes 120. That
  // keeps every name under 64 characters while the path nears 240 bytes, so the two limits are
  // tried apart.
  const std::string a60 = Repeat("a", 60), ya60 = Repeat("я", 60);
  struct Case {
    const char* what;
    std::string path;
    // Written as a sum to show where the bytes come from: 1 on top of the path itself, 5 for
    // "Data\", 2 for each Cyrillic letter, 4 for ".txt". The path of 240 has three names of 60,
    // three separators and 56 letters, which make 239, and the 1 again.
    std::size_t pathBytes;
    int findings;
  } cases[] = {
      {"a name of 64 characters", "Data\\" + Repeat("б", 60) + ".txt", 1 + 5 + 120 + 4, 0},
      {"a name of 65 characters", "Data\\" + Repeat("б", 61) + ".txt", 1 + 5 + 122 + 4, 1},
      {"quotes, dash and the number sign are three bytes", "Ёлка №1 — «тест».txt", 1 + 34, 0},
      {"a path of 240 bytes", a60 + "\\" + a60 + "\\" + a60 + "\\" + Repeat("c", 56), 240, 0},
      {"a path of 241 bytes", a60 + "\\" + a60 + "\\" + a60 + "\\" + Repeat("c", 57), 241, 1},
      {"Cyrillic counts two bytes a letter", ya60 + "\\" + Repeat("ж", 59), 1 + 120 + 1 + 118, 0},
      {"one letter more is too long", ya60 + "\\" + Repeat("ж", 60), 242, 1},
      {"a folder's name of 65 characters", Repeat("ё", 65), 1 + 130, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImagePathBytes(Utf8FromCp1251(c.path)), c.pathBytes) << c.what;
    std::vector<std::string> found = ImageNameFindings(PlanOf({c.path}));
    EXPECT_EQ(static_cast<int>(found.size()), c.findings) << c.what;
    // The finding is searched in Windows-1251, the encoding of the case, not in the UTF-8 of the
    // plan. The first 20 characters are enough to tell which path is meant.
    for (const std::string& line : found) EXPECT_NE(line.find(c.path.substr(0, 20)), std::string::npos) << line;
  }
}

TEST(DiscImageRules, TheLabelIsCutToSixteenCharactersAndThirtyTwoBytesAtACharacter) {
  struct Case {
    std::string label, image;
  } cases[] = {
      {"Orvella", "Orvella"},
      {"", ""},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
      {"Летний диск 2026", "Летний диск 2026"},
      {"Летний диск 2026 года", "Летний диск 2026"},
      // 16 letters of two bytes: 32 bytes, kept whole.
      {"Путешествиевкрым", "Путешествиевкрым"},
      {"Путешествиевкрымы", "Путешествиевкрым"},
      // 15 letters and a dash of three bytes: 33 bytes, the dash goes.
      {"Путешествиевкры—", "Путешествиевкры"},
      {"Путешествие—Крым", "Путешествие—Кры"},
      // Exactly 32 bytes in fewer characters: 10 letters and 4 dashes.
      {"Летнийкрым————", "Летнийкрым————"},
      {"Летнийкрым—————", "Летнийкрым————"},
      {"Летнийкрым————я", "Летнийкрым————"},
      // Cut at the last character that fits: a letter after 29 bytes.
      {"Летнийкрым———яя", "Летнийкрым———я"},
      {"a*b/c:d;e?f\\g", "a_b_c_d_e_f_g"},
      {"Диск; часть 2", "Диск_ часть 2"},
  };
  for (const Case& c : cases) {
    // The label goes in and comes out in Windows-1251, one byte a character, while the limit of 32
    // bytes applies to its UTF-8 form. In "Путешествие—Крым" the first 15 characters take 22 + 3 +
    // 6 = 31 bytes, and the last letter would make 33, so it goes although it is only the
    // sixteenth.
    const std::string kept = ImageLabel(c.label);
    EXPECT_EQ(kept, c.image) << c.label;
    // Measured after conversion, since the size of the kept string itself would count characters
    // and miss a label that is too long in bytes.
    EXPECT_LE(Utf8FromCp1251(kept).size(), kImageLabelBytes) << c.label;
  }
}

// Names Windows-1251 cannot hold: Joliet counts UTF-16 characters, the
// writer UTF-8 bytes; a finding shows the path as far as it can.
TEST(DiscImageRules, NamesBeyondTheCodePageCountInCharactersOfTheirOwn) {
  // The first is two bytes and one UTF-16 unit; the second is four bytes and a surrogate pair, so
  // two units. That is why 62 letters and the second make 64 and pass, while 63 make 65.
  const std::string e_ogonek = "\xC4\x99", smile = "\xF0\x9F\x98\x80";
  struct Case {
    const char* what;
    std::string path;  // UTF-8
    int findings;
    // A piece the finding must contain, or null where no finding is expected. Letters outside
    // Windows-1251 are shown as question marks.
    const char* shown;
  } cases[] = {
      {"64 Polish letters of two bytes", "Data\\" + Repeat(e_ogonek, 64), 0, nullptr},
      {"65 Polish letters", "Data\\" + Repeat(e_ogonek, 65), 1, "Data\\???"},
      {"62 letters and one beyond the basic plane: 64 UTF-16 characters", Repeat("a", 62) + smile, 0, nullptr},
      {"63 letters and one beyond the basic plane: 65", Repeat("a", 63) + smile, 1, "aaa"},
      {"a Kazakh path of 240 bytes", Repeat("\xD3\x98", 60) + "\\" + Repeat("\xD3\x98", 59), 0, nullptr},
      {"a Kazakh path of 241 bytes", Repeat("\xD3\x98", 60) + "\\" + Repeat("\xD3\x98", 59) + "a", 1, "??"},
  };
  for (const Case& c : cases) {
    ImagePlan plan;
    // The path goes in as it is: PlanOf would take these UTF-8 bytes for Windows-1251 and convert
    // them a second time.
    plan.entries.push_back({c.path, "", 0, false});
    std::vector<std::string> found = ImageNameFindings(plan);
    // An assertion that stops the test, because found[0] is read below. In the path of 241 bytes
    // both names have 60 characters or fewer, so its one finding can come only from the length of
    // the path.
    ASSERT_EQ(static_cast<int>(found.size()), c.findings) << c.what;
    if (c.shown) {
      EXPECT_NE(found[0].find(c.shown), std::string::npos) << found[0];
    }
  }
}

TEST(DiscImageRules, WhatThePreparationAddsJoinsThePlanOnceLetterCaseAside) {
  ImagePlan plan;
  plan.entries = {{"Data", "", 0, true}, {Utf8FromCp1251("Data\\Ёлка.avi"), "x", 5, false}};
  // The entries were assigned directly, so the total is set by hand to match the one file of 5
  // bytes.
  plan.dataBytes = 5;
  // The first two differ from entries of the plan in letter case alone and are dropped. The third
  // is new, and the fourth repeats it in other case, so duplicates within the added list count
  // too. The literals are split after \x98 and \x99 because the C that follows is a hex digit and
  // would be read into the escape.
  AddToPlan(plan, {{"DATA", "", 0, true},
                   {Utf8FromCp1251("data\\ёЛКА.AVI"), "y", 7, false},
                   {"Data\\Zdj\xC4\x98" "cia.avi", "z", 3, false},
                   {"Data\\zdj\xC4\x99" "CIA.avi", "w", 4, false},
                   {"Orvella.exe", "", 2, false}});
  std::vector<std::string> paths;
  // The size beside the path shows which of two equal entries stayed: the one already there with 5
  // bytes, not the later one with 7.
  for (const ImageEntry& e : plan.entries) paths.push_back(e.path + "=" + std::to_string(e.size));
  EXPECT_EQ(paths, (std::vector<std::string>{"Data=0", Utf8FromCp1251("Data\\Ёлка.avi=5"),
                                             "Data\\Zdj\xC4\x98" "cia.avi=3", "Orvella.exe=2"}));
  // 5 bytes from before, 3 and 2 from the two new files; dropped duplicates add nothing.
  EXPECT_EQ(plan.dataBytes, 10u);
}

// The check before an image looks every bank file up in the plan of the
// folder: each path is folded a bounded number of times, however large both.
TEST(DiscImageRules, TheBankJoinsThePlanInWorkThatGrowsWithItsSize) {
  for (int n : {100, 10'000}) {
    ImagePlan plan;
    std::vector<ImageEntry> bank;
    for (int i = 0; i < n; ++i) {
      plan.entries.push_back({"Data\\film" + std::to_string(i) + ".avi", "x", 1, false});
      // Doubling the number makes half of the bank match the plan. With n = 100 the bank runs 0,
      // 2, ... 198: the 50 up to 98 are there already in other letter case, and the 50 from 100 on
      // are new, which leaves 150 entries.
      bank.push_back({"DATA\\FILM" + std::to_string(i * 2) + ".AVI", "y", 1, false});
    }
    std::map<std::string, int> folded;
    std::size_t calls = 0;
    // The folding is handed in so that it can be counted. Counting calls gives the same result on
    // any machine, which a time limit would not.
    AddToPlan(plan, bank, [&](std::string_view path) {
      ++calls;
      // Keyed by the path before folding, so the plan's spelling and the bank's spelling of one
      // file are counted apart.
      ++folded[std::string(path)];
      return FoldedImagePath(path);
    });
    // One fold for each of the n entries in the plan and the n in the bank; comparing every pair
    // would need far more.
    EXPECT_EQ(calls, 2u * n) << n;
    for (const auto& [path, times] : folded) EXPECT_EQ(times, 1) << path;
    EXPECT_EQ(plan.entries.size(), static_cast<std::size_t>(n + n / 2)) << "the odd numbers beyond n are new";
  }
}

TEST(DiscImageRules, ALibraryFailureIsToldInRussianWithItsOwnTextKept) {
  struct Case {
    int code;
    std::string text;
    std::string said;
  } cases[] = {
      {ENOSPC, "Can't write to temporary file",
       "Библиотека архивов не смогла записать образ: на диске не хватает места (Can't write to temporary file)."},
      {ENOMEM, "", "Библиотека архивов не смогла записать образ: не хватает памяти."},
      {EINVAL, "Value is longer than 32 characters for option ``volume-id''",
       "Библиотека архивов не смогла записать образ: значение, которое библиотека не принимает (Value is longer "
       "than 32 characters for option ``volume-id'')."},
      {-1, "Pathname too long", "Библиотека архивов не смогла записать образ: ошибка без пояснения (код -1) (Pathname "
                                "too long)."},
  };
  // The reason is chosen by the error code and the library's own text follows in brackets. An
  // empty text leaves no empty brackets, and a code without a known reason is shown as a number.
  for (const Case& c : cases) EXPECT_EQ(ImageLibraryFailure(c.code, c.text), c.said);
}

TEST(DiscImageRules, FreeSpaceForTheTemporaryCopyAndTheImage) {
  ImagePlan plan;
  plan.entries.push_back({"Data", "", 0, true});
  plan.entries.push_back({"Data\\film.avi", "C:\\film.avi", 100 << 20, false});
  plan.dataBytes = 100 << 20;
  const std::uint64_t copy = 100 << 20, image = ImageSizeBound(plan);
  // These two stop the test because the cases are built on the bound: it must exceed the data, yet
  // by less than 1 MiB.
  ASSERT_GT(image, copy);
  ASSERT_LT(image, copy + (1 << 20)) << "the bound is near the data";
  struct Case {
    const char* what;
    // Nothing here means that the system gave no figure, and an unknown figure on both drives must
    // raise no finding.
    std::optional<std::uint64_t> temporaryFree, imageFree;
    bool same;
    std::vector<const char*> said;
  } cases[] = {
      {"room enough on two drives", copy, image, false, {}},
      {"the system does not say", std::nullopt, std::nullopt, false, {}},
      {"the temporary folder is short", copy - 1, image, false, {"C:\\Temp\\"}},
      {"the image's folder is short", copy, image - 1, false, {"E:\\Images\\"}},
      {"one drive holds both", image, image, true, {"временной копии"}},
      {"one drive with room for both", std::nullopt, copy + image, true, {}},
  };
  for (const Case& c : cases) {
    // With one drive for both, the copy and the image must fit together: a free space of exactly
    // the image is enough for either alone but gives one finding, while copy + image gives none.
    // On separate drives each is judged alone, and a single byte short is enough for a finding.
    std::vector<std::string> found =
        ImageSpaceFindings(plan, {"C:\\Temp\\", c.temporaryFree, "E:\\Images\\", c.imageFree, c.same});
    ASSERT_EQ(found.size(), c.said.size()) << c.what;
    for (std::size_t i = 0; i < found.size(); ++i)
      EXPECT_NE(found[i].find(c.said[i]), std::string::npos) << c.what << ": " << found[i];
  }
}

TEST(DiscImageRules, ThePlanHoldsEveryFileAndFolderEachFolderFirst) {
  MemoryFiles files;
  files.AddFile("D:\\Disc\\Orvella.exe", "MZ");
  files.AddFile("D:\\Disc\\AutoRun.inf", "[autorun]");
  files.AddFile("D:\\Disc\\Data\\Ёлка.txt", "ёлка");
  files.AddFile("D:\\Disc\\Data\\Вложенная\\a.bin", "12345");
  // A folder without files has no path of a file to appear in, so it reaches the plan only as an
  // entry of its own.
  files.AddFolder("D:\\Disc\\Пустая");
  ImagePlan plan = PlanImage(files, "D:\\Disc\\");
  std::vector<std::string> paths;
  for (const ImageEntry& e : plan.entries)
    paths.push_back(Cp1251FromUtf8(e.path) + (e.folder ? "\\" : "=" + std::to_string(e.size)));
  // The order is part of the expectation: a folder's files come before its subfolders, and a
  // folder's entry comes before what it holds.
  EXPECT_EQ(paths, (std::vector<std::string>{"AutoRun.inf=9", "Orvella.exe=2", "Data\\", "Data\\Ёлка.txt=4",
                                             "Data\\Вложенная\\", "Data\\Вложенная\\a.bin=5", "Пустая\\"}));
  // 9 + 2 + 4 + 5 bytes of the four files; folders add nothing.
  EXPECT_EQ(plan.dataBytes, 20u);
  // Entry 3 is the first file inside Data. Its source is the full path in UTF-8, like the path
  // inside the image, although the folder was given in Windows-1251.
  EXPECT_EQ(plan.entries[3].source, Utf8FromCp1251("D:\\Disc\\Data\\Ёлка.txt"));
}

}  // namespace
}  // namespace orvella::platform

// The disc image's rules, headless: the limits the writer would cut or
// refuse silently, the label, the free space; the folder's plan.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disc_image.h"
#include "platform/fakes/memory_files.h"

namespace orvella::platform {
namespace {

std::string Repeat(const std::string& piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

ImagePlan PlanOf(const std::vector<std::string>& paths) {
  ImagePlan plan;
  for (const std::string& p : paths) plan.entries.push_back({p, "C:\\x", 0, false});
  return plan;
}

TEST(DiscImageRules, NamesAndPathsAtTheirLimitsPassAndOneMoreIsFound) {
  const std::string a60 = Repeat("a", 60), ya60 = Repeat("я", 60);
  struct Case {
    const char* what;
    std::string path;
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
    EXPECT_EQ(ImagePathBytes(c.path), c.pathBytes) << c.what;
    std::vector<std::string> found = ImageNameFindings(PlanOf({c.path}));
    EXPECT_EQ(static_cast<int>(found.size()), c.findings) << c.what;
    for (const std::string& line : found) EXPECT_NE(line.find(c.path.substr(0, 20)), std::string::npos) << line;
  }
}

TEST(DiscImageRules, TheLabelKeepsSixteenCharactersAndLosesWhatTheFormatRefuses) {
  struct Case {
    std::string label, image;
  } cases[] = {
      {"Orvella", "Orvella"},
      {"", ""},
      {"Летний диск 2026", "Летний диск 2026"},
      {"Летний диск 2026 года", "Летний диск 2026"},
      {"a*b/c:d;e?f\\g", "a_b_c_d_e_f_g"},
      {"Диск; часть 2", "Диск_ часть 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageLabel(c.label), c.image) << c.label;
}

TEST(DiscImageRules, FreeSpaceForTheTemporaryCopyAndTheImage) {
  ImagePlan plan;
  plan.entries.push_back({"Data", "", 0, true});
  plan.entries.push_back({"Data\\film.avi", "C:\\film.avi", 100 << 20, false});
  plan.dataBytes = 100 << 20;
  const std::uint64_t copy = 100 << 20, image = ImageSizeBound(plan);
  ASSERT_GT(image, copy);
  ASSERT_LT(image, copy + (1 << 20)) << "the bound is near the data";
  struct Case {
    const char* what;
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
  files.AddFolder("D:\\Disc\\Пустая");
  ImagePlan plan = PlanImage(files, "D:\\Disc\\");
  std::vector<std::string> paths;
  for (const ImageEntry& e : plan.entries) paths.push_back(e.path + (e.folder ? "\\" : "=" + std::to_string(e.size)));
  EXPECT_EQ(paths, (std::vector<std::string>{"AutoRun.inf=9", "Orvella.exe=2", "Data\\", "Data\\Ёлка.txt=4",
                                             "Data\\Вложенная\\", "Data\\Вложенная\\a.bin=5", "Пустая\\"}));
  EXPECT_EQ(plan.dataBytes, 20u);
  EXPECT_EQ(plan.entries[3].source, "D:\\Disc\\Data\\Ёлка.txt");
}

}  // namespace
}  // namespace orvella::platform

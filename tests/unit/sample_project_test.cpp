// The sample project that tools/run opens: tools/sample-project fills
// samples/project/Sample.orvprj.in for the folder's place under Wine, and the
// editor must find a whole project there whose every file the folder holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "common/disc_folder_files.h"
#include "common/project_file.h"
#include "imaging/picture.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(ORVELLA_TEST_FIXTURES).parent_path().parent_path();
const fs::path kSample = kSource / "samples" / "project";

// Text written as UTF-8 whatever the narrow literals' code page: what Linux
// paths are made of.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// A Windows-1251 name to the UTF-8 name Wine gives it on Linux; the sample's
// names hold only ASCII and Cyrillic letters.
std::optional<std::string> LinuxName(std::string_view name) {
  std::string out;
  for (unsigned char c : name) {
    unsigned code;
    if (c < 0x80) code = c;
    else if (c >= 0xC0) code = 0x410 + (c - 0xC0);
    else if (c == 0xA8) code = 0x401;
    else if (c == 0xB8) code = 0x451;
    else return std::nullopt;
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

class SampleProject : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unique per process: ctest may run the cases, or other builds, at once.
    dir_ = fs::temp_directory_path() / ("orvella-sample-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the tool; the folder argument is left out when empty. Returns its
  // exit status; what it printed is in printed_.
  int Fill(const fs::path& project, const std::string& folder) {
    std::string command = Quoted((kSource / "tools" / "sample-project").string()) + " " + Quoted(project.string());
    if (!folder.empty()) command += " " + Quoted(folder);
    command += " >" + Quoted((dir_ / "printed").string()) + " 2>/dev/null";
    const int status = std::system(command.c_str());
    printed_ = ReadBytes(dir_ / "printed");
    return status;
  }

  fs::path dir_;
  std::string printed_;
};

struct Place {
  const char* what;
  std::string folder;  // the tool's folder argument, UTF-8; empty: the repository's own
  std::string prefix;  // what the project's paths begin with, Windows-1251
};

struct Expected {
  std::string execFile;  // a name in samples/project, or "[exit]"
  bool execWith;
  std::string execWithFile;
};

TEST_F(SampleProject, ReadsWholeAndNamesOnlyTheSampleFolderFiles) {
  std::string own = "Z:" + kSample.string();
  std::replace(own.begin(), own.end(), '/', '\\');
  const Place places[] = {
      {"the repository's own folder", "", own},
      {"a Cyrillic folder with a blank", Utf8(u8"/srv/Мои диски/orvella"), "Z:\\srv\\Мои диски\\orvella"},
      {"a final slash", "/home/user/samples/project/", "Z:\\home\\user\\samples\\project"},
      {"doubled and dotted parts", "/srv//disc/./old/../project", "Z:\\srv\\disc\\project"},
      {"the root", "/", "Z:"},
  };
  // Front-most last, as the file holds them.
  const Expected buttons[] = {
      {"Фильм.rtf", false, ""},
      {"Фото.jpg", false, ""},
      {"Описание.txt", true, "notepad.exe"},
      {"[exit]", false, ""},
  };

  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    const fs::path file = dir_ / "Sample.orvprj";
    fs::remove(file);
    ASSERT_EQ(Fill(file, place.folder), 0);
    std::string printed = "Z:" + file.string() + "\n";
    std::replace(printed.begin(), printed.end(), '/', '\\');
    EXPECT_EQ(printed_, printed) << "the path tools/run hands to the editor";

    const std::string bytes = ReadBytes(file);
    const ProjectReading reading = ReadProject(bytes, "Sample.orvprj");
    ASSERT_TRUE(reading.complete) << reading.error.value_or("");
    ASSERT_TRUE(reading.background.has_value());
    // Line for line what the editor itself would save: CR LF after every line.
    EXPECT_EQ(bytes, WriteProject({*reading.background, reading.buttons, reading.bank, reading.label}));
    EXPECT_EQ(reading.label, "Наш отпуск");

    // A path of the project, in the sample folder; its name there.
    const auto local = [&](const std::string& path) -> std::optional<fs::path> {
      const std::string start = place.prefix + "\\";
      if (path.compare(0, start.size(), start) != 0) {
        ADD_FAILURE() << path << " lies outside " << place.prefix;
        return std::nullopt;
      }
      const std::string name = path.substr(start.size());
      const auto onLinux = LinuxName(name);
      if (!onLinux || name.find('\\') != std::string::npos) {
        ADD_FAILURE() << path << ": no plain name of the sample folder";
        return std::nullopt;
      }
      if (!fs::is_regular_file(kSample / *onLinux)) {
        ADD_FAILURE() << path << ": samples/project has no " << *onLinux;
        return std::nullopt;
      }
      return kSample / *onLinux;
    };
    // Each file the menu uses goes to the disc only through the bank.
    const auto inBank = [&](const std::string& path) {
      EXPECT_TRUE(std::find(reading.bank.begin(), reading.bank.end(), path) != reading.bank.end())
          << path << " is not in the bank, so no copy of it reaches the disc";
    };
    const auto picture = [&](const std::string& path) -> imaging::Picture {
      inBank(path);
      const auto where = local(path);
      if (!where) return {};
      const std::string data = ReadBytes(*where);
      return imaging::DecodePicture(path, {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
    };

    for (const std::string& entry : reading.bank) local(entry);

    const imaging::Picture background = picture(*reading.background);
    ASSERT_EQ(reading.buttons.size(), std::size(buttons));
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
      const ProjectButton& button = reading.buttons[i];
      const Expected& expected = buttons[i];
      SCOPED_TRACE(expected.execFile);
      if (expected.execFile == "[exit]") {
        EXPECT_EQ(button.execFile, "[exit]");
      } else {
        EXPECT_EQ(button.execFile, place.prefix + "\\" + expected.execFile);
        local(button.execFile);
        inBank(button.execFile);
      }
      EXPECT_EQ(button.execWith, expected.execWith);
      EXPECT_EQ(button.execWithFile, expected.execWithFile);
      // A program named with a drive would become Data\<name> on the disc.
      EXPECT_EQ(DiscMenuLine(button.execWithFile), button.execWithFile);

      const imaging::Picture lit = picture(button.activePicture);
      const imaging::Picture unlit = picture(button.inactivePicture);
      EXPECT_FALSE(lit.Empty());
      // Lighting up swaps the pictures in place: same size, or the button jumps.
      EXPECT_EQ(lit.width, unlit.width);
      EXPECT_EQ(lit.height, unlit.height);
      EXPECT_GE(button.left, 0);
      EXPECT_GE(button.top, 0);
      EXPECT_LE(button.left + lit.width, background.width);
      EXPECT_LE(button.top + lit.height, background.height);
    }
    EXPECT_EQ(std::count_if(reading.buttons.begin(), reading.buttons.end(),
                            [](const ProjectButton& b) { return b.execFile == "[exit]"; }),
              1);
  }
}

// A folder the project cannot name right is refused, not written mangled.
TEST_F(SampleProject, RefusesFoldersItCannotName) {
  const struct {
    const char* what;
    std::string folder;
  } cases[] = {
      {"not in Windows-1251", Utf8(u8"/srv/日本")},
      {"relative", "samples/project"},
      {"a line break", "/srv/a\nb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir_ / "Refused.orvprj";
    EXPECT_NE(Fill(file, c.folder), 0);
    EXPECT_FALSE(fs::exists(file));
  }
}

}  // namespace
}  // namespace orvella

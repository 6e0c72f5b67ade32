#pragma once
// The check before a burn: what would keep the prepared folder from becoming
// a working disc, each finding with what to do about it. Pure: the editor
// gathers the facts (sizes, what exists) and shows the lines.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/project_file.h"
#include "common/sizes.h"
#include "editor/logic/button_layout.h"
#include "platform/disc_image.h"

namespace orvella::platform {
class Files;
}

namespace orvella::editor {

struct DiscKind {
  const char* name;        // as the burn tab's list shows it
  const char* setting;     // as the user's settings keep it
  std::uint64_t capacity;  // bytes a burning program can put on it
};

// Each at or below what the blank really holds, leaving room for the file
// system: 700 MiB; 4.7 and 8.5 thousand million bytes.
inline constexpr DiscKind kDiscKinds[] = {
    {"CD (700 МБ)", "CD", 700ull << 20},
    {"DVD (4,7 ГБ)", "DVD", 4'700'000'000ull},
    {"DVD DL (8,5 ГБ)", "DVD DL", 8'500'000'000ull},
};
inline constexpr int kDefaultDiscKind = 1;
// The user's setting that remembers the choice.
inline constexpr const char* kDiscSetting = "Disc";

// A file of an ISO 9660 disc is smaller than this.
inline constexpr std::uint64_t kIsoFileLimit = 4ull << 30;
// Joliet keeps names up to this many characters.
inline constexpr std::size_t kJolietNameLimit = platform::kJolietNameChars;
// AutoPlay shows a label up to this many characters.
inline constexpr std::size_t kLabelLimit = 32;

struct BankFileFacts {
  std::string path;
  bool exists = false;
  std::uint64_t size = 0;
};

struct BurnFacts {
  std::vector<BankFileFacts> bank;          // in the bank's order
  std::vector<ProjectButton> buttons;       // back-most first
  // The pages after the first and the first page's name; buttons above are
  // the first page's.
  std::vector<ProjectPage> pages;
  std::string firstPageName;
  // Each button's size on the design, as buttons lists them (none given:
  // where the buttons lie is not checked).
  std::vector<ButtonSize> buttonSizes;
  // The menu's area the buttons must lie on, in picture pixels.
  int menuWidth = 0;
  int menuHeight = 0;
  std::string background;                   // a picture's path, or ""
  int backgroundWidth = 0;                  // its size, when decoded
  int backgroundHeight = 0;
  bool backgroundUnreadable = false;        // it exists but does not decode
  // The buttons' pictures that exist but do not decode (placeholders), as
  // (button, file).
  std::vector<std::pair<ProjectButton, std::string>> undecodable;
  std::string label;
  // The player, the disc menu file and the autorun file together.
  std::uint64_t ownFilesSize = 0;
  DiscKind disc = kDiscKinds[kDefaultDiscKind];
  // Whether a file the menu names exists (a button's picture, its file, its
  // program; the background).
  std::function<bool(const std::string&)> fileExists;
  // The files of the target folder's Data that the bank no longer holds
  // (StaleDataFiles): left from an earlier preparation.
  std::vector<std::string> staleData;
};

// What the preparation looks at before it writes anything.
struct BurnReadiness {
  std::string targetFolder;      // "" while none is chosen
  bool targetExists = false;
  // Why a file could not be made and removed in the target folder; "" when
  // it could (or there is no folder to try).
  std::string targetUnwritable;
  std::string workFile;
  bool workFileExists = false;
  bool modified = false;
  // The last Open of workFile stopped part-way: the editor does not hold
  // what the file holds.
  bool openFailed = false;
  // Why the saved file does not read whole; "" when it does. The line
  // where the reader stopped; 0 when the file could not be read at all.
  std::string savedUnreadable;
  int savedErrorLine = 0;
  bool hasPlayer = true;
};

// Why the preparation stops, in the order it meets them. The one place
// that decides it: the preparation and the check list both read it.
enum class BurnStop {
  NoFolder,
  NoProjectFile,
  OpenFailed,
  SavedUnreadable,
  Unsaved,
  NoPlayer,
  FolderGone,
  FolderUnwritable
};
std::vector<BurnStop> BurnStops(const BurnReadiness& r);

// What the preparation says when it stops: "" for no folder (it does
// nothing), the save reminder for a missing file or unsaved changes.
std::string BurnStopMessage(BurnStop stop, const BurnReadiness& r);
inline constexpr const char* kSaveBeforeBurn = "Перед формированием папки следует сохранить файл проекта.";

// Gathers the readiness; readSaved gives the saved project file's bytes
// (and throws Error when it cannot). An existing target folder is tried by
// writing a small file there and removing it.
BurnReadiness GatherBurnReadiness(platform::Files& files, std::string targetFolder, std::string workFile,
                                  bool modified, bool openFailed, bool hasPlayer,
                                  const std::function<std::string()>& readSaved);

// Writes a probe file of a free name into folder (ending in a backslash) and
// removes it: "" when both worked, else why not.
std::string WriteProbe(platform::Files& files, const std::string& folder);

// The files of the Data folder (full paths) whose names are no bank file's
// name, letter case aside: the preparation would leave them on the disc.
std::vector<std::string> StaleDataFiles(const std::vector<std::string>& dataFiles,
                                        const std::vector<std::string>& bankPaths);
// The names a finding or question about them lists; the rest are counted.
inline constexpr std::size_t kStaleNamesShown = 15;
// The preparation's question about them: their names, one a line.
std::string StaleDataQuestion(const std::vector<std::string>& stale);

// Every reason the preparation would refuse or do nothing (BurnStops), as
// the check list says it: each with what to do. Empty when it would run.
std::vector<std::string> BurnRefusals(const BurnReadiness& r);

// How the editor names a button to the user: "кнопка «<its active
// picture's file name>» в точке (x, y)"; capital: "Кнопка" for a sentence's
// start.
std::string ButtonName(const ProjectButton& b, bool capital = false);

// The findings, in a fixed order: size, large files, long names, same
// names, buttons (their files, a "Запуск файла" with no file, a place off
// the menu), the further pages' backgrounds and buttons, network paths, the
// pages (CheckPages), a background too large, the label, the files left in
// Data. Empty when all is well.
std::vector<std::string> CheckBurn(const BurnFacts& facts);

// What keeps the pages of a menu from being walked on the disc, page by
// page from the first: links to pages the project lacks or spelled wrongly
// (by page name and button), pages that no button of a page reachable from
// the first leads to, and pages after the first with no button to another
// page ("Назад", "Главное меню" or a link). Empty for one page without links.
std::vector<std::string> CheckPages(const std::string& firstPageName, const std::vector<ProjectButton>& firstButtons,
                                    const std::vector<ProjectPage>& pages);

// What a disc image of the folder planned would lose or lack: the label as
// the image keeps it, names and paths the image cuts or refuses, free space
// for the image and its temporary copy. Empty when the image would be whole.
std::vector<std::string> CheckImage(const std::string& label, const platform::ImagePlan& plan,
                                   const platform::ImageSpace& space);

}  // namespace orvella::editor

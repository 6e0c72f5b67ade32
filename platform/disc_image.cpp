/*
 * Lists a folder as a flat plan of image entries and judges from that plan, before any image is
 * written, whether names, paths and free space will do. PlanImage fills the plan through Files,
 * AddToPlan can merge in further entries, and the findings functions read the result and return
 * Russian lines for the user. Plan paths are UTF-8, so the folder is converted from Windows-1251
 * on the way in and paths are converted back for the messages.
 */
#include "platform/disc_image.h"

#include <cerrno>
#include <unordered_set>

#include "common/sizes.h"
#include "common/text.h"
#include "platform/files.h"

namespace orvella::platform {

namespace {

constexpr std::uint64_t kSector = 2048;

// Rounds up to whole sectors: 1 byte takes 2048, 2048 stays 2048, 2049 takes 4096, and an empty
// file takes nothing.
std::uint64_t Sectors(std::uint64_t bytes) { return (bytes + kSector - 1) / kSector * kSector; }

// Both folder and a non-empty inside must end in a backslash, because item names are appended to
// them directly. folder is the place on disk, inside the same place relative to the image root.
void Walk(Files& files, const std::string& folder, const std::string& inside, ImagePlan& plan) {
  for (FolderItem& item : files.ListFolderUtf8(folder)) {
    const std::string path = inside + item.name;
    if (item.folder) {
      plan.entries.push_back({path, "", 0, true});
      Walk(files, folder + item.name + "\\", path + "\\", plan);
    } else {
      plan.dataBytes += item.size;
      plan.entries.push_back({path, folder + item.name, item.size, false});
    }
  }
}

// Without a backslash the search gives npos, and npos + 1 wraps to 0, so a top-level path comes
// back whole.
std::string Name(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

}  // namespace

ImagePlan PlanImage(Files& files, const std::string& folder) {
  ImagePlan plan;
  Walk(files, Utf8FromCp1251(folder), "", plan);
  return plan;
}

std::string FoldedImagePath(std::string_view path) { return FoldUtf8Case(path); }

void AddToPlan(ImagePlan& plan, const std::vector<ImageEntry>& more,
               const std::function<std::string(std::string_view)>& key) {
  std::unordered_set<std::string> held;
  held.reserve(plan.entries.size() + more.size());
  for (const ImageEntry& e : plan.entries) held.insert(key(e.path));
  for (const ImageEntry& e : more) {
    // The insert tests and records in one step, so a path repeated within more is dropped too, and
    // its size is not counted twice.
    if (!held.insert(key(e.path)).second) continue;
    plan.entries.push_back(e);
    plan.dataBytes += e.size;
  }
}

std::string ImageLabel(const std::string& label) {
  std::string out;
  std::size_t bytes = 0;
  for (char c : label) {
    // One byte of Windows-1251 is one UTF-16 character.
    const std::size_t size = Utf8FromCp1251(std::string_view(&c, 1)).size();
    // Tested before the character is added, so a character is never split. Sixteen Cyrillic
    // letters of two bytes fill the 32 bytes exactly; of the three-byte "№" only ten fit, as an
    // eleventh would make 33.
    if (out.size() == kImageLabelChars || bytes + size > kImageLabelBytes) break;
    bytes += size;
    out += c == '*' || c == '/' || c == ':' || c == ';' || c == '?' || c == '\\' ? '_' : c;
  }
  return out;
}

std::size_t ImagePathBytes(const std::string& path) { return 1 + path.size(); }

std::uint64_t ImageSizeBound(const ImagePlan& plan) {
  // System area, descriptors and path tables, and the 150 sectors of zeros
  // the writer pads the image with; each folder's records of both trees,
  // Rock Ridge's included, take at most a sector per few entries, counted
  // here generously per entry.
  std::uint64_t size = 64 * 1024 + 4 * kSector + 150 * kSector;
  for (const ImageEntry& e : plan.entries) {
    // A file of 3000 bytes adds 1024 + 4096 = 5120; a folder of size 0 adds 1024 + 8192 = 9216.
    size += 1024;
    if (e.folder) size += 4 * kSector;
    size += Sectors(e.size);
  }
  return size;
}

std::vector<std::string> ImageNameFindings(const ImagePlan& plan) {
  std::vector<std::string> lines;
  for (const ImageEntry& e : plan.entries) {
    const std::string shown = Cp1251FromUtf8(e.path);
    // Only the last part is measured, since Walk gives each folder above it an entry of its own.
    // Exactly 64 characters still pass.
    if (Utf16Length(Name(e.path)) > kJolietNameChars)
      lines.push_back("Имя " + shown + " длиннее " + std::to_string(kJolietNameChars) +
                      " символов: в образе диска оно не поместится, образ не будет сохранён. Переименуйте " +
                      (e.folder ? "папку." : "файл."));
    if (const std::size_t bytes = ImagePathBytes(e.path); bytes > kImagePathBytes)
      lines.push_back("Путь " + shown + " слишком длинный для образа диска (" + std::to_string(bytes) +
                      " байт в UTF-8 при пределе " + std::to_string(kImagePathBytes) +
                      "): образ не запишется. Сократите имена папок или файла.");
  }
  return lines;
}

std::vector<std::string> ImageSpaceFindings(const ImagePlan& plan, const ImageSpace& space) {
  std::vector<std::string> lines;
  std::uint64_t copy = 0;
  for (const ImageEntry& e : plan.entries) copy += Sectors(e.size);
  const std::uint64_t image = ImageSizeBound(plan);
  // On one volume the temporary copy and the image draw on the same free space, so their needs are
  // added and compared once, against imageFree. The return keeps the separate checks below from
  // reporting the same shortage again.
  if (space.sameVolume) {
    if (space.imageFree && *space.imageFree < copy + image)
      lines.push_back("Для образа диска мало места на диске с папкой " + space.imageFolder +
                      " и папкой временных файлов " + space.temporaryFolder + ": образу и его временной копии нужно до " +
                      Grouped(copy + image) + " байт, свободно " + Grouped(*space.imageFree) +
                      ". Освободите место или сохраните образ на другой диск.");
    return lines;
  }
  // An unknown amount of free space yields no line: a shortage is reported only when there is a
  // figure to show.
  if (space.temporaryFree && *space.temporaryFree < copy)
    lines.push_back("Для образа диска мало места в папке временных файлов " + space.temporaryFolder +
                    ": туда сначала копируются все файлы диска, нужно до " + Grouped(copy) + " байт, свободно " +
                    Grouped(*space.temporaryFree) + ". Освободите место на этом диске.");
  if (space.imageFree && *space.imageFree < image)
    lines.push_back("Для образа диска мало места в папке " + space.imageFolder + ": нужно до " + Grouped(image) +
                    " байт, свободно " + Grouped(*space.imageFree) +
                    ". Освободите место или сохраните образ на другой диск.");
  return lines;
}

// ENOSPC with the library text "Write failed" ends in "на диске не хватает места (Write failed).";
// with no library text the brackets are left out.
std::string ImageLibraryFailure(int errorNumber, const std::string& libraryText) {
  std::string what;
  switch (errorNumber) {
    case ENOSPC: what = "на диске не хватает места"; break;
    case ENOMEM: what = "не хватает памяти"; break;
    case EACCES:
    case EPERM: what = "нет доступа к файлу"; break;
    case ENOENT: what = "файл или папка не найдены"; break;
    case EIO: what = "ошибка чтения или записи на диске"; break;
    case EFBIG: what = "файл слишком большой"; break;
    case ENAMETOOLONG: what = "слишком длинное имя"; break;
    case EINVAL: what = "значение, которое библиотека не принимает"; break;
    default: what = "ошибка без пояснения (код " + std::to_string(errorNumber) + ")";
  }
  std::string text = "Библиотека архивов не смогла записать образ: " + what;
  if (!libraryText.empty()) text += " (" + libraryText + ")";
  return text + ".";
}

}  // namespace orvella::platform

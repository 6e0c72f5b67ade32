#include "platform/disc_image.h"

#include "platform/files.h"

namespace orvella::platform {

namespace {

constexpr std::uint64_t kSector = 2048;

std::uint64_t Sectors(std::uint64_t bytes) { return (bytes + kSector - 1) / kSector * kSector; }

// "734003200" as "734 003 200".
std::string Grouped(std::uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

void Walk(Files& files, const std::string& folder, const std::string& inside, ImagePlan& plan) {
  for (const std::string& path : files.ListFiles(folder)) {
    ImageEntry e{inside + ExtractFileName(path), path, static_cast<std::uint64_t>(files.FileLength(path)), false};
    plan.dataBytes += e.size;
    plan.entries.push_back(std::move(e));
  }
  for (const std::string& sub : files.ListFolders(folder)) {
    const std::string name = ExtractFileName(sub.substr(0, sub.size() - 1));
    plan.entries.push_back({inside + name, "", 0, true});
    Walk(files, sub, inside + name + "\\", plan);
  }
}

std::string Name(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

}  // namespace

ImagePlan PlanImage(Files& files, const std::string& folder) {
  ImagePlan plan;
  Walk(files, folder, "", plan);
  return plan;
}

std::string ImageLabel(const std::string& label) {
  std::string out = label.substr(0, kImageLabelChars);
  for (char& c : out) {
    if (c == '*' || c == '/' || c == ':' || c == ';' || c == '?' || c == '\\') c = '_';
  }
  return out;
}

std::size_t Utf8Length(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) {
    if (c < 0x80) {
      n += 1;
    } else {
      // Windows-1251's punctuation above U+07FF (quotes, dashes, "№", "€",
      // "™") takes three bytes; the letters and the rest take two.
      switch (c) {
        case 0x82: case 0x84: case 0x85: case 0x86: case 0x87: case 0x88: case 0x89: case 0x8B:
        case 0x91: case 0x92: case 0x93: case 0x94: case 0x95: case 0x96: case 0x97: case 0x99:
        case 0x9B: case 0xB9:
          n += 3;
          break;
        default:
          n += 2;
      }
    }
  }
  return n;
}

std::size_t ImagePathBytes(const std::string& path) { return 1 + Utf8Length(path); }

std::uint64_t ImageSizeBound(const ImagePlan& plan) {
  // System area, descriptors and path tables, and the 150 sectors of zeros
  // the writer pads the image with; each folder's records of both trees,
  // Rock Ridge's included, take at most a sector per few entries, counted
  // here generously per entry.
  std::uint64_t size = 64 * 1024 + 4 * kSector + 150 * kSector;
  for (const ImageEntry& e : plan.entries) {
    size += 1024;
    if (e.folder) size += 4 * kSector;
    size += Sectors(e.size);
  }
  return size;
}

std::vector<std::string> ImageNameFindings(const ImagePlan& plan) {
  std::vector<std::string> lines;
  for (const ImageEntry& e : plan.entries) {
    // One byte of Windows-1251 is one UTF-16 character.
    const std::string name = Name(e.path);
    if (name.size() > kJolietNameChars)
      lines.push_back("Имя " + e.path + " длиннее " + std::to_string(kJolietNameChars) +
                      " символов: в образе диска оно будет обрезано. Переименуйте " +
                      (e.folder ? "папку." : "файл."));
    if (const std::size_t bytes = ImagePathBytes(e.path); bytes > kImagePathBytes)
      lines.push_back("Путь " + e.path + " слишком длинный для образа диска (" + std::to_string(bytes) +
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
  if (space.sameVolume) {
    if (space.imageFree && *space.imageFree < copy + image)
      lines.push_back("Для образа диска мало места на диске с папкой " + space.imageFolder +
                      " и папкой временных файлов " + space.temporaryFolder + ": образу и его временной копии нужно до " +
                      Grouped(copy + image) + " байт, свободно " + Grouped(*space.imageFree) +
                      ". Освободите место или сохраните образ на другой диск.");
    return lines;
  }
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

}  // namespace orvella::platform

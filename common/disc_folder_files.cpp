#include "common/disc_folder_files.h"

#include <utility>

#include "common/error.h"
#include "common/text.h"

namespace orvella {

namespace {

constexpr std::string_view kFilebank = "[Filebank]";

// Background line and the two empty ones; records of 7 lines follow.
constexpr std::size_t kHeadLines = 3;
constexpr std::size_t kRecordLines = 7;

bool BeginsWithDrive(std::string_view line) {
  return line.size() >= 3 && line[1] == ':' && line[2] == '\\';
}

}  // namespace

std::string DiscMenuLine(std::string_view line) {
  if (!BeginsWithDrive(line)) return std::string(line);
  std::string out(kDataFolderName);
  out += '\\';
  out += line.substr(line.find_last_of(":\\") + 1);
  return out;
}

std::vector<std::string> DiscMenuLines(const std::vector<std::string>& projectLines) {
  // The project reader stops at the first record that is "[Filebank]"; the
  // cut follows it, so lines it takes as bank or label never reach the disc.
  std::size_t cut = kHeadLines;
  while (cut < projectLines.size() && projectLines[cut] != kFilebank) cut += kRecordLines;
  if (cut >= projectLines.size())
    throw Error("В файле проекта нет списка файлов (строки \"[Filebank]\" на своём месте): "
                "меню диска не составить.");
  std::vector<std::string> lines;
  lines.reserve(cut);
  for (std::size_t i = 0; i < cut; ++i) lines.push_back(DiscMenuLine(projectLines[i]));
  return lines;
}

std::string DeriveDiscMenu(std::string_view projectBytes) {
  return JoinLines(DiscMenuLines(SplitLines(projectBytes)));
}

std::string PreviewMenu(const ProjectData& project) {
  ProjectData menu = project;
  menu.bank.clear();
  menu.label.clear();
  std::string bytes = WriteProject(menu);
  // Without its last two lines: "[Filebank]" and the empty label.
  bytes.resize(bytes.size() - (sizeof "[Filebank]\r\n\r\n" - 1));
  return bytes;
}

std::vector<std::string> AutoRunLines(std::string_view label) {
  std::string open = "open=";
  open += kPlayerFileName;
  std::string icon = "icon=";
  icon += kPlayerFileName;
  std::string labelLine = "label=\"";
  labelLine += label;
  labelLine += '"';
  return {"[autorun]", std::move(open), std::move(icon), std::move(labelLine)};
}

std::string AutoRunInf(std::string_view label) { return JoinLines(AutoRunLines(label)); }

std::string CleanDiscLabel(std::string_view label) {
  constexpr std::string_view kRefused = "\"*/:<>?\\|";
  std::string out(label);
  for (char& c : out)
    if (kRefused.find(c) != std::string_view::npos) c = '_';
  return out;
}

}  // namespace orvella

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

std::string DiscMenuFileName(int page) {
  if (page <= 1) return std::string(kDiscMenuFileName);
  return "Orvella" + std::to_string(page) + ".ini";
}

std::vector<std::vector<std::string>> DiscMenuPages(const std::vector<std::string>& projectLines) {
  // Where each page's menu begins and ends, walking the records as the
  // project reader does: it stops at the first record that is "[Filebank]",
  // and the cut follows it, so lines it takes as bank or label never reach
  // the disc.
  struct Span {
    std::size_t begin, end;
  };
  std::vector<Span> spans{{0, 0}};
  std::size_t at = kHeadLines;
  auto endPage = [&] {
    if (spans.back().end == 0) spans.back().end = at;
  };
  while (at < projectLines.size() && projectLines[at] != kFilebank) {
    if (projectLines[at] == kPagesMarker) {
      endPage();
      at += 2;
    } else if (projectLines[at] == kPageMarker) {
      endPage();
      // After the marker and the name: the background line, then two.
      spans.push_back({at + 2, 0});
      at += 2 + kHeadLines;
    } else {
      at += kRecordLines;
    }
  }
  if (at >= projectLines.size())
    throw Error("В файле проекта нет списка файлов (строки \"[Filebank]\" на своём месте): "
                "меню диска не составить.");
  endPage();
  std::vector<std::vector<std::string>> pages;
  pages.reserve(spans.size());
  for (const Span& span : spans) {
    std::vector<std::string>& lines = pages.emplace_back();
    lines.reserve(span.end - span.begin);
    for (std::size_t i = span.begin; i < span.end; ++i) lines.push_back(DiscMenuLine(projectLines[i]));
  }
  return pages;
}

std::vector<std::string> DiscMenuLines(const std::vector<std::string>& projectLines) {
  return std::move(DiscMenuPages(projectLines).front());
}

std::string DeriveDiscMenu(std::string_view projectBytes) {
  return JoinLines(DiscMenuLines(SplitLines(projectBytes)));
}

std::vector<std::string> DeriveDiscMenus(std::string_view projectBytes) {
  std::vector<std::string> files;
  for (const auto& page : DiscMenuPages(SplitLines(projectBytes))) files.push_back(JoinLines(page));
  return files;
}

std::string PreviewMenu(const ProjectData& project) {
  ProjectData menu = project;
  menu.bank.clear();
  menu.label.clear();
  menu.pages.clear();
  menu.firstPageName.clear();
  std::string bytes = WriteProject(menu);
  // Without its last two lines: "[Filebank]" and the empty label.
  bytes.resize(bytes.size() - (sizeof "[Filebank]\r\n\r\n" - 1));
  return bytes;
}

std::vector<std::string> PreviewMenus(const ProjectData& project) {
  std::vector<std::string> menus{PreviewMenu(project)};
  for (const ProjectPage& page : project.pages) {
    ProjectData one;
    one.background = page.background;
    one.buttons = page.buttons;
    menus.push_back(PreviewMenu(one));
  }
  return menus;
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

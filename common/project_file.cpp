#include "common/project_file.h"

#include <utility>

#include "common/error.h"
#include "common/text.h"

namespace orvella {

namespace {

constexpr char kBankMarker[] = "[Filebank]";
constexpr std::size_t kHeaderLines = 3;
constexpr std::size_t kRecordLines = 7;

// Walks the lines in file order; a line that is not there throws the
// missing-line error with its number in the file (from 1).
class LineCursor {
 public:
  LineCursor(std::vector<std::string>& lines, std::string_view fileName)
      : lines_(lines), fileName_(fileName) {}

  std::string& At(std::size_t index) {
    last_ = index;
    if (index >= lines_.size())
      throw Error("Файл проекта обрывается перед строкой " + std::to_string(index + 1) + ".\rФайл: " +
                  std::string(fileName_));
    return lines_[index];
  }
  // The number (from 1) of the line asked for last.
  std::size_t LastLine() const { return last_ + 1; }

 private:
  std::size_t last_ = 0;
  std::vector<std::string>& lines_;
  std::string_view fileName_;
};

}  // namespace

std::string DefaultPageName(int number) { return "Страница " + std::to_string(number); }

std::string PageName(const std::string& name, int number) { return name.empty() ? DefaultPageName(number) : name; }

std::string BackgroundLine(const std::string& backgroundFile, std::int32_t height, std::int32_t width) {
  if (!backgroundFile.empty()) return backgroundFile;
  return std::to_string(height) + " " + std::to_string(width);
}

BackgroundLineParts SplitBackgroundLine(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {{}, line, false};
  BackgroundLineParts parts{line.substr(0, space), line.substr(space + 1, 255), false};
  std::int32_t number = 0;
  parts.isSize = TryStrToInt(parts.height, number) && TryStrToInt(parts.width, number);
  return parts;
}

namespace {

// The background line, the two empty ones and the records of one page.
void WriteMenu(std::vector<std::string>& lines, const std::string& background,
               const std::vector<ProjectButton>& buttons) {
  lines.push_back(background);
  lines.emplace_back();
  lines.emplace_back();
  for (const auto& b : buttons) {
    lines.push_back(std::to_string(b.left));
    lines.push_back(std::to_string(b.top));
    lines.push_back(b.activePicture);
    lines.push_back(b.inactivePicture);
    lines.push_back(b.execFile);
    lines.emplace_back(BoolToStr(b.execWith));
    lines.push_back(b.execWithFile);
  }
}

}  // namespace

std::string WriteProject(const ProjectData& project) {
  std::vector<std::string> lines;
  lines.reserve(kHeaderLines + kRecordLines * project.buttons.size() + 2 + project.bank.size());
  WriteMenu(lines, project.background, project.buttons);
  // Nothing of pages for one page without a name: the file as it always was.
  if (!project.pages.empty() || !project.firstPageName.empty()) {
    lines.emplace_back(kPagesMarker);
    lines.push_back(project.firstPageName);
  }
  for (const ProjectPage& page : project.pages) {
    lines.emplace_back(kPageMarker);
    lines.push_back(page.name);
    WriteMenu(lines, page.background, page.buttons);
  }
  lines.emplace_back(kBankMarker);
  lines.insert(lines.end(), project.bank.begin(), project.bank.end());
  lines.push_back(project.label);
  return JoinLines(lines);
}

ProjectReading ReadProject(std::string_view bytes, std::string_view fileName) {
  ProjectReading result;
  std::vector<std::string> lines = SplitLines(bytes);
  LineCursor line(lines, fileName);
  try {
    result.background = line.At(0);
    // Lines 2 and 3 must exist but are never looked at.
    for (std::size_t i = 1; i < kHeaderLines; ++i) line.At(i);
    std::size_t i = kHeaderLines;
    std::vector<ProjectButton>* buttons = &result.buttons;
    bool pagesNamed = false;
    // Values convert in the order the record's lines stand, so the first bad
    // line of a record is the one reported.
    while (line.At(i) != kBankMarker) {
      if (lines[i] == kPagesMarker) {
        if (pagesNamed || !result.pages.empty())
          throw Error("Строка " + std::string(kPagesMarker) +
                      " не на своём месте: она стоит один раз, перед второй страницей.");
        pagesNamed = true;
        result.firstPageName = std::move(line.At(i + 1));
        i += 2;
        continue;
      }
      if (lines[i] == kPageMarker) {
        if (result.pages.size() + 1 >= static_cast<std::size_t>(kMaxPages))
          throw Error("В проекте больше страниц, чем может быть (" + std::to_string(kMaxPages) + ").");
        ProjectPage page;
        page.name = std::move(line.At(i + 1));
        page.background = std::move(line.At(i + 2));
        line.At(i + 3);
        line.At(i + 4);
        result.pages.push_back(std::move(page));
        buttons = &result.pages.back().buttons;
        i += 5;
        continue;
      }
      ProjectButton b;
      b.left = StrToInt(line.At(i));
      b.top = StrToInt(line.At(i + 1));
      b.activePicture = std::move(line.At(i + 2));
      b.inactivePicture = std::move(line.At(i + 3));
      b.execFile = std::move(line.At(i + 4));
      b.execWith = StrToBool(line.At(i + 5));
      b.execWithFile = std::move(line.At(i + 6));
      buttons->push_back(std::move(b));
      i += kRecordLines;
    }
    // The last line is the label even when it is the marker itself.
    for (std::size_t bank = i + 1; bank + 1 < lines.size(); ++bank) result.bank.push_back(std::move(lines[bank]));
    result.label = std::move(lines.back());
    result.complete = true;
  } catch (const Error& e) {
    result.error = e.what();
    result.errorLine = line.LastLine();
  }
  return result;
}

}  // namespace orvella

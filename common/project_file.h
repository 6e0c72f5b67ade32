#pragma once
// The project file (".orvprj"): line-positional Windows-1251 text.
//
//   background line         a picture path, or "height width"
//   (empty)
//   (empty)
//   7 lines per button      back-most first: left, top, active picture,
//                           inactive picture, function, "True"/"False",
//                           the program that opens the function's file
//   [Filebank]              matched exactly, letter case included
//   bank paths              one a line, in the bank's order
//   label                   always the last line, possibly empty
//
// Pure format: the editor gathers the data for the writer and applies what
// the reader hands back through its own LoadBG, AddButton and AddFile.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// One button record. Texts hold no CR, LF or byte 0 (paths and a
// single-line edit cannot), or the file would not read back.
struct ProjectButton {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::string activePicture;
  std::string inactivePicture;
  std::string execFile;
  bool execWith = false;
  std::string execWithFile;

  bool operator==(const ProjectButton&) const = default;
};

struct ProjectData {
  std::string background;               // see BackgroundLine
  std::vector<ProjectButton> buttons;   // back-most first, front-most last
  std::vector<std::string> bank;
  std::string label;

  bool operator==(const ProjectData&) const = default;
};

// The background line: the picture's path, or without one the design
// area's height, one blank and its width.
std::string BackgroundLine(const std::string& backgroundFile, std::int32_t height, std::int32_t width);

// The background line as its size form reads: the text before the first
// blank and the rest (no blank: all of it is the width); a size line when
// both are whole numbers.
struct BackgroundLineParts {
  std::string_view height;
  std::string_view width;
  bool isSize = false;
};
BackgroundLineParts SplitBackgroundLine(std::string_view line);

// The file's bytes: every line ended by CR LF, the last one included.
std::string WriteProject(const ProjectData& project);

// What a read produced, in the order the editor applies it:
//   1. background, when the file has a first line (even if it stops later);
//   2. buttons, every record read before a failure, in file order; records
//      beyond the table's room are all here, the caller counts those it
//      could not place;
//   3. then either error (reading stopped: bank and label are to be left as
//      they were) or complete with bank and label.
struct ProjectReading {
  std::optional<std::string> background;
  std::vector<ProjectButton> buttons;
  std::optional<std::string> error;
  // With error: the number (from 1) of the line that stopped the read.
  std::size_t errorLine = 0;
  bool complete = false;
  std::vector<std::string> bank;
  std::string label;
};

// Reads file bytes. Lines end at CR LF, a lone CR or a lone LF; a byte 0
// ends the text. A value that does not convert stops the read with the
// conversion's message; a file that ends before a record starts with
// "[Filebank]" stops it with a missing-line message naming fileName. Never
// throws for any bytes; cost is linear in their size.
ProjectReading ReadProject(std::string_view bytes, std::string_view fileName);

}  // namespace orvella

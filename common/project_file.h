#pragma once
// The project file (".orvprj"): line-positional Windows-1251 text.
//
//   background line         a picture path, or "height width"
//   (empty)
//   (empty)
//   7 lines per button      back-most first: left, top, active picture,
//                           inactive picture, function, "True"/"False",
//                           the program that opens the function's file
//   [Pages]                 only with pages beyond the first or a name
//   first page's name       for the first page; both lines at a record's start
//   [Page]                  each further page, at a record's start:
//   page's name               the editor's name of it ("" for the default)
//   page's background line    as the first page's
//   (empty)
//   (empty)
//   7 lines per button        as above
//   [Filebank]              matched exactly, letter case included
//   bank paths              one a line, in the bank's order
//   label                   always the last line, possibly empty
//
// A project of one unnamed page is thus the format without pages, byte for
// byte, and no older file can hold a marker of pages where a record starts
// (a record's first line is a number).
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

// A page after the first: a menu of its own. Its name is for the editor
// only; "" stands for DefaultPageName.
struct ProjectPage {
  std::string name;
  std::string background;               // see BackgroundLine
  std::vector<ProjectButton> buttons;   // back-most first

  bool operator==(const ProjectPage&) const = default;
};

inline constexpr std::string_view kPagesMarker = "[Pages]";
inline constexpr std::string_view kPageMarker = "[Page]";
// A project holds at most this many pages, the first included.
inline constexpr int kMaxPages = 999;

struct ProjectData {
  std::string background;               // see BackgroundLine
  std::vector<ProjectButton> buttons;   // back-most first, front-most last
  std::vector<std::string> bank;
  std::string label;
  // The pages after the first (page 2 first); the first page is background
  // and buttons above.
  std::vector<ProjectPage> pages = {};
  // The first page's name; "" stands for DefaultPageName.
  std::string firstPageName = {};

  bool operator==(const ProjectData&) const = default;
};

// How the editor names page number (from 1) when it has no name of its own:
// "Страница 2".
std::string DefaultPageName(int number);
// name, or the default for that number when name is "".
std::string PageName(const std::string& name, int number);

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
//   3. the further pages read before a failure (the last one possibly
//      cut short), and the first page's name;
//   4. then either error (reading stopped: bank and label are to be left as
//      they were) or complete with bank and label.
struct ProjectReading {
  std::optional<std::string> background;
  std::vector<ProjectButton> buttons;
  std::vector<ProjectPage> pages;
  std::string firstPageName;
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
// "[Filebank]" stops it with a missing-line message naming fileName; so do a
// "[Pages]" anywhere but before the second page and pages beyond kMaxPages. Never
// throws for any bytes; cost is linear in their size.
ProjectReading ReadProject(std::string_view bytes, std::string_view fileName);

}  // namespace orvella

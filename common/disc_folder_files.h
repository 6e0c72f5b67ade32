#pragma once
// The files of the burn folder that the player reads: the disc menu file,
// derived from a saved project file, and the autorun file. Pure text work;
// writing them into the folder is the caller's.

#include <string>
#include <string_view>
#include <vector>

#include "common/project_file.h"

namespace orvella {

// Names of the burn folder's entries, all directly in the folder.
inline constexpr std::string_view kPlayerFileName = "Orvella.exe";
inline constexpr std::string_view kDiscMenuFileName = "Orvella.ini";
inline constexpr std::string_view kAutoRunFileName = "AutoRun.inf";
inline constexpr std::string_view kDataFolderName = "Data";
// The player's command-line switch that only the editor's preview passes:
// the menu names the files where they lie, by full paths, and Esc closes it.
inline constexpr std::string_view kPreviewSwitch = "/preview";

// The disc menu file of page number (from 1): kDiscMenuFileName for the
// first, "Orvella2.ini", "Orvella3.ini"... beside it for the others.
std::string DiscMenuFileName(int page);

// One line as the disc menu file holds it. A line whose second and third
// characters are ":\" (a path beginning with a drive letter) becomes "Data\"
// and the text after its last "\" or ":"; any other line stays as it is.
std::string DiscMenuLine(std::string_view line);

// The disc menu file's lines from a project file's lines: every line is
// passed through DiscMenuLine, and the lines are cut where a reader of the
// project finds "[Filebank]" - the first line reading exactly that at the
// start of a record (4th line, 11th, 18th...), so a later line that happens
// to read "[Filebank]" (a picture path, a bank entry, the label) changes
// nothing. The first page ends earlier, at a "[Pages]" or "[Page]" line at
// a record's start. Throws Error when no "[Filebank]" is there.
std::vector<std::string> DiscMenuLines(const std::vector<std::string>& projectLines);

// Every page's disc menu lines, the first page first: each page's own
// background line, two empty lines and records, through DiscMenuLine. The
// first page is DiscMenuLines; the names of pages stay in the project.
// Throws as DiscMenuLines.
std::vector<std::vector<std::string>> DiscMenuPages(const std::vector<std::string>& projectLines);

// The disc menu file's bytes from the project file's bytes: lines split as
// the project reader splits them, written back ended by CR LF. The first
// page's alone.
std::string DeriveDiscMenu(std::string_view projectBytes);
// Every page's disc menu file, the first page first (DiscMenuFileName).
std::vector<std::string> DeriveDiscMenus(std::string_view projectBytes);

// The menu file of a preview: the project's lines up to "[Filebank]" with
// every path as it lies, so the player opens the files where they are. The
// first page only.
std::string PreviewMenu(const ProjectData& project);
// Every page's preview menu file, the first page first (DiscMenuFileName).
std::vector<std::string> PreviewMenus(const ProjectData& project);

// The four lines of the autorun file. The label goes in quotation marks as
// given: the caller passes the disc label, which CleanDiscLabel keeps free
// of quotation marks.
std::vector<std::string> AutoRunLines(std::string_view label);

// The autorun file's bytes: AutoRunLines ended by CR LF.
std::string AutoRunInf(std::string_view label);

// The disc label with each character that Windows refuses in file names
// (" * / : < > ? \ |) replaced by "_"; every other byte stays.
std::string CleanDiscLabel(std::string_view label);

}  // namespace orvella

/*
 * Takes paths apart and compares them as text alone, without asking the system. Folder and name
 * are cut at the same place, just after the last backslash or colon, so the two joined give the
 * path back.
 */
#include <array>
#include <cstddef>

#include "common/text.h"
#include "platform/files.h"

namespace orvella::platform {

namespace {

// Index just after the last separator among chars, or 0 when there is none.
std::size_t AfterLast(const std::string& path, const char* chars) {
  std::size_t at = path.find_last_of(chars);
  return at == std::string::npos ? 0 : at + 1;
}

}  // namespace

std::string ExtractFilePath(const std::string& path) {
  return path.substr(0, AfterLast(path, "\\:"));
}

std::string ExtractFileName(const std::string& path) {
  return path.substr(AfterLast(path, "\\:"));
}

// "C:a.txt" is not full: it depends on the drive's current folder.
bool IsFullPath(std::string_view path) {
  return (path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) || path.substr(0, 2) == "\\\\";
}

std::string ExtractFileExt(const std::string& path) {
  // Separators are searched for too, so the dot in "a.b\c" is not taken for an extension.
  std::size_t at = path.find_last_of(".\\:");
  if (at == std::string::npos || path[at] != '.') return {};
  return path.substr(at);
}

std::string FoldPathCase(std::string_view path) { return LowerCase1251(path); }

bool SamePath(std::string_view a, std::string_view b) {
  return SameTextIgnoringCase(a, b);
}

}  // namespace orvella::platform

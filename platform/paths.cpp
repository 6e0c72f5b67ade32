#include <array>
#include <cstddef>

#include "platform/files.h"

namespace orvella::platform {

namespace {

// Byte values, not literals: the clang builds compile this file as UTF-8.
constexpr std::array<unsigned char, 256> MakeLowerTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
  for (int c = 0xC0; c <= 0xDF; ++c) t[c] = static_cast<unsigned char>(c + 32);  // А-Я
  constexpr unsigned char kPairs[][2] = {
      {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
      {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
      {0xA8, 0xB8} /* Ё */, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
  for (const auto& pair : kPairs) t[pair[0]] = pair[1];
  return t;
}

constexpr auto kLower = MakeLowerTable();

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

std::string ExtractFileExt(const std::string& path) {
  std::size_t at = path.find_last_of(".\\:");
  if (at == std::string::npos || path[at] != '.') return {};
  return path.substr(at);
}

std::string FoldPathCase(std::string_view path) {
  std::string folded(path);
  for (char& c : folded) c = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
  return folded;
}

bool SamePath(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (kLower[static_cast<unsigned char>(a[i])] != kLower[static_cast<unsigned char>(b[i])])
      return false;
  }
  return true;
}

}  // namespace orvella::platform

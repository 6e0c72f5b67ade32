#pragma once
// The window targets take one input holding several files: the menu or
// project text, then the pictures it may name, each after a separator.

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <vector>

#include "common/error.h"

namespace orvella::fuzz {

// NULs keep it out of any text the fuzzer writes, and make it rare in pictures.
inline constexpr std::string_view kSeparator{"\0--file--\0", 10};

// At most count parts; the last one keeps any further separators.
inline std::vector<std::string_view> Sections(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    std::size_t at = rest.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(rest.substr(0, at));
    rest.remove_prefix(at + kSeparator.size());
  }
  parts.push_back(rest);
  return parts;
}

// The programs show any exception in a message box; a damaged file may only
// ever raise their own Error, anything else is a fault in the code.
template <typename Body>
void OnlyOwnErrors(Body body) {
  try {
    body();
  } catch (const Error&) {
    throw;
  } catch (const std::exception&) {
    std::abort();
  }
}

}  // namespace orvella::fuzz

// SplitLines and JoinLines: joining the split lines and splitting again
// gives the same lines, and no line holds a line end or a byte 0.
#include <cstdlib>
#include <string_view>

#include "common/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = orvella::SplitLines(bytes);
  for (const auto& line : lines)
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) std::abort();
  std::string joined = orvella::JoinLines(lines);
  if (orvella::SplitLines(joined) != lines) std::abort();
  return 0;
}

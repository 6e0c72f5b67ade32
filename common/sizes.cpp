/*
 * Turns byte counts into message text with integer arithmetic alone. The megabyte or gigabyte form
 * rounds to tenths, then sends the whole part through the digit grouping.
 */
#include "common/sizes.h"

namespace orvella {

std::string Grouped(std::uint64_t n, char separator) {
  const std::string digits = std::to_string(n);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: "1234567" gets separators at i = 1 and 4, with six and
    // three left.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string MegabytesOrGigabytes(std::uint64_t bytes) {
  if (bytes < (1ull << 20)) return {};
  const bool giga = bytes >= (1ull << 30);
  const int shift = giga ? 30 : 20;
  // Tenths, exact: a float quotient would round the halves to even.
  const unsigned __int128 tenths =
      (static_cast<unsigned __int128>(bytes) * 10 + (static_cast<unsigned __int128>(1) << (shift - 1))) >> shift;
  std::string text = Grouped(static_cast<std::uint64_t>(tenths / 10));
  if (const unsigned tenth = static_cast<unsigned>(tenths % 10); tenth != 0) text += "," + std::to_string(tenth);
  return text + (giga ? " ГБ" : " МБ");
}

}  // namespace orvella

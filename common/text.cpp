/*
 * Converts Windows-1251 text to UTF-8 and back, folds letter case in both, and turns file bytes
 * into lines and text into numbers or booleans. Two constant tables drive the Windows-1251 side,
 * one for letter case and one for code points, and nothing here keeps state between calls. The
 * functions that read UTF-8 step through it with one decoder, which moves the position itself and
 * reports broken input by a marker value. Number parsing sits in one non-throwing function that
 * the throwing conversions build on.
 */
#include "common/text.h"

#include <array>
#include <limits>

#include "common/error.h"

namespace orvella {

namespace {

// Byte values, not literals: the clang builds compile this file as UTF-8.
constexpr std::array<unsigned char, 256> MakeLowerTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
  for (int c = 0xC0; c <= 0xDF; ++c) t[c] = static_cast<unsigned char>(c + 32);  // А-Я
  // These letters have no common distance between capital and small, so each pair is listed: 0x80
  // goes to 0x90 but 0x81 to 0x83.
  constexpr unsigned char kPairs[][2] = {
      {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
      {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
      {0xA8, 0xB8} /* Ё */, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
  for (const auto& pair : kPairs) t[pair[0]] = pair[1];
  return t;
}

constexpr auto kLower = MakeLowerTable();

}  // namespace

// A plain char may be signed, so without the cast 0xC0 could index below the table.
char LowerCase1251(char c) { return static_cast<char>(kLower[static_cast<unsigned char>(c)]); }

std::string LowerCase1251(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerCase1251(c);
  return out;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerCase1251(a[i]) != LowerCase1251(b[i])) return false;
  }
  return true;
}


namespace {

// The code points of Windows-1251's bytes 0x80 to 0xBF; 0xC0 to 0xFF are
// U+0410 to U+044F in order.
constexpr char16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char32_t CodePointOf(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kUpperHalf[byte - 0x80];
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Four-byte sequences decode to at most 0x1FFFFF, so this value never collides with a decoded one.
constexpr char32_t kBroken = 0xFFFFFFFF;

// The code point at text[i], moving i past it; kBroken for a byte that
// starts no sequence or a sequence cut short (i moves one byte then).
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int more = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0 || i + more > text.size()) return kBroken;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
  // bytes. 0xD0 0x96 gives 0x10, then 0x10 << 6 | 0x16 = 0x0416.
  char32_t c = lead & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    // i still stands just after the lead here, so the next call starts with the byte that did not
    // fit: 0xD0 0x41 yields kBroken and then 'A'.
    if ((next & 0xC0) != 0x80) return kBroken;
    c = (c << 6) | (next & 0x3F);
  }
  i += more;
  return c;
}

char32_t LowerCodePoint(char32_t c) {
  // In these ranges capital and small alternate, with a capital at first. 0x0139 is at distance 0
  // and becomes 0x013A, which is at distance 1 and stays; a start of the wrong parity would shift
  // the small letters instead.
  auto evenPairs = [c](char32_t first, char32_t last) { return c >= first && c <= last && (c - first) % 2 == 0; };
  if (c >= 'A' && c <= 'Z') return c + 32;
  // 0xD7 is the multiplication sign amid the accented capitals and has no small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (evenPairs(0x0100, 0x0137) || evenPairs(0x0139, 0x0148) || evenPairs(0x014A, 0x0177) ||
      evenPairs(0x0179, 0x017E))
    return c + 1;
  if (c == 0x0178) return 0xFF;
  if (c >= 0x0410 && c <= 0x042F) return c + 32;
  // These capitals lie 80 from their small letters, not 32: 0x0401 (Ё) becomes 0x0451.
  if (c >= 0x0400 && c <= 0x040F) return c + 80;
  if (evenPairs(0x0460, 0x0481) || evenPairs(0x048A, 0x04BF) || evenPairs(0x04C1, 0x04CE) ||
      evenPairs(0x04D0, 0x04FF))
    return c + 1;
  return c;
}

}  // namespace

std::string Utf8FromCp1251(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string Cp1251FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0x0410 && c <= 0x044F) {
      out += static_cast<char>(0xC0 + (c - 0x0410));
    } else {
      // kBroken reaches this branch as well, matches no table entry and leaves the question mark.
      char byte = '?';
      for (int k = 0; k < 64; ++k) {
        if (kUpperHalf[k] == c) byte = static_cast<char>(0x80 + k);
      }
      out += byte;
    }
  }
  return out;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    // kBroken is numerically above 0x10000, so it must be ruled out first to count as one.
    n += c != kBroken && c >= 0x10000 ? 2 : 1;
  }
  return n;
}

std::string FoldUtf8Case(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t c = NextCodePoint(utf8, i);
    // kBroken cannot be encoded; the byte itself is copied, so names differing only in broken
    // bytes stay different.
    if (c == kBroken)
      out.append(utf8.substr(start, i - start));
    else
      AppendUtf8(out, LowerCodePoint(c));
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  if (auto nul = bytes.find('\0'); nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(bytes.substr(start, i - start));
    // Skips the LF of a CR LF pair, which would otherwise end a second, empty line.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const auto& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

bool TryStrToInt(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Refuses empty text, blanks alone and a lone sign. value is written only on success, so a
  // caller's default survives a failure.
  if (i == text.size()) return false;
  // Accumulate as a negative number so that -2147483648 fits.
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::int64_t n = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    n = n * 10 - (c - '0');
    // Checking after each digit keeps n within 32 bits, so a digit string of whatever length
    // cannot overflow the 64-bit sum.
    if (n < kMin) return false;
  }
  if (!negative) {
    n = -n;
    // Without a minus, 2147483648 passes the check in the loop and is refused here.
    if (n > std::numeric_limits<std::int32_t>::max()) return false;
  }
  value = static_cast<std::int32_t>(n);
  return true;
}

std::int32_t StrToInt(std::string_view text) {
  std::int32_t value = 0;
  if (!TryStrToInt(text, value)) throw Error("\"" + std::string(text) + "\" не является целым числом.");
  return value;
}

namespace {
// word must already be in lower case, as only text is folded, and just for A to Z.
bool EqualsIgnoreCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}
}  // namespace

bool StrToBool(std::string_view text) {
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  std::int32_t number = 0;
  // "-5" is true and "00" false; empty text fails here too and so throws.
  if (TryStrToInt(text, number)) return number != 0;
  throw Error("\"" + std::string(text) + "\" не является логическим значением.");
}

const char* BoolToStr(bool value) { return value ? "True" : "False"; }

}  // namespace orvella

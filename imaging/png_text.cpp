/*
 * Splices a text chunk into finished PNG bytes and finds it again, walking the chunk headers
 * without decoding any pixels. Writing and reading share the same checks of the file's start and
 * of the keyword, so a keyword that can be written can also be looked up. The writer puts its
 * chunk straight after IHDR; the reader steps from chunk to chunk until it meets a match, IEND or
 * a length that runs past the end. The CRC made by zlib on writing is compared again before any
 * text is returned.
 */
#include "imaging/png_text.h"

#include <cstring>

#include <zlib.h>

#include "common/error.h"

namespace orvella::imaging {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The 12 bytes are the chunk's length, type and CRC, four each, so a new chunk goes in at offset
// 33.
constexpr std::size_t kHeaderEnd = 8 + 12 + 13;  // the signature and IHDR with its 13 bytes
constexpr char kType[4] = {'i', 'T', 'X', 't'};

std::uint32_t Be32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

void PutBe32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The size test comes first because the others read at fixed offsets. The header's length must be
// exactly 13, or kHeaderEnd would not fall on a chunk boundary.
bool StartsAsPng(std::span<const std::uint8_t> png) {
  return png.size() >= kHeaderEnd && std::memcmp(png.data(), kSignature, 8) == 0 && Be32(png.data() + 8) == 13 &&
         std::memcmp(png.data() + 12, "IHDR", 4) == 0;
}

bool GoodKeyword(std::string_view keyword) {
  if (keyword.empty() || keyword.size() > 79) return false;
  for (char c : keyword) {
    // Bytes from 0x80 up fail whether char is signed (negative, below 32) or unsigned (above 126).
    // A 0 fails too, so the terminator after the keyword is unambiguous.
    if (c < 32 || c > 126) return false;
  }
  return true;
}

}  // namespace

std::string WithPngText(std::string_view png, std::string_view keyword, std::string_view text) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
  if (!StartsAsPng(bytes)) throw Error("Это не картинка PNG: в неё нельзя записать текст.");
  if (!GoodKeyword(keyword)) throw Error("Неверное ключевое слово текста PNG.");
  if (text.size() > kMaxPngText) throw Error("Текст для картинки PNG слишком длинный.");
  // Keyword, its 0, no compression (two zeros), no language and no
  // translated keyword (two 0 ends), then the text.
  std::string data(keyword);
  data.append(5, '\0');
  data.append(text);
  std::string chunk;
  PutBe32(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.append(kType, 4);
  chunk += data;
  // A PNG CRC covers the type and the data but not the length, hence the 4 skipped. Keyword "k"
  // with text "hi" makes 1 + 5 + 2 = 8 bytes of data and a chunk of 20.
  const auto* typed = reinterpret_cast<const Bytef*>(chunk.data() + 4);
  PutBe32(chunk, static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(chunk.size() - 4))));
  // An older chunk under the same keyword is left in place; the new one stands before it, so
  // FindPngText meets the new one first.
  std::string out(png.substr(0, kHeaderEnd));
  out += chunk;
  out += png.substr(kHeaderEnd);
  return out;
}

std::optional<std::string> FindPngText(std::span<const std::uint8_t> png, std::string_view keyword) {
  if (!StartsAsPng(png) || !GoodKeyword(keyword)) return std::nullopt;
  // The least data a matching chunk can have: the keyword, its 0, the two compression bytes and
  // the two ends of empty fields.
  const std::size_t prefix = keyword.size() + 5;
  std::size_t at = 8;
  // The length check below keeps at within the file, so this unsigned subtraction cannot wrap.
  while (png.size() - at >= 12) {
    const std::uint64_t length = Be32(png.data() + at);
    if (length > png.size() - at - 12) return std::nullopt;  // cut short: nothing after it is trusted
    const std::uint8_t* type = png.data() + at + 4;
    if (std::memcmp(type, "IEND", 4) == 0) break;
    // The order matters: length - prefix would wrap if length were the smaller. A language tag or
    // translated keyword counts towards the limit along with the text.
    if (std::memcmp(type, kType, 4) == 0 && length >= prefix && length - prefix <= kMaxPngText) {
      const std::uint8_t* data = type + 4;
      // The 0 must follow at once, or looking for "ab" would also match a chunk named "abc".
      if (std::memcmp(data, keyword.data(), keyword.size()) == 0 && data[keyword.size()] == 0) {
        const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, type, static_cast<uInt>(length + 4)));
        // A damaged match ends the search; later chunks under the same keyword are not tried.
        if (crc != Be32(data + length)) return std::nullopt;
        const std::uint8_t* rest = data + keyword.size() + 1;
        const std::uint8_t* end = data + length;
        // Compressed text is not what we write.
        if (rest[0] != 0) return std::nullopt;
        // Steps over the compression flag and the compression method.
        rest += 2;
        // The language tag and the translated keyword, each ended by a 0.
        for (int field = 0; field < 2; ++field) {
          const void* zero = std::memchr(rest, 0, static_cast<std::size_t>(end - rest));
          if (!zero) return std::nullopt;
          rest = static_cast<const std::uint8_t*>(zero) + 1;
        }
        return std::string(reinterpret_cast<const char*>(rest), static_cast<std::size_t>(end - rest));
      }
    }
    at += 12 + length;
  }
  return std::nullopt;
}

}  // namespace orvella::imaging

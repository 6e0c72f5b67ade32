#pragma once
// Words kept inside a PNG file beside its pixels: an international text
// chunk (iTXt, uncompressed, UTF-8) under a keyword. Decoders and the
// player skip it; the editor keeps in it how it drew the picture.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvella::imaging {

// The longest text kept or read; anything longer is not ours.
inline constexpr std::size_t kMaxPngText = 16 * 1024;

// The PNG's bytes with a text chunk (keyword, UTF-8 text) right after its
// header chunk. Throws Error when png does not start with a PNG signature
// and header, the keyword is not 1 to 79 printable Latin characters, or
// the text is longer than kMaxPngText.
std::string WithPngText(std::string_view png, std::string_view keyword, std::string_view text);

// The text of the first uncompressed iTXt chunk under keyword, read from the
// chunks' lengths alone: nothing when the file is not a PNG, the chunk is
// missing, compressed, longer than kMaxPngText, cut short or fails its CRC.
// Allocates only the text it returns.
std::optional<std::string> FindPngText(std::span<const std::uint8_t> png, std::string_view keyword);

}  // namespace orvella::imaging

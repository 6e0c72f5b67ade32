// The orientation tag of a JPEG's EXIF segment, and turning the pixels so
// that the picture stands as cameras and viewers mean it to.

#include <cstring>

#include "imaging/detail.h"

namespace orvella::imaging::detail {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::size_t kEntrySize = 12;

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> segment) {
  // "Exif", two zero bytes, then a TIFF file: byte order, 42, the offset of
  // the first directory. Only that directory is read, once, entry by entry
  // within the segment, so no damage costs more than one pass over it.
  static constexpr std::uint8_t kHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
  if (segment.size() < sizeof kHeader + 8 || std::memcmp(segment.data(), kHeader, sizeof kHeader) != 0) return 1;
  const std::span<const std::uint8_t> tiff = segment.subspan(sizeof kHeader);
  bool little;
  if (tiff[0] == 'I' && tiff[1] == 'I') {
    little = true;
  } else if (tiff[0] == 'M' && tiff[1] == 'M') {
    little = false;
  } else {
    return 1;
  }
  auto u16 = [&](std::size_t at) -> std::uint16_t {
    return little ? static_cast<std::uint16_t>(tiff[at] | tiff[at + 1] << 8)
                  : static_cast<std::uint16_t>(tiff[at] << 8 | tiff[at + 1]);
  };
  auto u32 = [&](std::size_t at) -> std::uint32_t {
    return little ? static_cast<std::uint32_t>(u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16)
                  : static_cast<std::uint32_t>(static_cast<std::uint32_t>(u16(at)) << 16 | u16(at + 2));
  };
  if (u16(2) != 42) return 1;
  const std::uint64_t directory = u32(4);
  if (directory < 8 || directory + 2 > tiff.size()) return 1;
  const std::uint64_t count = u16(directory);
  // A count past the segment's end reads what the segment holds.
  const std::uint64_t fits = (tiff.size() - directory - 2) / kEntrySize;
  for (std::uint64_t i = 0; i < count && i < fits; ++i) {
    const std::size_t entry = static_cast<std::size_t>(directory + 2 + i * kEntrySize);
    if (u16(entry) != kOrientationTag) continue;
    if (u16(entry + 2) != kShortType || u32(entry + 4) != 1) return 1;
    const int value = u16(entry + 8);
    return value >= 1 && value <= 8 ? value : 1;
  }
  return 1;
}

std::span<const std::uint8_t> JpegExifSegment(std::span<const std::uint8_t> jpeg) {
  // The markers before the first scan, each with its length; whatever does
  // not read as one ends the walk (the decoder says what is wrong).
  std::size_t at = 2;
  if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return {};
  while (at + 4 <= jpeg.size()) {
    if (jpeg[at] != 0xFF) return {};
    const std::uint8_t marker = jpeg[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return {};
    const std::size_t length = static_cast<std::size_t>(jpeg[at + 2] << 8 | jpeg[at + 3]);
    if (length < 2 || at + 2 + length > jpeg.size()) return {};
    const std::span<const std::uint8_t> payload = jpeg.subspan(at + 4, length - 2);
    if (marker == 0xE1 && payload.size() >= 6 && std::memcmp(payload.data(), "Exif\0\0", 6) == 0) return payload;
    at += 2 + length;
  }
  return {};
}

void ApplyOrientation(Picture& picture, int orientation) {
  if (orientation <= 1 || orientation > 8 || picture.Empty()) return;
  const int w = picture.width, h = picture.height;
  const bool swap = orientation >= 5;
  const int outWidth = swap ? h : w, outHeight = swap ? w : h;
  std::vector<std::uint32_t> turned(picture.pixels.size());
  // For each shown pixel, the stored one: where the stored top row and left
  // column lie in the shown picture, as the tag's eight values say.
  for (int y = 0; y < outHeight; ++y) {
    std::uint32_t* out = turned.data() + static_cast<std::size_t>(y) * outWidth;
    for (int x = 0; x < outWidth; ++x) {
      int sx = x, sy = y;
      switch (orientation) {
        case 2: sx = w - 1 - x; break;
        case 3: sx = w - 1 - x; sy = h - 1 - y; break;
        case 4: sy = h - 1 - y; break;
        case 5: sx = y; sy = x; break;
        case 6: sx = y; sy = h - 1 - x; break;
        case 7: sx = w - 1 - y; sy = h - 1 - x; break;
        case 8: sx = w - 1 - y; sy = x; break;
      }
      out[x] = picture.pixels[static_cast<std::size_t>(sy) * w + sx];
    }
  }
  picture.pixels.swap(turned);
  picture.width = outWidth;
  picture.height = outHeight;
}

}  // namespace orvella::imaging::detail

#pragma once
// Shared by the decoders; not part of the imaging API.

#include <cstdint>
#include <span>
#include <string>

#include "imaging/picture.h"

namespace orvella::imaging::detail {

// The fuzz build lowers the pixel budget so that one input cannot spend its
// whole time budget on a legal but huge picture.
#ifdef ORVELLA_IMAGING_MAX_PIXEL_BYTES
inline constexpr std::uint64_t kPixelBudget = ORVELLA_IMAGING_MAX_PIXEL_BYTES;
#else
inline constexpr std::uint64_t kPixelBudget = kMaxPixelBytes;
#endif

[[noreturn]] void Fail(const std::string& what, const std::string& fileName);

// Refuses sizes that are empty, over kMaxSide or over the pixel budget;
// called with the header's numbers before anything is allocated.
void CheckSize(const std::string& fileName, const char* format, std::int64_t width, std::int64_t height);

// Premultiplies an unpremultiplied 0xAARRGGBB word.
inline std::uint32_t Premultiply(std::uint32_t argb) {
  std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul((argb >> 16) & 0xFF) << 16) | (mul((argb >> 8) & 0xFF) << 8) | mul(argb & 0xFF);
}

inline std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// A device-independent bitmap as BMP files and ICO entries store it.
struct DibOptions {
  // Offset of the pixel bits from the start of the info header, when a
  // file header gives it; otherwise they follow the palette.
  std::int64_t bitsOffset = -1;
  // ICO entries: the height counts the AND mask too, which follows the bits.
  bool iconMask = false;
};

// Pixels 0xAARRGGBB, not premultiplied. For BMP the alpha is 255 everywhere;
// for an icon it comes from a 32-bit entry's own alpha or else the AND mask.
Picture ReadDib(const std::string& fileName, std::span<const std::uint8_t> dib, const DibOptions& options);

// The orientation, 1 to 8, that a JPEG's APP1 segment (its payload, from
// "Exif") gives; 1, as stored, when it gives none or is damaged. Reads the
// first directory only, at most once: no input costs more than that.
int ExifOrientation(std::span<const std::uint8_t> segment);
// The first EXIF segment among a JPEG file's markers before its first
// scan, or nothing.
std::span<const std::uint8_t> JpegExifSegment(std::span<const std::uint8_t> jpeg);
// Turns and mirrors the pixels as that orientation says, width and height
// swapped for 5 to 8; 1 and unknown values leave them as stored.
void ApplyOrientation(Picture& picture, int orientation);

}  // namespace orvella::imaging::detail

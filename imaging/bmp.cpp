// Our own reader of device-independent bitmaps: BMP files and the DIB
// entries of icons. Every read is checked against the bytes at hand.

#include <algorithm>
#include <array>
#include <bit>
#include <new>

#include "imaging/detail.h"
#include "imaging/picture.h"

namespace orvella::imaging {
namespace detail {
namespace {

// Values of the header's compression field. A 12-byte header has no such field and is read as
// kRgb.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6;

// Little-endian reads from bytes it does not own, so the span's data must outlive it. The getters
// check nothing: a caller must have covered the range with Has first.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Has(std::uint64_t offset, std::uint64_t count) const {
    // Subtracting after the first test cannot wrap, while offset + count could. With 10 bytes,
    // offset 8 and count 3 give 3 <= 2, so false; a count of 0 at offset 10 is true.
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  std::uint8_t U8(std::uint64_t at) const { return bytes_[at]; }
  std::uint16_t U16(std::uint64_t at) const { return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8); }
  std::uint32_t U32(std::uint64_t at) const {
    return static_cast<std::uint32_t>(bytes_[at]) | static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes_[at + 2]) << 16 | static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
  }
  std::int32_t I32(std::uint64_t at) const { return static_cast<std::int32_t>(U32(at)); }
  std::uint64_t Size() const { return bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
};

// One colour channel described by a bit mask, widened or narrowed to 8 bits.
class Channel {
 public:
  explicit Channel(std::uint32_t mask) : mask_(mask) {
    // A zero mask keeps shift and width at 0; countr_zero would give 32 for it, and shifting a
    // 32-bit value that far is undefined.
    if (mask == 0) return;
    shift_ = std::countr_zero(mask);
    // The width runs from the lowest set bit to the highest: 0x7C00 gives shift 10 and 5 bits.
    bits_ = std::bit_width(mask >> shift_);
  }
  bool Present() const { return mask_ != 0; }
  std::uint32_t Get(std::uint32_t value) const {
    if (!mask_) return 0;
    std::uint64_t v = (value & mask_) >> shift_;
    // Wide channels keep their top 8 bits. Narrow ones are scaled with rounding so that the
    // maximum reaches 255: of 5 bits, 16 becomes (16 * 255 + 15) / 31 = 132 and 31 becomes 255.
    if (bits_ >= 8) return static_cast<std::uint32_t>(v >> (bits_ - 8));
    const std::uint64_t max = (std::uint64_t{1} << bits_) - 1;
    return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  int bits_ = 0;
};

}  // namespace

// Walks header, masks and palette with pos, then proves the size and, for uncompressed bits, their
// presence before allocating. RLE data has no size known ahead, so it is checked as it is
// consumed.
Picture ReadDib(const std::string& fileName, std::span<const std::uint8_t> dib, const DibOptions& options) {
  const std::string format = options.iconMask ? "ICO" : "BMP";
  // Does not return, because Fail throws; the reads after each check rely on that.
  auto truncated = [&]() { Fail("Файл " + format + " обрезан", fileName); };
  Bytes in(dib);
  if (!in.Has(0, 4)) truncated();
  const std::uint32_t headerSize = in.U32(0);
  if (headerSize != 12 && (headerSize < 40 || headerSize > 124))
    Fail("Заголовок картинки " + format + " не поддерживается (" + std::to_string(headerSize) + " байт)", fileName);
  // Covers the fixed offsets read below, up to byte 35 of a 40-byte header, and the masks inside
  // longer ones.
  if (!in.Has(0, headerSize)) truncated();

  // 64 bits, so that negating a height of -2147483648 is well defined.
  std::int64_t width, height;
  int bpp;
  std::uint32_t compression = kRgb, colorsUsed = 0;
  int entrySize = 4;
  if (headerSize == 12) {
    width = in.U16(4);
    height = in.U16(6);
    bpp = in.U16(10);
    entrySize = 3;
  } else {
    width = in.I32(4);
    height = in.I32(8);
    bpp = in.U16(14);
    compression = in.U32(16);
    colorsUsed = in.U32(32);
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (options.iconMask) height /= 2;

  std::uint64_t pos = headerSize;
  std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  switch (compression) {
    case kRgb:
      if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        Fail("Глубина цвета картинки " + format + " не поддерживается (" + std::to_string(bpp) + " бит)", fileName);
      // Without masks in the file, 16-bit pixels are 5-5-5 with no alpha. The top byte of 32-bit
      // ones is read as alpha, which matters for icons; DecodeBmp overwrites it.
      if (bpp == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
      if (bpp == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF, masks[3] = 0xFF000000;
      break;
    case kBitfields:
    case kAlphaBitfields: {
      if (bpp != 16 && bpp != 32)
        Fail("Глубина цвета картинки " + format + " с битовыми масками не поддерживается (" + std::to_string(bpp) + " бит)",
             fileName);
      int count = compression == kAlphaBitfields ? 4 : 3;
      if (headerSize >= 52) {
        // Newer headers carry the masks themselves.
        count = headerSize >= 56 ? 4 : 3;
        for (int i = 0; i < count; ++i) masks[i] = in.U32(40 + 4 * i);
      } else {
        if (!in.Has(pos, 4 * count)) truncated();
        for (int i = 0; i < count; ++i) masks[i] = in.U32(pos + 4 * i);
        // Masks behind a short header push the palette and bits further on. Masks inside the
        // header are already counted in headerSize, so pos stays put there.
        pos += 4 * count;
      }
      break;
    }
    case kRle8:
    case kRle4:
      if (bpp != (compression == kRle8 ? 8 : 4) || topDown)
        Fail("Файл " + format + " повреждён (сжатие RLE при " + std::to_string(bpp) + " битах на точку)",
             fileName);
      break;
    default:
      Fail("Сжатие картинки " + format + " не поддерживается (" + std::to_string(compression) + ")", fileName);
  }

  // The palette; indices past its end show its first colour.
  std::array<std::uint32_t, 256> palette{};
  palette.fill(0xFF000000);
  std::uint64_t paletteCount = colorsUsed;
  // Zero means a full palette, 16 colours at 4 bits. This also guarantees at least one entry,
  // which the filling from palette[0] needs.
  if (bpp <= 8 && paletteCount == 0) paletteCount = std::uint64_t{1} << bpp;
  if (bpp <= 8) {
    // Entries beyond what the depth can index are neither read nor required, yet pos still steps
    // over them all: 300 colours at 8 bits read 256 and skip 1200 bytes.
    std::uint64_t usable = std::min<std::uint64_t>(paletteCount, std::uint64_t{1} << bpp);
    if (!in.Has(pos, usable * entrySize)) truncated();
    for (std::uint64_t i = 0; i < usable; ++i) {
      std::uint64_t at = pos + i * entrySize;
      palette[i] = Argb(255, in.U8(at + 2), in.U8(at + 1), in.U8(at));
    }
    for (std::uint64_t i = usable; i < palette.size(); ++i) palette[i] = palette[0];
  }
  pos += paletteCount * entrySize;

  // Must precede the narrowing to int and the h - 1 below, which count on both sides being at
  // least 1.
  CheckSize(fileName, format.c_str(), width, height);

  std::uint64_t bits = pos;
  // An offset inside the header, or the default -1, is ignored and the bits are taken to follow
  // the palette.
  if (options.bitsOffset >= static_cast<std::int64_t>(headerSize)) bits = static_cast<std::uint64_t>(options.bitsOffset);
  if (bits > in.Size()) truncated();

  const int w = static_cast<int>(width), h = static_cast<int>(height);
  const bool rle = compression == kRle8 || compression == kRle4;
  // Rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, so the stride is 12 and lastRow
  // is 9. The last row may lack its padding.
  const std::uint64_t stride = (static_cast<std::uint64_t>(w) * bpp + 31) / 32 * 4;
  const std::uint64_t lastRow = (static_cast<std::uint64_t>(w) * bpp + 7) / 8;
  // A header of a few bytes may claim hundreds of megabytes of pixels: the
  // bits must be there before the picture is allocated.
  if (!rle && !in.Has(bits, stride * (h - 1) + lastRow)) truncated();

  Picture picture;
  picture.width = w;
  picture.height = h;
  // RLE data may skip pixels, and those keep the first palette colour. In the other formats each
  // pixel is overwritten.
  picture.pixels.assign(static_cast<std::size_t>(w) * h, compression == kRgb || bpp > 8 ? 0xFF000000 : palette[0]);
  // Turns file rows, normally bottom first, into top-first ones: with h = 4, file row 0 lands in y
  // = 3. Positions outside the picture are dropped, as RLE moves can lead there.
  auto put = [&](std::int64_t x, std::int64_t fileRow, std::uint32_t color) {
    if (x < 0 || x >= w || fileRow < 0 || fileRow >= h) return;
    std::int64_t y = topDown ? fileRow : h - 1 - fileRow;
    picture.pixels[static_cast<std::size_t>(y) * w + x] = color;
  };

  if (rle) {
    const bool rle8 = compression == kRle8;
    std::int64_t x = 0, row = 0;
    std::uint64_t p = bits;
    for (;;) {
      // Filling the last row ends decoding even without an end-of-bitmap code.
      if (row >= h) break;
      if (!in.Has(p, 2)) truncated();
      std::uint32_t count = in.U8(p), value = in.U8(p + 1);
      p += 2;
      if (count > 0) {
        // A 4-bit run alternates two indices: count 5 with value 0x12 draws 1, 2, 1, 2, 1. Runs
        // are cut at the right edge and do not wrap.
        for (std::uint32_t i = 0; i < count && x < w; ++i, ++x) {
          std::uint32_t index = rle8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F);
          put(x, row, palette[index]);
        }
        continue;
      }
      if (value == 0) {  // end of line
        x = 0;
        ++row;
      } else if (value == 1) {  // end of bitmap
        break;
      } else if (value == 2) {  // move right and up
        if (!in.Has(p, 2)) truncated();
        x += in.U8(p);
        row += in.U8(p + 1);
        p += 2;
      } else {  // a run of literal indices, padded to a whole word
        // Five 4-bit indices take 3 bytes, plus one of padding. The whole run is skipped even when
        // drawing stops at the edge, which keeps p on the next code.
        std::uint64_t size = rle8 ? value : (value + 1) / 2;
        if (!in.Has(p, size)) truncated();
        for (std::uint32_t i = 0; i < value && x < w; ++i, ++x) {
          std::uint32_t index = rle8 ? in.U8(p + i) : (i % 2 == 0 ? in.U8(p + i / 2) >> 4 : in.U8(p + i / 2) & 0x0F);
          put(x, row, palette[index]);
        }
        p += size + (size & 1);
      }
    }
    return picture;
  }

  const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  for (std::int64_t row = 0; row < h; ++row) {
    const std::uint64_t r = bits + row * stride;
    for (std::int64_t x = 0; x < w; ++x) {
      std::uint32_t color;
      switch (bpp) {
        case 1:
          // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
          color = palette[(in.U8(r + x / 8) >> (7 - x % 8)) & 1];
          break;
        case 4:
          color = palette[(in.U8(r + x / 2) >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
          break;
        case 8:
          color = palette[in.U8(r + x)];
          break;
        case 24:
          color = Argb(255, in.U8(r + 3 * x + 2), in.U8(r + 3 * x + 1), in.U8(r + 3 * x));
          break;
        default: {
          std::uint32_t v = bpp == 16 ? in.U16(r + 2 * x) : in.U32(r + 4 * x);
          color = Argb(alpha.Present() ? alpha.Get(v) : 255, red.Get(v), green.Get(v), blue.Get(v));
        }
      }
      put(x, row, color);
    }
  }

  if (options.iconMask) {
    // A 32-bit entry with any alpha uses it; others are opaque where the
    // AND mask is clear.
    bool ownAlpha = bpp == 32 && alpha.Present() && std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                             [](std::uint32_t p) { return (p >> 24) != 0; });
    // The AND mask is not looked at here, so it may even be absent.
    if (ownAlpha) return picture;
    for (auto& pixel : picture.pixels) pixel |= 0xFF000000;
    const std::uint64_t maskStride = (static_cast<std::uint64_t>(w) + 31) / 32 * 4;
    // The mask has one bit per pixel, its own 4-byte row padding, and begins after the full stride
    // of the last colour row.
    const std::uint64_t mask = bits + stride * h;
    if (!in.Has(mask, maskStride * (h - 1) + (w + 7) / 8)) truncated();
    for (std::int64_t row = 0; row < h; ++row) {
      for (std::int64_t x = 0; x < w; ++x) {
        // Going through put flips the mask rows the same way as the colour rows. A set bit clears
        // the pixel to transparent black.
        if ((in.U8(mask + row * maskStride + x / 8) >> (7 - x % 8)) & 1) put(x, row, 0);
      }
    }
  }
  return picture;
}

}  // namespace detail

Picture DecodeBmp(const std::string& fileName, std::span<const std::uint8_t> bytes) try {
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') detail::Fail("Это не файл BMP (нет подписи BM)", fileName);
  if (bytes.size() < 14) detail::Fail("Файл BMP обрезан", fileName);
  std::uint32_t offBits = bytes[10] | bytes[11] << 8 | bytes[12] << 16 | static_cast<std::uint32_t>(bytes[13]) << 24;
  detail::DibOptions options;
  // Makes the offset relative to the info header, past the 14-byte file header: 1078 becomes 1064,
  // a 40-byte header plus 256 colours. It is signed, so small values turn negative and are
  // ignored.
  options.bitsOffset = static_cast<std::int64_t>(offBits) - 14;
  Picture picture = detail::ReadDib(fileName, bytes.subspan(14), options);
  // Drawn with a colour key, never with the file's alpha.
  for (auto& pixel : picture.pixels) pixel |= 0xFF000000;
  picture.transparency = Transparency::ColorKey;
  // The bottom left pixel, taken after alpha is forced to 255 so that the key matches pixels of
  // its colour exactly.
  picture.keyColor = picture.At(0, picture.height - 1);
  return picture;
} catch (const std::bad_alloc&) {
  detail::Fail("Не удалось прочитать картинку BMP: не хватает памяти", fileName);
}

}  // namespace orvella::imaging

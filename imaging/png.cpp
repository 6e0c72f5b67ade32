// PNG through libpng's classic API, reading from and writing to memory. libpng reports
// fatal errors through png_error, which longjmps back to our setjmp.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <png.h>

#include "common/error.h"
#include "imaging/detail.h"
#include "imaging/picture.h"

namespace orvella::imaging {
namespace {

std::uint32_t Be32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
}

// Deflate turns one byte into at most 1032 (a 258-byte match in two bits).
constexpr std::uint64_t kMaxInflation = 1032;

// libpng believes a chunk's length before it reads the chunk: an ancillary
// chunk that claims hundreds of megabytes gets a buffer that large first.
// So every chunk up to IEND has to fit in the file before libpng starts.
// And the pixels are allocated from the header's size before the image
// data is read: there has to be enough of it to inflate to that size.
// Returns whether a colour profile (iCCP) comes before the image data.
bool CheckChunks(const std::string& fileName, std::span<const std::uint8_t> bytes) {
  std::size_t at = 8;
  std::uint64_t imageData = 0;
  bool profile = false;
  while (bytes.size() - at >= 8) {
    const std::uint64_t length = Be32(bytes, at);
    if (length + 12 > bytes.size() - at) detail::Fail("Файл PNG обрезан", fileName);
    const std::uint8_t* type = bytes.data() + at + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) imageData += length;
    if (std::memcmp(type, "iCCP", 4) == 0 && imageData == 0) profile = true;
    if (std::memcmp(type, "IEND", 4) == 0) break;
    at += 12 + length;
  }
  if (bytes.size() < 26 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return profile;  // libpng says what is wrong
  const std::uint64_t width = Be32(bytes, 16), height = Be32(bytes, 20);
  static const std::uint64_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  const std::uint64_t bitsPerPixel = bytes[25] < 7 ? bytes[24] * kChannels[bytes[25]] : 0;
  // The pixels alone, without the filter bytes of each row.
  const std::uint64_t leastInflated = width * height * bitsPerPixel / 8;
  if (imageData * kMaxInflation < leastInflated)
    detail::Fail("В файле PNG слишком мало данных для его размера (" + std::to_string(width) + "x" +
                     std::to_string(height) + " pixels)",
                 fileName);
  return profile;
}

// gAMA values this close to sRGB's 1/2.2 are sRGB: libpng's test (the
// product with the screen's 2.2 off 1 by more than its threshold), in its
// rounding, since for 16-bit samples libpng decides.
bool NeedsCorrection(png_fixed_point fileGamma) {
  const std::int64_t product = (static_cast<std::int64_t>(fileGamma) * PNG_GAMMA_sRGB + PNG_FP_1 / 2) / PNG_FP_1;
  return product < PNG_FP_1 - PNG_GAMMA_THRESHOLD_FIXED || product > PNG_FP_1 + PNG_GAMMA_THRESHOLD_FIXED;
}

std::uint8_t SrgbLevel(double linear) {
  const double srgb = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(srgb * 255));
}

using Levels = std::array<std::uint8_t, 256>;

// Browsers decode samples by the file's gamma (a power law) and show them
// on the exact sRGB curve. The pictures of one menu tend to share their
// gamma, and the table costs as much as decoding a small picture: the last
// one is kept.
const Levels& FileToSrgb(png_fixed_point fileGamma) {
  thread_local png_fixed_point gamma = 0;
  thread_local Levels levels{};
  if (gamma != fileGamma) {
    for (int level = 0; level < 256; ++level)
      levels[level] = SrgbLevel(std::pow(level / 255.0, static_cast<double>(PNG_FP_1) / fileGamma));
    gamma = fileGamma;
  }
  return levels;
}

// libpng's screen gamma is the power law 2.2, up to eight levels off the
// sRGB curve in the shadows: this takes its levels onto the curve.
const Levels& PowerToSrgb() {
  static const Levels levels = [] {
    Levels l{};
    for (int level = 0; level < 256; ++level) l[level] = SrgbLevel(std::pow(level / 255.0, 2.2));
    return l;
  }();
  return levels;
}

struct Source {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
  char message[200] = {};
};

void ReadData(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (length > source->bytes.size() - source->position) png_error(png, "файл обрывается раньше времени");
  std::memcpy(data, source->bytes.data() + source->position, length);
  source->position += length;
}

void OnError(png_structp png, png_const_charp message) {
  auto* source = static_cast<Source*>(png_get_error_ptr(png));
  std::snprintf(source->message, sizeof source->message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng's state, released however decoding ends: a failed allocation of
// ours throws past the code that would destroy it otherwise.
struct ReadStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ReadStruct() = default;
  ReadStruct(const ReadStruct&) = delete;
  ReadStruct& operator=(const ReadStruct&) = delete;
  ~ReadStruct() {
    if (png) png_destroy_read_struct(&png, &info, nullptr);
  }
};

enum class Outcome { Ok, LibraryError, TooLarge };

struct Job {
  Picture* picture;
  std::vector<png_bytep>* rows;
  bool profile = false;
  png_uint_32 width = 0, height = 0;
  png_fixed_point fileGamma = 0;  // set when the colours need correcting
  bool libpngCorrected = false;   // to the power law 2.2
};

// Everything that changes after setjmp lives behind pointers, so a longjmp
// leaves no indeterminate local behind.
Outcome Run(png_structp png, png_infop info, Job* job) {
  if (setjmp(png_jmpbuf(png))) return Outcome::LibraryError;
  // Our own limits apply below, with our message; libpng's default of a
  // million pixels a side only has to step aside.
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_set_chunk_malloc_max(png, 64u << 20);
  // Only the header, palette, transparency, gamma and image data make the
  // picture; the rest is skipped unread, so compressed text or a colour
  // profile cannot inflate to megabytes that nothing uses.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  static const png_byte kGammaChunks[] = "gAMA\0sRGB";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kGammaChunks, 2);
  png_read_info(png, info);
  job->width = png_get_image_width(png, info);
  job->height = png_get_image_height(png, info);
  if (job->width > static_cast<png_uint_32>(kMaxSide) || job->height > static_cast<png_uint_32>(kMaxSide) ||
      static_cast<std::uint64_t>(job->width) * job->height * 4 > detail::kPixelBudget)
    return Outcome::TooLarge;

  int colorType = png_get_color_type(png, info);
  png_set_expand(png);  // palette to RGB, low bit depths to 8, tRNS to alpha
  png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // adds alpha only where there is none
  png_set_interlace_handling(png);
  // Shown as browsers show it: a profile means sRGB (we do no colour
  // management, so any profile counts as sRGB, and it overrides gAMA as in
  // browsers); otherwise gAMA says how the samples are encoded. libpng
  // reports the sRGB chunk's gamma, whatever a gAMA beside it says.
  // 16-bit samples go through libpng's curve, which keeps 11 bits of them
  // (the shadows of linear pictures need more than 8); 8-bit ones through
  // ours alone, so they are rounded once.
  png_fixed_point fileGamma = 0;
  if (!job->profile && png_get_gAMA_fixed(png, info, &fileGamma) && NeedsCorrection(fileGamma)) {
    job->fileGamma = fileGamma;
    if (png_get_bit_depth(png, info) == 16) {
      png_set_gamma_fixed(png, PNG_DEFAULT_sRGB, fileGamma);
      job->libpngCorrected = true;
    }
  }
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(job->width) * 4)
    png_error(png, "неожиданное устройство строк точек");

  Picture& picture = *job->picture;
  picture.width = static_cast<int>(job->width);
  picture.height = static_cast<int>(job->height);
  picture.transparency = Transparency::Alpha;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  job->rows->resize(job->height);
  for (png_uint_32 y = 0; y < job->height; ++y)
    (*job->rows)[y] = reinterpret_cast<png_bytep>(picture.pixels.data() + static_cast<std::size_t>(y) * job->width);
  png_read_image(png, job->rows->data());
  png_read_end(png, nullptr);
  return Outcome::Ok;
}

}  // namespace

Picture DecodePng(const std::string& fileName, std::span<const std::uint8_t> bytes) try {
  static_assert(std::endian::native == std::endian::little, "BGRA bytes are read as 0xAARRGGBB words");
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    detail::Fail("Это не файл PNG (нет подписи PNG)", fileName);
  // The header chunk comes first: a picture over the limits is refused
  // before libpng reads on (and before a truncated file could hide why).
  if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
    std::uint32_t width = Be32(bytes, 16), height = Be32(bytes, 20);
    if (width > 0 && height > 0) detail::CheckSize(fileName, "PNG", width, height);
  }
  const bool profile = CheckChunks(fileName, bytes);
  Source source{bytes};
  Picture picture;
  std::vector<png_bytep> rows;
  Job job{&picture, &rows, profile};
  Outcome outcome;
  {
    ReadStruct read;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
    if (!read.png) throw std::bad_alloc();
    read.info = png_create_info_struct(read.png);
    if (!read.info) throw std::bad_alloc();
    png_set_read_fn(read.png, &source, ReadData);
    outcome = Run(read.png, read.info, &job);
  }
  switch (outcome) {
    case Outcome::Ok:
      if (job.fileGamma != 0) {
        // Colours are corrected before they are premultiplied; alpha stays.
        const Levels& toSrgb = job.libpngCorrected ? PowerToSrgb() : FileToSrgb(job.fileGamma);
        for (auto& pixel : picture.pixels)
          pixel = detail::Premultiply(detail::Argb(pixel >> 24, toSrgb[(pixel >> 16) & 0xFF],
                                                   toSrgb[(pixel >> 8) & 0xFF], toSrgb[pixel & 0xFF]));
      } else {
        for (auto& pixel : picture.pixels) pixel = detail::Premultiply(pixel);
      }
      return picture;
    case Outcome::TooLarge:
      detail::CheckSize(fileName, "PNG", job.width, job.height);
      detail::Fail("У картинки PNG неверный размер", fileName);
    case Outcome::LibraryError:
      break;
  }
  detail::Fail(std::string("Не удалось прочитать картинку PNG (") + source.message + ")", fileName);
} catch (const std::bad_alloc&) {
  detail::Fail("Не удалось прочитать картинку PNG: не хватает памяти", fileName);
}

}  // namespace orvella::imaging

// PNG writing through libpng's classic API, into memory. Only the editor
// writes pictures, so this lives apart from the decoder: the player never
// links libpng's writer.

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <png.h>

#include "common/error.h"
#include "imaging/encode.h"

namespace orvella::imaging {
namespace {

// libpng gets this one object as both its I/O pointer and its error pointer, so WriteData and
// OnWriteError reach it without globals. EncodePng declares it before the WriteStruct, so it
// outlives the library's state.
struct Sink {
  std::string bytes;
  char message[200] = {};
};

void WriteData(png_structp png, png_bytep data, png_size_t length) {
  static_cast<Sink*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<const char*>(data), length);
}

void FlushData(png_structp) {}

void OnWriteWarning(png_structp, png_const_charp) {}

// libpng does not expect an error handler to return. The text is copied first, cut to 199
// characters and its ending 0, and then the jump lands in RunWriter's setjmp, which returns false.
void OnWriteError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  png_longjmp(png, 1);
}

// Frees the library's state on each way out of EncodePng, a thrown bad_alloc between the two
// create calls included. Copies are forbidden because two owners would destroy the same pointers
// twice.
struct WriteStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  WriteStruct() = default;
  WriteStruct(const WriteStruct&) = delete;
  WriteStruct& operator=(const WriteStruct&) = delete;
  ~WriteStruct() {
    if (png) png_destroy_write_struct(&png, &info);
  }
};

// An unpremultiplied 0xAARRGGBB word. Premultiplying it again gives the
// same word back for every alpha, so what is written decodes to what was drawn.
std::uint32_t Unpremultiply(std::uint32_t argb) {
  std::uint32_t a = argb >> 24;
  // Alpha 0 has no colour to recover and would divide by zero below; fully opaque words are
  // already what PNG stores.
  if (a == 255 || a == 0) return a ? argb : 0;
  // Division rounded to nearest: c = 64 under a = 128 gives (16320 + 64) / 128 = 128. The cap
  // matters when a colour exceeds its alpha, which would otherwise spill into the neighbouring
  // channel.
  auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (div((argb >> 16) & 0xFF) << 16) | (div((argb >> 8) & 0xFF) << 8) | div(argb & 0xFF);
}

// As Run: what changes after setjmp lives behind pointers.
bool RunWriter(png_structp png, png_infop info, const Picture* picture, std::vector<std::uint32_t>* row) {
  // Has to come before the libpng calls below, since an error in one of them jumps here. The row
  // buffer belongs to the caller, so the jump skips no destructor of it.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture->width), static_cast<png_uint_32>(picture->height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // On a little-endian machine the words lie in memory as B, G, R, A, while PNG stores R first;
  // libpng swaps them while writing.
  png_set_bgr(png);
  // One row is converted at a time and the buffer reused, so the caller's picture stays
  // premultiplied and is never copied whole.
  row->resize(static_cast<std::size_t>(picture->width));
  for (int y = 0; y < picture->height; ++y) {
    const std::uint32_t* in = picture->pixels.data() + static_cast<std::size_t>(y) * picture->width;
    for (int x = 0; x < picture->width; ++x) (*row)[x] = Unpremultiply(in[x]);
    png_write_row(png, reinterpret_cast<png_const_bytep>(row->data()));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string EncodePng(const Picture& picture) try {
  static_assert(std::endian::native == std::endian::little, "BGRA bytes are written from 0xAARRGGBB words");
  if (picture.Empty() || picture.width > kMaxSide || picture.height > kMaxSide ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    throw Error("Пустую или слишком большую картинку нельзя записать в PNG.");
  Sink sink;
  std::vector<std::uint32_t> row;
  WriteStruct write;
  write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnWriteError, OnWriteWarning);
  if (!write.png) throw std::bad_alloc();
  write.info = png_create_info_struct(write.png);
  if (!write.info) throw std::bad_alloc();
  png_set_write_fn(write.png, &sink, WriteData, FlushData);
  if (!RunWriter(write.png, write.info, &picture, &row))
    throw Error(std::string("Не удалось записать картинку в PNG (") + sink.message + ").");
  // The move is spelled out because a member of a local is not moved implicitly; without it the
  // whole file would be copied.
  return std::move(sink.bytes);
} catch (const std::bad_alloc&) {
  throw Error("Не удалось записать картинку в PNG: не хватает памяти.");
}

}  // namespace orvella::imaging

// JPEG writing through libjpeg-turbo's IJG API, into memory. Only the
// editor writes pictures (the fitted copy of a large background), so this
// lives apart from the decoder and stays out of the player.

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "common/error.h"
#include "imaging/encode.h"
#include "imaging/jpeg_errors.h"

namespace orvella::imaging {

using detail::ErrorExit;
using detail::ErrorManager;
using detail::OutputMessage;

namespace {

// The encoder writes into a vector of ours: the library's own memory
// destination frees its first buffer when it grows while the caller still
// holds that buffer's address, so a failure after a growth freed it twice.
struct VectorDestination {
  jpeg_destination_mgr pub;
  std::vector<std::uint8_t>* out;
};

constexpr std::size_t kFirstOutputSize = 16 * 1024;

void InitDestination(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  bool ok = true;
  try {
    dest->out->resize(kFirstOutputSize);
  } catch (const std::exception&) {
    ok = false;
  }
  // No longjmp from inside a handler: the exception would never end.
  if (!ok) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
  dest->pub.next_output_byte = dest->out->data();
  dest->pub.free_in_buffer = dest->out->size();
}

boolean GrowDestination(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  const std::size_t used = dest->out->size();
  bool ok = true;
  try {
    dest->out->resize(used * 2);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) ERREXIT1(info, JERR_OUT_OF_MEMORY, 1);
  dest->pub.next_output_byte = dest->out->data() + used;
  dest->pub.free_in_buffer = dest->out->size() - used;
  return TRUE;
}

void TermDestination(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  dest->out->resize(dest->out->size() - dest->pub.free_in_buffer);
}

struct Compressor {
  jpeg_compress_struct info{};
  VectorDestination dest{};
  std::vector<std::uint8_t> bytes;
  Compressor() = default;
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
  ~Compressor() { jpeg_destroy_compress(&info); }
};

struct EncodeJob {
  const Picture* picture;
  int quality;
  std::vector<std::uint8_t>* row;
  const std::function<bool(int row)>* beforeRow;
};

// As Run: what changes after setjmp lives behind pointers.
bool RunEncoder(Compressor* c, ErrorManager* errors, EncodeJob* job) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_compress(&c->info);
  c->dest.pub.init_destination = InitDestination;
  c->dest.pub.empty_output_buffer = GrowDestination;
  c->dest.pub.term_destination = TermDestination;
  c->dest.out = &c->bytes;
  c->info.dest = &c->dest.pub;
  const Picture& picture = *job->picture;
  c->info.image_width = static_cast<JDIMENSION>(picture.width);
  c->info.image_height = static_cast<JDIMENSION>(picture.height);
  c->info.input_components = 3;
  c->info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c->info);
  jpeg_set_quality(&c->info, job->quality, TRUE);
  jpeg_start_compress(&c->info, TRUE);
  job->row->resize(static_cast<std::size_t>(picture.width) * 3);
  while (c->info.next_scanline < c->info.image_height) {
    if (*job->beforeRow && !(*job->beforeRow)(static_cast<int>(c->info.next_scanline)))
      ERREXIT(&c->info, JERR_FILE_WRITE);
    const std::uint32_t* in = picture.pixels.data() + static_cast<std::size_t>(c->info.next_scanline) * picture.width;
    std::uint8_t* out = job->row->data();
    // Premultiplied colour is the picture laid over black.
    for (int x = 0; x < picture.width; ++x, out += 3) {
      out[0] = static_cast<std::uint8_t>(in[x] >> 16);
      out[1] = static_cast<std::uint8_t>(in[x] >> 8);
      out[2] = static_cast<std::uint8_t>(in[x]);
    }
    JSAMPROW rows[1] = {job->row->data()};
    jpeg_write_scanlines(&c->info, rows, 1);
  }
  jpeg_finish_compress(&c->info);
  return true;
}

}  // namespace

std::string EncodeJpeg(const Picture& picture, int quality) { return EncodeJpegRows(picture, quality, {}); }

std::string EncodeJpegRows(const Picture& picture, int quality, const std::function<bool(int row)>& beforeRow) {
  if (picture.Empty() || picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    throw Error("Пустую картинку нельзя записать в JPEG.");
  Compressor compressor;
  ErrorManager errors{};
  compressor.info.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = ErrorExit;
  errors.pub.output_message = OutputMessage;
  std::vector<std::uint8_t> row;
  EncodeJob job{&picture, std::clamp(quality, 1, 100), &row, &beforeRow};
  if (!RunEncoder(&compressor, &errors, &job))
    throw Error(std::string("Не удалось записать картинку в JPEG (") + errors.message + ").");
  return std::string(compressor.bytes.begin(), compressor.bytes.end());
}

}  // namespace orvella::imaging

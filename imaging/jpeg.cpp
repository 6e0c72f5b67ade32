// JPEG through libjpeg-turbo's IJG API. libjpeg reports fatal errors by
// calling error_exit, which must not return: we longjmp back out of the
// library and turn the message into an Error.

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "common/error.h"
#include "imaging/detail.h"
#include "imaging/jpeg_errors.h"
#include "imaging/picture.h"

namespace orvella::imaging {
namespace {

using detail::ErrorExit;
using detail::ErrorManager;
using detail::OutputMessage;

// Progressive and other multi-scan files may hold any number of scans, and
// each one walks all the blocks of its components however few bytes it has
// (arithmetic coding and end-of-band runs make a scan of a large picture a
// few bytes long). Real encoders' scans add up to about six passes over
// the picture; more than this is refused, so a file costs at most a few
// times the decoding of a picture of its size.
constexpr int kMaxPasses = 16;
// Whole-picture coefficient buffers of progressive files live in memory.
constexpr long kMaxDecoderMemory = 1024L << 20;

struct Progress {
  jpeg_progress_mgr pub;
  int scan = 0;              // the last scan counted
  std::uint64_t blocks = 0;  // blocks walked by the scans so far
};

// Warnings mean damaged data (a truncated file among them); a picture with
// made-up parts is refused rather than shown.
void EmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  if (info->err->msg_code == JWRN_EXTRANEOUS_DATA) return;  // junk between markers, common and harmless
  ErrorExit(info);
}

// libjpeg calls this often while reading, and before the first row of each scan.
void CheckProgress(j_common_ptr common) {
  auto* info = reinterpret_cast<j_decompress_ptr>(common);
  auto* progress = reinterpret_cast<Progress*>(info->progress);
  if (info->input_scan_number == progress->scan) return;
  progress->scan = info->input_scan_number;
  auto blocks = [](const jpeg_component_info* c) {
    return static_cast<std::uint64_t>(c->width_in_blocks) * c->height_in_blocks;
  };
  std::uint64_t picture = 0;
  for (int i = 0; i < info->num_components; ++i) picture += blocks(&info->comp_info[i]);
  for (int i = 0; i < info->comps_in_scan; ++i) progress->blocks += blocks(info->cur_comp_info[i]);
  if (progress->blocks > kMaxPasses * picture) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::snprintf(errors->message, JMSG_LENGTH_MAX, "проходов по картинке больше %d", kMaxPasses);
    std::longjmp(errors->jump, 1);
  }
}

// libjpeg's state, released however decoding ends: a failed allocation of
// ours throws past the code that would destroy it otherwise.
struct Decompressor {
  jpeg_decompress_struct info{};
  Decompressor() = default;
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  ~Decompressor() { jpeg_destroy_decompress(&info); }
};

enum class Outcome { Ok, LibraryError, TooLarge };

struct Job {
  const std::string* fileName;
  std::span<const std::uint8_t> bytes;
  Picture* picture;
  std::vector<std::uint8_t>* row;
  Progress* progress;
};

// Everything that changes after setjmp lives behind pointers, so a longjmp
// leaves no indeterminate local behind.
Outcome Run(jpeg_decompress_struct* info, ErrorManager* errors, Job* job) {
  if (setjmp(errors->jump)) return Outcome::LibraryError;
  jpeg_create_decompress(info);
  // Creating clears the progress monitor along with the rest.
  info->progress = &job->progress->pub;
  info->mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(info, job->bytes.data(), static_cast<unsigned long>(job->bytes.size()));
  jpeg_read_header(info, TRUE);

  std::uint64_t w = info->image_width, h = info->image_height;
  if (w == 0 || h == 0 || w > static_cast<std::uint64_t>(kMaxSide) || h > static_cast<std::uint64_t>(kMaxSide) ||
      w * h * 4 > detail::kPixelBudget)
    return Outcome::TooLarge;

  int channels = 0;
  switch (info->jpeg_color_space) {
    case JCS_GRAYSCALE:
      info->out_color_space = JCS_GRAYSCALE;
      channels = 1;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      info->out_color_space = JCS_CMYK;
      channels = 4;
      break;
    default:
      info->out_color_space = JCS_EXT_BGRA;  // little-endian 0xAARRGGBB words, alpha 255
      channels = 4;
      break;
  }
  jpeg_start_decompress(info);

  Picture& picture = *job->picture;
  picture.width = static_cast<int>(info->output_width);
  picture.height = static_cast<int>(info->output_height);
  picture.transparency = Transparency::Opaque;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  job->row->resize(static_cast<std::size_t>(picture.width) * channels);
  // Adobe's CMYK files store the inks inverted.
  bool inverted = info->saw_Adobe_marker;

  while (info->output_scanline < info->output_height) {
    std::size_t y = info->output_scanline;
    JSAMPROW rows[1] = {job->row->data()};
    if (jpeg_read_scanlines(info, rows, 1) != 1) break;
    std::uint32_t* out = picture.pixels.data() + y * picture.width;
    const std::uint8_t* in = job->row->data();
    if (info->out_color_space == JCS_GRAYSCALE) {
      for (int x = 0; x < picture.width; ++x) out[x] = detail::Argb(255, in[x], in[x], in[x]);
    } else if (info->out_color_space == JCS_CMYK) {
      for (int x = 0; x < picture.width; ++x, in += 4) {
        std::uint32_t c = in[0], m = in[1], yl = in[2], k = in[3];
        if (!inverted) c = 255 - c, m = 255 - m, yl = 255 - yl, k = 255 - k;
        out[x] = detail::Argb(255, (c * k + 127) / 255, (m * k + 127) / 255, (yl * k + 127) / 255);
      }
    } else {
      std::memcpy(out, in, static_cast<std::size_t>(picture.width) * 4);
    }
  }
  jpeg_finish_decompress(info);
  return Outcome::Ok;
}

}  // namespace

Picture DecodeJpeg(const std::string& fileName, std::span<const std::uint8_t> bytes) try {
  static_assert(std::endian::native == std::endian::little, "JCS_EXT_BGRA bytes are read as 0xAARRGGBB words");
  if (bytes.empty()) detail::Fail("Файл JPEG пуст", fileName);
  ErrorManager errors{};
  Decompressor decompressor;
  jpeg_decompress_struct& info = decompressor.info;
  info.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = ErrorExit;
  errors.pub.emit_message = EmitMessage;
  errors.pub.output_message = OutputMessage;
  Progress progress{};
  progress.pub.progress_monitor = CheckProgress;

  Picture picture;
  std::vector<std::uint8_t> row;
  Job job{&fileName, bytes, &picture, &row, &progress};
  Outcome outcome = Run(&info, &errors, &job);
  std::int64_t width = info.image_width, height = info.image_height;
  switch (outcome) {
    case Outcome::Ok:
      // Cameras store a photo taken upright on its side, with a tag that
      // says how to stand it up; viewers obey the tag, and so do we.
      detail::ApplyOrientation(picture, detail::ExifOrientation(detail::JpegExifSegment(bytes)));
      return picture;
    case Outcome::TooLarge:
      detail::CheckSize(fileName, "JPEG", width, height);
      detail::Fail("У картинки JPEG неверный размер", fileName);
    case Outcome::LibraryError:
      break;
  }
  detail::Fail(std::string("Не удалось прочитать картинку JPEG (") + errors.message + ")", fileName);
} catch (const std::bad_alloc&) {
  detail::Fail("Не удалось прочитать картинку JPEG: не хватает памяти", fileName);
}

}  // namespace orvella::imaging

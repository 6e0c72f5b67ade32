#include "video/still.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "common/text.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/display.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace orvella::video {
namespace {

using Clock = std::chrono::steady_clock;

// The containers and video decoders that tools/setup builds for Windows. The
// host's library knows many more; it is held to these, so that the tests see
// what a user sees.
constexpr const char* kDemuxers = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi,mpeg,mpegvideo,mpegts,asf,flv,dv,"
                                  "h264,hevc,m4v";
constexpr const char* kDecoders[] = {"h264", "hevc",   "mpeg1video", "mpeg2video", "mpeg4", "msmpeg4v1", "msmpeg4v2",
                                     "msmpeg4", "vp8", "vp9",        "wmv1",       "wmv2",  "wmv3",      "vc1",
                                     "mjpeg", "dvvideo", "h263",     "h263p",      "flv"};

// Work for one try at a moment: the video packets read and their bytes. A
// key frame every 10 s at 60 frames a second is 600 packets.
constexpr int kMaxPacketsPerTry = 3000;
constexpr std::int64_t kMaxBytesPerTry = 256ll << 20;
// Packets not marked as key frames that are passed over after a seek; past
// them the decoder is trusted to find its own way in (containers that mark
// nothing).
constexpr int kMaxPacketsBeforeKey = 600;
// Seconds a seek steps back at most, doubling from one, to find a key frame
// before the moment.
constexpr std::int64_t kMaxSeekBack = 64;
// One allocation of FFmpeg's: a packet or a frame plane. An 8K frame's
// largest plane is 35 MB.
constexpr std::size_t kMaxAllocation = 128u << 20;
// Frames over this are decoded on one frame at a time (slice threads only):
// frame threads would each hold a frame.
constexpr std::int64_t kFrameThreadPixels = 2560ll * 1440;
// Default moments: this many, the first at 10% of the length.
constexpr int kTries = 5;
// Nearly black: mean luma below this; nearly uniform: its deviation below that.
constexpr double kDarkMean = 24;
constexpr double kFlatDeviation = 6;

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_level(AV_LOG_QUIET);
    av_max_alloc(kMaxAllocation);
  });
}

std::string Reason(StillFailure failure, const std::string& detail = {}) {
  switch (failure) {
    case StillFailure::None:
      return {};
    case StillFailure::Missing:
      return "Файл фильма не найден";
    case StillFailure::Unreadable:
      return "Файл фильма не читается: он занят другой программой или к нему нет доступа";
    case StillFailure::NotAFilm:
      return "Это не фильм: формат файла не распознан";
    case StillFailure::AudioOnly:
      return "В файле только звук, кадров в нём нет";
    case StillFailure::UnknownCodec:
      return detail.empty() ? "Формат видео не распознан" : "Формат видео " + detail + " не поддерживается";
    case StillFailure::TooLarge:
      return "Кадры фильма слишком велики (" + detail + " точек)";
    case StillFailure::Damaged:
      return "Фильм повреждён или оборван: его кадры не читаются";
    case StillFailure::NoPicture:
      return "В фильме не нашлось ни одного целого кадра";
    case StillFailure::TimedOut:
      return "Фильм читается слишком долго: кадр не найден за " + detail + " с";
  }
  return {};
}

Still Failed(StillFailure failure, const std::string& detail = {}) {
  Still still;
  still.failure = failure;
  still.reason = Reason(failure, detail);
  return still;
}

struct Deadline {
  Clock::time_point at;
  bool Passed() const { return Clock::now() >= at; }
};

int Interrupt(void* opaque) { return static_cast<const Deadline*>(opaque)->Passed() ? 1 : 0; }

struct Memory {
  std::span<const std::uint8_t> bytes;
  std::int64_t position = 0;
  const Deadline* deadline = nullptr;
};

int ReadMemory(void* opaque, std::uint8_t* buffer, int size) {
  auto* m = static_cast<Memory*>(opaque);
  if (m->deadline->Passed()) return AVERROR_EXIT;
  const std::int64_t left = static_cast<std::int64_t>(m->bytes.size()) - m->position;
  if (left <= 0 || size <= 0) return AVERROR_EOF;
  const int n = static_cast<int>(std::min<std::int64_t>(size, left));
  std::memcpy(buffer, m->bytes.data() + m->position, static_cast<std::size_t>(n));
  m->position += n;
  return n;
}

std::int64_t SeekMemory(void* opaque, std::int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(opaque);
  const auto size = static_cast<std::int64_t>(m->bytes.size());
  if (whence & AVSEEK_SIZE) return size;
  std::int64_t base = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = m->position; break;
    case SEEK_END: base = size; break;
    default: return AVERROR(EINVAL);
  }
  if (offset > size || offset < -size) return AVERROR(EINVAL);
  const std::int64_t target = base + offset;
  if (target < 0 || target > size) return AVERROR(EINVAL);
  m->position = target;
  return target;
}

// Everything FFmpeg hands out for one still, released in one place.
struct Reader {
  Deadline deadline;
  Memory memory;
  AVIOContext* io = nullptr;
  bool customIo = false;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  AVFrame* kept = nullptr;

  Reader() : packet(av_packet_alloc()), frame(av_frame_alloc()), kept(av_frame_alloc()) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() {
    av_frame_free(&kept);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (customIo) {
      if (io) av_freep(&io->buffer);
      avio_context_free(&io);
    } else {
      avio_closep(&io);
    }
  }
};

// How the decoded frame is shown.
struct Shape {
  int rotation = 0;  // clockwise: 0, 90, 180 or 270
  AVRational sampleAspect{1, 1};
};

int Rotation(const AVStream* stream) {
  std::size_t size = 0;
  const auto* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
  if (!matrix || size < 9 * sizeof(std::int32_t)) return 0;
  // The matrix turns counter-clockwise; what is shown turns the other way.
  const double angle = -av_display_rotation_get(reinterpret_cast<const std::int32_t*>(matrix));
  if (std::isnan(angle)) return 0;
  const long quarter = std::lround(angle / 90.0);
  return static_cast<int>(((quarter % 4) + 4) % 4) * 90;
}

const AVCodec* AllowedDecoder(AVCodecID id) {
  for (const char* name : kDecoders) {
    const AVCodec* codec = avcodec_find_decoder_by_name(name);
    if (codec && codec->id == id) return codec;
  }
  return nullptr;
}

std::string CodecName(AVCodecID id) {
  const AVCodecDescriptor* descriptor = avcodec_descriptor_get(id);
  if (!descriptor || !descriptor->name) return {};
  std::string name = descriptor->name;
  for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return name;
}

struct Luma {
  double mean = 0;
  double deviation = 0;
  bool Dull() const { return mean < kDarkMean || deviation < kFlatDeviation; }
};

Luma Measure(const imaging::Picture& picture) {
  double sum = 0, squares = 0;
  for (std::uint32_t p : picture.pixels) {
    const double y = 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
    sum += y;
    squares += y * y;
  }
  const double n = static_cast<double>(picture.pixels.size());
  Luma luma;
  luma.mean = sum / n;
  luma.deviation = std::sqrt(std::max(0.0, squares / n - luma.mean * luma.mean));
  return luma;
}

struct Scaled {
  imaging::Picture picture;
  int displayWidth = 0, displayHeight = 0;
};

// The frame upright at its shape, scaled to the box with swscale's bicubic
// filter (it widens with the reduction, so a 1080p frame shrinks without
// aliasing); empty when swscale cannot read the frame's pixel format.
Scaled Scale(const AVFrame* f, const Shape& shape, const StillOptions& o) {
  Scaled out;
  double dw = f->width, dh = f->height;
  const AVRational sar = shape.sampleAspect;
  if (sar.num > 0 && sar.den > 0) {
    const double r = av_q2d(sar);
    if (r > 1) dw *= r;
    else dh /= r;
  }
  const bool turned = shape.rotation == 90 || shape.rotation == 270;
  if (turned) std::swap(dw, dh);
  out.displayWidth = std::max(1, static_cast<int>(std::lround(dw)));
  out.displayHeight = std::max(1, static_cast<int>(std::lround(dh)));

  const int bw = std::max(1, o.width), bh = std::max(1, o.height);
  const double s = o.fit == Fit::Inside ? std::min(bw / dw, bh / dh) : std::max(bw / dw, bh / dh);
  int w = std::max(1, static_cast<int>(std::lround(dw * s)));
  int h = std::max(1, static_cast<int>(std::lround(dh * s)));
  if (o.fit == Fit::Inside) {
    w = std::min(w, bw), h = std::min(h, bh);
  } else {
    w = std::max(w, bw), h = std::max(h, bh);
  }
  // Scaled as stored, turned afterwards: the turn is exact, and small.
  const int sw = turned ? h : w, sh = turned ? w : h;
  const auto format = static_cast<AVPixelFormat>(f->format);
  SwsContext* sws = sws_getContext(f->width, f->height, format, sw, sh, AV_PIX_FMT_BGRA,
                                   SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
  if (!sws) return out;
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
  if (desc && !(desc->flags & AV_PIX_FMT_FLAG_RGB)) {
    int *inverse = nullptr, *table = nullptr;
    int sourceRange = 0, targetRange = 0, brightness = 0, contrast = 0, saturation = 0;
    if (sws_getColorspaceDetails(sws, &inverse, &sourceRange, &table, &targetRange, &brightness, &contrast,
                                 &saturation) >= 0) {
      const int space = f->colorspace;
      const int* coefficients = (space == AVCOL_SPC_BT709 || space == AVCOL_SPC_FCC || space == AVCOL_SPC_BT470BG ||
                                 space == AVCOL_SPC_SMPTE170M || space == AVCOL_SPC_SMPTE240M ||
                                 space == AVCOL_SPC_BT2020_NCL || space == AVCOL_SPC_BT2020_CL)
                                    ? sws_getCoefficients(space)
                                    : inverse;
      if (f->color_range == AVCOL_RANGE_JPEG) sourceRange = 1;
      sws_setColorspaceDetails(sws, coefficients, sourceRange, table, targetRange, brightness, contrast, saturation);
    }
  }
  const int stride = (sw * 4 + 63) & ~63;
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(stride) * sh + 64);
  std::uint8_t* base = buffer.data() + ((64 - reinterpret_cast<std::uintptr_t>(buffer.data()) % 64) % 64);
  std::uint8_t* planes[4] = {base, nullptr, nullptr, nullptr};
  int strides[4] = {stride, 0, 0, 0};
  const int rows = sws_scale(sws, f->data, f->linesize, 0, f->height, planes, strides);
  sws_freeContext(sws);
  if (rows != sh) return out;

  auto source = [&](int x, int y) {
    std::uint32_t p;
    std::memcpy(&p, base + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4);
    return p | 0xFF000000u;
  };
  // Turned into the cover size, then its middle cut to the box for Fill.
  const int left = o.fit == Fit::Fill ? (w - bw) / 2 : 0, top = o.fit == Fit::Fill ? (h - bh) / 2 : 0;
  const int ow = o.fit == Fit::Fill ? bw : w, oh = o.fit == Fit::Fill ? bh : h;
  imaging::Picture& p = out.picture;
  p.width = ow;
  p.height = oh;
  p.transparency = imaging::Transparency::Opaque;
  p.pixels.resize(static_cast<std::size_t>(ow) * oh);
  for (int y = 0; y < oh; ++y) {
    for (int x = 0; x < ow; ++x) {
      const int tx = x + left, ty = y + top;  // in the turned, uncut picture (w x h)
      int sx = tx, sy = ty;
      switch (shape.rotation) {
        case 90: sx = ty, sy = sh - 1 - tx; break;
        case 180: sx = sw - 1 - tx, sy = sh - 1 - ty; break;
        case 270: sx = sw - 1 - ty, sy = tx; break;
        default: break;
      }
      p.pixels[static_cast<std::size_t>(y) * ow + x] = source(sx, sy);
    }
  }
  return out;
}

class StillMaker {
 public:
  StillMaker(Reader& r, const StillOptions& o) : r_(r), o_(o) {}

  Still Make();

 private:
  // Seeks to the key frame at or before t (seconds from the start) and
  // decodes up to the first frame at or after t, into r_.kept; the last
  // whole frame when the film ends first.
  StillFailure DecodeAt(double t, double& shown);

  Reader& r_;
  const StillOptions& o_;
  AVStream* stream_ = nullptr;
  std::int64_t start_ = 0;  // the film's start, in the stream's time base
  bool sawError_ = false;
  int tries_ = 0;
};

StillFailure StillMaker::DecodeAt(double t, double& shown) {
  AVFormatContext* fmt = r_.format;
  const AVRational tb = stream_->time_base;
  const std::int64_t target = start_ + av_rescale_q(std::llround(t * AV_TIME_BASE), AV_TIME_BASE_Q, tb);
  // Containers without an index (MPEG-PS and -TS) seek to a packet near
  // the time, not to a key frame before it: the first key frame after such
  // a seek may lie past the moment, and then the seek steps back further.
  std::int64_t back = 0;
  const std::int64_t second = std::max<std::int64_t>(1, av_rescale_q(1, AVRational{1, 1}, tb));
  const bool seeking = tries_++ > 0 || t > 0;
  auto seek = [&] {
    const std::int64_t at = target - back;
    // At the start (or with no time to seek to): from the file's first
    // byte, as a time there may lie before the video's first packet.
    if (at <= start_ || (avformat_seek_file(fmt, stream_->index, INT64_MIN, at, at, 0) < 0 &&
                         av_seek_frame(fmt, stream_->index, at, AVSEEK_FLAG_BACKWARD) < 0)) {
      if (av_seek_frame(fmt, -1, 0, AVSEEK_FLAG_BYTE) < 0) av_seek_frame(fmt, stream_->index, start_, AVSEEK_FLAG_BACKWARD);
    }
    avcodec_flush_buffers(r_.codec);
  };
  if (seeking) seek();
  av_frame_unref(r_.kept);
  bool haveKept = false, reached = false, keyed = false;
  int packets = 0, unkeyed = 0;
  std::int64_t bytes = 0;

  auto takeFrames = [&]() -> bool {
    for (;;) {
      const int e = avcodec_receive_frame(r_.codec, r_.frame);
      if (e < 0) return false;
      if (r_.frame->flags & AV_FRAME_FLAG_CORRUPT || r_.frame->width <= 0 || r_.frame->height <= 0) {
        av_frame_unref(r_.frame);
        continue;
      }
      const std::int64_t pts = r_.frame->best_effort_timestamp;
      const double at = pts == AV_NOPTS_VALUE ? t : av_q2d(tb) * static_cast<double>(pts - start_);
      av_frame_unref(r_.kept);
      av_frame_move_ref(r_.kept, r_.frame);
      haveKept = true;
      shown = std::max(0.0, at);
      if (at >= t - 0.0005) return true;
    }
  };

  while (!reached) {
    if (r_.deadline.Passed()) return haveKept ? StillFailure::None : StillFailure::TimedOut;
    const int read = av_read_frame(fmt, r_.packet);
    if (read == AVERROR_EXIT) return haveKept ? StillFailure::None : StillFailure::TimedOut;
    if (read < 0) {
      // The end, or a read error: what the decoder still holds.
      if (read != AVERROR_EOF) sawError_ = true;
      avcodec_send_packet(r_.codec, nullptr);
      takeFrames();
      break;
    }
    if (r_.packet->stream_index != stream_->index) {
      av_packet_unref(r_.packet);
      continue;
    }
    if (++packets > kMaxPacketsPerTry || (bytes += r_.packet->size) > kMaxBytesPerTry) {
      av_packet_unref(r_.packet);
      break;
    }
    if (!keyed && !(r_.packet->flags & AV_PKT_FLAG_KEY) && ++unkeyed <= kMaxPacketsBeforeKey) {
      av_packet_unref(r_.packet);
      continue;
    }
    if (!keyed && seeking && back < kMaxSeekBack * second && target - back > start_) {
      const std::int64_t key = r_.packet->pts != AV_NOPTS_VALUE ? r_.packet->pts : r_.packet->dts;
      if (key != AV_NOPTS_VALUE && key > target) {
        av_packet_unref(r_.packet);
        back = back ? back * 2 : second;
        unkeyed = 0;
        seek();
        continue;
      }
    }
    keyed = true;
    const int e = avcodec_send_packet(r_.codec, r_.packet);
    av_packet_unref(r_.packet);
    if (e < 0 && e != AVERROR(EAGAIN)) sawError_ = true;
    reached = takeFrames();
  }
  if (haveKept) return StillFailure::None;
  return sawError_ ? StillFailure::Damaged : StillFailure::NoPicture;
}

Still StillMaker::Make() {
  // What the file is: probed among every container, then held to ours.
  const AVInputFormat* input = nullptr;
  int e = av_probe_input_buffer2(r_.io, &input, "", nullptr, 0, 0);
  if (e == AVERROR_EXIT) return Failed(StillFailure::TimedOut, std::to_string(std::lround(o_.maxSeconds)));
  if (e < 0 || !input || !av_match_list(input->name, kDemuxers, ',')) return Failed(StillFailure::NotAFilm);

  r_.format = avformat_alloc_context();
  if (!r_.format) return Failed(StillFailure::Damaged);
  r_.format->pb = r_.io;
  r_.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  r_.format->interrupt_callback = {Interrupt, &r_.deadline};
  AVDictionary* options = nullptr;
  av_dict_set(&options, "format_whitelist", kDemuxers, 0);
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  e = avformat_open_input(&r_.format, "", input, &options);
  av_dict_free(&options);
  const std::string seconds = std::to_string(std::lround(o_.maxSeconds));
  if (e == AVERROR_EXIT) return Failed(StillFailure::TimedOut, seconds);
  if (e < 0) return Failed(StillFailure::Damaged);
  e = avformat_find_stream_info(r_.format, nullptr);
  if (e == AVERROR_EXIT || r_.deadline.Passed()) return Failed(StillFailure::TimedOut, seconds);

  // The film's pictures: a video stream that is not a cover picture.
  AVFormatContext* fmt = r_.format;
  const int bestIndex = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  bool audio = false;
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    AVStream* s = fmt->streams[i];
    if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) audio = true;
    if (s->codecpar->codec_type != AVMEDIA_TYPE_VIDEO || (s->disposition & AV_DISPOSITION_ATTACHED_PIC)) continue;
    if (!stream_ || static_cast<int>(i) == bestIndex) stream_ = s;
  }
  if (!stream_) return Failed(audio ? StillFailure::AudioOnly : StillFailure::NotAFilm);
  for (unsigned i = 0; i < fmt->nb_streams; ++i)
    if (fmt->streams[i] != stream_) fmt->streams[i]->discard = AVDISCARD_ALL;

  const AVCodecParameters* par = stream_->codecpar;
  const AVCodec* decoder = AllowedDecoder(par->codec_id);
  if (!decoder) return Failed(StillFailure::UnknownCodec, CodecName(par->codec_id));
  if (par->width > kMaxFrameSide || par->height > kMaxFrameSide ||
      static_cast<std::int64_t>(par->width) * par->height > kMaxFramePixels)
    return Failed(StillFailure::TooLarge, std::to_string(par->width) + "x" + std::to_string(par->height));

  r_.codec = avcodec_alloc_context3(decoder);
  if (!r_.codec || avcodec_parameters_to_context(r_.codec, par) < 0) return Failed(StillFailure::Damaged);
  r_.codec->pkt_timebase = stream_->time_base;
  // A frame that grows past the caps mid-film is refused by the decoder.
  r_.codec->max_pixels = kMaxFramePixels;
  r_.codec->flags &= ~AV_CODEC_FLAG_OUTPUT_CORRUPT;
  r_.codec->thread_count = 0;
  r_.codec->thread_type = static_cast<std::int64_t>(par->width) * par->height > kFrameThreadPixels
                              ? FF_THREAD_SLICE
                              : FF_THREAD_SLICE | FF_THREAD_FRAME;
  if (avcodec_open2(r_.codec, decoder, nullptr) < 0) return Failed(StillFailure::Damaged);

  double duration = 0;
  if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0)
    duration = static_cast<double>(fmt->duration) / AV_TIME_BASE;
  else if (stream_->duration != AV_NOPTS_VALUE && stream_->duration > 0)
    duration = av_q2d(stream_->time_base) * static_cast<double>(stream_->duration);
  // Moments count from the first picture (the sound may start earlier).
  if (stream_->start_time != AV_NOPTS_VALUE)
    start_ = stream_->start_time;
  else if (fmt->start_time != AV_NOPTS_VALUE)
    start_ = av_rescale_q(fmt->start_time, AV_TIME_BASE_Q, stream_->time_base);

  std::vector<double> moments;
  if (o_.moment) {
    moments.push_back(std::max(0.0, *o_.moment));
  } else if (duration > 0) {
    const double first = std::min(duration * 0.1, kLatestDefaultMoment);
    for (int k = 0; k < kTries; ++k) moments.push_back(first + (duration - first) * k / kTries);
  } else {
    moments = {0, 5, 15, 30, 60};
  }

  Shape shape;
  shape.rotation = Rotation(stream_);
  Still best;
  best.failure = StillFailure::NoPicture;
  double bestDeviation = -1;
  StillFailure failure = StillFailure::NoPicture;
  for (double t : moments) {
    double shown = t;
    failure = DecodeAt(t, shown);
    if (failure == StillFailure::TimedOut) break;
    if (failure != StillFailure::None) continue;
    shape.sampleAspect = av_guess_sample_aspect_ratio(fmt, stream_, r_.kept);
    Scaled scaled = Scale(r_.kept, shape, o_);
    if (scaled.picture.Empty()) {
      failure = StillFailure::Damaged;
      continue;
    }
    const Luma luma = Measure(scaled.picture);
    if (luma.deviation > bestDeviation) {
      bestDeviation = luma.deviation;
      best.picture = std::move(scaled.picture);
      best.failure = StillFailure::None;
      best.moment = shown;
      best.displayWidth = scaled.displayWidth;
      best.displayHeight = scaled.displayHeight;
    }
    if (o_.moment || !luma.Dull()) break;
    if (r_.deadline.Passed()) break;
  }
  if (best.Ok()) {
    best.duration = duration;
    return best;
  }
  Still failed = Failed(failure, failure == StillFailure::TimedOut ? seconds : std::string());
  failed.duration = duration;
  return failed;
}

void Arm(Reader& r, const StillOptions& o) {
  const double limit = std::clamp(o.maxSeconds, 0.0, 24.0 * 3600);
  r.deadline.at = Clock::now() + std::chrono::microseconds(static_cast<std::int64_t>(limit * 1e6));
}

}  // namespace

Still FilmStill(const std::string& path, const StillOptions& options) {
  InitOnce();
  Reader r;
  Arm(r, options);
  // Named through the file protocol alone: a name that reads like another
  // protocol ("concat:", "http:") is still a file name.
#ifdef _WIN32
  const std::string url = "file:" + Utf8FromCp1251(path);
#else
  const std::string url = "file:" + path;
#endif
  AVIOInterruptCB interrupt{Interrupt, &r.deadline};
  AVDictionary* dict = nullptr;
  av_dict_set(&dict, "protocol_whitelist", "file", 0);
  const int e = avio_open2(&r.io, url.c_str(), AVIO_FLAG_READ, &interrupt, &dict);
  av_dict_free(&dict);
  if (e < 0) {
    // On Windows FFmpeg retries a name that would not open in the ANSI code
    // page, so a locked film comes back as missing: ask whether it is there.
    std::error_code error;
    const bool there = std::filesystem::exists(std::filesystem::path(std::u8string(
                                                   reinterpret_cast<const char8_t*>(url.data() + 5), url.size() - 5)),
                                               error);
    if ((e == AVERROR(ENOENT) || e == AVERROR(ENOTDIR)) && !there) return Failed(StillFailure::Missing);
    if (e == AVERROR(EISDIR)) return Failed(StillFailure::NotAFilm);
    if (e == AVERROR_EXIT) return Failed(StillFailure::TimedOut, std::to_string(std::lround(options.maxSeconds)));
    return Failed(StillFailure::Unreadable);
  }
  return StillMaker(r, options).Make();
}

Still FilmStill(std::span<const std::uint8_t> bytes, const StillOptions& options) {
  InitOnce();
  Reader r;
  Arm(r, options);
  r.memory.bytes = bytes;
  r.memory.deadline = &r.deadline;
  constexpr int kBuffer = 64 << 10;
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBuffer));
  if (!buffer) return Failed(StillFailure::Damaged);
  r.customIo = true;
  r.io = avio_alloc_context(buffer, kBuffer, 0, &r.memory, ReadMemory, nullptr, SeekMemory);
  if (!r.io) {
    av_free(buffer);
    return Failed(StillFailure::Damaged);
  }
  return StillMaker(r, options).Make();
}

}  // namespace orvella::video

// Stills of films: each container and codec the editor reads against the
// reference decoder's frame at the same moment, films that stand turned or
// anamorphic at their exact shapes, and every refusal with its reason.
// The films are made by tests/films/make_films.sh with the host's ffmpeg.

#include <gtest/gtest.h>

#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "video/still.h"

namespace orvella::video {
namespace {

const std::string kFilms = ORVELLA_TEST_FILMS;

std::string Film(const std::string& name) { return kFilms + "/" + name; }

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The reference decoder's frame at the moment (every test film runs at 25
// frames a second from its first picture), scaled (after ffmpeg's own turn
// by the display matrix) to exactly width x height the same way. Counted
// from the start: ffmpeg's seeks land past the moment in MPEG-PS and -TS,
// and its timeline starts with the sound where that starts earlier.
std::vector<std::uint32_t> Reference(const std::string& film, double moment, int width, int height,
                                     const std::string& crop = {}) {
  char command[1024];
  std::snprintf(command, sizeof command,
                "ffmpeg -nostdin -v error -i '%s' -vf 'select=eq(n\\,%ld),"
                "scale=%d:%d:flags=bicubic+accurate_rnd+full_chroma_int%s' -frames:v 1 -f rawvideo -pix_fmt bgra -",
                film.c_str(), std::lround(moment * 25), width, height, crop.c_str());
  FILE* pipe = popen(command, "r");
  std::vector<std::uint32_t> pixels;
  if (!pipe) return pixels;
  std::uint32_t p;
  while (std::fread(&p, 4, 1, pipe) == 1) pixels.push_back(p);
  pclose(pipe);
  return pixels;
}

double Psnr(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const double d = static_cast<double>((a[i] >> shift) & 0xFF) - static_cast<double>((b[i] >> shift) & 0xFF);
      sum += d * d;
    }
  }
  const double mse = sum / (3.0 * static_cast<double>(a.size()));
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

struct Readable {
  const char* film;
  int boxWidth, boxHeight;
  int width, height;                // the still
  int displayWidth, displayHeight;  // the frame as shown
};

class ReadableFilm : public testing::TestWithParam<Readable> {};

TEST_P(ReadableFilm, MatchesTheReferenceFrameAtItsShape) {
  const Readable& c = GetParam();
  StillOptions o;
  o.width = c.boxWidth;
  o.height = c.boxHeight;
  const Still still = FilmStill(Film(c.film), o);
  ASSERT_TRUE(still.Ok()) << still.reason;
  EXPECT_EQ(still.picture.width, c.width);
  EXPECT_EQ(still.picture.height, c.height);
  EXPECT_EQ(still.displayWidth, c.displayWidth);
  EXPECT_EQ(still.displayHeight, c.displayHeight);
  EXPECT_EQ(still.picture.transparency, imaging::Transparency::Opaque);
  // 10% of the length, the first frame from there on.
  EXPECT_NEAR(still.moment, 0.1 * still.duration, 0.05);
  EXPECT_GE(Psnr(still.picture.pixels, Reference(Film(c.film), still.moment, c.width, c.height)), 35)
      << "at " << still.moment << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Containers, ReadableFilm,
    testing::Values(Readable{"mp4_h264.mp4", 320, 180, 240, 180, 320, 240},
                    Readable{"mkv_hevc.mkv", 320, 180, 240, 180, 320, 240},
                    Readable{"mkv_vp9.mkv", 320, 180, 240, 180, 320, 240},
                    Readable{"webm_vp8.webm", 320, 180, 240, 180, 320, 240},
                    Readable{"avi_mpeg4.avi", 320, 180, 240, 180, 320, 240},
                    Readable{"avi_msmpeg4.avi", 320, 180, 240, 180, 320, 240},
                    Readable{"mpg_mpeg2.mpg", 320, 180, 240, 180, 320, 240},
                    Readable{"mpg_mpeg1.mpg", 320, 180, 240, 180, 320, 240},
                    Readable{"ts_h264.ts", 320, 180, 240, 180, 320, 240},
                    Readable{"m2ts_h264.m2ts", 320, 180, 240, 180, 320, 240},
                    Readable{"wmv_wmv2.wmv", 320, 180, 240, 180, 320, 240},
                    Readable{"wmv_wmv1.wmv", 320, 180, 240, 180, 320, 240},
                    Readable{"flv_flv1.flv", 320, 180, 240, 180, 320, 240},
                    Readable{"flv_h264.flv", 320, 180, 240, 180, 320, 240},
                    Readable{"3gp_h263.3gp", 320, 180, 220, 180, 352, 288},
                    Readable{"mov_mjpeg.mov", 160, 160, 160, 120, 320, 240},
                    // Enlarged to the box when smaller.
                    Readable{"mp4_h264.mp4", 640, 640, 640, 480, 320, 240},
                    // PAL DV is 4:3 at sample aspect 16:15.
                    Readable{"dv_dv.dv", 320, 320, 320, 240, 768, 576},
                    // A DVD's 16:9: 720x576 at 64:45 is 1024x576.
                    Readable{"anamorphic.mpg", 320, 320, 320, 180, 1024, 576},
                    // A phone's film turned upright.
                    Readable{"rotate_90.mp4", 320, 320, 240, 320, 240, 320},
                    Readable{"rotate_180.mp4", 320, 320, 320, 240, 320, 240},
                    Readable{"rotate_270.mp4", 320, 180, 135, 180, 240, 320}),
    [](const testing::TestParamInfo<Readable>& info) {
      std::string name = info.param.film;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name + "_" + std::to_string(info.param.boxWidth) + "x" + std::to_string(info.param.boxHeight);
    });

TEST(FilmStill, FillCoversTheBoxWithTheMiddleOfTheFrame) {
  StillOptions o;
  o.width = 180;
  o.height = 180;
  o.fit = Fit::Fill;
  const Still still = FilmStill(Film("mp4_h264.mp4"), o);
  ASSERT_TRUE(still.Ok()) << still.reason;
  EXPECT_EQ(still.picture.width, 180);
  EXPECT_EQ(still.picture.height, 180);
  EXPECT_GE(Psnr(still.picture.pixels, Reference(Film("mp4_h264.mp4"), still.moment, 240, 180, ",crop=180:180:30:0")),
            35);
}

TEST(FilmStill, FillOfAPortraitFilmKeepsItsMiddleUpright) {
  StillOptions o;
  o.width = 320;
  o.height = 180;
  o.fit = Fit::Fill;
  const Still still = FilmStill(Film("rotate_90.mp4"), o);
  ASSERT_TRUE(still.Ok()) << still.reason;
  EXPECT_EQ(still.picture.width, 320);
  EXPECT_EQ(still.picture.height, 180);
  // Upright 240x320 covers 320 wide at 320x427; rows 123.. are the middle.
  EXPECT_GE(Psnr(still.picture.pixels, Reference(Film("rotate_90.mp4"), still.moment, 320, 427, ",crop=320:180:0:123")),
            35);
}

TEST(FilmStill, PassesOverABlackStartToTheFirstMomentThatShowsSomething) {
  // Six seconds, black for three: 10% is 0.6 s, then 1.68, 2.76 and 3.84 s.
  const Still still = FilmStill(Film("black_start.mp4"));
  ASSERT_TRUE(still.Ok()) << still.reason;
  EXPECT_NEAR(still.moment, 3.84, 1e-6);
  EXPECT_GE(Psnr(still.picture.pixels, Reference(Film("black_start.mp4"), still.moment, 240, 180)), 35);
}

TEST(FilmStill, AChosenMomentIsShownEvenWhenBlack) {
  StillOptions o;
  o.moment = 1.0;
  const Still still = FilmStill(Film("black_start.mp4"), o);
  ASSERT_TRUE(still.Ok()) << still.reason;
  EXPECT_NEAR(still.moment, 1.0, 1e-6);
  for (std::uint32_t p : still.picture.pixels) ASSERT_LT(p & 0xFF, 24u);
}

TEST(FilmStill, AChosenMomentIsTheFirstFrameFromThere) {
  StillOptions o;
  o.moment = 2.01;  // between frames: 2.00 and 2.04
  const Still still = FilmStill(Film("mkv_vp9.mkv"), o);
  ASSERT_TRUE(still.Ok()) << still.reason;
  EXPECT_NEAR(still.moment, 2.04, 1e-6);
  EXPECT_GE(Psnr(still.picture.pixels, Reference(Film("mkv_vp9.mkv"), 2.04, 240, 180)), 35);
}

TEST(FilmStill, AFilmUniformThroughoutStillGivesItsFirstMoment) {
  const Still still = FilmStill(Film("grey.mp4"));
  ASSERT_TRUE(still.Ok()) << still.reason;
  EXPECT_NEAR(still.moment, 0.32, 1e-6);
}

TEST(FilmStill, AFilmInMemoryGivesTheSamePicture) {
  const auto bytes = ReadAll(Film("mkv_vp9.mkv"));
  const Still fromMemory = FilmStill(std::span<const std::uint8_t>(bytes));
  const Still fromFile = FilmStill(Film("mkv_vp9.mkv"));
  ASSERT_TRUE(fromMemory.Ok()) << fromMemory.reason;
  EXPECT_EQ(fromMemory.moment, fromFile.moment);
  EXPECT_EQ(fromMemory.picture.pixels, fromFile.picture.pixels);
}

struct Refused {
  const char* film;
  StillFailure failure;
  const char* reason;
};

class RefusedFilm : public testing::TestWithParam<Refused> {};

TEST_P(RefusedFilm, EndsWithItsReason) {
  const Refused& c = GetParam();
  const Still still = FilmStill(Film(c.film));
  EXPECT_EQ(still.failure, c.failure);
  EXPECT_EQ(still.reason, c.reason);
  EXPECT_TRUE(still.picture.Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedFilm,
    testing::Values(Refused{"audio_only.m4a", StillFailure::AudioOnly, "В файле только звук, кадров в нём нет"},
                    // Sound files have containers of their own, which no film uses.
                    Refused{"audio_only.wav", StillFailure::NotAFilm, "Это не фильм: формат файла не распознан"},
                    Refused{"unknown_prores.mov", StillFailure::UnknownCodec, "Формат видео PRORES не поддерживается"},
                    Refused{"unknown_ffv1.mkv", StillFailure::UnknownCodec, "Формат видео FFV1 не поддерживается"},
                    Refused{"too_large.avi", StillFailure::TooLarge, "Кадры фильма слишком велики (8200x16 точек)"},
                    Refused{"truncated.mp4", StillFailure::Damaged,
                            "Фильм повреждён или оборван: его кадры не читаются"},
                    Refused{"no_key_frame.mp4", StillFailure::NoPicture, "В фильме не нашлось ни одного целого кадра"},
                    Refused{"not_a_film.avi", StillFailure::NotAFilm, "Это не фильм: формат файла не распознан"},
                    Refused{"zeros.mp4", StillFailure::NotAFilm, "Это не фильм: формат файла не распознан"},
                    Refused{"missing.mp4", StillFailure::Missing, "Файл фильма не найден"},
                    // A name that reads like another of FFmpeg's protocols is a file name.
                    Refused{"concat:mp4_h264.mp4|mp4_h264.mp4", StillFailure::Missing, "Файл фильма не найден"}),
    [](const testing::TestParamInfo<Refused>& info) { return "case" + std::to_string(info.index); });

TEST(FilmStill, AFolderIsNotAFilm) {
  const Still still = FilmStill(kFilms);
  EXPECT_EQ(still.failure, StillFailure::NotAFilm);
}

TEST(FilmStill, TheTimeCapEndsTheWorkWithItsReason) {
  StillOptions o;
  o.maxSeconds = 0;
  const Still still = FilmStill(Film("mp4_h264.mp4"), o);
  EXPECT_EQ(still.failure, StillFailure::TimedOut);
  EXPECT_EQ(still.reason, "Фильм читается слишком долго: кадр не найден за 0 с");
}

TEST(FilmStill, AFilmCutAnywhereEndsWithAPictureOrItsReason) {
  // An MPEG-TS film (3 s) cut as a copy that stopped: nothing, less than a
  // packet, the first packets, a third, all but its last bytes.
  const auto bytes = ReadAll(Film("ts_h264.ts"));
  struct Cut {
    std::size_t size;
    StillFailure failure;
    double moment;
  };
  for (const Cut& c : {Cut{0, StillFailure::NotAFilm, 0}, Cut{100, StillFailure::NotAFilm, 0},
                       Cut{188 * 3, StillFailure::NoPicture, 0}, Cut{188 * 40, StillFailure::NoPicture, 0},
                       // A third is taken for a film of one second: 10% of it.
                       Cut{bytes.size() / 3, StillFailure::None, 0.12},
                       Cut{bytes.size() - 7, StillFailure::None, 0.32}}) {
    const Still still = FilmStill(std::span<const std::uint8_t>(bytes.data(), c.size));
    EXPECT_EQ(still.failure, c.failure) << c.size;
    EXPECT_NEAR(still.moment, c.moment, 1e-6) << c.size;
    EXPECT_EQ(still.picture.Empty(), c.failure != StillFailure::None) << c.size;
  }
}

}  // namespace
}  // namespace orvella::video

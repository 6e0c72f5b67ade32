// The cross-built FFmpeg under Wine: stills of films in a folder whose name
// is Cyrillic, handed over as the programs' Windows-1251 text, against the
// host's reference frames; a codec the Windows build leaves out, a locked
// film and a missing one, each with its reason.

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "video/still.h"

namespace orvella::video {
namespace {

// The Linux build folder as Wine's drive Z: shows it.
std::wstring WinePath(const std::string& linux) {
  std::wstring path = L"Z:";
  // Each byte becomes one UTF-16 unit, so the path must be ASCII: "/a/b" gives "Z:\a\b". The cast
  // through unsigned char keeps a high byte from being sign-extended.
  for (char c : linux) path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
  return path;
}

const std::wstring kFilms = WinePath(ORVELLA_TEST_FILMS);
// "Фильмы лета" in the build folder, in UTF-16 and in Windows-1251.
const std::wstring kFolder = WinePath(ORVELLA_TEST_FILMS) + L"\\\x0424\x0438\x043B\x044C\x043C\x044B \x043B\x0435\x0442\x0430";
// Built from kFolder, so it must stay below it: globals of one file are initialised in the order
// they are written.
const std::string kFolder1251 = [] {
  std::string s;
  for (wchar_t c : kFolder) {
    if (c < 0x80) s += static_cast<char>(c);
    else s += static_cast<char>(c - 0x0410 + 0xC0);  // А..я are 0xC0..0xFF in Windows-1251
  }
  return s;
}();

class FilmsInACyrillicFolder : public testing::Test {
 protected:
  // Runs once before the first test of the suite. A folder left by an earlier run does no harm:
  // the result of CreateDirectoryW is not checked and the copies overwrite older ones.
  static void SetUpTestSuite() {
    CreateDirectoryW(kFolder.c_str(), nullptr);
    for (const wchar_t* name : {L"mp4_h264.mp4", L"mkv_vp9.mkv", L"mpg_mpeg2.mpg", L"avi_mpeg4.avi", L"wmv_wmv2.wmv",
                                L"rotate_90.mp4", L"unknown_prores.mov", L"mkv_hevc.mkv"}) {
      // "Отпуск " before each name: Cyrillic in the file name too.
      const std::wstring target = kFolder + L"\\\x041E\x0442\x043F\x0443\x0441\x043A " + name;
      ASSERT_TRUE(CopyFileW((kFilms + L"\\" + name).c_str(), target.c_str(), FALSE)) << GetLastError();
    }
  }
  // The escapes spell the same "Отпуск " prefix in Windows-1251, so it must change together with
  // the one above.
  static std::string Film(const std::string& name) { return kFolder1251 + "\\\xCE\xF2\xEF\xF3\xF1\xEA " + name; }
};

// The reference is bare pixels without a header, four bytes each, read as 0xAARRGGBB. A missing
// file gives an empty vector, which Psnr scores as 0, so the test fails instead of passing
// unnoticed.
std::vector<std::uint32_t> Reference(const std::string& film) {
  std::ifstream in(std::string(ORVELLA_TEST_FILMS) + "/reference/" + film + ".bgra", std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::uint32_t> pixels(bytes.size() / 4);
  std::memcpy(pixels.data(), bytes.data(), pixels.size() * 4);
  return pixels;
}

double Psnr(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  // Pictures of different sizes, or empty ones, count as no likeness at all.
  if (a.size() != b.size() || a.empty()) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only blue, green and red are compared; alpha is left out, hence the 3.0 below.
    for (int shift : {0, 8, 16}) {
      const double d = static_cast<double>((a[i] >> shift) & 0xFF) - static_cast<double>((b[i] >> shift) & 0xFF);
      sum += d * d;
    }
  }
  const double mse = sum / (3.0 * static_cast<double>(a.size()));
  // Equal pictures would divide by zero, so they get 99. Every channel off by one gives an mse of
  // 1 and about 48 dB.
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

TEST_F(FilmsInACyrillicFolder, StillsMatchTheReferenceFrames) {
  struct Case {
    const char* film;
    int box, width, height;
  };
  // The box limits both sides and the still keeps its proportions: 240 gives 240 by 180. The
  // turned film comes out upright, 240 by 320 in a box of 320.
  for (const Case& c : {Case{"mp4_h264.mp4", 240, 240, 180}, Case{"mkv_vp9.mkv", 240, 240, 180},
                        Case{"mpg_mpeg2.mpg", 240, 240, 180}, Case{"avi_mpeg4.avi", 240, 240, 180},
                        Case{"wmv_wmv2.wmv", 240, 240, 180}, Case{"rotate_90.mp4", 320, 240, 320}}) {
    SCOPED_TRACE(c.film);
    StillOptions o;
    o.width = c.box;
    o.height = c.box;
    const Still still = FilmStill(Film(c.film), o);
    ASSERT_TRUE(still.Ok()) << still.reason;
    EXPECT_EQ(still.picture.width, c.width);
    EXPECT_EQ(still.picture.height, c.height);
    EXPECT_NEAR(still.moment, 0.32, 1e-6);
    // 35 dB allows a mean squared error of about 20.6, roughly 4.5 levels per channel, so small
    // differences in decoding and scaling pass.
    EXPECT_GE(Psnr(still.picture.pixels, Reference(c.film)), 35);
  }
}

TEST_F(FilmsInACyrillicFolder, HevcIsBuiltIn) {
  const Still still = FilmStill(Film("mkv_hevc.mkv"));
  EXPECT_TRUE(still.Ok()) << still.reason;
}

TEST_F(FilmsInACyrillicFolder, ACodecLeftOutIsNamed) {
  const Still still = FilmStill(Film("unknown_prores.mov"));
  EXPECT_EQ(still.failure, StillFailure::UnknownCodec);
  EXPECT_EQ(still.reason, "Формат видео PRORES не поддерживается");
}

TEST_F(FilmsInACyrillicFolder, ALockedFilmIsUnreadable) {
  const std::wstring path = kFolder + L"\\\x041E\x0442\x043F\x0443\x0441\x043A mp4_h264.mp4";
  // A share mode of 0 keeps everyone else from opening the film while this handle is open, even
  // for reading.
  HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const Still still = FilmStill(Film("mp4_h264.mp4"));
  // Released before the checks, so the film can be read again whatever they find.
  CloseHandle(lock);
  EXPECT_EQ(still.failure, StillFailure::Unreadable);
  EXPECT_EQ(still.reason, "Файл фильма не читается: он занят другой программой или к нему нет доступа");
}

TEST_F(FilmsInACyrillicFolder, AMissingFilmIsSaidSo) {
  // This name is not among the copied films, while its folder exists, so only the file itself is
  // missing.
  const Still still = FilmStill(Film("nothing.mp4"));
  EXPECT_EQ(still.failure, StillFailure::Missing);
  EXPECT_EQ(still.reason, "Файл фильма не найден");
}

}  // namespace
}  // namespace orvella::video

// PNG colour chunks: a picture shows the colours a browser shows. The
// pictures are written here with libpng, each gamma chunk put in by hand so
// that libpng's writer cannot reconcile conflicting ones.

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/picture.h"

namespace orvella::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Chunk {
  std::string type;
  Bytes data;
};

Chunk Gama(std::uint32_t gamma) {
  return {"gAMA", {Bytes{std::uint8_t(gamma >> 24), std::uint8_t(gamma >> 16), std::uint8_t(gamma >> 8),
                         std::uint8_t(gamma)}}};
}

Chunk Srgb() { return {"sRGB", {0}}; }

// The sRGB primaries and white point, as ImageMagick writes them beside gAMA.
Chunk Chrm() {
  Chunk c{"cHRM", {}};
  for (std::uint32_t v : {31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u})
    c.data.insert(c.data.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
  return c;
}

// A profile chunk; what the profile holds does not matter to the decoder.
Chunk Iccp() {
  const std::string name = "Display";
  Bytes profile(132, 0);
  std::memcpy(profile.data() + 36, "acsp", 4);
  uLongf size = compressBound(static_cast<uLong>(profile.size()));
  Bytes packed(size);
  compress(packed.data(), &size, profile.data(), static_cast<uLong>(profile.size()));
  Chunk c{"iCCP", Bytes(name.begin(), name.end())};
  c.data.insert(c.data.end(), {0, 0});  // end of the name, deflate
  c.data.insert(c.data.end(), packed.begin(), packed.begin() + size);
  return c;
}

// One row of samples at the file's bit depth: red, green, blue, alpha (grey
// uses red). A palette file has one entry per pixel, its alpha in tRNS; an
// RGB file with keyPixel >= 0 has that pixel's colour as its tRNS colour.
struct PngFile {
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  std::vector<std::array<int, 4>> pixels;
  std::vector<Chunk> chunks;  // written before the palette and the image data
  int keyPixel = -1;

  Bytes Encode() const;
};

void Write(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

Bytes PngFile::Encode() const {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const int width = static_cast<int>(pixels.size());
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;
  png_color_16 key{};
  Bytes row;
  const bool gray = (colorType & PNG_COLOR_MASK_COLOR) == 0;
  const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
  for (const auto& p : pixels) {
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
      row.push_back(static_cast<png_byte>(palette.size()));
      palette.push_back({png_byte(p[0]), png_byte(p[1]), png_byte(p[2])});
      paletteAlpha.push_back(static_cast<png_byte>(p[3]));
      continue;
    }
    auto put = [&](int v) {
      if (bitDepth == 16) row.push_back(static_cast<std::uint8_t>(v >> 8));
      row.push_back(static_cast<std::uint8_t>(v));
    };
    for (int c = 0; c < (gray ? 1 : 3); ++c) put(p[c]);
    if (alpha) put(p[3]);
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write the test picture";
    return {};
  }
  png_set_write_fn(png, &out, Write, Flush);
  png_set_IHDR(png, info, width, 1, bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
  }
  if (keyPixel >= 0) {
    const auto& p = pixels[keyPixel];
    key.red = static_cast<png_uint_16>(p[0]);
    key.green = static_cast<png_uint_16>(p[1]);
    key.blue = static_cast<png_uint_16>(p[2]);
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info_before_PLTE(png, info);
  for (const auto& chunk : chunks)
    png_write_chunk(png, reinterpret_cast<png_const_bytep>(chunk.type.c_str()), chunk.data.data(), chunk.data.size());
  png_write_info(png, info);
  png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Eight levels from black to white with shadows, mid grey and highlights;
// the 16-bit ones have shadows finer than 8 bits tell apart (100 is 0.4 of
// an 8-bit level, and shows as 5 when linear).
constexpr std::array<int, 8> kLevels = {0, 1, 10, 50, 128, 180, 230, 255};
constexpr std::array<int, 8> kLevels16 = {0, 100, 2600, 12900, 32896, 46300, 59100, 65535};
constexpr std::array<int, 8> kAlphas = {255, 128, 0, 64, 255, 200, 1, 255};

// Pixel i: the levels rotated per channel, so a swapped channel shows.
std::vector<std::array<int, 4>> Row(int bitDepth, bool withAlpha, bool grey) {
  const auto& levels = bitDepth == 16 ? kLevels16 : kLevels;
  const int maxSample = bitDepth == 16 ? 65535 : 255;
  std::vector<std::array<int, 4>> row;
  for (int i = 0; i < 8; ++i) {
    const int r = levels[i];
    row.push_back({r, grey ? r : levels[(i + 3) % 8], grey ? r : levels[(i + 5) % 8],
                   withAlpha ? kAlphas[i] * maxSample / 255 : maxSample});
  }
  return row;
}

// What a browser shows for a sample: decoded by the file's gamma (0: none,
// shown as it is) to light, and encoded for the screen by the sRGB curve.
double Shown(int sample, int maxSample, std::uint32_t gamma) {
  const double encoded = static_cast<double>(sample) / maxSample;
  if (gamma == 0) return encoded * 255;
  const double linear = std::pow(encoded, 100000.0 / gamma);
  return 255 * (linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055);
}

// The expected pixel: the level shown, rounded, then premultiplied; each
// channel within tolerance of it.
testing::AssertionResult ShowsAsExpected(std::uint32_t actual, const std::array<int, 4>& source, int maxSample,
                                         std::uint32_t gamma, bool transparentKey, int tolerance) {
  const int alpha = transparentKey ? 0 : source[3] * 255 / maxSample;
  if (int a = static_cast<int>(actual >> 24); a != alpha)
    return testing::AssertionFailure() << "alpha " << a << ", expected " << alpha;
  const char* names[3] = {"red", "green", "blue"};
  for (int c = 0; c < 3; ++c) {
    const double shown = Shown(source[c], maxSample, gamma);
    const int expected = (static_cast<int>(std::lround(shown)) * alpha + 127) / 255;
    const int got = static_cast<int>(actual >> (16 - 8 * c)) & 0xFF;
    if (std::abs(got - expected) > tolerance)
      return testing::AssertionFailure() << names[c] << " " << got << ", expected " << expected << " (" << shown
                                         << " at alpha " << alpha << ", sample " << source[c] << " of " << maxSample
                                         << ")";
  }
  return testing::AssertionSuccess();
}

struct GammaCase {
  const char* name;
  PngFile file;
  std::uint32_t shownGamma;  // the gamma the picture is shown by; 0: as stored
};

PngFile File(int colorType, int bitDepth, std::vector<Chunk> chunks, int keyPixel = -1) {
  const bool withAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || colorType == PNG_COLOR_TYPE_PALETTE;
  const bool grey = (colorType & PNG_COLOR_MASK_COLOR) == 0;
  return {colorType, bitDepth, Row(bitDepth, withAlpha, grey), std::move(chunks), keyPixel};
}

constexpr int kRgb = PNG_COLOR_TYPE_RGB, kRgba = PNG_COLOR_TYPE_RGB_ALPHA, kGrey = PNG_COLOR_TYPE_GRAY,
              kPalette = PNG_COLOR_TYPE_PALETTE;

TEST(DecodePng, ColoursAreShownByTheFilesGamma) {
  const GammaCase cases[] = {
      // Already sRGB: left exactly as stored.
      {"no colour chunk", File(kRgb, 8, {}), 0},
      {"gAMA 1/2.2", File(kRgb, 8, {Gama(45455)}), 0},
      {"gAMA 1/2.2 with cHRM, as ImageMagick writes", File(kRgba, 8, {Gama(45455), Chrm()}), 0},
      {"gAMA 1/2.2 with alpha", File(kRgba, 8, {Gama(45455)}), 0},
      {"sRGB", File(kRgb, 8, {Srgb()}), 0},
      {"sRGB overrides a linear gAMA", File(kRgb, 8, {Srgb(), Gama(100000)}), 0},
      {"sRGB after a linear gAMA", File(kRgb, 8, {Gama(100000), Srgb()}), 0},
      {"a profile overrides a linear gAMA", File(kRgb, 8, {Iccp(), Gama(100000)}), 0},
      {"a profile alone", File(kRgba, 16, {Iccp()}), 0},
      {"16-bit without colour chunk", File(kRgba, 16, {}), 0},
      {"palette without colour chunk", File(kPalette, 8, {}), 0},
      {"a gAMA of the wrong length", File(kRgb, 8, {Chunk{"gAMA", {0x01, 0x86, 0xA0}}}), 0},
      // Just inside libpng's threshold of 5% from sRGB: as stored.
      {"gAMA 0.43182", File(kRgb, 8, {Gama(43182)}), 0},
      {"gAMA 0.47727", File(kRgb, 8, {Gama(47727)}), 0},
      // Corrected.
      {"gAMA 0.43181", File(kRgb, 8, {Gama(43181)}), 43181},
      {"gAMA 0.47728", File(kRgb, 8, {Gama(47728)}), 47728},
      {"16-bit gAMA 0.43181", File(kRgb, 16, {Gama(43181)}), 43181},
      {"16-bit gAMA 0.47728", File(kRgb, 16, {Gama(47728)}), 47728},
      {"linear", File(kRgb, 8, {Gama(100000)}), 100000},  // mid grey 128 shows as 188
      {"linear with cHRM", File(kRgb, 8, {Chrm(), Gama(100000)}), 100000},
      {"gAMA 0.55556 (Mac)", File(kRgb, 8, {Gama(55556)}), 55556},
      {"gAMA 0.3, darker", File(kRgb, 8, {Gama(30000)}), 30000},
      {"linear with alpha", File(kRgba, 8, {Gama(100000)}), 100000},
      {"linear 16-bit with alpha", File(kRgba, 16, {Gama(100000)}), 100000},
      {"linear 16-bit grey", File(kGrey, 16, {Gama(100000)}), 100000},
      {"linear grey", File(kGrey, 8, {Gama(100000)}), 100000},
      {"linear palette with tRNS", File(kPalette, 8, {Gama(100000)}), 100000},
      {"linear RGB with a tRNS colour", File(kRgb, 8, {Gama(100000)}, 2), 100000},
      {"linear 16-bit RGB with a tRNS colour", File(kRgb, 16, {Gama(100000)}, 4), 100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = c.file.Encode();
    const Picture picture = DecodePng("gamma.png", bytes);
    ASSERT_EQ(picture.width, 8);
    ASSERT_EQ(picture.height, 1);
    const int maxSample = c.file.bitDepth == 16 ? 65535 : 255;
    // 8-bit samples are rounded once; 16-bit ones go through libpng's
    // power law 2.2 at 8 bits before they reach the sRGB curve.
    const int tolerance = c.file.bitDepth == 8 ? 0 : 1;
    for (int x = 0; x < 8; ++x)
      EXPECT_TRUE(ShowsAsExpected(picture.At(x, 0), c.file.pixels[x], maxSample, c.shownGamma, x == c.file.keyPixel,
                                  tolerance))
          << "pixel " << x;
  }
}

}  // namespace
}  // namespace orvella::imaging

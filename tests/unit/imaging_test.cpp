#include "imaging/picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "common/error.h"

namespace orvella::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string FixturePath(const std::string& name) { return std::string(ORVELLA_TEST_FIXTURES) + "/imaging/" + name; }

Bytes ReadFixture(const std::string& name) {
  std::ifstream file(FixturePath(name), std::ios::binary);
  EXPECT_TRUE(file) << name;
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

Picture DecodeFixture(const std::string& name) { return DecodePicture(name, ReadFixture(name)); }

// The message of the Error that decoding throws; fails the test when none is.
std::string DecodeError(const std::string& fileName, const Bytes& bytes) {
  try {
    DecodePicture(fileName, bytes);
  } catch (const Error& e) {
    return e.what();
  }
  ADD_FAILURE() << fileName << " decoded without an error";
  return {};
}

constexpr std::uint32_t Opaque(std::uint32_t rgb) { return 0xFF000000 | rgb; }

// Each channel of a lossy pixel within tolerance of the expected one.
testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > tolerance)
      return testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
  }
  return testing::AssertionSuccess();
}

// Past its four bytes the value is zeros (a run of zero fields in one call).
void PutLe(Bytes& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(i < 4 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0);
}

// A BMP file put together byte by byte, for the layouts ImageMagick does
// not write.
struct BmpFile {
  int width = 0;
  int height = 0;  // negative: top-down
  int bpp = 24;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  std::vector<std::uint32_t> masks;    // after the 40-byte header
  Bytes bits;

  Bytes Encode() const {
    Bytes out = {'B', 'M'};
    std::uint32_t offBits = 14 + 40 + 4 * static_cast<std::uint32_t>(masks.size() + palette.size());
    PutLe(out, offBits + static_cast<std::uint32_t>(bits.size()), 4);
    PutLe(out, 0, 4);
    PutLe(out, offBits, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<std::uint32_t>(width), 4);
    PutLe(out, static_cast<std::uint32_t>(height), 4);
    PutLe(out, 1, 2);
    PutLe(out, bpp, 2);
    PutLe(out, compression, 4);
    PutLe(out, static_cast<std::uint32_t>(bits.size()), 4);
    PutLe(out, 0, 8);
    PutLe(out, static_cast<std::uint32_t>(palette.size()), 4);
    PutLe(out, 0, 4);
    for (auto m : masks) PutLe(out, m, 4);
    for (auto c : palette) PutLe(out, c, 4);
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
  }
};

BmpFile Bmp(int width, int height, int bpp, std::uint32_t compression = 0, std::vector<std::uint32_t> palette = {},
              std::vector<std::uint32_t> masks = {}, Bytes bits = {}) {
  BmpFile bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.bpp = bpp;
  bmp.compression = compression;
  bmp.palette = std::move(palette);
  bmp.masks = std::move(masks);
  bmp.bits = std::move(bits);
  return bmp;
}

// Rows of bytes, each padded to a whole 32-bit word as BMP rows are.
Bytes Rows(std::initializer_list<Bytes> rows) {
  Bytes out;
  for (const auto& row : rows) {
    out.insert(out.end(), row.begin(), row.end());
    out.resize((out.size() + 3) / 4 * 4, 0);
  }
  return out;
}

void PutBe32(Bytes& out, std::uint32_t value) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A PNG that stops after its header chunk: enough to claim a size.
Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutBe32(out, 13);
  Bytes chunk = {'I', 'H', 'D', 'R'};
  PutBe32(chunk, width);
  PutBe32(chunk, height);
  chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
  out.insert(out.end(), chunk.begin(), chunk.end());
  PutBe32(out, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
  return out;
}

// Sets a byte of the first segment with one of the given markers; offset 2
// is the first byte after the marker.
Bytes JpegSegmentByte(Bytes jpeg, std::initializer_list<std::uint8_t> markers, std::size_t offset, std::uint8_t value) {
  for (std::size_t i = 2; i + offset < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && std::find(markers.begin(), markers.end(), jpeg[i + 1]) != markers.end()) {
      jpeg[i + offset] = value;
      return jpeg;
    }
  }
  ADD_FAILURE() << "no such segment";
  return jpeg;
}

// Puts the given size into a JPEG's start-of-frame segment.
Bytes JpegWithSize(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
  for (auto [offset, value] : {std::pair<std::size_t, int>{5, height >> 8}, {6, height & 0xFF}, {7, width >> 8},
                               {8, width & 0xFF}})
    jpeg = JpegSegmentByte(jpeg, {0xC0, 0xC2}, offset, static_cast<std::uint8_t>(value));
  return jpeg;
}

struct IcoEntry {
  Bytes data;
  std::uint8_t width = 0, height = 0;  // directory hints; 0 means 256
  std::uint16_t bitCount = 32;
};

Bytes Ico(const std::vector<IcoEntry>& entries) {
  Bytes out;
  PutLe(out, 0, 2);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<std::uint32_t>(entries.size()), 2);
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
  for (const auto& e : entries) {
    out.insert(out.end(), {e.width, e.height, 0, 0});
    PutLe(out, 1, 2);
    PutLe(out, e.bitCount, 2);
    PutLe(out, static_cast<std::uint32_t>(e.data.size()), 4);
    PutLe(out, offset, 4);
    offset += static_cast<std::uint32_t>(e.data.size());
  }
  for (const auto& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
  return out;
}

// A 2x2 icon DIB of one opaque colour, 24 or 32 bits, with its AND mask
// (one byte per row, top row first).
Bytes IconDib(std::uint32_t rgb, std::uint8_t maskTopRow, std::uint8_t maskBottomRow, int bpp = 24) {
  Bytes out;
  PutLe(out, 40, 4);
  PutLe(out, 2, 4);
  PutLe(out, 4, 4);  // the XOR and the AND bitmaps
  PutLe(out, 1, 2);
  PutLe(out, bpp, 2);
  PutLe(out, 0, 24);
  Bytes pixel = {static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb >> 16)};
  if (bpp == 32) pixel.push_back(255);
  Bytes row = pixel;
  row.insert(row.end(), pixel.begin(), pixel.end());
  Bytes xorBits = Rows({row, row});
  out.insert(out.end(), xorBits.begin(), xorBits.end());
  Bytes andBits = Rows({{maskBottomRow}, {maskTopRow}});
  out.insert(out.end(), andBits.begin(), andBits.end());
  return out;
}

// --- BMP

// Five colours on 6x4: the BMP fixtures made from it.
constexpr std::uint32_t kBackground = Opaque(0x2050A0), kYellow = Opaque(0xFFFF00), kGreen = Opaque(0x00C000),
                        kRed = Opaque(0xFF0000), kWhite = Opaque(0xFFFFFF);

std::uint32_t FiveColours(int x, int y) {
  if (x == 0 && y == 0) return kYellow;
  if (x == 5 && y == 0) return kGreen;
  if (x == 0 && y == 3) return kRed;
  if (x == 5 && y == 3) return kWhite;
  return kBackground;
}

std::uint32_t ManyColours(int x, int y) { return Opaque(40 * x << 16 | 60 * y << 8 | 100); }

std::uint32_t TwoColours(int x, int y) { return x == 0 && (y == 0 || y == 3) ? kWhite : Opaque(0); }

TEST(DecodeBmp, FixturesOfEveryDepthKeyTheBottomLeftColour) {
  struct Case {
    const char* file;
    std::uint32_t (*expected)(int, int);
  };
  const Case cases[] = {
      {"pal1.bmp", TwoColours},     {"pal4.bmp", FiveColours}, {"pal8.bmp", ManyColours},
      {"rle8.bmp", ManyColours},    {"rgb24.bmp", FiveColours}, {"core4.bmp", FiveColours},
      {"rgb32.bmp", FiveColours},  // its one half-transparent pixel stays opaque: BMPs are keyed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Picture p = DecodeFixture(c.file);
    ASSERT_EQ(p.width, 6);
    ASSERT_EQ(p.height, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) EXPECT_EQ(p.At(x, y), c.expected(x, y)) << x << "," << y;
    EXPECT_EQ(p.transparency, Transparency::ColorKey);
    EXPECT_EQ(p.keyColor, c.expected(0, 3));
  }
}

TEST(DecodeBmp, TopDownAndBottomUpRowsKeyTheRowShownLast) {
  // 2x2: rows in file order are (red, green) then (blue, white).
  BmpFile bmp = Bmp(2, 2, 24);
  bmp.bits = Rows({{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}});
  Picture bottomUp = DecodeBmp("b.bmp", bmp.Encode());
  EXPECT_EQ(bottomUp.pixels, (std::vector<std::uint32_t>{Opaque(0x0000FF), kWhite, kRed, Opaque(0x00FF00)}));
  EXPECT_EQ(bottomUp.keyColor, kRed);

  bmp.height = -2;
  Picture topDown = DecodeBmp("t.bmp", bmp.Encode());
  EXPECT_EQ(topDown.pixels, (std::vector<std::uint32_t>{kRed, Opaque(0x00FF00), Opaque(0x0000FF), kWhite}));
  EXPECT_EQ(topDown.keyColor, Opaque(0x0000FF));
}

TEST(DecodeBmp, SixteenAndThirtyTwoBitLayouts) {
  struct Case {
    const char* name;
    BmpFile bmp;
    std::vector<std::uint32_t> expected;  // one row, left to right
  };
  const Case cases[] = {
      {"16-bit 555",
       Bmp(3, 1, 16, 0, {}, {}, Rows({{0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00}})),
       {kRed, Opaque(0x00FF00), Opaque(0x0000FF)}},
      {"16-bit 565 bit fields",
       Bmp(3, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, Rows({{0x00, 0xF8, 0xE0, 0x07, 0x10, 0x00}})),
       {kRed, Opaque(0x00FF00), Opaque(0x000084)}},
      {"32-bit plain, fourth byte ignored",
       Bmp(2, 1, 32, 0, {}, {}, Rows({{1, 2, 3, 0, 0x10, 0x20, 0x30, 0x7F}})),
       {Opaque(0x030201), Opaque(0x302010)}},
      {"32-bit bit fields, red and blue swapped",
       Bmp(1, 1, 32, 3, {}, {0xFF, 0xFF00, 0xFF0000}, Rows({{0x11, 0x22, 0x33, 0}})),
       {Opaque(0x112233)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeBmp("x.bmp", c.bmp.Encode()).pixels, c.expected);
  }
}

TEST(DecodeBmp, RunLengthCodingWithEscapes) {
  const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  constexpr std::uint32_t K = Opaque(0), R = kRed, G = Opaque(0x00FF00), B = Opaque(0x0000FF);
  // RLE8, 4x3, bottom row first: a run of 1s; end of line; a delta of (1, 1)
  // to the top row then a literal run "3 2 1" padded to a word; end of bitmap.
  BmpFile rle8 = Bmp(4, 3, 8, 1, palette);
  rle8.bits = {4, 1, 0, 0, 0, 2, 1, 1, 0, 3, 3, 2, 1, 0, 0, 1};
  EXPECT_EQ(DecodeBmp("rle8.bmp", rle8.Encode()).pixels,
            (std::vector<std::uint32_t>{K, B, G, R,  //
                                        K, K, K, K,  //
                                        R, R, R, R}));

  // RLE4, 5x2: a run alternating 1 and 2 that overruns the row (clipped),
  // end of line, a literal run of 3,0,1 padded to a word, end of bitmap.
  BmpFile rle4 = Bmp(5, 2, 4, 2, palette);
  rle4.bits = {9, 0x12, 0, 0, 0, 3, 0x30, 0x10, 0, 1};
  Picture p = DecodeBmp("rle4.bmp", rle4.Encode());
  EXPECT_EQ(p.pixels, (std::vector<std::uint32_t>{B, K, R, K, K,  //
                                                  R, G, R, G, R}));
  EXPECT_EQ(p.keyColor, R);
}

TEST(DecodeBmp, DamagedRunsAndIndicesStayInside) {
  // Runs past the last row, deltas far outside and literal runs longer
  // than the data: no write outside the picture, the data end is an error.
  BmpFile rle8 = Bmp(2, 2, 8, 1, {0x112233});
  rle8.bits = {255, 0, 0, 2, 255, 255, 255, 7, 0, 1};
  Picture p = DecodeBmp("far.bmp", rle8.Encode());
  EXPECT_EQ(p.pixels, std::vector<std::uint32_t>(4, Opaque(0x112233)));

  rle8.bits = {0, 200, 1, 2};
  EXPECT_NE(DecodeError("short.bmp", rle8.Encode()).find("short.bmp"), std::string::npos);
  rle8.bits = {2, 0};  // no end of bitmap
  EXPECT_NE(DecodeError("noend.bmp", rle8.Encode()).find("обрезан"), std::string::npos);

  // Indices past a two-colour palette show its first colour.
  BmpFile pal = Bmp(3, 1, 8, 0, {0x0000FF, 0x00FF00});
  pal.bits = Rows({{1, 2, 255}});
  EXPECT_EQ(DecodeBmp("idx.bmp", pal.Encode()).pixels,
            (std::vector<std::uint32_t>{Opaque(0x00FF00), Opaque(0x0000FF), Opaque(0x0000FF)}));
}

// --- PNG

// The 4x4 PNG fixtures: columns red, half-transparent green, transparent,
// white; premultiplied.
const std::vector<std::uint32_t> kAlphaRow = {kRed, 0x80008000, 0, kWhite};

TEST(DecodePng, AlphaIsPremultipliedWhateverTheLayout) {
  for (const char* file : {"alpha.png", "interlaced.png", "rgba16.png"}) {
    SCOPED_TRACE(file);
    Picture p = DecodeFixture(file);
    ASSERT_EQ(p.width, 4);
    ASSERT_EQ(p.height, 4);
    EXPECT_EQ(p.transparency, Transparency::Alpha);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(p.At(x, y), kAlphaRow[x]) << x << "," << y;
  }
}

TEST(DecodePng, TransparentColourChunkBecomesAlpha) {
  Picture palette = DecodeFixture("trns-palette.png");
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      std::uint32_t expected = FiveColours(x, y) == kBackground ? 0 : FiveColours(x, y);
      EXPECT_EQ(palette.At(x, y), expected) << x << "," << y;
    }

  Picture rgb = DecodeFixture("trns-rgb.png");
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(rgb.At(x, y), x == 0 && y == 0 ? 0 : ManyColours(x, y)) << x << "," << y;
  EXPECT_EQ(rgb.transparency, Transparency::Alpha);
}

TEST(DecodePng, SixteenBitGreyIsOpaqueGrey) {
  Picture p = DecodeFixture("gray16.png");
  ASSERT_EQ(p.width, 6);
  for (auto pixel : p.pixels) {
    EXPECT_EQ(pixel >> 24, 0xFFu);
    EXPECT_EQ(pixel & 0xFF, (pixel >> 8) & 0xFF);
    EXPECT_EQ(pixel & 0xFF, (pixel >> 16) & 0xFF);
  }
  EXPECT_LT(p.At(0, 0) & 0xFF, p.At(5, 3) & 0xFF);
}

// --- JPEG

TEST(DecodeJpeg, BaselineProgressiveGreyAndCmyk) {
  struct Case {
    const char* file;
    std::uint32_t left, right;
    int tolerance;
  };
  const Case cases[] = {
      {"baseline.jpg", kRed, Opaque(0x0000FF), 8},
      {"progressive.jpg", kRed, Opaque(0x0000FF), 8},
      {"gray.jpg", Opaque(0x404040), Opaque(0xC0C0C0), 4},
      {"cmyk.jpg", kRed, Opaque(0x0000FF), 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Picture p = DecodeFixture(c.file);
    ASSERT_EQ(p.width, 16);
    ASSERT_EQ(p.height, 16);
    EXPECT_EQ(p.transparency, Transparency::Opaque);
    for (int y : {0, 7, 15}) {
      EXPECT_TRUE(Near(p.At(1, y), c.left, c.tolerance));
      EXPECT_TRUE(Near(p.At(14, y), c.right, c.tolerance));
    }
  }
}

// --- ICO

TEST(DecodeIco, LargestEntryWins) {
  // ImageMagick's icon: 8x8 green and 12x12 magenta with a see-through corner.
  Picture icon = DecodeFixture("icon.ico");
  ASSERT_EQ(icon.width, 12);
  ASSERT_EQ(icon.height, 12);
  EXPECT_EQ(icon.transparency, Transparency::Alpha);
  EXPECT_EQ(icon.At(0, 0), 0u);
  EXPECT_EQ(icon.At(1, 0), Opaque(0xFF00FF));
  EXPECT_EQ(icon.At(11, 11), Opaque(0xFF00FF));

  // A 4x4 PNG entry beats a 2x2 DIB, wherever it stands and whatever size
  // the directory claims.
  Bytes png = ReadFixture("alpha.png");
  Bytes dib = IconDib(0x0000FF, 0x00, 0x00);
  for (const auto& entries : {std::vector<IcoEntry>{{dib, 2, 2, 24}, {png, 4, 4}},
                              std::vector<IcoEntry>{{png, 1, 1}, {dib, 0, 0, 24}}}) {
    Picture p = DecodeIco("i.ico", Ico(entries));
    ASSERT_EQ(p.width, 4);
    EXPECT_EQ(p.At(1, 2), kAlphaRow[1]);
    EXPECT_EQ(p.transparency, Transparency::Alpha);
  }
  // Same size: the deeper entry wins, wherever it stands.
  IcoEntry shallow{IconDib(0x00FF00, 0, 0, 24), 2, 2, 24}, deep{IconDib(0x0000FF, 0, 0, 32), 2, 2, 32};
  EXPECT_EQ(DecodeIco("d.ico", Ico({shallow, deep})).At(0, 0), Opaque(0x0000FF));
  EXPECT_EQ(DecodeIco("d.ico", Ico({deep, shallow})).At(0, 0), Opaque(0x0000FF));
}

TEST(DecodeIco, AndMaskMakesPixelsTransparent) {
  // Top row: left pixel masked; bottom row: right pixel masked.
  Picture p = DecodeIco("m.ico", Ico({{IconDib(0x0000FF, 0x80, 0x40), 2, 2, 24}}));
  EXPECT_EQ(p.pixels, (std::vector<std::uint32_t>{0, Opaque(0x0000FF), Opaque(0x0000FF), 0}));
}

// --- errors and limits

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes Flip(Bytes bytes, std::size_t at) {
  bytes.at(at) ^= 0xFF;
  return bytes;
}

TEST(DecodePicture, DamagedFilesNameTheFile) {
  Bytes jpeg = ReadFixture("baseline.jpg"), png = ReadFixture("alpha.png"), bmp = ReadFixture("rgb24.bmp"),
        ico = ReadFixture("icon.ico");
  Bytes icoBeyond = ico;
  icoBeyond[6 + 16 + 15] = 0x7F;  // the larger entry's offset points past the end
  struct Case {
    std::string fileName;
    Bytes bytes;
    const char* says;
  };
  const Case cases[] = {
      {"C:\\Pics\\cut.jpg", Cut(jpeg, jpeg.size() / 2), "JPEG"},
      {"C:\\Pics\\header.jpg", Cut(jpeg, 30), "JPEG"},
      {"C:\\Pics\\no-components.jpg", JpegSegmentByte(jpeg, {0xC0}, 9, 0), "JPEG"},
      {"C:\\Pics\\huffman.jpg", JpegSegmentByte(jpeg, {0xC4}, 3, 0x30), "JPEG"},
      {"C:\\Pics\\no-height.jpg", JpegWithSize(jpeg, 16, 0), "JPEG"},
      {"C:\\Pics\\empty.jpg", {}, "пуст"},
      {"C:\\Pics\\cut.png", Cut(png, png.size() - 20), "PNG"},
      {"C:\\Pics\\deflate.png", Flip(png, 45), "PNG"},
      {"C:\\Pics\\crc.png", Flip(png, 30), "CRC"},
      {"C:\\Pics\\text.png", Bytes{'h', 'e', 'l', 'l', 'o', '!', '!', '!', '!'}, "не файл PNG"},
      {"C:\\Pics\\cut.bmp", Cut(bmp, 100), "обрезан"},
      {"C:\\Pics\\header.bmp", Cut(bmp, 20), "обрезан"},
      {"C:\\Pics\\text.bmp", Bytes{'h', 'i'}, "не файл BMP"},
      {"C:\\Pics\\jpeg-in.bmp", [&] { Bytes b = bmp; b[14 + 16] = 4; return b; }(), "Сжатие"},
      {"C:\\Pics\\depth.bmp", [&] { Bytes b = bmp; b[14 + 14] = 7; return b; }(), "Глубина цвета"},
      {"C:\\Pics\\cut.ico", Cut(ico, 300), "обрезан"},
      {"C:\\Pics\\dir.ico", Cut(ico, 20), "обрезан"},
      {"C:\\Pics\\beyond.ico", icoBeyond, "ICO"},
      {"C:\\Pics\\text.ico", Bytes{'h', 'e', 'l', 'l', 'o', '!'}, "не файл ICO"},
  };
  for (const auto& c : cases) {
    std::string message = DecodeError(c.fileName, c.bytes);
    EXPECT_NE(message.find(c.fileName), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    // The Russian sentence first; a library's own words only in parentheses.
    const std::string sentence = message.substr(0, message.find("\rФайл: "));
    ASSERT_FALSE(sentence.empty()) << message;
    EXPECT_TRUE(static_cast<unsigned char>(sentence[0]) >= 0xC0 && static_cast<unsigned char>(sentence[0]) <= 0xDF)
        << message;
    int depth = 0;
    char previous = ' ';
    for (char ch : sentence) {
      depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
      EXPECT_FALSE(depth == 0 && ch >= 'a' && ch <= 'z' && previous >= 'a' && previous <= 'z')
          << "a library's words outside parentheses: " << message;
      previous = ch;
    }
  }
}

TEST(DecodePicture, OversizedPicturesAreRefusedFromTheHeader) {
  // Every file below claims a size over the limits in a few bytes; the
  // decoders must say so rather than try to allocate the pixels.
  BmpFile wide = Bmp(20000, 1, 24);
  BmpFile huge = Bmp(16000, -16000, 24);
  Bytes jpeg = ReadFixture("progressive.jpg");
  auto Dib = [](const Bytes& bmp) { return Bytes(bmp.begin() + 14, bmp.end()); };  // without the file header
  const std::pair<std::string, Bytes> cases[] = {
      {"wide.bmp", wide.Encode()},
      {"huge.bmp", huge.Encode()},
      {"tall.png", PngHeaderOnly(1, 20000)},
      {"huge.png", PngHeaderOnly(16000, 16000)},
      {"wide.jpg", JpegWithSize(jpeg, 20000, 16)},
      {"huge.jpg", JpegWithSize(jpeg, 16000, 16000)},
      {"huge.ico", Ico({{Dib(huge.Encode()), 0, 0, 24}})},
  };
  for (const auto& [name, bytes] : cases) {
    std::string message = DecodeError(name, bytes);
    EXPECT_NE(message.find("слишком велика"), std::string::npos) << message;
    EXPECT_NE(message.find(name), std::string::npos) << message;
  }
}

TEST(DecodePicture, ExtensionChoosesTheDecoderInAnyLetterCase) {
  EXPECT_EQ(DecodePicture("C:\\a\\PIC.PNG", ReadFixture("alpha.png")).width, 4);
  EXPECT_EQ(DecodePicture("pic.JpEg", ReadFixture("gray.jpg")).width, 16);
  EXPECT_EQ(DecodePicture("dir.v2\\pic.Bmp", ReadFixture("rgb24.bmp")).width, 6);
  EXPECT_EQ(DecodePicture("pic.ICO", ReadFixture("icon.ico")).width, 12);

  EXPECT_EQ(DecodeError("C:\\a\\b.gif", ReadFixture("alpha.png")),
            "Картинки с расширением .gif не поддерживаются.\rФайл: C:\\a\\b.gif");
  EXPECT_EQ(DecodeError("C:\\a.b\\picture", {}),
            "У файла картинки нет расширения, и не ясно, как его прочитать.\rФайл: C:\\a.b\\picture");
  // The content does not override the extension.
  EXPECT_NE(DecodeError("png-named.bmp", ReadFixture("alpha.png")).find("не файл BMP"), std::string::npos);
}

// What the metafile hook last received; a plain function, as the hook is a
// function pointer.
struct MetafileCall {
  int count = 0;
  std::string fileName;
  Bytes bytes;
} metafileCall;

Picture RecordMetafile(const std::string& fileName, std::span<const std::uint8_t> bytes) {
  ++metafileCall.count;
  metafileCall.fileName = fileName;
  metafileCall.bytes.assign(bytes.begin(), bytes.end());
  Picture picture;
  picture.width = 3;
  picture.height = 2;
  picture.pixels.assign(6, 0);
  picture.transparency = Transparency::Alpha;
  return picture;
}

// Leaves the process without a metafile decoder, whatever the test did.
struct MetafileHook : testing::Test {
  void SetUp() override { metafileCall = {}; }
  void TearDown() override { SetMetafileDecoder(nullptr); }
};

TEST_F(MetafileHook, MetafilesNeedTheWindowsDecoder) {
  for (const char* name : {"C:\\a\\b.WMF", "pic.emf", "dir.wmf\\pic.Emf"})
    EXPECT_EQ(DecodeError(name, {1, 2, 3}), std::string("Картинки WMF и EMF можно показать только в Windows.\rФайл: ") + name);
  // Only the extension counts: a PNG named .emf is still a metafile.
  EXPECT_NE(DecodeError("png.emf", ReadFixture("alpha.png")).find("только в Windows"), std::string::npos);
}

TEST_F(MetafileHook, SetDecoderReceivesMetafilesOnly) {
  SetMetafileDecoder(&RecordMetafile);
  Picture picture = DecodePicture("C:\\Pics\\Logo.WmF", Bytes{7, 8, 9});
  EXPECT_EQ(metafileCall.count, 1);
  EXPECT_EQ(metafileCall.fileName, "C:\\Pics\\Logo.WmF");
  EXPECT_EQ(metafileCall.bytes, (Bytes{7, 8, 9}));
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.transparency, Transparency::Alpha);
  DecodePicture("b.emf", {});
  EXPECT_EQ(metafileCall.count, 2);
  EXPECT_EQ(metafileCall.fileName, "b.emf");

  // The other formats and unknown extensions do not reach it.
  EXPECT_EQ(DecodePicture("pic.png", ReadFixture("alpha.png")).width, 4);
  EXPECT_EQ(DecodeError("b.wmz", {}), "Картинки с расширением .wmz не поддерживаются.\rФайл: b.wmz");
  EXPECT_EQ(DecodeError("emf", {}), "У файла картинки нет расширения, и не ясно, как его прочитать.\rФайл: emf");
  EXPECT_EQ(metafileCall.count, 2);

  SetMetafileDecoder(nullptr);
  EXPECT_NE(DecodeError("b.emf", {}).find("только в Windows"), std::string::npos);
  EXPECT_EQ(metafileCall.count, 2);
}

// --- scaling

Picture Solid(int width, int height, std::uint32_t color) {
  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<std::size_t>(width) * height, color);
  return p;
}

TEST(Scale, SizesKeepTheAspect) {
  struct Case {
    int width, height, boxWidth, boxHeight;
    int downWidth, downHeight;  // ScaleDown
    int fitWidth, fitHeight;    // ScaleToFit
  };
  const Case cases[] = {
      {100, 50, 200, 200, 100, 50, 200, 100},  // fits: only ScaleToFit enlarges
      {400, 200, 100, 100, 100, 50, 100, 50},  // width-limited
      {200, 400, 100, 100, 50, 100, 50, 100},  // height-limited
      {300, 200, 90, 90, 90, 60, 90, 60},
      {1000, 3, 100, 100, 100, 1, 100, 1},     // never below one pixel
      {3, 1000, 100, 100, 1, 100, 1, 100},
      {640, 480, 640, 480, 640, 480, 640, 480},
      {641, 480, 640, 480, 640, 479, 640, 479},  // rounded, not truncated
      {10, 10, 0, 5, 1, 1, 1, 1},               // empty box: one pixel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight);
    Picture p = Solid(c.width, c.height, kRed);
    Picture down = ScaleDown(p, c.boxWidth, c.boxHeight);
    EXPECT_EQ(down.width, c.downWidth);
    EXPECT_EQ(down.height, c.downHeight);
    EXPECT_EQ(down.pixels.size(), static_cast<std::size_t>(c.downWidth) * c.downHeight);
    Picture fit = ScaleToFit(p, c.boxWidth, c.boxHeight);
    EXPECT_EQ(fit.width, c.fitWidth);
    EXPECT_EQ(fit.height, c.fitHeight);
    EXPECT_EQ(fit.pixels, std::vector<std::uint32_t>(fit.pixels.size(), kRed));
  }
}

TEST(Scale, AveragesPremultipliedPixels) {
  // Opaque white beside transparent: half-covered white, premultiplied.
  Picture p = Solid(2, 1, kWhite);
  p.pixels[1] = 0;
  p.transparency = Transparency::Alpha;
  Picture half = ScaleDown(p, 1, 1);
  EXPECT_EQ(half.pixels, std::vector<std::uint32_t>{0x80808080});

  // 6 -> 4 columns: the middle output pixels mix neighbours by coverage.
  Picture stripes = Solid(6, 1, Opaque(0));
  for (int x : {1, 3, 5}) stripes.pixels[x] = kWhite;
  Picture mixed = ScaleDown(stripes, 4, 4);
  ASSERT_EQ(mixed.width, 4);
  // Output pixels cover 1.5 source pixels each: black+half white, half
  // white+black, white+half black, half black+white.
  EXPECT_TRUE(Near(mixed.At(0, 0), Opaque(0x555555), 1));
  EXPECT_TRUE(Near(mixed.At(1, 0), Opaque(0x555555), 1));
  EXPECT_TRUE(Near(mixed.At(2, 0), Opaque(0xAAAAAA), 1));
  EXPECT_TRUE(Near(mixed.At(3, 0), Opaque(0xAAAAAA), 1));
}

TEST(Scale, ColourKeyTurnsIntoAlphaBeforeFiltering) {
  // Left half the key (red), right half blue.
  Picture keyed = Solid(4, 2, kRed);
  for (int y = 0; y < 2; ++y) keyed.pixels[y * 4 + 2] = keyed.pixels[y * 4 + 3] = Opaque(0x0000FF);
  keyed.transparency = Transparency::ColorKey;
  keyed.keyColor = kRed;

  Picture small = ScaleDown(keyed, 2, 2);
  EXPECT_EQ(small.transparency, Transparency::Alpha);
  EXPECT_EQ(small.pixels, (std::vector<std::uint32_t>{0, Opaque(0x0000FF)}));

  Picture big = ScaleToFit(keyed, 8, 8);
  EXPECT_EQ(big.transparency, Transparency::Alpha);
  EXPECT_EQ(big.At(0, 0), 0u);
  EXPECT_EQ(big.At(7, 3), Opaque(0x0000FF));
  for (auto pixel : big.pixels) EXPECT_NE(pixel & 0x00FF0000, 0x00FF0000u) << "key colour leaked";

  // A picture that fits is returned unchanged, key and all.
  Picture same = ScaleDown(keyed, 4, 2);
  EXPECT_EQ(same.transparency, Transparency::ColorKey);
  EXPECT_EQ(same.pixels, keyed.pixels);
}

}  // namespace
}  // namespace orvella::imaging

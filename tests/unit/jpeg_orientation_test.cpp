// Photos stand as cameras tagged them: the EXIF orientation applied by the
// JPEG decoder, damaged tags read as "as stored".

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/error.h"
#include "imaging/detail.h"
#include "imaging/encode.h"
#include "imaging/picture.h"

namespace orvella::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr int kStoredWidth = 48, kStoredHeight = 32;

// 48 x 32, stored with a red top-left corner, green top-right, blue
// bottom-left and white bottom-right (16-pixel squares, so the JPEG's
// blocks keep them clean), grey between.
Bytes CornersJpeg() {
  Picture p;
  p.width = kStoredWidth;
  p.height = kStoredHeight;
  p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, 0xFF808080);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const bool left = x < 16, right = x >= 32, top = y < 16;
      if (left || right) p.pixels[static_cast<std::size_t>(y) * p.width + x] = top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
    }
  }
  const std::string bytes = EncodeJpeg(p, 100);
  return Bytes(bytes.begin(), bytes.end());
}

struct Tiff {
  bool little = true;
  Bytes bytes;
  void U16(std::uint32_t v) {
    if (little) {
      bytes.push_back(v & 0xFF), bytes.push_back((v >> 8) & 0xFF);
    } else {
      bytes.push_back((v >> 8) & 0xFF), bytes.push_back(v & 0xFF);
    }
  }
  void U32(std::uint32_t v) {
    if (little) {
      U16(v & 0xFFFF), U16(v >> 16);
    } else {
      U16(v >> 16), U16(v & 0xFFFF);
    }
  }
  // tag, type, count, value (a SHORT value sits in the first two bytes).
  void Entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint16_t value) {
    U16(tag), U16(type), U32(count), U16(value), U16(0);
  }
};

// An EXIF segment's payload as cameras write it: "Exif", the TIFF header,
// a first directory of a resolution entry and the orientation, no next.
Bytes ExifPayload(bool little, std::uint16_t orientation) {
  Tiff t{little, {'E', 'x', 'i', 'f', 0, 0}};
  t.bytes.push_back(little ? 'I' : 'M'), t.bytes.push_back(little ? 'I' : 'M');
  t.U16(42);
  t.U32(8);
  t.U16(2);
  t.Entry(0x011A, 5, 1, 38);  // XResolution, a RATIONAL elsewhere: not ours to read
  t.Entry(0x0112, 3, 1, orientation);
  t.U32(0);
  return t.bytes;
}

// The JPEG with APP1 segments of these payloads right after its SOI.
Bytes WithApp1(const Bytes& jpeg, const std::vector<Bytes>& payloads) {
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  for (const Bytes& payload : payloads) {
    const std::size_t length = payload.size() + 2;
    out.insert(out.end(), {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    out.insert(out.end(), payload.begin(), payload.end());
  }
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

struct Corners {
  std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
};

testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 24)
      return testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
  }
  return testing::AssertionSuccess();
}

void ExpectPicture(const Picture& p, int width, int height, const Corners& c) {
  ASSERT_EQ(p.width, width);
  ASSERT_EQ(p.height, height);
  // A pixel inside each corner square, off the JPEG's block edges.
  EXPECT_TRUE(Near(p.At(2, 2), c.topLeft)) << "top left";
  EXPECT_TRUE(Near(p.At(width - 3, 2), c.topRight)) << "top right";
  EXPECT_TRUE(Near(p.At(2, height - 3), c.bottomLeft)) << "bottom left";
  EXPECT_TRUE(Near(p.At(width - 3, height - 3), c.bottomRight)) << "bottom right";
}

constexpr Corners kAsStored{kRed, kGreen, kBlue, kWhite};

TEST(JpegOrientation, EachOfTheEightValuesStandsThePictureUp) {
  // Where each stored corner is seen, by the tag's definition: which side
  // the stored top row and left column become.
  struct Case {
    std::uint16_t orientation;
    bool swapped;
    Corners seen;
  } cases[] = {
      {1, false, kAsStored},
      {2, false, {kGreen, kRed, kWhite, kBlue}},  // mirrored left to right
      {3, false, {kWhite, kBlue, kGreen, kRed}},  // turned half round
      {4, false, {kBlue, kWhite, kRed, kGreen}},  // mirrored top to bottom
      {5, true, {kRed, kBlue, kGreen, kWhite}},   // top row to the left side, left column to the top
      {6, true, {kBlue, kRed, kWhite, kGreen}},   // turned a quarter clockwise
      {7, true, {kWhite, kGreen, kBlue, kRed}},   // top row to the right side, left column to the bottom
      {8, true, {kGreen, kWhite, kRed, kBlue}},   // turned a quarter anticlockwise
  };
  const Bytes jpeg = CornersJpeg();
  for (bool little : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (little ? " II" : " MM"));
      Picture p = DecodePicture("photo.jpg", WithApp1(jpeg, {ExifPayload(little, c.orientation)}));
      ExpectPicture(p, c.swapped ? kStoredHeight : kStoredWidth, c.swapped ? kStoredWidth : kStoredHeight, c.seen);
    }
  }
}

TEST(JpegOrientation, TheExifSegmentIsFoundAmongOtherApp1Segments) {
  const std::string xmp = "http://ns.adobe.com/xap/1.0/";
  Bytes xmpPayload(xmp.begin(), xmp.end());
  xmpPayload.push_back(0);
  Picture p = DecodePicture("photo.jpg", WithApp1(CornersJpeg(), {xmpPayload, ExifPayload(true, 6)}));
  ExpectPicture(p, kStoredHeight, kStoredWidth, {kBlue, kRed, kWhite, kGreen});
}

TEST(JpegOrientation, DamagedExifLeavesThePictureAsStored) {
  auto edited = [](bool little, auto edit) {
    Bytes b = ExifPayload(little, 6);
    edit(b);
    return b;
  };
  // Offsets into the payload: 6 "Exif\0\0", then TIFF: 6 order, 8 the 42,
  // 10 the directory's offset, 14 its count, 16 the first entry, 28 the
  // orientation entry (its value at 36).
  struct Case {
    const char* what;
    Bytes payload;
  } cases[] = {
      {"cut inside the orientation entry", edited(true, [](Bytes& b) { b.resize(32); })},
      {"cut inside the header", edited(true, [](Bytes& b) { b.resize(11); })},
      {"directory past the end", edited(true, [](Bytes& b) { b[10] = 0x00, b[11] = 0xFF, b[12] = 0xFF, b[13] = 0xFF; })},
      {"directory inside the header", edited(false, [](Bytes& b) { b[13] = 4; })},
      {"huge count, cut before the orientation",
       edited(false, [](Bytes& b) { b[14] = 0xFF, b[15] = 0xFF, b.resize(28); })},
      {"directory loops to itself, no orientation",
       edited(true, [](Bytes& b) { b[14] = 1, b[28] = 8, b[29] = b[30] = b[31] = 0; })},
      {"a TIFF header whose magic is 43", edited(true, [](Bytes& b) { b[8] = 43; })},
      {"unknown byte order mark", edited(true, [](Bytes& b) { b[6] = 'I', b[7] = 'M'; })},
      {"byte order that the numbers do not follow", edited(true, [](Bytes& b) { b[6] = 'M', b[7] = 'M'; })},
      {"orientation 0", edited(true, [](Bytes& b) { b[36] = 0; })},
      {"orientation 9", edited(false, [](Bytes& b) { b[37] = 9; })},
      {"orientation as a LONG", edited(true, [](Bytes& b) { b[30] = 4; })},
      {"orientation with two values", edited(true, [](Bytes& b) { b[32] = 2; })},
      {"not EXIF", edited(true, [](Bytes& b) { b[0] = 'X'; })},
  };
  const Bytes jpeg = CornersJpeg();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(detail::ExifOrientation(c.payload), 1);
    ExpectPicture(DecodePicture("photo.jpg", WithApp1(jpeg, {c.payload})), kStoredWidth, kStoredHeight, kAsStored);
  }
}

// Pixel by pixel on a picture too small for blocks: a one-pixel shift, or a
// read past a row's end, shows in every value.
TEST(JpegOrientation, EachValueMovesEveryPixelExactly) {
  // Stored 3 x 2:  1 2 3
  //                4 5 6
  struct Case {
    int orientation;
    int width, height;
    std::vector<std::uint32_t> pixels;
  } cases[] = {
      {1, 3, 2, {1, 2, 3, 4, 5, 6}}, {2, 3, 2, {3, 2, 1, 6, 5, 4}}, {3, 3, 2, {6, 5, 4, 3, 2, 1}},
      {4, 3, 2, {4, 5, 6, 1, 2, 3}}, {5, 2, 3, {1, 4, 2, 5, 3, 6}}, {6, 2, 3, {4, 1, 5, 2, 6, 3}},
      {7, 2, 3, {6, 3, 5, 2, 4, 1}}, {8, 2, 3, {3, 6, 2, 5, 1, 4}}, {9, 3, 2, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
    Picture p;
    p.width = 3;
    p.height = 2;
    p.pixels = {1, 2, 3, 4, 5, 6};
    detail::ApplyOrientation(p, c.orientation);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.pixels, c.pixels);
  }
}

}  // namespace
}  // namespace orvella::imaging

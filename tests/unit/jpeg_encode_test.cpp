// The JPEG encoder's failures leave nothing freed twice.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/error.h"
#include "imaging/encode.h"
#include "imaging/picture.h"

namespace orvella::imaging {
namespace {

TEST(EncodeJpeg, AFailureAfterTheOutputGrewFreesNothingTwice) {
  // Noise compresses badly: the output outgrows its first buffer long
  // before the last rows.
  Picture p;
  p.width = p.height = 256;
  std::mt19937 random(7);
  for (int i = 0; i < p.width * p.height; ++i) p.pixels.push_back(0xFF000000 | (random() & 0xFFFFFF));
  std::size_t rowsAsked = 0;
  for (int failAt : {1, 200, 255}) {
    SCOPED_TRACE(failAt);
    try {
      EncodeJpegRows(p, 90, [&](int row) { return row < failAt; });
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("JPEG"), std::string::npos) << e.what();
    }
  }
  // The same encoder still works, and what it writes reads back.
  const std::string whole = EncodeJpegRows(p, 90, [&](int) { return ++rowsAsked, true; });
  EXPECT_EQ(rowsAsked, 256u);
  // Many times an encoder's first buffer: the late failures came after growths.
  EXPECT_GT(whole.size(), 48u * 1024);
  Picture back = DecodeJpeg("noise.jpg", std::span(reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size()));
  EXPECT_EQ(back.width, 256);
  EXPECT_EQ(back.height, 256);
}

}  // namespace
}  // namespace orvella::imaging

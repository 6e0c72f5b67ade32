#pragma once
// Small picture files made in code for the tests.

#include <cstdint>
#include <functional>
#include <string>

namespace orvella::test {

// A 24-bit bottom-up BMP; colour(x, y) gives 0xRRGGBB with y = 0 the top row.
inline std::string MakeBmp(int width, int height, const std::function<std::uint32_t(int, int)>& colour) {
  const int stride = (width * 3 + 3) & ~3;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(stride * height);
  std::string b;
  auto put16 = [&](std::uint32_t v) { b += char(v & 0xFF); b += char((v >> 8) & 0xFF); };
  auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
  b += "BM";
  put32(54 + dataSize); put32(0); put32(54);
  put32(40); put32(width); put32(height); put16(1); put16(24); put32(0); put32(dataSize);
  put32(2835); put32(2835); put32(0); put32(0);
  for (int row = height - 1; row >= 0; --row) {
    int written = 0;
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = colour(x, row);
      b += char(c & 0xFF); b += char((c >> 8) & 0xFF); b += char((c >> 16) & 0xFF);
      written += 3;
    }
    for (; written < stride; ++written) b += '\0';
  }
  return b;
}

inline std::string SolidBmp(int width, int height, std::uint32_t rgb) {
  return MakeBmp(width, height, [rgb](int, int) { return rgb; });
}

// One colour, but the bottom-left pixel (a bitmap's see-through colour) in key.
inline std::string KeyedBmp(int width, int height, std::uint32_t rgb, std::uint32_t key) {
  return MakeBmp(width, height, [=](int x, int y) { return x == 0 && y == height - 1 ? key : rgb; });
}

}  // namespace orvella::test

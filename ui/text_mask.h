#pragma once
// Text drawn by the system's fonts as coverage: how much of each pixel the
// glyphs cover, 0 to 255. The system rasterises (it has the fonts and their
// hinting); colouring and composing the result is portable.

#include <cstdint>
#include <string>
#include <vector>

namespace orvella::ui {

struct TextStyle {
  std::string face;
  int points = 12;  // at the screen's logical resolution
  bool bold = false;
};

struct TextMask {
  int width = 0;
  int height = 0;
  // One byte a pixel, top row first.
  std::vector<std::uint8_t> coverage;

  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint8_t At(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace orvella::ui

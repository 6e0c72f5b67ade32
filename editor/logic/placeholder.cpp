/*
 * Paints an opaque picture in layers: a light fill, two diagonals, a frame and then the name in
 * black. The size is settled before anything is allocated, and each layer is drawn over the last,
 * so their order matters. The text reads back the pixel under it, so it blends with the fill and
 * the cross alike.
 */
#include "editor/logic/placeholder.h"

#include <algorithm>
#include <cstdlib>

namespace orvella::editor {

namespace {

constexpr std::uint32_t kFill = 0xFFF4F4F4u;
constexpr std::uint32_t kFrame = 0xFF606060u;
constexpr std::uint32_t kCross = 0xFFB0B0B0u;

}  // namespace

imaging::Picture PlaceholderPicture(int width, int height, const std::optional<ui::TextMask>& name) {
  const bool hasName = name && !name->Empty();
  // One missing side replaces both: 200 x 0 without a name becomes 96 x 48.
  if (width <= 0 || height <= 0) {
    // The name gets 8 pixels on each side: one 100 wide makes the picture 116 wide, while one 400
    // wide is held to 320 and cut.
    width = std::clamp((hasName ? name->width : 0) + 16, kPlaceholderMinWidth, kPlaceholderMaxWidth);
    height = std::max(kPlaceholderHeight, (hasName ? name->height : 0) + 8);
  }
  width = std::min(width, imaging::kMaxSide);
  height = std::min(height, imaging::kMaxSide);
  imaging::Picture p;
  p.width = width;
  p.height = height;
  p.transparency = imaging::Transparency::Opaque;
  p.pixels.assign(static_cast<std::size_t>(width) * height, kFill);
  auto put = [&](int x, int y, std::uint32_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) p.pixels[static_cast<std::size_t>(y) * width + x] = c;
  };
  // The two diagonals, then the frame over their ends.
  const int longest = std::max(width, height);
  for (int i = 0; i < longest; ++i) {
    // Stepping along the longer side leaves no gaps in the line. For 96 x 48, i = 50 gives (50,
    // 25) and its mirror (45, 25).
    const int x = static_cast<int>(static_cast<long long>(i) * width / longest);
    const int y = static_cast<int>(static_cast<long long>(i) * height / longest);
    put(x, y, kCross);
    put(width - 1 - x, y, kCross);
  }
  for (int x = 0; x < width; ++x) {
    put(x, 0, kFrame);
    put(x, height - 1, kFrame);
  }
  for (int y = 0; y < height; ++y) {
    put(0, y, kFrame);
    put(width - 1, y, kFrame);
  }
  if (hasName) {
    // Black text over the fill, centred; what does not fit is cut.
    const int left = (width - name->width) / 2, top = (height - name->height) / 2;
    for (int y = 0; y < name->height; ++y) {
      for (int x = 0; x < name->width; ++x) {
        const int px = left + x, py = top + y;
        // Keeps the text off the one-pixel frame and the write inside the buffer, since left and
        // top are negative for a name larger than the picture.
        if (px < 1 || py < 1 || px >= width - 1 || py >= height - 1) continue;
        const unsigned cover = name->At(x, y);
        if (cover == 0) continue;
        std::uint32_t& c = p.pixels[static_cast<std::size_t>(py) * width + px];
        auto mix = [&](int shift) {
          const unsigned under = (c >> shift) & 0xFF;
          // Black adds nothing of its own, so blending only dims what is there: cover 128 over 244
          // gives 244 * 127 / 255 = 121.
          return ((under * (255 - cover)) / 255) << shift;
        };
        c = 0xFF000000u | mix(16) | mix(8) | mix(0);
      }
    }
  }
  return p;
}

}  // namespace orvella::editor

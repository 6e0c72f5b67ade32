#include "editor/logic/still_button.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvella::editor {

namespace {

std::uint32_t Mix(ui::Color fill, ui::Color ink, std::uint32_t amount) {
  auto blend = [amount](std::uint32_t a, std::uint32_t b) { return (a * (255 - amount) + b * amount + 127) / 255; };
  return 0xFF000000u | blend(fill.r, ink.r) << 16 | blend(fill.g, ink.g) << 8 | blend(fill.b, ink.b);
}

}  // namespace

imaging::Picture ComposeStillButton(const imaging::Picture& still, const ui::TextMask& caption,
                                    const TextButtonLook& look, bool lit) {
  imaging::Picture out;
  out.width = still.width;
  const int band = caption.height + 2 * kStillCaptionMargin;
  out.height = still.height + band;
  out.transparency = imaging::Transparency::Alpha;
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, look.fill.Pixel());
  for (int y = 0; y < still.height; ++y) {
    for (int x = 0; x < still.width; ++x) {
      std::uint32_t p = still.At(x, y) | 0xFF000000u;
      const bool edge = x < kStillFrame || y < kStillFrame || x >= still.width - kStillFrame ||
                        y >= still.height - kStillFrame;
      if (lit && edge) {
        p = look.text.Pixel();
      } else if (lit) {
        std::uint32_t brighter = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
          const std::uint32_t c = (p >> shift) & 0xFF;
          brighter |= (c + (255 - c) / 5) << shift;
        }
        p = brighter;
      }
      out.pixels[static_cast<std::size_t>(y) * out.width + x] = p;
    }
  }
  const int left = (out.width - caption.width) / 2;
  for (int y = 0; y < caption.height; ++y) {
    for (int x = 0; x < caption.width; ++x) {
      const int dx = left + x;
      if (dx < 0 || dx >= out.width) continue;
      out.pixels[static_cast<std::size_t>(still.height + kStillCaptionMargin + y) * out.width + dx] =
          Mix(look.fill, look.text, caption.At(x, y));
    }
  }
  return out;
}

std::string ClockText(double seconds) {
  const long long whole = seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

}  // namespace orvella::editor

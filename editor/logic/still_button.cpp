/*
 * Builds a button picture from a still and a caption mask. FitStill cuts and scales a still to a
 * box; ComposeStillButton then takes each pixel through the still, the caption's band, the text
 * and, when lit, the frame. All of that mixing is done on opaque colours, and the rounded shape is
 * applied once at the end, as premultiplied alpha. ClockText only formats a time and takes no part
 * in the drawing.
 */
#include "editor/logic/still_button.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/error.h"

namespace orvella::editor {

namespace {

// The band over the still lets a quarter of it through.
constexpr std::uint32_t kOverBandAlpha = 191;

// A weighted mean for amounts from 0 to 255, where 127 rounds to the nearest: 100 below and 200
// above by 191 give (6400 + 38200 + 127) / 255 = 175.
std::uint32_t Mix(std::uint32_t below, std::uint32_t above, std::uint32_t amount) {
  return (below * (255 - amount) + above * amount + 127) / 255;
}

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// An opaque pixel of colour c laid over (opaque) pixel by amount.
std::uint32_t Over(std::uint32_t pixel, ui::Color c, std::uint32_t amount) {
  const std::uint32_t r = Mix(Channel(pixel, 16), c.r, amount);
  const std::uint32_t g = Mix(Channel(pixel, 8), c.g, amount);
  const std::uint32_t b = Mix(Channel(pixel, 0), c.b, amount);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

}  // namespace

// A still of 240 x 135 gets 135 / 30 = 4; with a shorter side under 120 the width is 3.
int StillFrameWidth(int stillWidth, int stillHeight) { return std::max(3, std::min(stillWidth, stillHeight) / 30); }

std::uint32_t Brighter(std::uint32_t pixel) {
  const std::uint32_t a = pixel >> 24;
  std::uint32_t out = a << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = Channel(pixel, shift);
    // At alpha 255 a channel of 101 gains (154 + 2) / 4 = 39 and becomes 140. The inner min stops
    // the unsigned difference from wrapping when a channel is above its alpha; the outer one keeps
    // the result within alpha, as premultiplied colour requires.
    out |= std::min(a, c + (a - std::min(c, a) + 2) / 4) << shift;
  }
  return out;
}

imaging::Picture FitStill(const imaging::Picture& still, int width, int height) {
  imaging::Picture fitted;
  fitted.width = std::max(width, 1);
  fitted.height = std::max(height, 1);
  fitted.pixels.assign(static_cast<std::size_t>(fitted.width) * fitted.height, 0xFF000000u);
  // An empty still gives the plain black box filled in above.
  if (still.Empty()) return fitted;
  // The largest part of the still of the box's shape, from its middle.
  int cutWidth = still.width, cutHeight = still.height;
  // Compares the two shapes by cross-multiplying, in 64 bits so that large sides do not overflow.
  // A still of 1920 x 800 for 240 x 135 gives 259200 > 192000, so it is too wide: the cut is
  // 192000 / 135 = 1422 wide and starts at (1920 - 1422) / 2 = 249.
  if (static_cast<std::int64_t>(still.width) * fitted.height > static_cast<std::int64_t>(still.height) * fitted.width)
    cutWidth = std::max<int>(1, static_cast<int>(static_cast<std::int64_t>(still.height) * fitted.width / fitted.height));
  else
    cutHeight = std::max<int>(1, static_cast<int>(static_cast<std::int64_t>(still.width) * fitted.height / fitted.width));
  const int left = (still.width - cutWidth) / 2, top = (still.height - cutHeight) / 2;
  std::vector<std::uint32_t> cut(static_cast<std::size_t>(cutWidth) * cutHeight);
  for (int y = 0; y < cutHeight; ++y)
    std::copy_n(&still.pixels[static_cast<std::size_t>(top + y) * still.width + left], cutWidth,
                &cut[static_cast<std::size_t>(y) * cutWidth]);
  const imaging::Resampler resampler(cutWidth, cutHeight, fitted.width, fitted.height);
  resampler.Apply(cut.data(), fitted.pixels.data(), 0, 0, fitted.width, fitted.height);
  // Full alpha everywhere keeps the promise of an opaque picture; for a premultiplied pixel this
  // is the same as laying it over black.
  for (std::uint32_t& p : fitted.pixels) p |= 0xFF000000u;
  return fitted;
}

imaging::Picture ComposeStillButton(const imaging::Picture& still, const ui::TextMask& caption,
                                    const StillButtonLook& look, bool lit) {
  const TextButtonLook& colors = lit ? look.active : look.inactive;
  const int band = caption.height + 2 * look.padding;
  const bool over = look.place == CaptionPlace::Over;
  const std::int64_t width = still.width;
  const std::int64_t height = over ? std::int64_t{still.height} : std::int64_t{still.height} + band;
  // The limit is tested before the pixels are allocated, and also keeps the casts to int below
  // within range.
  if (width > kMaxTextButtonSide || height > kMaxTextButtonSide)
    throw Error("Кнопка получается слишком большой (" + std::to_string(width) + "x" + std::to_string(height) +
                " точек, можно до " + std::to_string(kMaxTextButtonSide) + "). Уменьшите кадр, шрифт или поля.");
  if (still.Empty()) throw Error("Кнопка получается пустой.");
  imaging::Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.transparency = imaging::Transparency::Alpha;
  picture.pixels.assign(static_cast<std::size_t>(width * height), 0);
  const int stillTop = look.place == CaptionPlace::Above ? band : 0;
  // For a still 135 high and a band of 30 the band starts at 0 above, 105 over and 135 below the
  // still.
  const int bandTop = look.place == CaptionPlace::Above ? 0
                      : over                           ? still.height - std::min(band, still.height)
                                                       : still.height;
  // Over the still, a band higher than the still shrinks to the still's height; a caption higher
  // than that is cut at top and bottom.
  const int bandHeight = std::min(band, picture.height - bandTop);
  const int textLeft = (picture.width - caption.width) / 2;  // negative: cut on both sides
  const int textTop = bandTop + (bandHeight - caption.height) / 2;
  const int frame = StillFrameWidth(still.width, still.height);
  // Half the shorter side is the most a corner can take before it meets the opposite one.
  const int radius = std::clamp(look.radius, 0, std::min(picture.width, picture.height) / 2);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t shape = RoundedCoverage(x, y, picture.width, picture.height, radius);
      // Skipped pixels keep the 0 they were filled with, fully transparent, and the division by
      // shape further down never meets a zero.
      if (shape == 0) continue;
      std::uint32_t pixel = 0xFF000000u;
      if (y >= stillTop && y < stillTop + still.height) {
        // Alpha is made full before Brighter runs, because Brighter moves colours towards the
        // pixel's alpha and not towards a fixed white.
        pixel = still.At(x, y - stillTop) | 0xFF000000u;
        if (lit) pixel = Brighter(pixel);
      }
      if (y >= bandTop && y < bandTop + bandHeight) {
        // The still is already brightened here, so the part showing through an Over band is the
        // lit one. A band above or below covers its pixels fully.
        pixel = Over(pixel, colors.fill, over ? kOverBandAlpha : 255);
        const int tx = x - textLeft, ty = y - textTop;
        if (tx >= 0 && ty >= 0 && tx < caption.width && ty < caption.height)
          pixel = Over(pixel, colors.text, caption.At(tx, ty));
      }
      if (lit) {
        // The frame: the shape less the same shape inset by its width.
        const std::uint32_t inner =
            RoundedCoverage(x - frame, y - frame, picture.width - 2 * frame, picture.height - 2 * frame,
                            std::max(radius - frame, 0));
        // Dividing by shape turns coverage of the whole pixel into a share of its covered part, as
        // shape itself is applied at the end. With shape 200 and inner 150 the frame's colour gets
        // 255 * 50 / 200 = 63. The test also keeps the unsigned difference from wrapping.
        if (inner < shape) pixel = Over(pixel, look.active.text, 255 * (shape - inner) / shape);
      }
      // Scales a channel by the coverage that becomes the pixel's alpha: 255 at shape 128 gives
      // 128, so no channel ends above its alpha.
      auto premultiplied = [shape](std::uint32_t c) { return (c * shape + 127) / 255; };
      picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
          shape << 24 | premultiplied(Channel(pixel, 16)) << 16 | premultiplied(Channel(pixel, 8)) << 8 |
          premultiplied(Channel(pixel, 0));
    }
  }
  return picture;
}

// The values are matched to StillButtonLook's fields by position. active and inactive share a
// type, so swapping them would still compile and exchange the lit and unlit colours.
StillButtonLook StillLook(const TextButtonSettings& settings, CaptionPlace place) {
  return {settings.active, settings.inactive, settings.radius, settings.padding, place};
}

std::string ClockText(double seconds) {
  // NaN fails the comparison and infinity fails isfinite, so both show as 0:00:00 and neither
  // reaches the cast.
  const long long whole = seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
  char text[32];
  // Hours are neither padded nor wrapped at a day: 3725.9 gives "1:02:05" and 90000 gives
  // "25:00:00".
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

}  // namespace orvella::editor

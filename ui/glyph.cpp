#include "ui/glyph.h"

namespace orvella::ui {

PicturePtr DisabledGlyph(const PicturePtr& glyph) {
  if (!glyph) return nullptr;
  auto grey = std::make_shared<imaging::Picture>(*glyph);
  const bool keyed = glyph->transparency == imaging::Transparency::ColorKey;
  for (std::uint32_t& p : grey->pixels) {
    // A key colour could collide with a grey of another colour, so the key
    // pixels become alpha-transparent instead.
    if (keyed && p == glyph->keyColor) {
      p = 0;
      continue;
    }
    std::uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    std::uint32_t luma = (r * 77 + g * 150 + b * 29) >> 8;
    // Halfway to white, as disabled text is paler; premultiplied, so the
    // pixel's own alpha is its white.
    std::uint32_t v = (luma + a) / 2;
    p = (a << 24) | (v << 16) | (v << 8) | v;
  }
  if (keyed) grey->transparency = imaging::Transparency::Alpha;
  for (auto& rendition : grey->renditions) rendition = DisabledGlyph(rendition);
  return grey;
}

}  // namespace orvella::ui

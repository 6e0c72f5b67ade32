#pragma once
// Glyphs of bitmap and speed buttons: the small pictures beside or instead
// of a caption, and their look while the button is disabled.

#include "ui/image.h"

namespace orvella::ui {

// The picture as a disabled button shows it: each pixel a light grey of its
// own brightness, its transparency kept. nullptr for nullptr.
PicturePtr DisabledGlyph(const PicturePtr& glyph);

}  // namespace orvella::ui

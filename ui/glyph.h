#pragma once
// Glyphs of bitmap and speed buttons: the small pictures beside or instead
// of a caption, and their look while the button is disabled.

#include "ui/image.h"

namespace orvella::ui {

// The picture as a disabled button shows it: each pixel a light grey of its
// own brightness, its transparency kept. nullptr for nullptr.
PicturePtr DisabledGlyph(const PicturePtr& glyph);

// A button's glyph and its greyed form, made on first need.
class ButtonGlyph {
 public:
  explicit ButtonGlyph(PicturePtr picture = nullptr) : picture_(std::move(picture)) {}
  const PicturePtr& Picture() const { return picture_; }
  // False when it is the same picture.
  bool Set(PicturePtr picture) {
    if (picture == picture_) return false;
    picture_ = std::move(picture);
    disabled_.reset();
    return true;
  }
  PicturePtr Shown(bool enabled) const {
    if (enabled) return picture_;
    if (!disabled_) disabled_ = DisabledGlyph(picture_);
    return disabled_;
  }

 private:
  PicturePtr picture_;
  mutable PicturePtr disabled_;
};

}  // namespace orvella::ui

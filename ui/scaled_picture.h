#pragma once
// Small pictures (menu pictures, button glyphs) at a window's display scale.

#include "imaging/picture.h"
#include "ui/scale.h"

namespace orvella::ui {

// The picture at the scale: the picture itself at 100%; else, of the picture
// and its renditions, the one nearest the scaled size (the larger of two
// equally near: shrinking keeps more detail than growing), resampled
// smoothly when its size is not that size already.
imaging::Picture PictureAtScale(const imaging::Picture& picture, Scale scale);

}  // namespace orvella::ui

#pragma once
// Pictures to file bytes. Only the editor writes pictures: these live in a
// library of their own (orvella_imaging_encode), which the player does not
// link, so libpng's and libjpeg's writers stay off every disc.

#include <functional>
#include <string>

#include "imaging/picture.h"

namespace orvella::imaging {

// A JPEG file's bytes (libjpeg-turbo, 4:2:0, quality 1..100) of the
// picture laid over black. Throws Error for an empty picture.
std::string EncodeJpeg(const Picture& picture, int quality);

// EncodeJpeg, asking beforeRow(row) before each row goes to the library; a
// false answer fails the encoding there as a library error does (tests
// fail it after the output has grown).
std::string EncodeJpegRows(const Picture& picture, int quality, const std::function<bool(int row)>& beforeRow);

// A 32-bit PNG file's bytes (libpng, 8-bit RGBA, not interlaced) that
// DecodePng reads back to exactly these pixels. Throws Error for an empty
// picture or one over kMaxSide.
std::string EncodePng(const Picture& picture);

}  // namespace orvella::imaging

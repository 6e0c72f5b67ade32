#pragma once
// One body for the picture fuzz targets: decode, and on success check the
// picture's shape and scale it, so the scaler sees every odd size too.

#include <cstdlib>
#include <string_view>

#include "common/error.h"
#include "imaging/picture.h"

namespace orvella::fuzz {

template <typename Decode>
int DecodeOne(Decode decode, const std::string& fileName, const std::uint8_t* data, std::size_t size) {
  using namespace orvella::imaging;
  Picture picture;
  try {
    picture = decode(fileName, std::span<const std::uint8_t>(data, size));
  } catch (const Error& e) {
    // Every refusal names the file.
    if (std::string_view(e.what()).find(fileName) == std::string_view::npos) std::abort();
    return 0;
  }
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxSide || picture.height > kMaxSide ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    std::abort();
  for (auto pixel : picture.pixels) {
    std::uint32_t a = pixel >> 24;
    if (((pixel >> 16) & 0xFF) > a || ((pixel >> 8) & 0xFF) > a || (pixel & 0xFF) > a) std::abort();  // not premultiplied
  }
  Picture small = ScaleDown(picture, 7, 5);
  if (small.width > 7 || small.height > 5 || small.width < 1 || small.height < 1) std::abort();
  Picture fit = ScaleToFit(picture, 33, 17);
  if (fit.width > 33 || fit.height > 17 || (fit.width != 33 && fit.height != 17)) std::abort();
  return 0;
}

}  // namespace orvella::fuzz

/*
 * Makes a copy of a picture at the size a display scale asks for, from the source nearest in
 * width, without the renditions.
 */
#include "ui/scaled_picture.h"

#include <algorithm>
#include <cstdlib>

namespace orvella::ui {

imaging::Picture PictureAtScale(const imaging::Picture& picture, Scale scale) {
  if (scale.Identity() || picture.Empty()) {
    imaging::Picture shown = picture;
    shown.renditions.clear();
    return shown;
  }
  const int width = std::max(1, scale.ToDevice(picture.width));
  const int height = std::max(1, scale.ToDevice(picture.height));
  const imaging::Picture* best = &picture;
  for (const auto& rendition : picture.renditions) {
    if (!rendition || rendition->Empty()) continue;
    const int distance = std::abs(rendition->width - width), bestDistance = std::abs(best->width - width);
    // For a width of 16 at 144 DPI the target is 24; renditions 20 and 28 wide are both 4 away, so
    // 28 is taken.
    if (distance < bestDistance || (distance == bestDistance && rendition->width > best->width)) best = rendition.get();
  }
  imaging::Picture shown =
      best->width == width && best->height == height ? *best : imaging::ScaleToFit(*best, width, height);
  shown.renditions.clear();
  return shown;
}

}  // namespace orvella::ui

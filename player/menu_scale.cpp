#include "player/menu_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvella {

MenuPlace PlaceMenu(int dpi, int menuWidth, int menuHeight, const ui::Rect& workArea, int screenWidth,
                    int screenHeight) {
  MenuPlace place;
  menuWidth = std::max(menuWidth, 1);
  menuHeight = std::max(menuHeight, 1);
  place.scale = dpi > 0 ? dpi / 96.0 : 1.0;
  int width = static_cast<int>(std::lround(menuWidth * place.scale));
  int height = static_cast<int>(std::lround(menuHeight * place.scale));
  if (workArea.Empty() || (width <= workArea.width && height <= workArea.height)) {
    place.window = {std::max(0, (screenWidth - width) / 2), std::max(0, (screenHeight - height) / 2), width, height};
    if (!workArea.Empty()) {
      // Centred on the screen it may still reach under a taskbar: moved in
      // just as far as the work area's edge.
      place.window.left = std::clamp(place.window.left, workArea.left, workArea.Right() - width);
      place.window.top = std::clamp(place.window.top, workArea.top, workArea.Bottom() - height);
    }
    return place;
  }
  place.shrunk = true;
  // The side that meets the work area's edge takes all of it; the other is
  // rounded down, so the window never passes the edge.
  const std::int64_t mw = menuWidth, mh = menuHeight, ww = workArea.width, wh = workArea.height;
  if (ww * mh <= wh * mw) {
    width = workArea.width;
    height = static_cast<int>(std::max<std::int64_t>(1, mh * ww / mw));
    place.scale = static_cast<double>(ww) / mw;
  } else {
    height = workArea.height;
    width = static_cast<int>(std::max<std::int64_t>(1, mw * wh / mh));
    place.scale = static_cast<double>(wh) / mh;
  }
  place.window = {workArea.left + (workArea.width - width) / 2, workArea.top + (workArea.height - height) / 2, width,
                  height};
  return place;
}

}  // namespace orvella

#pragma once
// How large the menu is shown and where, on the display the player starts on.

#include "ui/types.h"

namespace orvella {

struct MenuPlace {
  // Window pixels per menu pixel, and the window's client size and place.
  double scale = 1;
  ui::Rect window;
  // The menu did not fit the work area at the display's scale: shrunk and
  // centred in the work area, not on the screen.
  bool shrunk = false;
};

// The menu keeps its apparent size at every display scale: dpi / 96 window
// pixels per menu pixel (1:1 at 96), centred on the screen as the window
// always was, moved in as far as needed to lie inside the work area (never
// under the taskbar). A menu that would then be larger than the work area
// shrinks until it fits, its proportions kept, centred in the work area, so
// that no button lies off the screen or under the taskbar.
MenuPlace PlaceMenu(int dpi, int menuWidth, int menuHeight, const ui::Rect& workArea, int screenWidth,
                    int screenHeight);

}  // namespace orvella

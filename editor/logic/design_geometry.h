#pragma once
// Where a button may lie on the design and where a dragged one snaps:
// pure arithmetic, shared by the drag and the keys.

#include <optional>
#include <vector>

#include "ui/types.h"

namespace orvella::editor {

// A button's place kept on the background as the drag keeps it: not left
// of or above it, and not beyond its right or bottom edge. A picture larger
// than the background ends with a negative place.
ui::Point ClampToBackground(ui::Point place, int width, int height, int backgroundWidth, int backgroundHeight);

inline constexpr int kSnapDistance = 5;

// A guide line: a vertical one at x = at, or a horizontal one at y = at.
struct SnapGuide {
  bool vertical = true;
  int at = 0;
  bool operator==(const SnapGuide&) const = default;
};

struct SnapResult {
  ui::Point place;
  std::vector<SnapGuide> guides;
};

// The place of a dragged button of the given size after snapping: its left
// edge, centre or right edge moves onto the nearest of the targets' edges
// and centres (and the background's) within kSnapDistance, and the same
// across; each axis snaps on its own. Off: the place as it is, no guides.
SnapResult Snap(ui::Point place, int width, int height, const std::vector<ui::Rect>& others, ui::Rect background,
                bool off);

}  // namespace orvella::editor

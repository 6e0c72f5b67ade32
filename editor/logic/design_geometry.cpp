#include "editor/logic/design_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace orvella::editor {

ui::Point ClampToBackground(ui::Point place, int width, int height, int backgroundWidth, int backgroundHeight) {
  int left = std::max(place.x, 0), top = std::max(place.y, 0);
  left = std::min(left, backgroundWidth - width);
  top = std::min(top, backgroundHeight - height);
  return {left, top};
}

namespace {

// The shift that brings one of the dragged lines (start, centre, end) onto
// the nearest target line, and that line; nothing beyond the distance.
// Centres are rounded down, as integer places have them.
std::optional<std::pair<int, int>> AxisSnap(int start, int size, const std::vector<int>& targets) {
  const int lines[] = {start, start + size / 2, start + size};
  std::optional<std::pair<int, int>> best;
  for (int line : lines) {
    for (int target : targets) {
      const int shift = target - line;
      if (std::abs(shift) > kSnapDistance) continue;
      if (!best || std::abs(shift) < std::abs(best->first)) best = std::pair{shift, target};
    }
  }
  return best;
}

}  // namespace

SnapResult Snap(ui::Point place, int width, int height, const std::vector<ui::Rect>& others, ui::Rect background,
                bool off) {
  SnapResult result{place, {}};
  if (off) return result;
  std::vector<int> xs, ys;
  std::vector<ui::Rect> all = others;
  all.push_back(background);
  for (const ui::Rect& r : all) {
    xs.insert(xs.end(), {r.left, r.left + r.width / 2, r.Right()});
    ys.insert(ys.end(), {r.top, r.top + r.height / 2, r.Bottom()});
  }
  if (auto x = AxisSnap(place.x, width, xs)) {
    result.place.x += x->first;
    result.guides.push_back({true, x->second});
  }
  if (auto y = AxisSnap(place.y, height, ys)) {
    result.place.y += y->first;
    result.guides.push_back({false, y->second});
  }
  return result;
}

}  // namespace orvella::editor

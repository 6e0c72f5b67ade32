/*
 * Turns a list of button rectangles into keyboard moves: a Tab order built row by row, and the
 * best neighbour for an arrow key. Both functions answer with indexes into the caller's list and
 * keep nothing between calls, so neither depends on the other having run.
 */
#include "forms/button_keys.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace orvella {

std::vector<int> ReadingOrder(const std::vector<ui::Rect>& buttons) {
  std::vector<int> byTop(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) byTop[i] = static_cast<int>(i);
  std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) {
    return std::tie(buttons[a].top, buttons[a].left) < std::tie(buttons[b].top, buttons[b].left);
  });
  std::vector<int> order;
  order.reserve(buttons.size());
  for (std::size_t start = 0; start < byTop.size();) {
    const ui::Rect& first = buttons[byTop[start]];
    // The limit comes from the row's first button alone, so a staircase of buttons cannot chain
    // into one row. With top 10 and height 20 the middle is 20: a top of 19 joins, a top of 20
    // starts the next row.
    const int middle = first.top + first.height / 2;
    std::size_t end = start + 1;
    while (end < byTop.size() && buttons[byTop[end]].top < middle) ++end;
    std::stable_sort(byTop.begin() + start, byTop.begin() + end,
                     [&](int a, int b) { return buttons[a].left < buttons[b].left; });
    order.insert(order.end(), byTop.begin() + start, byTop.begin() + end);
    start = end;
  }
  return order;
}

int NearestButton(const std::vector<ui::Rect>& buttons, int from, ButtonDirection direction) {
  if (from < 0 || from >= static_cast<int>(buttons.size())) return -1;
  const bool across = direction == ButtonDirection::Left || direction == ButtonDirection::Right;
  const int sign = direction == ButtonDirection::Right || direction == ButtonDirection::Down ? 1 : -1;
  const ui::Rect& f = buttons[from];
  // Doubled centres: whole numbers for odd sizes too.
  auto along = [&](const ui::Rect& r) { return sign * (across ? 2 * r.left + r.width : 2 * r.top + r.height); };
  auto side = [&](const ui::Rect& r) { return across ? 2 * r.top + r.height : 2 * r.left + r.width; };
  auto level = [&](const ui::Rect& r) {
    return across ? r.top < f.Bottom() && f.top < r.Bottom() : r.left < f.Right() && f.left < r.Right();
  };
  int best = -1;
  std::tuple<bool, long long> bestKey{true, std::numeric_limits<long long>::max()};
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    const ui::Rect& r = buttons[i];
    if (i == from || along(r) <= along(f)) continue;
    // Going right from a 10 x 10 button at left 0, top 0, one of the same size at left 100, top 0
    // gets (false, 200) and one at left 20, top 20 gets (true, 40 + 2 * 40 = 120), so the level
    // one wins although it is farther.
    const long long way = along(r) - along(f), off = std::llabs(static_cast<long long>(side(r)) - side(f));
    // Level buttons rank first (false sorts before true), by the way alone.
    const std::tuple<bool, long long> key{!level(r), level(r) ? way : way + 2 * off};
    if (key < bestKey) {
      bestKey = key;
      best = i;
    }
  }
  return best;
}

}  // namespace orvella

/*
 * Works out positions for menu buttons by integer arithmetic alone: rectangles and sizes go in,
 * top left corners come out, and nothing is kept between calls. LayOutGrid takes its area from
 * AreaRect, finds a column count that fits both ways and then places each button; when it reports
 * no fit, GridAdvice words what the user could change in the same request. FirstFreePlace tries
 * candidate corners one by one for a single new button, and AlignButtons moves an existing
 * selection along one axis. CaptionFromFileName stands apart and only turns a path into caption
 * text.
 */
#include "editor/logic/button_layout.h"

#include <algorithm>
#include <numeric>

namespace orvella::editor {

namespace {

// Rounded towards minus infinity, so that negative gaps (overlapping
// buttons) spread as evenly as positive ones.
int FloorDiv(long long a, long long b) {
  // C++ division cuts towards zero, so a negative quotient with a remainder is one too high: -7 /
  // 2 gives -3, and the step down makes it -4.
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}

bool Overlaps(const ui::Rect& a, const ui::Rect& b) { return !a.Intersect(b).Empty(); }

}  // namespace

std::string CaptionFromFileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A leading dot starts the name, not an extension.
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  std::string caption;
  // A blank is written only after a character that is not one, so none can lead and a run leaves
  // one: "a__b" gives "a b". At most one blank is then left at the end, which the last step
  // removes. A name of blanks alone gives an empty caption.
  for (char c : name) {
    const bool blank = c == '_' || c == '.' || c == ' ' || c == '\t';
    if (blank) {
      if (!caption.empty() && caption.back() != ' ') caption += ' ';
    } else {
      caption += c;
    }
  }
  if (!caption.empty() && caption.back() == ' ') caption.pop_back();
  return caption;
}

ui::Rect AreaRect(LayoutArea area, int backgroundWidth, int backgroundHeight) {
  // The division drops up to two pixels, and the bottom part takes them: a height of 100 gives
  // parts of 33, 33 and 34.
  const int third = backgroundHeight / 3;
  switch (area) {
    case LayoutArea::Top:
      return {0, 0, backgroundWidth, third};
    case LayoutArea::Middle:
      return {0, third, backgroundWidth, third};
    case LayoutArea::Bottom:
      return {0, 2 * third, backgroundWidth, backgroundHeight - 2 * third};
    case LayoutArea::Whole:
      break;
  }
  return {0, 0, backgroundWidth, backgroundHeight};
}

GridLayout LayOutGrid(const GridRequest& request) {
  GridLayout layout;
  const int n = static_cast<int>(request.buttons.size());
  // No buttons count as a layout that fits, with no places and 0 columns.
  if (n == 0) {
    layout.fits = true;
    return layout;
  }
  const int spacing = std::max(request.spacing, 0);
  // Starting at 1 keeps the divisions below from dividing by zero when all sizes and the spacing
  // are 0.
  int cellWidth = 1, cellHeight = 1;
  for (const ButtonSize& b : request.buttons) {
    cellWidth = std::max(cellWidth, b.width);
    cellHeight = std::max(cellHeight, b.height);
  }
  const ui::Rect area = AreaRect(request.area, request.backgroundWidth, request.backgroundHeight);
  const int roomWidth = area.width - 2 * spacing, roomHeight = area.height - 2 * spacing;
  if (roomWidth < cellWidth || roomHeight < cellHeight) return layout;
  // N cells need N widths but only N - 1 spacings, so one spacing is added to the room before
  // dividing. Room 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns, and 3 * 100 + 2 *
  // 10 is just 320.
  const int mostColumns = (roomWidth + spacing) / (cellWidth + spacing);
  const int mostRows = (roomHeight + spacing) / (cellHeight + spacing);
  // Division rounded up, so a part-filled last row counts: 7 buttons in 3 columns take 9 / 3 = 3
  // rows.
  auto rowsFor = [n](int columns) { return (n + columns - 1) / columns; };
  int columns = 0;
  if (request.columns > 0) {
    // More columns than buttons would leave empty ones and shift the grid, so the number is cut to
    // n; the layout then reports the cut number.
    const int asked = std::min(request.columns, n);
    if (asked <= mostColumns && rowsFor(asked) <= mostRows) columns = asked;
  } else {
    for (int c = 1; c <= std::min(n, mostColumns); ++c) {
      if (rowsFor(c) <= mostRows) {
        columns = c;
        break;
      }
    }
  }
  if (columns == 0) return layout;
  const int rows = rowsFor(columns);
  const int gridWidth = columns * cellWidth + (columns - 1) * spacing;
  const int gridHeight = rows * cellHeight + (rows - 1) * spacing;
  const int top = area.top + spacing + (roomHeight - gridHeight) / 2;
  int left = area.left + spacing;
  // This moves the grid as a block. A last row with fewer buttons still starts at the grid's first
  // column, also when centred or lined up right.
  if (request.align == LayoutAlign::Center) left += (roomWidth - gridWidth) / 2;
  if (request.align == LayoutAlign::Right) left += roomWidth - gridWidth;
  for (int i = 0; i < n; ++i) {
    const ButtonSize& b = request.buttons[i];
    const int cellLeft = left + (i % columns) * (cellWidth + spacing);
    const int cellTop = top + (i / columns) * (cellHeight + spacing);
    int x = cellLeft;
    // The second half of the alignment: a button narrower than the widest one is set within its
    // own cell by the same rule.
    if (request.align == LayoutAlign::Center) x += (cellWidth - b.width) / 2;
    if (request.align == LayoutAlign::Right) x += cellWidth - b.width;
    layout.places.push_back({x, cellTop + (cellHeight - b.height) / 2});
  }
  layout.columns = columns;
  layout.fits = true;
  return layout;
}

std::optional<ui::Point> FirstFreePlace(ButtonSize size, const std::vector<ui::Rect>& others,
                                        std::optional<ui::Rect> last, int backgroundWidth, int backgroundHeight,
                                        int gap) {
  // A place is free when the whole button lies on the background and covers no other; touching the
  // right or bottom edge is allowed.
  auto free = [&](ui::Point p) {
    const ui::Rect r{p.x, p.y, size.width, size.height};
    if (r.left < 0 || r.top < 0 || r.Right() > backgroundWidth || r.Bottom() > backgroundHeight) return false;
    return std::none_of(others.begin(), others.end(), [&r](const ui::Rect& o) { return Overlaps(r, o); });
  };
  if (last) {
    // Down the last button's column first: under it, else under whichever
    // button holds that place.
    std::vector<int> downs{last->Bottom() + gap};
    // The first entry stays the place right under the last button, as the others are appended
    // behind it, so only lower places join. With last ending at 50, gap 10 and another button
    // ending at 105, the tops tried are 60 and 115. Buttons of other columns add tops too; free
    // decides whether each will do.
    for (const ui::Rect& o : others) {
      if (o.Bottom() + gap > downs.front()) downs.push_back(o.Bottom() + gap);
    }
    std::sort(downs.begin(), downs.end());
    for (int y : downs) {
      if (free({last->left, y})) return ui::Point{last->left, y};
    }
  }
  // Beside and below every button, then the background's own corner.
  std::vector<int> xs{gap}, ys{gap};
  for (const ui::Rect& o : others) {
    xs.push_back(o.Right() + gap);
    ys.push_back(o.Bottom() + gap);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  // The zeros go in after the sorting so that the bare edges come last: left 0 ends each row
  // tried, and top 0 is the last row of all.
  xs.push_back(0);
  ys.push_back(0);
  for (int y : ys) {
    for (int x : xs) {
      if (free({x, y})) return ui::Point{x, y};
    }
  }
  return std::nullopt;
}

std::vector<ui::Point> AlignButtons(const std::vector<ui::Rect>& selection, AlignKind kind) {
  std::vector<ui::Point> places;
  // Starting from the present corners means each kind below changes one coordinate and leaves the
  // other as it was.
  for (const ui::Rect& r : selection) places.push_back({r.left, r.top});
  if (selection.empty()) return places;
  ui::Rect box = selection.front();
  for (const ui::Rect& r : selection) box = box.Union(r);
  const int n = static_cast<int>(selection.size());
  if (kind == AlignKind::SpaceX || kind == AlignKind::SpaceY) {
    if (n < 3) return places;
    const bool across = kind == AlignKind::SpaceX;
    auto start = [across](const ui::Rect& r) { return across ? r.left : r.top; };
    auto extent = [across](const ui::Rect& r) { return across ? r.width : r.height; };
    // Indices are sorted rather than the rectangles, so that each result can be written back to
    // its button's place in the selection. Equal starts keep the selection's order.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return start(selection[a]) < start(selection[b]); });
    const ui::Rect& first = selection[order.front()];
    const ui::Rect& lastOne = selection[order.back()];
    long long widths = 0;
    for (int i : order) widths += extent(selection[i]);
    // What is left between the first button's start and the last one's end once all extents are
    // taken out; below 0 when the buttons overlap.
    const long long room = static_cast<long long>(start(lastOne)) + extent(lastOne) - start(first) - widths;
    long long before = 0;
    for (int k = 0; k < n; ++k) {
      const int i = order[k];
      // The share of the room is rounded from the start each time, not gap by gap, so errors do
      // not add up. Four buttons 20 wide from 0 to 90 leave 10: the shares 0, 3, 6, 10 put them at
      // 0, 23, 46 and 70. The last share is the whole room, which keeps the last button where it
      // was.
      const int at = static_cast<int>(start(first) + before) + FloorDiv(room * k, n - 1);
      (across ? places[i].x : places[i].y) = at;
      before += extent(selection[i]);
    }
    return places;
  }
  for (int i = 0; i < n; ++i) {
    const ui::Rect& r = selection[i];
    switch (kind) {
      case AlignKind::Left:
        places[i].x = box.left;
        break;
      case AlignKind::Right:
        places[i].x = box.Right() - r.width;
        break;
      case AlignKind::Top:
        places[i].y = box.top;
        break;
      case AlignKind::Bottom:
        places[i].y = box.Bottom() - r.height;
        break;
      case AlignKind::CenterX:
        places[i].x = box.left + (box.width - r.width) / 2;
        break;
      case AlignKind::CenterY:
        places[i].y = box.top + (box.height - r.height) / 2;
        break;
      default:
        break;
    }
  }
  return places;
}

std::string GridAdvice(const GridRequest& request, int padding, bool stills) {
  // "a, b или c"
  auto listed = [](const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
      text += (i == 0 ? "" : i + 1 == items.size() ? " или " : ", ") + items[i];
    return text;
  };
  // This list is never empty, since the font is in it unconditionally, so the sentence has
  // something to name; the second list may be empty, and its clause is then left out.
  std::vector<std::string> smaller;
  if (stills) smaller.push_back("кадр");
  smaller.push_back("шрифт");
  if (padding > 0) smaller.push_back("поля");
  if (request.spacing > 0) smaller.push_back("промежуток");
  std::vector<std::string> other;
  if (request.columns > 0) other.push_back("другое число столбцов");
  if (request.area != LayoutArea::Whole) other.push_back("весь фон");
  std::string text = "Уменьшите " + listed(smaller);
  if (!other.empty()) text += ", выберите " + listed(other);
  return text + ".";
}

}  // namespace orvella::editor

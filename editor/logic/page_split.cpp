/*
 * Spreads buttons over pages in their given order and places the three buttons that lead between
 * pages. SplitIntoPages first tries a single page over the full area; otherwise it counts how many
 * cells of the largest button's size fit above the bottom row, cuts the list into runs of that
 * length and lays out each run with LayOutGrid. The caller must look at fits, since a failed split
 * comes back with no pages.
 */
#include "editor/logic/page_split.h"

#include <algorithm>

namespace orvella::editor {

PageSplit SplitIntoPages(const PageSplitRequest& request) {
  PageSplit split;
  const GridRequest& grid = request.grid;
  const int n = static_cast<int>(grid.buttons.size());
  // No buttons is a success without pages, so an empty list alone does not mean failure.
  if (n == 0) {
    split.fits = true;
    return split;
  }
  // All on one page, as before pages, while that fits and is allowed.
  if (request.perPage <= 0 || n <= request.perPage) {
    const GridLayout one = LayOutGrid(grid);
    if (one.fits && n <= request.mostPerPage) {
      split.pages.push_back({0, n, one.places});
      split.fits = true;
      return split;
    }
  }
  // The area less the row for the way between pages.
  const int spacing = std::max(grid.spacing, 0);
  GridRequest paged = grid;
  paged.backgroundHeight = grid.backgroundHeight - request.navHeight - spacing;
  // One cell size serves every page, taken from the widest and the highest of all the buttons.
  // Starting at 1 keeps the divisions below from dividing by zero.
  int cellWidth = 1, cellHeight = 1;
  for (const ButtonSize& b : grid.buttons) {
    cellWidth = std::max(cellWidth, b.width);
    cellHeight = std::max(cellHeight, b.height);
  }
  const ui::Rect area = AreaRect(paged.area, paged.backgroundWidth, std::max(paged.backgroundHeight, 0));
  const int roomWidth = area.width - 2 * spacing, roomHeight = area.height - 2 * spacing;
  if (roomWidth < cellWidth || roomHeight < cellHeight) return split;
  // A row of n cells has n - 1 gaps, so one spacing is added to the room: 430 wide with cells of
  // 100 and spacing 10 holds (430 + 10) / 110 = 4.
  const int mostColumns = (roomWidth + spacing) / (cellWidth + spacing);
  const int mostRows = (roomHeight + spacing) / (cellHeight + spacing);
  const int columns = grid.columns > 0 ? std::min(grid.columns, mostColumns) : mostColumns;
  int perPage = columns * mostRows;
  if (request.perPage > 0) perPage = std::min(perPage, request.perPage);
  perPage = std::min(perPage, request.mostPerPage);
  if (perPage <= 0) return split;
  int pageColumns = grid.columns;
  for (int first = 0; first < n; first += perPage) {
    // The last page takes what is left: 25 buttons at 10 a page make runs of 10, 10 and 5.
    const int count = std::min(perPage, n - first);
    GridRequest page = paged;
    page.buttons.assign(grid.buttons.begin() + first, grid.buttons.begin() + first + count);
    // Every page in the first page's columns: the pages look alike.
    if (pageColumns > 0) page.columns = std::min(pageColumns, count);
    const GridLayout layout = LayOutGrid(page);
    // With no columns asked for, the first page's layout chooses them and later pages follow,
    // limited to their own button count.
    if (pageColumns <= 0) pageColumns = layout.columns;
    if (!layout.fits) {
      // One page that fails discards the earlier ones too, so the caller never gets only part of
      // the buttons.
      split.pages.clear();
      return split;
    }
    split.pages.push_back({first, count, layout.places});
  }
  split.fits = true;
  return split;
}

NavPlaces PlaceNav(ButtonSize back, ButtonSize main, ButtonSize next, int backgroundWidth, int backgroundHeight,
                   int spacing) {
  auto top = [&](ButtonSize b) { return backgroundHeight - spacing - b.height; };
  return {{spacing, top(back)},
          {(backgroundWidth - main.width) / 2, top(main)},
          {backgroundWidth - spacing - next.width, top(next)}};
}

}  // namespace orvella::editor

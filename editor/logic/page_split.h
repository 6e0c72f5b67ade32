#pragma once
// Buttons that do not fit one page spread over as many pages as they need:
// each page a grid as LayOutGrid makes it, over the area less a row at the
// bottom kept for the way between the pages ("‹ Назад", "Главное меню",
// "Далее ›"). Pure arithmetic, as the grid itself.

#include <vector>

#include "editor/logic/button_layout.h"

namespace orvella::editor {

struct PageSplitRequest {
  GridRequest grid;    // every button to lay out, in reading order, and the page's look
  int perPage = 0;     // at most this many on a page; 0: as many as fit
  int mostPerPage = 0;  // what a page can hold at all (with its way between pages)
  int navHeight = 0;   // the height of the row kept for the way between pages
};

struct PageSplit {
  struct Page {
    int first = 0;  // the index of its first button in the request
    int count = 0;
    std::vector<ui::Point> places;  // its buttons' places, in order
  };
  // One page when everything fits (and no more than perPage are asked);
  // empty when the buttons fit no page at all.
  std::vector<Page> pages;
  bool fits = false;
};

PageSplit SplitIntoPages(const PageSplitRequest& request);

// The row at the bottom of a page: "‹ Назад" at the left, "Главное меню" in
// the middle, "Далее ›" at the right, spacing from the edges, lined up on
// their bottoms. A size of 0 x 0 is a button the page does not have.
struct NavPlaces {
  ui::Point back;
  ui::Point main;
  ui::Point next;
};
NavPlaces PlaceNav(ButtonSize back, ButtonSize main, ButtonSize next, int backgroundWidth, int backgroundHeight,
                   int spacing);

}  // namespace orvella::editor

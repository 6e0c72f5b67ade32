// Buttons over as many pages as they need: how many go on each page, where,
// and the row kept at the bottom for the way between pages.

#include "editor/logic/page_split.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvella::editor {
namespace {

// 100 x 40 buttons over 640 x 480 with 10 of spacing: 5 columns and 9 rows
// on a page alone, 8 rows over a row of 40 for the way between pages.
PageSplitRequest Request(int buttons, int perPage = 0) {
  PageSplitRequest r;
  r.grid.buttons.assign(buttons, {100, 40});
  r.grid.backgroundWidth = 640;
  r.grid.backgroundHeight = 480;
  r.grid.spacing = 10;
  r.perPage = perPage;
  r.mostPerPage = 68;
  r.navHeight = 40;
  return r;
}

std::vector<int> Counts(const PageSplit& split) {
  std::vector<int> counts;
  for (const PageSplit::Page& p : split.pages) counts.push_back(p.count);
  return counts;
}

TEST(PageSplitTest, AsManyPagesAsTheButtonsNeed) {
  struct Case {
    int buttons;
    int perPage;
    std::vector<int> counts;
  } cases[] = {
      {1, 0, {1}},
      {12, 0, {12}},
      {45, 0, {45}},              // 5 x 9 fit one page
      {46, 0, {40, 6}},           // then 5 x 8 over the row
      {13, 12, {12, 1}},          // no more than asked on a page
      {12, 12, {12}},
      {100, 0, {40, 40, 20}},
      {100, 9, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1}},
      {500, 0, std::vector<int>(12, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.buttons) + " buttons, " + std::to_string(c.perPage) + " a page");
    const PageSplit split = SplitIntoPages(Request(c.buttons, c.perPage));
    ASSERT_TRUE(split.fits);
    std::vector<int> want = c.counts;
    if (c.buttons == 500) want.push_back(20);
    EXPECT_EQ(Counts(split), want);
    int first = 0;
    for (const PageSplit::Page& p : split.pages) {
      EXPECT_EQ(p.first, first);
      EXPECT_EQ(static_cast<int>(p.places.size()), p.count);
      first += p.count;
    }
  }
}

TEST(PageSplitTest, PagesKeepTheRowAtTheBottomFree) {
  const PageSplit split = SplitIntoPages(Request(13, 12));
  ASSERT_EQ(split.pages.size(), 2u);
  // 12 in the fewest columns whose rows fit 410 pixels: 2 x 6, centred.
  EXPECT_EQ(split.pages[0].places.front(), (ui::Point{215, 70}));
  EXPECT_EQ(split.pages[0].places.back(), (ui::Point{325, 320}));
  // The last page's one button in the middle of 640 x 430.
  EXPECT_EQ(split.pages[1].places.front(), (ui::Point{270, 195}));
  // Every page in the first page's columns: 6 over the 5 of the first
  // page's 40, not down one column.
  const PageSplit more = SplitIntoPages(Request(46));
  ASSERT_EQ(more.pages.size(), 2u);
  EXPECT_EQ(more.pages[1].places.front(), (ui::Point{50, 170}));
  EXPECT_EQ(more.pages[1].places.back(), (ui::Point{50, 220}));
  // The most a page can hold bounds it too.
  PageSplitRequest few = Request(30);
  few.mostPerPage = 20;
  EXPECT_EQ(Counts(SplitIntoPages(few)), (std::vector<int>{20, 10}));
}

TEST(PageSplitTest, ButtonsThatFitNoPageFitNone) {
  PageSplitRequest wide = Request(3);
  wide.grid.buttons[1] = {700, 40};
  EXPECT_FALSE(SplitIntoPages(wide).fits);
  EXPECT_TRUE(SplitIntoPages(wide).pages.empty());
  PageSplitRequest low = Request(50);
  low.navHeight = 460;
  EXPECT_FALSE(SplitIntoPages(low).fits);
}

TEST(PageSplitTest, TheWayBetweenPagesLiesAlongTheBottom) {
  const NavPlaces nav = PlaceNav({80, 30}, {120, 30}, {90, 26}, 640, 480, 10);
  EXPECT_EQ(nav.back, (ui::Point{10, 440}));
  EXPECT_EQ(nav.main, (ui::Point{260, 440}));
  EXPECT_EQ(nav.next, (ui::Point{540, 444}));
}

}  // namespace
}  // namespace orvella::editor

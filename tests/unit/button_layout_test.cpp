// Where many buttons go at once and where one new button goes.

#include "editor/logic/button_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella::editor {
namespace {

TEST(ButtonCaptionTest, CaptionsComeFromFileNames) {
  struct Case {
    const char* path;
    const char* caption;
  };
  const Case cases[] = {
      {"C:\\Фильмы\\День_1.Пляж.avi", "День 1 Пляж"},
      {"D:\\video\\holiday__2024_.mp4", "holiday 2024"},
      {"C:\\dir.v2\\clip.mkv", "clip"},        // a dot of the folder is no extension
      {"C:\\films\\film", "film"},             // no extension
      {"C:\\films\\ _a_ .vob", "a"},           // blanks at the ends go
      {"C:\\films\\.hidden", "hidden"},        // a leading dot is no extension
      {"relative name.m2ts", "relative name"},
      {"C:\\films\\Мама  и  папа.wmv", "Мама и папа"},
  };
  for (const Case& c : cases) EXPECT_EQ(CaptionFromFileName(c.path), c.caption) << c.path;
}

std::vector<ButtonSize> Same(int count, int width, int height) {
  return std::vector<ButtonSize>(static_cast<std::size_t>(count), ButtonSize{width, height});
}

TEST(ButtonGridTest, PlacesLieInTheAreaApartAndInReadingOrder) {
  struct Case {
    const char* name;
    GridRequest request;
    bool fits;
    int columns;
  };
  const Case cases[] = {
      {"13 films, automatic", {Same(13, 100, 30), 0, LayoutArea::Whole, 10, LayoutAlign::Center, 640, 480}, true, 2},
      {"one button", {Same(1, 100, 30), 0, LayoutArea::Whole, 10, LayoutAlign::Left, 640, 480}, true, 1},
      {"three columns asked", {Same(4, 100, 30), 3, LayoutArea::Whole, 10, LayoutAlign::Center, 640, 480}, true, 3},
      {"more columns than buttons", {Same(2, 100, 30), 5, LayoutArea::Whole, 10, LayoutAlign::Center, 640, 480},
       true, 2},
      {"bottom band", {Same(4, 100, 30), 0, LayoutArea::Bottom, 10, LayoutAlign::Center, 640, 480}, true, 2},
      {"top band", {Same(9, 100, 30), 0, LayoutArea::Top, 10, LayoutAlign::Right, 640, 480}, true, 3},
      {"middle band", {Same(5, 100, 30), 0, LayoutArea::Middle, 0, LayoutAlign::Left, 640, 480}, true, 1},
      {"sizes differ",
       {{{120, 30}, {60, 20}, {90, 44}, {30, 30}, {100, 10}}, 0, LayoutArea::Whole, 8, LayoutAlign::Right, 300, 200},
       true, 2},
      {"70 too many for the background", {Same(70, 100, 30), 0, LayoutArea::Whole, 10, LayoutAlign::Center, 640, 480},
       false, 0},
      {"70 small ones fit", {Same(70, 60, 20), 0, LayoutArea::Whole, 4, LayoutAlign::Center, 640, 480}, true, 4},
      {"asked columns too wide", {Same(6, 100, 30), 6, LayoutArea::Whole, 10, LayoutAlign::Center, 640, 480}, false,
       0},
      {"wider than the background", {Same(1, 700, 30), 0, LayoutArea::Whole, 10, LayoutAlign::Center, 640, 480},
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GridLayout layout = LayOutGrid(c.request);
    ASSERT_EQ(layout.fits, c.fits);
    if (!c.fits) {
      EXPECT_TRUE(layout.places.empty());
      continue;
    }
    EXPECT_EQ(layout.columns, c.columns);
    ASSERT_EQ(layout.places.size(), c.request.buttons.size());
    const ui::Rect area = AreaRect(c.request.area, c.request.backgroundWidth, c.request.backgroundHeight);
    std::vector<ui::Rect> rects;
    for (std::size_t i = 0; i < layout.places.size(); ++i) {
      const ButtonSize& b = c.request.buttons[i];
      rects.push_back({layout.places[i].x, layout.places[i].y, b.width, b.height});
      EXPECT_EQ(area.Intersect(rects.back()), rects.back()) << "button " << i << " leaves the area";
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_TRUE(rects[i].Intersect(rects[j]).Empty()) << i << " and " << j << " overlap";
    }
    // Reading order: the next one is further right in the same row, or in a
    // lower row; rows are told by the buttons' middles (cells centre them).
    for (std::size_t i = 0; i + 1 < rects.size(); ++i) {
      const int middle = rects[i].top + rects[i].height / 2, next = rects[i + 1].top + rects[i + 1].height / 2;
      const bool sameRow = std::abs(next - middle) <= 1;
      if (sameRow) {
        EXPECT_GT(rects[i + 1].left, rects[i].left) << i;
      } else {
        EXPECT_GT(next, middle) << i;
        EXPECT_EQ((i + 1) % c.columns, 0u) << "a row ends early at " << i;
      }
    }
  }
}

TEST(ButtonGridTest, TheGridIsCentredDownAndLinedUpAcross) {
  struct Case {
    LayoutAlign align;
    LayoutArea area;
    std::vector<ui::Point> first3;
  };
  // 13 buttons of 100 x 30, spacing 10, on 640 x 480: two columns of
  // seven rows, 210 x 270 in a room of 620 x 460.
  const Case cases[] = {
      {LayoutAlign::Center, LayoutArea::Whole, {{215, 105}, {325, 105}, {215, 145}}},
      {LayoutAlign::Left, LayoutArea::Whole, {{10, 105}, {120, 105}, {10, 145}}},
      {LayoutAlign::Right, LayoutArea::Whole, {{420, 105}, {530, 105}, {420, 145}}},
  };
  for (const Case& c : cases) {
    const GridLayout layout = LayOutGrid({Same(13, 100, 30), 0, c.area, 10, c.align, 640, 480});
    ASSERT_TRUE(layout.fits);
    EXPECT_EQ(std::vector<ui::Point>(layout.places.begin(), layout.places.begin() + 3), c.first3);
    EXPECT_EQ(layout.places[12], (ui::Point{c.first3[0].x, 345}));
  }
  // A narrower button sits in its cell as the grid is aligned.
  const GridLayout right = LayOutGrid({{{100, 30}, {40, 20}}, 1, LayoutArea::Whole, 10, LayoutAlign::Right, 200, 100});
  ASSERT_TRUE(right.fits);
  EXPECT_EQ(right.places[0].x + 100, right.places[1].x + 40);
  EXPECT_EQ(right.places[1].y, right.places[0].y + 30 + 10 + 5);
}

// Exact places where the arithmetic is closest to its limits: a room the
// cells fill to the pixel, a band too short for the rows asked for, a
// narrower button centred in its cell.
TEST(ButtonGridTest, ExactPlacesAtTheLimitsOfTheRoom) {
  struct Case {
    const char* name;
    GridRequest request;
    bool fits;
    int columns;
    std::vector<ui::Point> places;
  };
  const Case cases[] = {
      {"one button as wide as the room", {Same(1, 620, 30), 0, LayoutArea::Whole, 10, LayoutAlign::Center, 640, 480},
       true, 1, {{10, 225}}},
      // 2 x 100 and one spacing of 10 fill a room of 230 - 2 x 10 exactly.
      {"two columns fill the room", {Same(2, 100, 30), 0, LayoutArea::Whole, 10, LayoutAlign::Center, 230, 50}, true,
       2, {{10, 10}, {120, 10}}},
      // The top band's room of 140 holds five rows of 20; the whole
      // background's would hold fifteen.
      {"13 in one column of the top band", {Same(13, 100, 20), 1, LayoutArea::Top, 10, LayoutAlign::Center, 640, 480},
       false, 0, {}},
      // The column is 100 wide: a 40-wide button sits 30 in, and 5 down in
      // its 30-high row.
      {"a narrower button centred in its cell",
       {{{100, 30}, {40, 20}}, 1, LayoutArea::Whole, 10, LayoutAlign::Center, 200, 100}, true, 1,
       {{50, 15}, {80, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GridLayout layout = LayOutGrid(c.request);
    EXPECT_EQ(layout.fits, c.fits);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.places, c.places);
  }
}

TEST(ButtonGridTest, BandsAreThirdsOfTheBackground) {
  EXPECT_EQ(AreaRect(LayoutArea::Whole, 640, 481), (ui::Rect{0, 0, 640, 481}));
  EXPECT_EQ(AreaRect(LayoutArea::Top, 640, 481), (ui::Rect{0, 0, 640, 160}));
  EXPECT_EQ(AreaRect(LayoutArea::Middle, 640, 481), (ui::Rect{0, 160, 640, 160}));
  EXPECT_EQ(AreaRect(LayoutArea::Bottom, 640, 481), (ui::Rect{0, 320, 640, 161}));
}

TEST(FirstFreePlaceTest, ANewButtonGoesBelowTheLastOneOrToTheFirstFreePlace) {
  struct Case {
    const char* name;
    std::vector<ui::Rect> others;
    std::optional<ui::Rect> last;
    int backgroundWidth, backgroundHeight;
    std::optional<ui::Point> expected;
  };
  const ui::Rect day1{10, 10, 100, 30}, day2{10, 50, 100, 30};
  const Case cases[] = {
      {"empty design", {}, std::nullopt, 640, 480, ui::Point{10, 10}},
      {"below the last", {day1}, day1, 640, 480, ui::Point{10, 50}},
      {"below the last of two", {day1, day2}, day2, 640, 480, ui::Point{10, 90}},
      // The place under the last one is taken by an older button.
      {"below is taken", {day1, day2}, day1, 640, 480, ui::Point{10, 90}},
      {"last at the bottom edge", {{10, 60, 100, 30}}, ui::Rect{10, 60, 100, 30}, 200, 100, ui::Point{10, 10}},
      {"column full, next column", {{10, 10, 100, 30}, {10, 50, 100, 30}}, ui::Rect{10, 50, 100, 30}, 300, 90,
       ui::Point{120, 10}},
      {"no gap left: the corner", {{30, 30, 70, 10}}, ui::Rect{30, 30, 70, 10}, 100, 40, ui::Point{0, 0}},
      {"no room at all", {{0, 0, 100, 40}}, ui::Rect{0, 0, 100, 40}, 100, 40, std::nullopt},
      {"button larger than the background", {}, std::nullopt, 50, 20, std::nullopt},
      // 50 + 30 = 80: the new button's bottom is the background's.
      {"touching the bottom edge", {{10, 10, 100, 30}}, ui::Rect{10, 10, 100, 30}, 640, 80, ui::Point{10, 50}},
      // The gap under the older button above is free too, but the new one
      // goes down the column from the last.
      {"below the last, not above it", {{10, 10, 100, 30}, {10, 100, 100, 30}}, ui::Rect{10, 100, 100, 30}, 640, 480,
       ui::Point{10, 140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ui::Point> place =
        FirstFreePlace({100, 30}, c.others, c.last, c.backgroundWidth, c.backgroundHeight);
    EXPECT_EQ(place, c.expected);
    if (!place) continue;
    const ui::Rect r{place->x, place->y, 100, 30};
    for (const ui::Rect& o : c.others) EXPECT_TRUE(r.Intersect(o).Empty());
  }
}

TEST(AlignButtonsTest, EdgesAndCentresLineUp) {
  const std::vector<ui::Rect> selection{{10, 10, 50, 20}, {100, 40, 30, 30}, {40, 90, 70, 10}};
  // The selection's box: 10..130 across, 10..100 down.
  struct Case {
    AlignKind kind;
    std::vector<ui::Point> places;
  };
  const Case cases[] = {
      {AlignKind::Left, {{10, 10}, {10, 40}, {10, 90}}},
      {AlignKind::Right, {{80, 10}, {100, 40}, {60, 90}}},
      {AlignKind::Top, {{10, 10}, {100, 10}, {40, 10}}},
      {AlignKind::Bottom, {{10, 80}, {100, 70}, {40, 90}}},
      {AlignKind::CenterX, {{45, 10}, {55, 40}, {35, 90}}},
      {AlignKind::CenterY, {{10, 45}, {100, 40}, {40, 50}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AlignButtons(selection, c.kind), c.places) << static_cast<int>(c.kind);
  // Half a pixel of difference rounds towards the box's left (top) edge.
  EXPECT_EQ(AlignButtons({{0, 0, 10, 10}, {0, 20, 5, 10}}, AlignKind::CenterX),
            (std::vector<ui::Point>{{0, 0}, {2, 20}}));
  EXPECT_EQ(AlignButtons({{0, 0, 10, 10}, {20, 0, 10, 5}}, AlignKind::CenterY),
            (std::vector<ui::Point>{{0, 0}, {20, 2}}));
}

TEST(AlignButtonsTest, SpacingEvensTheGapsBetweenTheOutermostTwo) {
  struct Case {
    const char* name;
    std::vector<ui::Rect> selection;
    AlignKind kind;
    std::vector<ui::Point> places;
  };
  const Case cases[] = {
      // Given out of order; 140 pixels of room in three gaps: 46, 47, 47.
      {"across",
       {{90, 5, 20, 10}, {0, 0, 20, 10}, {200, 9, 20, 10}, {25, 3, 20, 10}},
       AlignKind::SpaceX,
       {{133, 5}, {0, 0}, {200, 9}, {66, 3}}},
      {"down",
       {{0, 0, 10, 20}, {5, 30, 10, 40}, {9, 100, 10, 20}},
       AlignKind::SpaceY,
       {{0, 0}, {5, 40}, {9, 100}}},
      // Overlapping buttons spread out to equal (negative) gaps as well.
      {"overlapping", {{0, 0, 50, 10}, {10, 0, 50, 10}, {60, 0, 50, 10}}, AlignKind::SpaceX, {{0, 0}, {30, 0}, {60, 0}}},
      // Gaps of -41 between two: -21 and -20, the rounding down first.
      {"overlapping by an odd sum", {{0, 0, 50, 10}, {10, 0, 50, 10}, {59, 0, 50, 10}}, AlignKind::SpaceX,
       {{0, 0}, {29, 0}, {59, 0}}},
      {"two stay as they are", {{0, 0, 10, 10}, {50, 7, 10, 10}}, AlignKind::SpaceX, {{0, 0}, {50, 7}}},
  };
  for (const Case& c : cases) EXPECT_EQ(AlignButtons(c.selection, c.kind), c.places) << c.name;
}

}  // namespace
}  // namespace orvella::editor

namespace orvella::editor {
namespace {

// The advice names only what can still change.
TEST(GridAdviceTest, NamesWhatCanStillChange) {
  struct Case {
    int columns;
    LayoutArea area;
    int spacing;
    int padding;
    const char* advice;
    bool stills = false;
  } cases[] = {
      {3, LayoutArea::Top, 10, 8, "Уменьшите шрифт, поля или промежуток, выберите другое число столбцов или весь фон."},
      {0, LayoutArea::Whole, 10, 8, "Уменьшите шрифт, поля или промежуток."},
      {2, LayoutArea::Whole, 10, 8, "Уменьшите шрифт, поля или промежуток, выберите другое число столбцов."},
      {0, LayoutArea::Bottom, 10, 8, "Уменьшите шрифт, поля или промежуток, выберите весь фон."},
      {0, LayoutArea::Middle, 0, 8, "Уменьшите шрифт или поля, выберите весь фон."},
      {0, LayoutArea::Whole, 0, 0, "Уменьшите шрифт."},
      {1, LayoutArea::Whole, 4, 0, "Уменьшите шрифт или промежуток, выберите другое число столбцов."},
      {0, LayoutArea::Top, 10, 8, "Уменьшите кадр, шрифт, поля или промежуток, выберите весь фон.", true},
      {0, LayoutArea::Whole, 0, 0, "Уменьшите кадр или шрифт.", true},
  };
  for (const Case& c : cases) {
    GridRequest r;
    r.columns = c.columns;
    r.area = c.area;
    r.spacing = c.spacing;
    EXPECT_EQ(GridAdvice(r, c.padding, c.stills), c.advice) << c.columns << " " << static_cast<int>(c.area);
  }
}

}  // namespace
}  // namespace orvella::editor

// Choosing a button from the keyboard or a remote: the nearest button per
// arrow and the Tab key's reading order.

#include "forms/button_keys.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

using D = ButtonDirection;

// Three in a row, one below the first, one a little lower below the second,
// one further down and a little to the right of that:
//   0   1   2
//   3   4
//       5
const std::vector<ui::Rect> kMenu = {{0, 0, 100, 40},    {150, 0, 100, 40},  {300, 0, 100, 40},
                                     {0, 100, 100, 40},  {150, 110, 100, 40}, {160, 200, 100, 40}};

TEST(NearestButton, EachArrowGoesToTheNearestButtonThatWay) {
  struct Case {
    int from;
    D way;
    int to;
  } cases[] = {
      {0, D::Right, 1},  // level with it and nearer than 2
      {1, D::Right, 2},
      {2, D::Right, -1},  // the row's end
      {2, D::Left, 1},
      {0, D::Left, -1},
      {0, D::Down, 3},   // straight below
      {3, D::Right, 4},  // 4 sits lower, but level with 3
      {4, D::Left, 3},
      {1, D::Down, 4},   // level, and nearer than 5
      {4, D::Down, 5},
      {5, D::Up, 4},
      {4, D::Up, 1},
      {3, D::Up, 0},
      {2, D::Down, 4},   // nothing level below: the nearest by way and offset
      {5, D::Left, 4},   // nothing level: 4's centre lies a little to the left
      {5, D::Right, 2},  // nothing level: the only one that way
      {5, D::Down, -1},
      {-1, D::Right, -1},  // nothing lit
      {6, D::Right, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NearestButton(kMenu, c.from, c.way), c.to) << c.from << " way " << static_cast<int>(c.way);
}

TEST(NearestButton, LevelButtonsFirstEqualChoicesToTheFirstAndOverlapsCount) {
  // The row goes on to the far button rather than down to a nearer one.
  EXPECT_EQ(NearestButton({{0, 0, 100, 40}, {120, 45, 100, 40}, {400, 0, 100, 40}}, 0, D::Right), 2);
  // Two buttons just as far to the right, both level: the lower index.
  EXPECT_EQ(NearestButton({{0, 0, 50, 50}, {100, 10, 50, 50}, {100, -10, 50, 50}}, 0, D::Right), 1);
  // A button lying over part of the lit one, its centre further right.
  EXPECT_EQ(NearestButton({{0, 0, 100, 40}, {60, 10, 100, 40}}, 0, D::Right), 1);
  // Buttons that only touch the lit one's edge are not level with it.
  EXPECT_EQ(NearestButton({{0, 0, 20, 20}, {30, 20, 20, 20}, {200, 0, 20, 20}}, 0, D::Right), 2);
  EXPECT_EQ(NearestButton({{0, 0, 20, 20}, {20, 30, 20, 20}, {0, 200, 20, 20}}, 0, D::Down), 2);
  // Nothing level: the way plus twice the distance across decides; 2 is
  // further on (100 against 50) but half as far off the line (30 against 60).
  EXPECT_EQ(NearestButton({{0, 0, 20, 20}, {50, 60, 20, 20}, {100, 30, 20, 20}}, 0, D::Right), 2);
  // Same centre: no way to go.
  EXPECT_EQ(NearestButton({{0, 0, 100, 40}, {10, 10, 80, 20}}, 0, D::Right), -1);
  EXPECT_EQ(NearestButton({}, 0, D::Up), -1);
}

TEST(ReadingOrder, RowsFromTheTopEachFromTheLeft) {
  struct Case {
    const char* what;
    std::vector<ui::Rect> buttons;
    std::vector<int> order;
  } cases[] = {
      {"the menu", kMenu, {0, 1, 2, 3, 4, 5}},
      {"made in any order; a slightly lower button stays in its row",
       {{300, 0, 100, 40}, {0, 100, 100, 40}, {150, 8, 100, 40}, {0, 4, 100, 40}},
       {3, 2, 0, 1}},
      {"a button from the middle of a row down starts the next row",
       {{0, 0, 100, 40}, {150, 20, 100, 40}},
       {0, 1}},
      {"a button whose top is the first one's middle starts the next row, though further left",
       {{150, 0, 100, 40}, {0, 20, 100, 40}},
       {0, 1}},
      {"a column", {{0, 200, 50, 50}, {0, 0, 50, 50}, {0, 100, 50, 50}}, {1, 2, 0}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadingOrder(c.buttons), c.order) << c.what;
}

}  // namespace
}  // namespace orvella

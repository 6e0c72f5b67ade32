// The slider: its range keeps the position inside, the keys step as the
// native slider steps, and onChange fires once per change.

#include <gtest/gtest.h>

#include "ui/track_bar.h"

namespace orvella::ui {
namespace {

TEST(TrackBarTest, ThePositionStaysInsideAndEveryChangeIsToldOnce) {
  TrackBar bar("tbMoment", {.min = 0, .max = 100, .position = 40, .lineSize = 1, .pageSize = 10});
  int changes = 0;
  bar.onChange = [&changes](Control&) { ++changes; };
  bar.SetPosition(40);
  EXPECT_EQ(changes, 0);
  bar.SetPosition(150);
  EXPECT_EQ(bar.Position(), 100);
  EXPECT_EQ(changes, 1);
  bar.UserSetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(changes, 2);
  bar.UserSetPosition(0);
  EXPECT_EQ(changes, 2);
  bar.SetPosition(80);
  // A narrower range pulls the position in, and says so.
  bar.SetRange(0, 50);
  EXPECT_EQ(bar.Position(), 50);
  EXPECT_EQ(changes, 4);
  bar.SetRange(10, 5);
  EXPECT_EQ(bar.Min(), 10);
  EXPECT_EQ(bar.Max(), 10);
  EXPECT_EQ(bar.Position(), 10);
}

TEST(TrackBarTest, KeysStepByTheLineAndThePageAndStopAtTheEnds) {
  TrackBar bar("tbMoment", {.min = 0, .max = 100, .position = 50, .lineSize = 2, .pageSize = 30});
  struct Case {
    Key key;
    int position;
  };
  const Case cases[] = {{Key::Right, 52}, {Key::Down, 52}, {Key::Left, 48}, {Key::Up, 48},
                        {Key::PageDown, 80}, {Key::PageUp, 20}, {Key::Enter, 50}};
  for (const Case& c : cases) EXPECT_EQ(bar.PositionAfterKey(c.key), c.position) << static_cast<int>(c.key);
  bar.SetPosition(90);
  EXPECT_EQ(bar.PositionAfterKey(Key::PageDown), 100);
  bar.SetPosition(1);
  EXPECT_EQ(bar.PositionAfterKey(Key::PageUp), 0);
  TrackBar wide("tbWide", {.min = -2147483647 - 1, .max = 2147483647, .position = 2147483647, .pageSize = 1000});
  EXPECT_EQ(wide.PositionAfterKey(Key::PageDown), 2147483647);
}

}  // namespace
}  // namespace orvella::ui

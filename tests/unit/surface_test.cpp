#include "ui/surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvella::ui {
namespace {

using imaging::Picture;
using imaging::Transparency;

PicturePtr Solid(int w, int h, std::uint32_t argb, Transparency t = Transparency::Opaque) {
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  p->pixels.assign(static_cast<std::size_t>(w) * h, argb);
  p->transparency = t;
  return p;
}

struct Events {
  std::vector<std::string> log;
  void Watch(Image& image) {
    image.onClick = [this](Control& s) { log.push_back("click " + s.Name()); };
    image.onMouseMove = [this](Control& s, ShiftState, int x, int y) {
      log.push_back("move " + s.Name() + " " + std::to_string(x) + "," + std::to_string(y));
    };
    image.onMouseDown = [this](Control& s, MouseButton, ShiftState, int x, int y) {
      log.push_back("down " + s.Name() + " " + std::to_string(x) + "," + std::to_string(y));
    };
    image.onMouseUp = [this](Control& s, MouseButton, ShiftState, int, int) { log.push_back("up " + s.Name()); };
  }
};

class SurfaceTest : public ::testing::Test {
 protected:
  SurfaceTest() {
    surface.SetBounds({0, 0, 100, 80});
    bg.SetAlign(Align::Client);
    bg.SetPicture(Solid(100, 80, 0xFF102030));
    a.SetBounds({10, 10, 30, 20});
    a.SetPicture(Solid(30, 20, 0xFFFF0000));
    b.SetBounds({30, 20, 30, 20});
    b.SetPicture(Solid(30, 20, 0xFF00FF00));
    for (Image* i : {&bg, &a, &b}) {
      surface.Insert(*i);
      events.Watch(*i);
    }
    surface.Compose();
  }
  std::uint32_t Pixel(int x, int y) const { return surface.Buffer()[y * 100 + x]; }

  Surface surface{"surface"};
  Image bg{"bg"}, a{"a"}, b{"b"};
  Events events;
};

TEST_F(SurfaceTest, HitTestTakesTheFrontMostVisibleRectangle) {
  EXPECT_EQ(surface.ImageAt({35, 25}), &b);  // a and b overlap: b was added later
  EXPECT_EQ(surface.ImageAt({12, 12}), &a);
  EXPECT_EQ(surface.ImageAt({90, 70}), &bg);
  EXPECT_EQ(surface.ImageAt({100, 70}), nullptr);
  surface.BringToFront(a);
  EXPECT_EQ(surface.ImageAt({35, 25}), &a);
  a.SetVisible(false);
  EXPECT_EQ(surface.ImageAt({35, 25}), &b);
  EXPECT_EQ(Pixel(35, 25), 0xFF00FF00u) << "not yet composed";
  surface.Compose();
  EXPECT_EQ(Pixel(12, 12), 0xFF102030u);
}

TEST_F(SurfaceTest, CaptureKeepsThePointerOnThePressedImage) {
  surface.PointerDown(MouseButton::Left, ssLeft, {12, 12});
  EXPECT_EQ(surface.Captured(), &a);
  surface.PointerMove(ssLeft, {95, 5});   // over the background, still a's
  surface.PointerMove(ssLeft, {-5, -7});  // outside the window
  surface.PointerUp(MouseButton::Left, 0, {-5, -7});
  EXPECT_EQ(surface.Captured(), nullptr);
  EXPECT_EQ(events.log, (std::vector<std::string>{"down a 2,2", "move a 85,-5", "move a -15,-17", "up a"}))
      << "released outside: no click";
}

TEST_F(SurfaceTest, ClickNeedsPressAndReleaseOnTheSameImage) {
  surface.PointerDown(MouseButton::Left, ssLeft, {12, 12});
  surface.PointerUp(MouseButton::Left, 0, {14, 12});
  // A double click's second press raises no second click.
  surface.PointerDown(MouseButton::Left, ssLeft | ssDouble, {12, 12});
  surface.PointerUp(MouseButton::Left, 0, {12, 12});
  // Pressed on a, released on the background beside it: no click.
  surface.PointerDown(MouseButton::Left, ssLeft, {12, 12});
  surface.PointerUp(MouseButton::Left, 0, {80, 70});
  std::vector<std::string> clicks;
  for (auto& e : events.log)
    if (e.rfind("click", 0) == 0) clicks.push_back(e);
  EXPECT_EQ(clicks, (std::vector<std::string>{"click a"}));
}

TEST_F(SurfaceTest, ComposesOnlyWhatChanged) {
  EXPECT_TRUE(surface.Dirty().empty());
  a.SetVisible(false);
  a.SetVisible(true);
  EXPECT_EQ(surface.Dirty(), (std::vector<Rect>{{10, 10, 30, 20}}));
  std::vector<Rect> composed = surface.Compose();
  EXPECT_EQ(composed, (std::vector<Rect>{{10, 10, 30, 20}}));
  EXPECT_EQ(Pixel(35, 25), 0xFF00FF00u) << "b still lies over a";

  a.SetLeft(60);  // old and new place, apart
  EXPECT_EQ(surface.Dirty(), (std::vector<Rect>{{10, 10, 30, 20}, {60, 10, 30, 20}}));
  surface.Compose();
  EXPECT_EQ(Pixel(12, 12), 0xFF102030u);
  EXPECT_EQ(Pixel(65, 12), 0xFFFF0000u);
}

TEST_F(SurfaceTest, TransparencyRules) {
  // Bitmap: the key colour shows what lies below only when drawn transparently.
  auto keyed = std::make_shared<Picture>(*Solid(4, 1, 0xFF0000FF, Transparency::ColorKey));
  keyed->pixels[1] = 0xFFFFFF00;
  keyed->keyColor = 0xFF0000FF;
  Image k{"k"};
  k.SetBounds({50, 50, 4, 1});
  k.SetPicture(keyed);
  surface.Insert(k);
  surface.Compose();
  EXPECT_EQ(Pixel(50, 50), 0xFF0000FFu);
  k.SetTransparent(true);
  surface.Compose();
  EXPECT_EQ(Pixel(50, 50), 0xFF102030u);
  EXPECT_EQ(Pixel(51, 50), 0xFFFFFF00u);

  // PNG alpha, premultiplied: half-transparent white over the background.
  Image half{"half"};
  half.SetBounds({60, 60, 1, 1});
  half.SetPicture(Solid(1, 1, 0x80808080, Transparency::Alpha));
  surface.Insert(half);
  surface.Compose();
  std::uint32_t p = Pixel(60, 60);
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_NEAR(int((p >> 16) & 0xFF), 0x80 + 0x10 * 127 / 255, 1);
  EXPECT_NEAR(int(p & 0xFF), 0x80 + 0x30 * 127 / 255, 1);
}

TEST_F(SurfaceTest, ReleasedImageLeavesSurfaceAndCapture) {
  {
    Image temp{"temp"};
    temp.SetBounds({0, 0, 5, 5});
    temp.SetPicture(Solid(5, 5, 0xFFFFFFFF));
    surface.Insert(temp);
    surface.PointerDown(MouseButton::Left, ssLeft, {1, 1});
    EXPECT_EQ(surface.Captured(), &temp);
  }
  EXPECT_EQ(surface.Captured(), nullptr);
  EXPECT_EQ(surface.Images().size(), 3u);
  surface.PointerUp(MouseButton::Left, 0, {1, 1});  // no crash, goes to bg
  surface.Compose();
  EXPECT_EQ(Pixel(1, 1), 0xFF102030u);
}

TEST_F(SurfaceTest, PointerTakenAwayMidPressEndsCaptureWithoutClick) {
  surface.PointerDown(MouseButton::Left, ssLeft, {12, 12});
  surface.CancelPointer();
  surface.PointerMove(0, {35, 25});
  surface.PointerUp(MouseButton::Left, 0, {12, 12});
  EXPECT_EQ(events.log, (std::vector<std::string>{"down a 2,2", "move b 5,5", "up a"}));
}

TEST_F(SurfaceTest, ClientAlignedImageFollowsTheSurface) {
  surface.SetBounds({0, 0, 120, 90});
  EXPECT_EQ(bg.Bounds(), (Rect{0, 0, 120, 90}));
  surface.Compose();
  EXPECT_EQ(surface.Buffer().size(), 120u * 90u);
}

// Areas noted before a resize may reach past the new size; the buffer keeps
// its length when only the proportions change, so they must be cut to it.
TEST_F(SurfaceTest, ResizeKeepsComposingInsideTheBuffer) {
  struct Case {
    const char* what;
    Rect size;
  };
  const Case cases[] = {
      {"same pixel count, other proportions", {0, 0, 80, 100}},
      {"no width at all", {0, 0, 0, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface fresh{"fresh"};
    fresh.SetBounds({0, 0, 100, 80});
    if (c.size.width > 0) fresh.Compose();  // else the buffer is as empty as the new size
    Image img{"img"};
    img.SetBounds({60, 10, 30, 20});
    img.SetPicture(Solid(30, 20, 0xFFFF0000));
    fresh.Insert(img);
    fresh.SetBounds(c.size);
    for (const Rect& area : fresh.Compose()) {
      EXPECT_TRUE(area.Intersect(c.size) == area)
          << area.left << "," << area.top << " " << area.width << "x" << area.height;
    }
    EXPECT_EQ(fresh.Buffer().size(), static_cast<std::size_t>(c.size.width) * c.size.height);
    if (c.size.width > 0) {
      EXPECT_EQ(fresh.Buffer()[12 * 80 + 70], 0xFFFF0000u);
      EXPECT_EQ(fresh.Buffer()[99 * 80 + 79], fresh.Background().Pixel());
    }
  }
}

// A buffer of the new size that cannot be had (here: over the limit) leaves
// the last one in use, whole and consistent with its size; the failure is
// told once for each size, and a later Compose that gets the memory recovers.
TEST_F(SurfaceTest, BufferThatCannotBeHadKeepsTheLastOne) {
  auto consistent = [&] {
    EXPECT_EQ(surface.Buffer().size(), static_cast<std::size_t>(surface.BufferWidth()) * surface.BufferHeight());
  };
  surface.SetBufferLimit(100 * 80 * 4);
  surface.SetBounds({0, 0, 16384, 16384});
  a.SetLeft(60);  // old place and new, both inside the old buffer
  b.SetBounds({90, 70, 300, 300});  // reaches far past it
  surface.Compose();
  consistent();
  EXPECT_EQ(surface.BufferWidth(), 100);
  EXPECT_EQ(surface.BufferHeight(), 80);
  EXPECT_EQ(Pixel(12, 12), 0xFF102030u) << "still composed where the old buffer reaches";
  EXPECT_EQ(Pixel(65, 12), 0xFFFF0000u);
  EXPECT_EQ(Pixel(95, 75), 0xFF00FF00u);
  EXPECT_EQ(surface.TakeBufferFailure(), "Не хватает памяти, чтобы показать окно размером 16384 на 16384.");
  EXPECT_EQ(surface.TakeBufferFailure(), std::nullopt) << "taken once";

  surface.Invalidate({0, 0, 100, 80});
  surface.Compose();  // the same size fails again, silently
  consistent();
  EXPECT_EQ(surface.TakeBufferFailure(), std::nullopt);

  surface.SetBounds({0, 0, 101, 80});  // another size that cannot be had is told
  surface.Compose();
  consistent();
  EXPECT_EQ(surface.TakeBufferFailure(), "Не хватает памяти, чтобы показать окно размером 101 на 80.");

  surface.SetBufferLimit(101 * 80 * 4);
  surface.Compose();
  consistent();
  EXPECT_EQ(surface.BufferWidth(), 101);
  EXPECT_EQ(surface.TakeBufferFailure(), std::nullopt);
  EXPECT_EQ(surface.Buffer()[75 * 101 + 100], 0xFF00FF00u) << "composed whole at the new size";

  surface.SetBounds({0, 0, 16384, 16384});  // failed before, then recovered: told again
  surface.Compose();
  EXPECT_TRUE(surface.TakeBufferFailure().has_value());
}

}  // namespace
}  // namespace orvella::ui

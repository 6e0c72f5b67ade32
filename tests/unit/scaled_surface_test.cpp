// A picture surface shown at a scale: it composes in design pixels, the
// window shows the stretched buffer, and the pointer maps back to where
// things are drawn.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/surface.h"

namespace orvella::ui {
namespace {

using imaging::Picture;

PicturePtr Solid(int w, int h, std::uint32_t argb) {
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  p->pixels.assign(static_cast<std::size_t>(w) * h, argb);
  return p;
}

constexpr std::uint32_t kGround = 0xFF102030, kRed = 0xFFFF0000;

// An 80 x 60 design with a red 30 x 20 picture at (10, 10), shown in a
// window of the given size.
struct Scene {
  explicit Scene(int shownWidth, int shownHeight) {
    surface.SetBounds({0, 0, shownWidth, shownHeight});
    surface.SetDesignSize(std::pair(80, 60));
    bg.SetAlign(Align::Client);
    bg.SetPicture(Solid(80, 60, kGround));
    a.SetBounds({10, 10, 30, 20});
    a.SetPicture(Solid(30, 20, kRed));
    a.onClick = [this](Control&) { ++clicks; };
    surface.Insert(bg);
    surface.Insert(a);
    surface.ComposeShown();
  }
  std::uint32_t Shown(int x, int y) const { return surface.ShownBuffer()[y * surface.ShownWidth() + x]; }

  Surface surface{"surface"};
  Image bg{"bg"}, a{"a"};
  int clicks = 0;
};

TEST(ScaledSurface, PointerMapsBackToTheDesignPixelDrawnThere) {
  struct Case {
    const char* what;
    int shownWidth, shownHeight;
    Point shown, design;
  } cases[] = {
      {"1.5x: the first window pixel", 120, 90, {0, 0}, {0, 0}},
      {"1.5x: the second pixel still shows the first", 120, 90, {1, 1}, {0, 0}},
      {"1.5x: the third shows the second", 120, 90, {2, 2}, {1, 1}},
      {"1.5x: the last window pixel shows the last design pixel", 120, 90, {119, 89}, {79, 59}},
      {"1.5x: just past the right and bottom edges", 120, 90, {120, 90}, {80, 60}},
      {"1.5x: just before the left and top edges (a captured drag)", 120, 90, {-1, -1}, {-1, -1}},
      {"1.5x: further out", 120, 90, {-2, -4}, {-2, -3}},
      {"0.75x: the last window pixel", 60, 45, {59, 44}, {78, 58}},
      {"0.75x: past the edges", 60, 45, {60, 45}, {80, 60}},
      {"0.75x: before the edges", 60, 45, {-1, -1}, {-2, -2}},
      {"fitted by whole pixels: the last window pixel", 77, 58, {76, 57}, {78, 58}},
      {"fitted by whole pixels: past the edges", 77, 58, {77, 58}, {80, 60}},
      {"1:1", 80, 60, {79, 59}, {79, 59}},
      {"1:1 across, 1.5x down: the last window pixel", 80, 90, {79, 89}, {79, 59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene(c.shownWidth, c.shownHeight);
    EXPECT_EQ(scene.surface.ToDesign(c.shown), c.design);
  }
}

TEST(ScaledSurface, ClicksHitWhatIsDrawnUnderThePointer) {
  Scene scene(120, 90);
  // The red picture covers design [10, 40) x [10, 30): window [15, 60) x [15, 45).
  struct Case {
    Point shown;
    bool onPicture;
  } cases[] = {{{15, 15}, true}, {{59, 44}, true}, {{14, 30}, false}, {{60, 30}, false}, {{30, 45}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shown.x << "," << c.shown.y);
    const Point p = scene.surface.ToDesign(c.shown);
    EXPECT_EQ(scene.surface.ImageAt(p), c.onPicture ? &scene.a : &scene.bg);
    const int before = scene.clicks;
    scene.surface.PointerDown(MouseButton::Left, ssLeft, p);
    scene.surface.PointerUp(MouseButton::Left, 0, p);
    EXPECT_EQ(scene.clicks - before, c.onPicture ? 1 : 0);
    // Where it is drawn: the window pixel there is mostly the picture the
    // pointer finds (edge pixels blend the two).
    const std::uint32_t red = (scene.Shown(c.shown.x, c.shown.y) >> 16) & 0xFF;
    EXPECT_EQ(red > (0xFF + 0x10) / 2, c.onPicture) << std::hex << scene.Shown(c.shown.x, c.shown.y);
  }
  // A design pixel's corner in the window maps back to that pixel.
  for (Point d : {Point{0, 0}, Point{10, 10}, Point{39, 29}, Point{79, 59}})
    EXPECT_EQ(scene.surface.ToDesign(scene.surface.ToShown(d)), d);
}

TEST(ScaledSurface, TheWindowShowsTheDesignStretchedSmoothly) {
  Scene scene(120, 90);
  EXPECT_EQ(scene.surface.BufferWidth(), 80);
  EXPECT_EQ(scene.surface.BufferHeight(), 60);
  ASSERT_EQ(scene.surface.ShownWidth(), 120);
  ASSERT_EQ(scene.surface.ShownHeight(), 90);
  EXPECT_EQ(scene.Shown(0, 0), kGround);
  EXPECT_EQ(scene.Shown(37, 30), kRed);
  EXPECT_EQ(scene.Shown(119, 89), kGround);
  // Along a row across the picture's left edge: a blended pixel, not only
  // the two colours a nearest-pixel stretch would give.
  bool blended = false;
  for (int x = 10; x < 20; ++x) blended |= scene.Shown(x, 30) != kRed && scene.Shown(x, 30) != kGround;
  EXPECT_TRUE(blended);
}

TEST(ScaledSurface, OnlyWhatChangedIsStretchedAgain) {
  Scene scene(120, 90);
  scene.a.SetVisible(false);
  const std::vector<Rect> dirty = scene.surface.Dirty();
  const std::vector<Rect> changed = scene.surface.ComposeShown();
  ASSERT_EQ(changed.size(), 1u);
  ASSERT_EQ(dirty.size(), 1u);
  // The picture's window pixels and the filter's reach around them, no more.
  const Rect& c = changed[0];
  EXPECT_LE(c.left, 15);
  EXPECT_GE(c.Right(), 60);
  EXPECT_LT(c.width * c.height, 120 * 90 / 2);
  // What the peer repaints for that area holds everything that changed.
  EXPECT_EQ(scene.surface.ToShown(dirty[0]).Union(c), scene.surface.ToShown(dirty[0]));
  EXPECT_EQ(scene.Shown(37, 30), kGround);
}

TEST(ScaledSurface, ScaleOrDesignSizeDecideTheDesignArea) {
  Surface surface{"surface"};
  Image bg{"bg"};
  bg.SetAlign(Align::Client);
  surface.Insert(bg);
  surface.SetBounds({0, 0, 150, 75});
  EXPECT_FALSE(surface.Scaled());
  surface.SetScale(1.5);
  EXPECT_EQ(surface.DesignWidth(), 100);
  EXPECT_EQ(surface.DesignHeight(), 50);
  EXPECT_EQ(bg.Bounds(), (Rect{0, 0, 100, 50})) << "client-aligned pictures fill the design area";
  surface.SetBounds({0, 0, 300, 150});
  EXPECT_EQ(bg.Bounds(), (Rect{0, 0, 200, 100})) << "with a scale, the design follows the bounds";
  surface.SetDesignSize(std::pair(80, 60));
  EXPECT_EQ(bg.Bounds(), (Rect{0, 0, 80, 60}));
  surface.SetBounds({0, 0, 100, 90});
  EXPECT_EQ(bg.Bounds(), (Rect{0, 0, 80, 60})) << "a pinned design size stays";
  surface.SetDesignSize(std::nullopt);
  EXPECT_FALSE(surface.Scaled());
  EXPECT_EQ(bg.Bounds(), (Rect{0, 0, 100, 90}));
}

// The peer shows a surface at the display's scale by its layout place; an
// owner that pins its own design size (a menu shrunk into a smaller window)
// keeps it under that.
TEST(ScaledSurface, TheOwnersDesignSizeOutranksTheDisplays) {
  Surface surface{"surface"};
  Image bg{"bg"};
  bg.SetAlign(Align::Client);
  surface.Insert(bg);
  surface.SetBounds({0, 0, 639, 555});
  surface.SetDisplayDesignSize(std::pair(426, 370));
  EXPECT_EQ(bg.Bounds(), (Rect{0, 0, 426, 370}));
  surface.SetDesignSize(std::pair(800, 700));
  EXPECT_EQ(bg.Bounds(), (Rect{0, 0, 800, 700}));
  surface.SetDisplayDesignSize(std::pair(430, 372));
  EXPECT_EQ(surface.DesignWidth(), 800) << "the display's size does not undo the owner's";
  EXPECT_EQ(surface.ToDesign({639, 555}), (Point{800, 700}));
  surface.SetDesignSize(std::nullopt);
  EXPECT_EQ(bg.Bounds(), (Rect{0, 0, 430, 372})) << "without the owner's, the display's holds";
  surface.SetDisplayDesignSize(std::nullopt);
  EXPECT_FALSE(surface.Scaled());
}

TEST(ScaledSurface, AtOneToOneTheWindowShowsTheComposedBufferItself) {
  Scene scene(80, 60);
  EXPECT_FALSE(scene.surface.Scaled());
  EXPECT_EQ(&scene.surface.ShownBuffer(), &scene.surface.Buffer());
  // Back from a scale: the window shows the design buffer again, all of it.
  scene.surface.SetBounds({0, 0, 120, 90});
  scene.surface.ComposeShown();
  EXPECT_TRUE(scene.surface.Scaled());
  scene.surface.SetBounds({0, 0, 80, 60});
  EXPECT_EQ(scene.surface.ComposeShown(), (std::vector<Rect>{{0, 0, 80, 60}}));
  EXPECT_EQ(&scene.surface.ShownBuffer(), &scene.surface.Buffer());
  EXPECT_EQ(scene.Shown(37, 25), kRed);
}

// The design buffer and the stretched one each fail on their own: a failure
// is told once for its buffer and size, not on every paint, and the other
// buffer's success does not make it told again.
TEST(ScaledSurface, EachBufferTellsItsOwnFailureOnce) {
  Surface surface{"surface"};
  surface.SetBounds({0, 0, 160, 120});
  surface.SetDesignSize(std::pair(80, 60));
  surface.SetBufferLimit(80 * 60 * 4 - 4);  // neither buffer can be had
  surface.ComposeShown();
  EXPECT_EQ(surface.TakeBufferFailure(), "Не хватает памяти, чтобы показать окно размером 160 на 120.");
  for (int paint = 1; paint <= 2; ++paint) {
    surface.Invalidate({0, 0, 80, 60});
    surface.ComposeShown();
    EXPECT_EQ(surface.TakeBufferFailure(), std::nullopt) << "paint " << paint;
  }

  surface.SetBufferLimit(80 * 60 * 4);  // the design buffer now, the stretched one still not
  surface.ComposeShown();
  EXPECT_EQ(surface.BufferWidth(), 80);
  EXPECT_EQ(surface.TakeBufferFailure(), std::nullopt) << "160 x 120 was told already";
  surface.SetDesignSize(std::pair(40, 30));  // a new design buffer, had at once
  surface.ComposeShown();
  EXPECT_EQ(surface.BufferWidth(), 40);
  EXPECT_EQ(surface.TakeBufferFailure(), std::nullopt) << "told again after the other buffer's success";

  surface.SetBufferLimit(160 * 120 * 4);
  surface.ComposeShown();
  EXPECT_EQ(surface.ShownWidth(), 160);
  EXPECT_EQ(surface.TakeBufferFailure(), std::nullopt);
  surface.SetBounds({0, 0, 200, 150});  // failed before, then recovered: told again
  surface.ComposeShown();
  EXPECT_EQ(surface.TakeBufferFailure(), "Не хватает памяти, чтобы показать окно размером 200 на 150.");
}

}  // namespace
}  // namespace orvella::ui

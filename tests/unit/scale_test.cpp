#include "ui/scale.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/dialogs/pictures.h"
#include "resources/editor_resources.h"
#include "ui/glyph.h"
#include "ui/scaled_picture.h"

namespace orvella::ui {
namespace {

// A row of controls that touch, as layouts put buttons and labels side by
// side, at 125% and 150%: each scaled control begins exactly where the one
// before it ends, and the rounding of each edge is to the nearest pixel.
TEST(ScaleTest, AdjacentControlsNeitherOverlapNorOpenGaps) {
  struct Case {
    int dpi;
    std::vector<Rect> design;
    std::vector<Rect> device;
  };
  const Case cases[] = {
      // Three 75-wide buttons from 8: edges 8, 83, 158, 233.
      {120, {{8, 274, 75, 25}, {83, 274, 75, 25}, {158, 274, 75, 25}},
       {{10, 343, 94, 31}, {104, 343, 94, 31}, {198, 343, 93, 31}}},
      {144, {{8, 274, 75, 25}, {83, 274, 75, 25}, {158, 274, 75, 25}},
       {{12, 411, 113, 38}, {125, 411, 112, 38}, {237, 411, 113, 38}}},
      // A label over its edit, stacked: 1-pixel-odd heights.
      {120, {{13, 25, 120, 13}, {13, 38, 120, 21}}, {{16, 31, 150, 17}, {16, 48, 150, 26}}},
      {144, {{13, 25, 120, 13}, {13, 38, 120, 21}}, {{20, 38, 180, 19}, {20, 57, 180, 32}}},
      // Off the parent's left and top edge (a dragged picture).
      {144, {{-3, -1, 5, 3}, {2, 2, 5, 3}}, {{-4, -1, 7, 4}, {3, 3, 8, 5}}},
  };
  for (const Case& c : cases) {
    const Scale scale(c.dpi);
    ASSERT_EQ(c.design.size(), c.device.size());
    for (std::size_t i = 0; i < c.design.size(); ++i) {
      EXPECT_EQ(scale.ToDevice(c.design[i]), c.device[i]) << c.dpi << " DPI, control " << i;
      if (i == 0) continue;
      const Rect before = scale.ToDevice(c.design[i - 1]), now = scale.ToDevice(c.design[i]);
      if (c.design[i - 1].Right() == c.design[i].left) {
        EXPECT_EQ(before.Right(), now.left) << c.dpi << " DPI, " << i;
      }
      if (c.design[i - 1].Bottom() == c.design[i].top) {
        EXPECT_EQ(before.Bottom(), now.top) << c.dpi << " DPI, " << i;
      }
    }
  }
}

// What the window reports back (a size the user dragged to, a column width)
// comes back to the same design number it was made from, at every scale
// from 100% to 300%; a measured text width rounds up so that it still holds
// the text.
TEST(ScaleTest, DeviceValuesComeBackToTheirDesignValues) {
  for (int dpi : {96, 110, 120, 144, 168, 192, 240, 288}) {
    const Scale scale(dpi);
    for (int v = -40; v <= 700; ++v) ASSERT_EQ(scale.ToDesign(scale.ToDevice(v)), v) << dpi << " DPI, " << v;
  }
  const struct {
    int dpi, device, nearest, up;
  } measured[] = {{120, 100, 80, 80}, {120, 103, 82, 83}, {144, 100, 67, 67}, {144, 101, 67, 68}, {192, 101, 51, 51}};
  for (const auto& m : measured) {
    EXPECT_EQ(Scale(m.dpi).ToDesign(m.device), m.nearest) << m.dpi << " DPI, " << m.device;
    EXPECT_EQ(Scale(m.dpi).ToDesignCeil(m.device), m.up) << m.dpi << " DPI, " << m.device;
  }
  // A rectangle comes back by its edges, as it went: the third button of the
  // row above, not 93 x 0.8 = 74.4 wide.
  EXPECT_EQ(Scale(120).ToDesign(Rect{198, 343, 93, 31}), (Rect{158, 274, 75, 25}));
}

TEST(ScaleTest, FontsFromPointSizesAndImpossibleDpisAsDesign) {
  const struct {
    int dpi, points, height;
  } fonts[] = {{96, 8, -11}, {120, 8, -13}, {144, 8, -16}, {192, 8, -21}, {144, 10, -20}, {120, 9, -15}};
  for (const auto& f : fonts) EXPECT_EQ(Scale(f.dpi).FontHeight(f.points), f.height) << f.dpi << " DPI, " << f.points;
  for (int dpi : {0, -96, 12, 100000}) {
    EXPECT_TRUE(Scale(dpi).Identity()) << dpi;
    EXPECT_EQ(Scale(dpi).ToDevice(Rect{1, 2, 3, 4}), (Rect{1, 2, 3, 4})) << dpi;
  }
}

std::shared_ptr<imaging::Picture> Solid(int side, std::uint32_t argb) {
  auto p = std::make_shared<imaging::Picture>();
  p->width = p->height = side;
  p->transparency = imaging::Transparency::Alpha;
  p->pixels.assign(static_cast<std::size_t>(side) * side, argb);
  return p;
}

// A 16-pixel picture drawn again at 24 and 32: each scale shows the nearest
// drawing (the larger of two equally near), at exactly the scaled size.
TEST(ScaleTest, SmallPicturesShowTheNearestDrawingAtTheScaledSize) {
  constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
  auto design = Solid(16, kRed);
  design->renditions = {Solid(24, kGreen), Solid(32, kBlue)};
  const struct {
    int dpi, side;
    std::uint32_t colour;
  } cases[] = {{96, 16, kRed}, {120, 20, kGreen}, {144, 24, kGreen}, {168, 28, kBlue}, {192, 32, kBlue}, {288, 48, kBlue}};
  for (const auto& c : cases) {
    const imaging::Picture shown = PictureAtScale(*design, Scale(c.dpi));
    EXPECT_EQ(shown.width, c.side) << c.dpi;
    EXPECT_EQ(shown.height, c.side) << c.dpi;
    EXPECT_EQ(shown.At(shown.width / 2, shown.height / 2), c.colour) << c.dpi;
    EXPECT_TRUE(shown.renditions.empty()) << c.dpi;
  }
  // Without renditions, the design picture is resampled.
  EXPECT_EQ(PictureAtScale(*Solid(16, kRed), Scale(144)).width, 24);
}

// The editor's glyphs and menu pictures come with their 150% and 200%
// drawings, and a disabled glyph is greyed at every size.
TEST(ScaleTest, EditorPicturesCarryTheirLargerDrawings) {
  for (auto [name, bytes] : {std::pair{"ok.png", resources::OkGlyphPng()}, {"open.png", resources::MenuOpenPng()},
                             {"plus.bmp", resources::PlusBmp()}}) {
    const ui::PicturePtr picture = editor::EmbeddedPicture(name, bytes);
    ASSERT_EQ(picture->renditions.size(), 2u) << name;
    EXPECT_EQ(picture->renditions[0]->width, (picture->width * 3 + 1) / 2) << name;
    EXPECT_EQ(picture->renditions[1]->width, picture->width * 2) << name;
  }
  const ui::PicturePtr grey = DisabledGlyph(editor::DialogGlyph("ok"));
  ASSERT_EQ(grey->renditions.size(), 2u);
  for (const auto& rendition : grey->renditions) {
    for (std::uint32_t p : rendition->pixels) {
      ASSERT_EQ((p >> 16) & 0xFF, p & 0xFF);
      ASSERT_EQ((p >> 8) & 0xFF, p & 0xFF);
    }
  }
}

}  // namespace
}  // namespace orvella::ui

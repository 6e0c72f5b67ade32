// Text drawn by GDI for buttons made of text: the installed faces, and
// coverage that is antialiased and laid out line under line.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "ui/win32/backend.h"

namespace orvella::ui {
namespace {

// How much ink the text holds.
long Ink(const TextMask& mask) {
  long sum = 0;
  for (std::uint8_t c : mask.coverage) sum += c;
  return sum;
}

TEST(TextRenderWin32, FacesAreListedOnceAndSorted) {
  Win32Backend backend;
  const std::vector<std::string> faces = backend.FontFaces();
  ASSERT_FALSE(faces.empty());
  EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
  EXPECT_EQ(std::set<std::string>(faces.begin(), faces.end()).size(), faces.size());
  for (const std::string& face : faces) EXPECT_NE(face.front(), '@') << face;
}

TEST(TextRenderWin32, TextIsAntialiasedCoverageLineUnderLine) {
  Win32Backend backend;
  const std::vector<std::string> faces = backend.FontFaces();
  ASSERT_FALSE(faces.empty());
  // A face of the machine (setup installs it) with a real bold: this
  // Wine's Tahoma draws bold with the regular outlines.
  ASSERT_TRUE(std::find(faces.begin(), faces.end(), "DejaVu Sans") != faces.end());
  const TextStyle style{"DejaVu Sans", 20, false};
  const std::optional<TextMask> one = backend.RenderText({"Фильм"}, style);
  ASSERT_TRUE(one);
  ASSERT_FALSE(one->Empty());
  ASSERT_EQ(one->coverage.size(), static_cast<std::size_t>(one->width) * one->height);
  // Grey edges, and ink reaching both sides (blank columns are cut off).
  EXPECT_TRUE(std::any_of(one->coverage.begin(), one->coverage.end(), [](auto c) { return c > 0 && c < 255; }));
  EXPECT_TRUE(std::any_of(one->coverage.begin(), one->coverage.end(), [](auto c) { return c > 200; }));
  auto columnInked = [](const TextMask& m, int x) {
    for (int y = 0; y < m.height; ++y) {
      if (m.At(x, y)) return true;
    }
    return false;
  };
  EXPECT_TRUE(columnInked(*one, 0));
  EXPECT_TRUE(columnInked(*one, one->width - 1));

  const std::optional<TextMask> two = backend.RenderText({"Фильм", "Фильм"}, style);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->height, 2 * one->height);
  EXPECT_EQ(two->width, one->width);
  const std::optional<TextMask> bold = backend.RenderText({"Фильм"}, {style.face, 20, true});
  ASSERT_TRUE(bold);
  EXPECT_GT(bold->width, one->width);
  EXPECT_GT(Ink(*bold), Ink(*one) * 11 / 10);
  const std::optional<TextMask> large = backend.RenderText({"Фильм"}, {style.face, 40, false});
  ASSERT_TRUE(large);
  EXPECT_GT(large->height, one->height * 3 / 2);
}

}  // namespace
}  // namespace orvella::ui

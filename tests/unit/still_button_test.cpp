// A film's button made of its still: the pixels of the two pictures (the
// caption's band, the lit frame and brighter still), the still cut to a
// button's shape, and the application's background jobs that make stills.

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/error.h"
#include "editor/logic/still_button.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/application.h"

namespace orvella::editor {
namespace {

constexpr std::uint32_t kStillGrey = 0xFF646464u;  // 100, 100, 100

imaging::Picture Solid(int width, int height, std::uint32_t pixel) {
  imaging::Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<std::size_t>(width) * height, pixel);
  return p;
}

ui::TextMask Ink(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 255)};
}

// Yellow on blue lit, white on dark blue unlit, as the dialog's defaults.
StillButtonLook Look(CaptionPlace place, int radius = 0) {
  return {{{255, 220, 0}, {30, 80, 200}}, {{255, 255, 255}, {10, 30, 90}}, radius, 4, place};
}

TEST(StillButtonTest, PixelsOfTheStillTheBandTheTextAndTheLitFrame) {
  // A 60 x 34 still, a caption of 20 x 10 pixels of ink, 4 of padding: a
  // band of 18; the frame is 3 wide (the shorter side over 30, at least 3).
  const imaging::Picture still = Solid(60, 34, kStillGrey);
  const ui::TextMask caption = Ink(20, 10);
  struct Case {
    const char* what;
    CaptionPlace place;
    bool lit;
    int x, y;
    std::uint32_t pixel;
  } cases[] = {
      {"unlit: the plain still", CaptionPlace::Below, false, 0, 0, kStillGrey},
      {"unlit: the still's middle", CaptionPlace::Below, false, 30, 17, kStillGrey},
      {"unlit: the band's fill", CaptionPlace::Below, false, 2, 36, 0xFF0A1E5Au},
      {"unlit: the caption's ink", CaptionPlace::Below, false, 30, 43, 0xFFFFFFFFu},
      {"lit: the frame at the corner", CaptionPlace::Below, true, 0, 0, 0xFFFFDC00u},
      {"lit: the frame's inner edge", CaptionPlace::Below, true, 2, 20, 0xFFFFDC00u},
      {"lit: the frame at the far corner", CaptionPlace::Below, true, 59, 51, 0xFFFFDC00u},
      {"lit: inside the frame, a brighter still", CaptionPlace::Below, true, 3, 3, 0xFF8B8B8Bu},
      {"lit: the band's fill", CaptionPlace::Below, true, 3, 36, 0xFF1E50C8u},
      {"lit: the caption's ink", CaptionPlace::Below, true, 30, 43, 0xFFFFDC00u},
      {"above: the band on top", CaptionPlace::Above, false, 5, 2, 0xFF0A1E5Au},
      {"above: the still under it", CaptionPlace::Above, false, 5, 20, kStillGrey},
      // The band laid on the still's bottom lets a quarter of it through:
      // 100 x 64/255 + fill x 191/255.
      {"over: the still above the band", CaptionPlace::Over, false, 5, 10, kStillGrey},
      {"over: the band on the still", CaptionPlace::Over, false, 5, 20, 0xFF21305Du},
  };
  for (const Case& c : cases) {
    const imaging::Picture p = ComposeStillButton(still, caption, Look(c.place), c.lit);
    EXPECT_EQ(p.width, 60) << c.what;
    EXPECT_EQ(p.height, c.place == CaptionPlace::Over ? 34 : 52) << c.what;
    EXPECT_EQ(p.transparency, imaging::Transparency::Alpha);
    EXPECT_EQ(p.At(c.x, c.y), c.pixel) << c.what << std::hex << " got " << p.At(c.x, c.y);
  }
}

TEST(StillButtonTest, RoundedCornersAreSeeThroughAndTheFrameFollowsThem) {
  const imaging::Picture still = Solid(90, 51, kStillGrey);
  const imaging::Picture lit = ComposeStillButton(still, Ink(10, 10), Look(CaptionPlace::Below, 12), true);
  EXPECT_EQ(lit.At(0, 0), 0u) << "outside the corner's arc";
  EXPECT_EQ(lit.At(12, 0), 0xFFFFDC00u) << "the frame along the top edge";
  EXPECT_EQ(lit.At(12, 3) >> 24, 0xFFu);
  EXPECT_NE(lit.At(12, 3), 0xFFFFDC00u) << "inside the frame";
}

TEST(StillButtonTest, BrighterMovesAQuarterOfTheWayToWhite) {
  EXPECT_EQ(Brighter(0xFF000000u), 0xFF404040u);
  EXPECT_EQ(Brighter(0xFF646464u), 0xFF8B8B8Bu);
  EXPECT_EQ(Brighter(0xFFFFFFFFu), 0xFFFFFFFFu);
  // Premultiplied: never brighter than its alpha.
  EXPECT_EQ(Brighter(0x80000000u), 0x80202020u);
}

TEST(StillButtonTest, TheFrameIsAThirtiethOfTheShorterSideAndAtLeastThree) {
  EXPECT_EQ(StillFrameWidth(60, 34), 3);
  EXPECT_EQ(StillFrameWidth(320, 180), 6);
  EXPECT_EQ(StillFrameWidth(96, 54), 3);
}

TEST(StillButtonTest, AStillIsCutFromItsMiddleToTheButtonsShape) {
  // 480 x 270: left half red, right half green, a blue column in the middle.
  imaging::Picture still = Solid(480, 270, 0xFFFF0000u);
  for (int y = 0; y < 270; ++y) {
    for (int x = 240; x < 480; ++x) still.pixels[static_cast<std::size_t>(y) * 480 + x] = 0xFF00FF00u;
  }
  struct Case {
    int width, height;
    int x;
    std::uint32_t pixel;
  } cases[] = {
      {128, 72, 0, 0xFFFF0000u},    // the same shape: scaled whole
      {128, 72, 127, 0xFF00FF00u},
      {120, 90, 0, 0xFFFF0000u},    // 4:3: 360 of the 480 columns, from 60
      {120, 90, 119, 0xFF00FF00u},
      {90, 90, 0, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    const imaging::Picture fitted = FitStill(still, c.width, c.height);
    EXPECT_EQ(fitted.width, c.width);
    EXPECT_EQ(fitted.height, c.height);
    EXPECT_EQ(fitted.At(c.x, c.height / 2), c.pixel) << c.width << "x" << c.height << " at " << c.x;
  }
  // A 4:3 cut of a film whose middle is a thin mark keeps the mark central.
  imaging::Picture marked = Solid(480, 270, 0xFF000000u);
  for (int y = 0; y < 270; ++y) marked.pixels[static_cast<std::size_t>(y) * 480 + 240] = 0xFFFFFFFFu;
  const imaging::Picture cut = FitStill(marked, 360, 270);
  EXPECT_EQ(cut.At(180, 100), 0xFFFFFFFFu);
  EXPECT_EQ(cut.At(178, 100), 0xFF000000u);
}

TEST(StillButtonTest, TooLargeOrEmptyIsRefusedWithAMessage) {
  EXPECT_THROW(ComposeStillButton(Solid(2001, 10, kStillGrey), Ink(5, 5), Look(CaptionPlace::Below), false), Error);
  EXPECT_THROW(ComposeStillButton(imaging::Picture{}, Ink(5, 5), Look(CaptionPlace::Over), false), Error);
}

TEST(BackgroundJobsTest, HeadlessJobsWaitForThePumpAndAFailureIsShownNotDone) {
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  app.SetTitle("Orvella");
  std::vector<std::string> log;
  app.RunInBackground([&] { log.push_back("work 1"); }, [&] { log.push_back("done 1"); });
  app.RunInBackground([&] { throw Error("Фильм пропал."); }, [&] { log.push_back("done 2"); });
  app.RunInBackground([&] { log.push_back("work 3"); },
                      [&] {
                        log.push_back("done 3");
                        app.RunInBackground([&] { log.push_back("work 4"); }, [&] { log.push_back("done 4"); });
                      });
  EXPECT_TRUE(log.empty()) << "nothing runs before the pump";
  EXPECT_EQ(app.PendingBackgroundJobs(), 3);
  EXPECT_EQ(app.RunBackgroundJobs(1), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"work 1", "done 1"}));
  EXPECT_EQ(app.RunBackgroundJobs(), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"work 1", "done 1", "work 3", "done 3", "work 4", "done 4"}));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Фильм пропал.");
}

}  // namespace
}  // namespace orvella::editor

// A camera photo as the background: the fitted copy's size and name, the
// window's place, the question and the copy in the bank, the burn finding.

#include "editor/logic/fitted_background.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>
#include <string>

#include "editor/logic/burn_check.h"
#include "imaging/picture.h"
#include "main_form_fixture.h"
#include "ui/surface.h"

namespace orvella::editor {
namespace {

using platform::MessageAnswer;

// The box is chosen first, by what the work area has room for, and the picture is then scaled into
// it by the tighter side and rounded to the nearest pixel. For 3000x2000 in 1024x768 the width
// decides: 2000 * 1024 / 3000 = 682.67, so 683.
TEST(FittedBackground, TheLargestBoxThatFitsTheWorkAreaKeepingProportions) {
  const ui::Rect fullHd{0, 0, 1920, 1040};  // a taskbar below
  const ui::Rect xga{0, 0, 1024, 768};
  struct Case {
    const char* what;
    PictureSize picture;
    ui::Rect work;
    // nullopt means that the picture already fits and no copy is needed.
    std::optional<PictureSize> fitted;
  };
  // The box need not give the largest copy: under the taskbar 1920x1080 is 40 pixels too high for
  // 1040, so 4000x3000 goes into 1280x720 and becomes 960x720. In the last case only the width of
  // 1100 is over 1024, yet the result is 800 wide, as a work area 738 high has no room for the
  // 1024x768 box: 500 * 800 / 1100 = 363.6, so 364.
  const Case cases[] = {
      {"landscape on 1024x768", {3000, 2000}, xga, PictureSize{1024, 683}},
      {"portrait: the longer side fitted", {2000, 3000}, xga, PictureSize{512, 768}},
      {"square", {3000, 3000}, xga, PictureSize{768, 768}},
      {"exactly the work area", {1024, 768}, xga, std::nullopt},
      {"one pixel wider", {1025, 768}, xga, PictureSize{1024, 767}},
      {"one pixel taller", {1024, 769}, xga, PictureSize{1023, 768}},
      {"1920x1080 does not fit under a taskbar: 1280x720", {4000, 3000}, fullHd, PictureSize{960, 720}},
      {"a wide screen takes 1920x1080", {4000, 3000}, {0, 0, 2560, 1400}, PictureSize{1440, 1080}},
      {"a work area smaller than every box: the work area", {3000, 2000}, {0, 0, 640, 480}, PictureSize{640, 427}},
      {"wider than the work area only", {1100, 500}, {0, 0, 1024, 738}, PictureSize{800, 364}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FittedBackgroundSize(c.picture, c.work), c.fitted);
  }
}

// The name is the path without its extension, then the size, then .jpg whatever the original was.
// A dot in a folder name, as in C:\a.b, is not taken for the start of an extension.
TEST(FittedBackground, TheCopysNameNeverTakesAnExistingFile) {
  std::set<std::string> taken;
  // Captures the set by reference, so filling it further down changes what the same function
  // answers.
  auto isTaken = [&taken](const std::string& p) { return taken.count(p) > 0; };
  EXPECT_EQ(FittedCopyName("C:\\Фото\\фото.jpg", {1024, 683}, isTaken), "C:\\Фото\\фото 1024x683.jpg");
  EXPECT_EQ(FittedCopyName("C:\\a.b\\photo.PNG", {800, 600}, isTaken), "C:\\a.b\\photo 800x600.jpg");
  EXPECT_EQ(FittedCopyName("C:\\noext", {800, 600}, isTaken), "C:\\noext 800x600.jpg");
  // The plain name and the one with (2) are both in use, so the count has to go on to (3).
  taken = {"C:\\Фото\\фото 1024x683.jpg", "C:\\Фото\\фото 1024x683 (2).jpg"};
  EXPECT_EQ(FittedCopyName("C:\\Фото\\фото.jpg", {1024, 683}, isTaken), "C:\\Фото\\фото 1024x683 (3).jpg");
  // With a test that calls each name taken the search has to give up with an Error.
  EXPECT_THROW(FittedCopyName("C:\\x.jpg", {1, 1}, [](const std::string&) { return true; }), Error)
      << "a name is never found by looping for ever";
}

// The window is centred, then moved so that its left and top edges are not before those of the
// work area. For 588x486 that is (1024 - 588) / 2 = 218 and (768 - 486) / 2 = 141; a height of 709
// would give a top of 29, which becomes 30.
TEST(FittedBackground, TheWindowsTopLeftStaysInTheWorkArea) {
  ui::Metrics m;
  m.screenWidth = 1024;
  m.screenHeight = 768;
  m.workArea = {0, 30, 1024, 708};  // a bar docked at the top
  struct Case {
    int width, height;
    ui::Point place;
  };
  const Case cases[] = {
      {588, 486, {218, 141}},      // smaller: centred on the screen
      {1024, 708, {0, 30}},        // exactly the work area: centred is the screen's
      {1025, 486, {0, 141}},       // wider only
      {588, 709, {218, 30}},       // taller only
      {3016, 2072, {0, 30}},       // a camera photo at natural size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(WindowPlace(m, c.width, c.height), c.place);
  }
}

// The metrics are set before a test calls Start(), so the main form comes up on this screen. Its
// work area is 738 high, and the photo of 1200x800 exceeds it both ways; fitted to a width of 800
// it is 533 high.
class FittedBackgroundEditorTest : public ::testing::Test, public fixture::MainFormFixture {
 protected:
  FittedBackgroundEditorTest() {
    ui::Metrics m;
    m.screenWidth = 1024;
    m.screenHeight = 768;
    m.workArea = {0, 0, 1024, 738};
    app.SetMetrics(m);
    files.AddFile("C:\\Фото\\фото.bmp", test::SolidBmp(1200, 800, 0x336699));
  }
};

TEST_F(FittedBackgroundEditorTest, YesMakesACopyBesideThePictureAndUsesItNoTakesItAsItIs) {
  TMainForm& f = Start();
  // Occupies the first name the copy would get, which forces the (2) and lets the test see that
  // the older file keeps its bytes.
  files.AddFile("C:\\Фото\\фото 800x533.jpg", "an earlier copy");
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  const std::string used = f.buttonCommands().OfferFittedCopy("C:\\Фото\\фото.bmp");
  EXPECT_EQ(used, "C:\\Фото\\фото 800x533 (2).jpg");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("(1200x800) больше экрана (1024x738)"), std::string::npos)
      << dialogs.messages[0].text;
  EXPECT_EQ(files.ReadAll("C:\\Фото\\фото 800x533.jpg"), "an earlier copy") << "never overwritten";
  const std::string bytes = files.ReadAll(used);
  // Decoding the written file checks that it holds a real picture of the promised size, not just
  // that a file exists.
  imaging::Picture copy =
      imaging::DecodePicture(used, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  EXPECT_EQ(copy.width, 800);
  EXPECT_EQ(copy.height, 533);
  const std::uint32_t pixel = copy.At(400, 266);
  // JPEG is lossy, hence the tolerance of 3. Red 0x33 and blue 0x99 lie far apart, so swapped
  // channels would fail.
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0x33, 3);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0x99, 3);
  ASSERT_EQ(f.bank().Count(), 1);
  EXPECT_EQ(f.bank().Path(0), used);

  f.LoadBG(used);
  EXPECT_GT(f.Left(), 0) << "the copy's window fits: centred";
  EXPECT_GT(f.Top(), 0);

  dialogs.messages.clear();
  // Answering No gives the original path back and adds nothing: the bank still holds the one copy
  // from before.
  dialogs.messageAnswers.push_back(MessageAnswer::No);
  EXPECT_EQ(f.buttonCommands().OfferFittedCopy("C:\\Фото\\фото.bmp"), "C:\\Фото\\фото.bmp");
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(f.bank().Count(), 1);

  dialogs.messages.clear();
  EXPECT_EQ(f.buttonCommands().OfferFittedCopy("C:\\Pics\\bg.bmp"), "C:\\Pics\\bg.bmp") << "fits: no question";
  EXPECT_TRUE(dialogs.messages.empty());
}

// The copy takes the original's place in the bank only when nothing else
// uses the original; the offer says so then.
TEST_F(FittedBackgroundEditorTest, TheCopyReplacesTheOriginalInTheBankOnlyWhenNothingElseUsesIt) {
  constexpr const char* kPhoto = "C:\\Фото\\фото.bmp";
  constexpr const char* kCopy = "C:\\Фото\\фото 800x533.jpg";
  const std::string kSaid = "Копия заменит картинку в банке файлов: кнопки её не показывают, и на диск она не попадёт.";
  struct Case {
    const char* what;
    std::vector<std::string> bank;
    // Puts the buttons in place before the offer is made; null where the case needs none.
    std::function<void(TMainForm&)> arrange;
    MessageAnswer answer;
    std::vector<std::string> bankAfter;
    bool said;
  };
  // The button that opens the photo names it in other letter case and still counts as a use. In
  // the last case the sentence is expected although the answer is No: the text is made before the
  // user answers, so it depends on the project alone.
  const Case cases[] = {
      {"nothing else uses it", {"C:\\Pics\\a.bmp", kPhoto}, nullptr, MessageAnswer::Yes, {"C:\\Pics\\a.bmp", kCopy}, true},
      {"a button shows it", {kPhoto},
       [](TMainForm& f) { f.AddButton(0, 0, kPhoto, "C:\\Pics\\i.bmp", "[exit]", false, ""); }, MessageAnswer::Yes,
       {kPhoto, kCopy}, false},
      {"a button opens it", {kPhoto},
       [](TMainForm& f) { f.AddButton(0, 0, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "c:\\фото\\ФОТО.BMP", false, ""); },
       MessageAnswer::Yes, {kPhoto, kCopy}, false},
      {"not in the bank", {"C:\\Pics\\a.bmp"}, nullptr, MessageAnswer::Yes, {"C:\\Pics\\a.bmp", kCopy}, false},
      {"the picture as it is", {kPhoto}, nullptr, MessageAnswer::No, {kPhoto}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The copy from the case before is still among the files; left there, it would turn the next
    // name into one with (2) and kCopy would not match.
    files.Remove(kCopy);
    TMainForm& f = Start();
    f.bank().AddFiles(c.bank);
    if (c.arrange) c.arrange(f);
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(c.answer);
    const std::string used = f.buttonCommands().OfferFittedCopy(kPhoto);
    EXPECT_EQ(used, c.answer == MessageAnswer::Yes ? kCopy : kPhoto);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The sentence promises that the original leaves the bank, so it has to appear just where that
    // would happen.
    EXPECT_EQ(dialogs.messages[0].text.find(kSaid) != std::string::npos, c.said) << dialogs.messages[0].text;
    EXPECT_EQ(f.bank().Paths(), c.bankAfter);
  }
}

// The background of the project itself does not count as a use, but the background of another page
// does. The file in withFile counts only while its flag is set.
TEST(FittedBackground, WhatCountsAsAnotherUseOfTheOriginal) {
  const std::string photo = "C:\\Фото\\фото.bmp";
  auto button = [](std::string active, std::string exec = "[exit]", bool with = false, std::string withFile = "") {
    return ProjectButton{0, 0, std::move(active), "C:\\i.bmp", std::move(exec), with, std::move(withFile)};
  };
  struct Case {
    const char* what;
    ProjectData project;
    bool used;
  };
  ProjectData base;
  base.background = photo;  // the background it is about to stop being
  base.buttons = {button("C:\\a.bmp")};
  // Changes a copy of base, so the cases do not affect one another.
  auto with = [&base](auto change) {
    ProjectData p = base;
    change(p);
    return p;
  };
  const Case cases[] = {
      {"only the background", base, false},
      {"a button's inactive picture", with([&](ProjectData& p) { p.buttons[0].inactivePicture = photo; }), true},
      {"a button's program, ticked", with([&](ProjectData& p) { p.buttons.push_back(button("C:\\a.bmp", "C:\\f.avi", true, photo)); }), true},
      {"a button's program, not ticked", with([&](ProjectData& p) { p.buttons.push_back(button("C:\\a.bmp", "C:\\f.avi", false, photo)); }), false},
      {"another page's background", with([&](ProjectData& p) { p.pages.push_back({"Фильмы", "C:\\ФОТО\\фото.BMP", {}}); }), true},
      {"another page's button", with([&](ProjectData& p) { p.pages.push_back({"Фильмы", "", {button(photo)}}); }), true},
  };
  for (const Case& c : cases) EXPECT_EQ(UsedBesidesTheBackground(c.project, photo), c.used) << c.what;
}

TEST_F(FittedBackgroundEditorTest, AProjectOpensWithItsLargeBackgroundWithoutTheQuestion) {
  // The first line of the project file is the background; the bank section is left empty.
  files.AddFile("C:\\Work\\big.orvprj", "C:\\Фото\\фото.bmp\r\n\r\n\r\n[Filebank]\r\n\r\n");
  TMainForm& f = Start();
  dialogs.openAnswers.push_back(std::vector<std::string>{"C:\\Work\\big.orvprj"});
  f.MainMenu.Find("file_open").Click();
  EXPECT_EQ(f.BackgroundFile, "C:\\Фото\\фото.bmp");
  EXPECT_TRUE(dialogs.messages.empty());
  // Shown at 1001x667, the window fits the work area: inside it, not under the taskbar.
  EXPECT_EQ(f.Left(), 3);
  EXPECT_EQ(f.Top(), 0);
}

// The room is the work area less the frame: 1067 - 16 = 1051 by 667 - 71 = 596. A background that
// fits keeps its size and is not enlarged. A larger one is scaled by the tighter side: 540x720
// becomes 540 * 596 / 720 = 447 wide and 596 high.
TEST(FittedBackground, TheDesignAreaIsShownAtTheLargestSizeTheWorkAreaHasRoomFor) {
  const PictureSize frame{16, 71};
  struct Case {
    const char* what;
    PictureSize background;
    ui::Rect work;
    PictureSize shown;
  };
  const Case cases[] = {
      {"fits", {540, 500}, {0, 0, 1067, 667}, {540, 500}},
      {"exactly the room", {1051, 596}, {0, 0, 1067, 667}, {1051, 596}},
      {"one pixel taller", {540, 597}, {0, 0, 1067, 667}, {539, 596}},
      {"a portrait at 150% of 1600x1000", {540, 720}, {0, 0, 1067, 667}, {447, 596}},
      {"wider than the room", {2000, 500}, {0, 30, 1067, 637}, {1051, 263}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShownDesignSize(c.background, frame, c.work), c.shown);
  }
}

// A 1600x1000 screen at 150% is 1067x667 of the forms' units: a 540x720
// background opens the window inside it, the picture shown smaller, its
// pixels still the design's; the fitted copy offered is the room's size.
TEST_F(FittedBackgroundEditorTest, AtOneAndAHalfTheDesignAreaFitsTheScreen) {
  ui::Metrics m;
  m.screenWidth = 1067;
  m.screenHeight = 667;
  // Replaces the metrics of the fixture and so has to come before Start(). No work area is set
  // here; the numbers below are those of the full 1067x667.
  app.SetMetrics(m);
  files.AddFile("C:\\Фото\\высокое.bmp", test::SolidBmp(540, 720, 0x336699));
  TMainForm& f = Start();
  // The frame is measured on the real form, because the sizes below are worked out from 16 and 71.
  // If the form's layout changes, the test stops here and not at a puzzling size later.
  const int frameWidth = f.Width() - f.tshEdit.Width(), frameHeight = f.Height() - f.tshEdit.Height();
  ASSERT_EQ(frameWidth, 16);
  ASSERT_EQ(frameHeight, 71);
  f.LoadBG("C:\\Фото\\высокое.bmp");
  EXPECT_EQ((ui::Point{f.tshEdit.Width(), f.tshEdit.Height()}), (ui::Point{447, 596}));
  // The shown area plus the frame: 447 + 16 = 463 and 596 + 71 = 667, the full height of the
  // screen. The left edge is (1067 - 463) / 2 = 302.
  EXPECT_EQ((ui::Point{f.Width(), f.Height()}), (ui::Point{463, 667}));
  EXPECT_EQ((ui::Point{f.Left(), f.Top()}), (ui::Point{302, 0}));
  // The surface keeps two sizes apart: the tab takes 447x596 on the screen, while the design and
  // the image on it stay at 540x720.
  ui::Surface& design = f.tshEdit.PictureSurface();
  EXPECT_EQ((ui::Point{design.DesignWidth(), design.DesignHeight()}), (ui::Point{540, 720}));
  EXPECT_EQ((ui::Point{f.iBG.Width(), f.iBG.Height()}), (ui::Point{540, 720}));
  // The size lock holds the window there.
  bool resize = true;
  // Asks for a window 10 higher than it is; the handler answers through resize, which starts as
  // true so that a refusal can be seen.
  int w = f.Width(), h = f.Height() + 10;
  f.FormCanResize(f, w, h, resize);
  EXPECT_FALSE(resize);

  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  const std::string copy = f.buttonCommands().OfferFittedCopy("C:\\Фото\\высокое.bmp");
  EXPECT_EQ(copy, "C:\\Фото\\высокое 447x596.jpg");
  f.LoadBG(copy);
  EXPECT_EQ((ui::Point{f.tshEdit.Width(), f.tshEdit.Height()}), (ui::Point{447, 596}));
  EXPECT_EQ(f.Height(), 667) << "the copy's window fits, not 10 pixels more";
  // The reference was taken before the copy was loaded and still refers to the surface in use. The
  // copy has the size of the room, so it is shown pixel for pixel.
  EXPECT_FALSE(design.Scaled());
}

// Each side has its own limit: 1024x768 passes, and one pixel more in either direction is enough
// for the warning.
TEST(FittedBackground, TheBurnCheckWarnsOfABackgroundLargerThan1024x768) {
  for (auto [w, h, warned] : {std::tuple{1024, 768, false}, {1025, 768, true}, {1024, 769, true}}) {
    BurnFacts facts;
    facts.background = "bg.jpg";  // not a full path: not looked for
    facts.backgroundWidth = w;
    facts.backgroundHeight = h;
    const std::vector<std::string> lines = CheckBurn(facts);
    EXPECT_EQ(lines.size(), warned ? 1u : 0u) << w << "x" << h;
    if (warned) EXPECT_NE(lines[0].find("больше 1024x768"), std::string::npos) << lines[0];
  }
}

}  // namespace
}  // namespace orvella::editor

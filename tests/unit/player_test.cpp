/*
 * Runs the player's window against an in-memory disc, a recording shell and scripted dialogs, with
 * no real screen or files. A test writes E:\Orvella.ini, builds the form and lets CreateForm load
 * the menu; what may happen at the first showing is checked after a separate Show(). Pointer and
 * key events are then fed to the form and its picture surface, and the results are read from the
 * button table, the window's bounds, the composed pixels, the shell's opens and the recorded
 * messages. PlaceMenu, which sets the window's size and place on a screen, is also tested alone
 * with a table of screens.
 */
#include "player/player_window.h"

#include <gtest/gtest.h>

#include "forms/about_box.h"
#include "common/text.h"
#include "player/menu_scale.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "resources/resources.h"
#include "test_pictures.h"
#include "ui/application.h"
#include "ui/surface.h"

namespace orvella {
namespace {

using platform::MessageIcon;

// The defaults describe one good button, 40 x 20 at (10, 20), that opens an existing film. A test
// changes just the field it is about, so what it sees comes from that field.
struct Record {
  std::string left = "10";
  std::string top = "20";
  std::string active = "Data\\a.bmp";
  std::string inactive = "Data\\i.bmp";
  std::string exec = "Data\\film.avi";
  std::string with = "False";
  std::string withFile = "";
};

std::string Menu(const std::string& background, const std::vector<Record>& records) {
  std::vector<std::string> lines = {background, "", ""};
  for (const Record& r : records) {
    // The order of these pointers is the order of lines in the menu file, seven to a record. A
    // field out of place here would shift the meaning of every line after it.
    for (const std::string* s : {&r.left, &r.top, &r.active, &r.inactive, &r.exec, &r.with, &r.withFile})
      lines.push_back(*s);
  }
  return JoinLines(lines);
}

// Makes a file of exactly n lines. The first is a size line with the height before the width, so
// "300 400" means 400 wide and 300 high; the others are filler. Zero gives an empty file.
std::string Lines(int n) {
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) lines.push_back(i == 0 ? "300 400" : "7");
  return JoinLines(lines);
}

// Lays out a disc with its pictures and films on drive E and a 1280 x 1024 screen, but writes no
// menu: each test supplies its own through Start().
class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    files.SetProgramPath("E:\\ORVELLA.EXE");
    files.SetCurrentDirectory("E:\\");
    // Button pictures: the bottom-left pixel's white is see-through.
    files.AddFile("E:\\Data\\a.bmp", test::KeyedBmp(40, 20, 0xFF0000, 0xFFFFFF));
    files.AddFile("E:\\Data\\i.bmp", test::KeyedBmp(40, 20, 0x0000FF, 0xFFFFFF));
    files.AddFile("E:\\Data\\bg.bmp", test::SolidBmp(640, 480, 0x203040));
    files.AddFile("E:\\Data\\film.avi", "film");
    files.AddFile("E:\\Data\\second film.avi", "film");
    ui::Metrics metrics;
    metrics.screenWidth = 1280;
    metrics.screenHeight = 1024;
    app.SetMetrics(metrics);
    app.SetTitleFromProgram(files.ProgramPath());
  }

  void Start(const std::string& menu) {
    files.AddFile("E:\\Orvella.ini", menu);
    StartWithoutMenu();
  }
  void StartWithoutMenu() {
    // Creates the forms without showing them, so a test can tell messages from loading apart from
    // those of the first Show().
    main = std::make_unique<TMainForm>(app, files, shell, dialogs);
    app.CreateForm(*main);
    about = std::make_unique<TAboutForm>(app, shell, "Button1", resources::PlayerAboutJpeg());
    app.CreateForm(*about);
    // The form only borrows the about box; the fixture owns it. A click on the logo needs this
    // pointer.
    main->AboutForm = about.get();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& m : dialogs.messages) t.push_back(m.text);
    return t;
  }
  int ButtonCount() const {
    int n = 0;
    for (int i = 0; i < MaxButtons; ++i) n += main->buttonTable[i].InUse();
    return n;
  }
  ui::Surface& Surface() { return main->PictureSurface(); }

  // The forms are given these objects, so they come first and are destroyed last.
  platform::MemoryFiles files;
  platform::RecordingShell shell{&files};
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  std::unique_ptr<TMainForm> main;
  std::unique_ptr<TAboutForm> about;
};

const char* const kNoButtons = "Кнопки не были созданы.\rРабота программы остановлена.";

TEST_F(PlayerTest, MissingMenuFileStopsThePlayer) {
  StartWithoutMenu();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Файл orvella.ini не найден.\rРабота программы остановлена."}));
  EXPECT_EQ(dialogs.messages[0].title, "Error");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(main->PlayerFolder, "E:\\");
  EXPECT_TRUE(main->MenuLines.empty());
  // Loading has already reported the missing file. Show() ends the program in silence and leaves
  // the window hidden.
  main->Show();
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(main->Showing());
  EXPECT_EQ(dialogs.messages.size(), 1u) << "no second message at first show";
}

TEST_F(PlayerTest, MenuFilesTooShortForAnyButton) {
  struct Case {
    int lines;
    bool loadError;       // the missing header line, through the default error handler
    const char* atShow;   // the message at first show, or nothing and the player ends
  };
  // The header takes three lines and a record seven. With 0 to 2 lines a header line is missing.
  // With exactly 3 there is no record text at all, and the player ends without a word. With 4 to 9
  // a record has begun but is not whole (9 - 3 = 6 lines), and that is reported.
  const Case cases[] = {
      {0, true, nullptr}, {1, true, nullptr}, {2, true, nullptr}, {3, false, nullptr},
      {4, false, kNoButtons}, {9, false, kNoButtons},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    dialogs.messages.clear();
    // Each round needs its own Application: the last one has been terminated, and that state would
    // hide whether this round ends the program.
    ui::Application fresh{dialogs};
    fresh.SetTitle("Orvella");
    files.AddFile("E:\\Orvella.ini", Lines(c.lines));
    TMainForm form(fresh, files, shell, dialogs);
    fresh.CreateForm(form);
    ASSERT_EQ(dialogs.messages.size(), c.loadError ? 1u : 0u);
    if (c.loadError) {
      EXPECT_EQ(dialogs.messages[0].title, "Orvella");
      EXPECT_NE(dialogs.messages[0].text.find("orvella.ini"), std::string::npos);
    }
    // MenuLines holds what follows the header: 1 line for a file of 4 and 6 for a file of 9.
    EXPECT_EQ(form.MenuLines.size(), c.lines > 3 ? std::size_t(c.lines - 3) : 0u);
    // Its size line "300 400" is applied before a header line is found missing.
    const bool sized = c.lines > 0;
    // 104 x 55 is the size the form has before any size line is applied, and the logo is then at
    // 0. With the width 400 the logo moves to 400 - 30 = 370.
    EXPECT_EQ((ui::Point{form.ClientWidth(), form.ClientHeight()}),
              (sized ? ui::Point{400, 300} : ui::Point{104, 55}));
    EXPECT_EQ(form.iLogo.Left(), sized ? 370 : 0);
    dialogs.messages.clear();
    form.Show();
    EXPECT_TRUE(fresh.Terminated());
    // Loading messages were cleared above, so this compares just what the first showing adds.
    EXPECT_EQ(Texts(), c.atShow ? std::vector<std::string>{c.atShow} : std::vector<std::string>{});
  }
}

TEST_F(PlayerTest, RecordsAreCountedInWholeSevens) {
  // Up to six lines after the second record make no third one: they are dropped without a message,
  // and slot 2 stays free.
  for (int extra = 0; extra < 7; ++extra) {
    SCOPED_TRACE(extra);
    std::string menu = Menu("Data\\bg.bmp", {Record{}, Record{}});
    for (int i = 0; i < extra; ++i) menu += "junk\r\n";
    ui::Application fresh{dialogs};
    files.AddFile("E:\\Orvella.ini", menu);
    TMainForm form(fresh, files, shell, dialogs);
    fresh.CreateForm(form);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(form.buttonTable[1].InUse());
    EXPECT_FALSE(form.buttonTable[2].InUse());
  }
}

TEST_F(PlayerTest, SizeLineWithoutBackgroundPicture) {
  struct Case {
    std::string line;
    int clientWidth, clientHeight;
    ui::Point logo;
  };
  // The width is read from at most 255 characters: leading zeros fill the
  // width text up to the limit, and what lies past it is never seen.
  const std::string zeros252(252, '0');
  // The line gives the height, a space and the width, and each number is taken or refused on its
  // own. "600 -1" sets the height and keeps the default width of 104, while 0 is accepted as a
  // width and puts the logo at 0 - 30 = -30.
  const Case cases[] = {
      {"600 800", 800, 600, {770, 0}},
      {"800", 800, 55, {770, 0}},   // no space: only the width
      {"600 ", 104, 600, {0, 0}},   // nothing after the space: only the height
      {"abc def", 104, 55, {0, 0}},
      {"600 99999999", 104, 600, {0, 0}},  // beyond any picture: no size
      {"600 0", 0, 600, {-30, 0}},
      {"600 -1", 104, 600, {0, 0}},
      {"600 " + zeros252 + "800", 800, 600, {770, 0}},        // 255 characters: all read
      {"600 " + zeros252 + "0800", 80, 600, {50, 0}},         // 256: the last digit cut off
      {"600 " + zeros252 + "800x", 800, 600, {770, 0}},       // junk past the limit is not seen
      {zeros252 + "800", 800, 55, {770, 0}},                  // no space: the line itself, 255
      {zeros252 + "0800", 80, 55, {50, 0}},                   // no space, 256
      {zeros252 + "0600 800", 800, 600, {770, 0}},            // the height has no limit
  };
  for (const Case& c : cases) {
    const std::size_t n = c.line.size();
    // Shortens the trace of the long lines to their length and last six characters, which is where
    // they differ.
    SCOPED_TRACE(n > 20 ? std::to_string(n) + " characters: ..." + c.line.substr(n - 6) : c.line);
    ui::Application fresh{dialogs};
    fresh.SetMetrics(app.SystemMetrics());
    files.AddFile("E:\\Orvella.ini", Menu(c.line, {Record{}}));
    TMainForm form(fresh, files, shell, dialogs);
    fresh.CreateForm(form);
    EXPECT_EQ(form.ClientWidth(), c.clientWidth);
    EXPECT_EQ(form.ClientHeight(), c.clientHeight);
    EXPECT_EQ(form.Width(), c.clientWidth) << "borderless";
    EXPECT_EQ((ui::Point{form.iLogo.Left(), form.iLogo.Top()}), c.logo);
    EXPECT_EQ(form.iBG.Bounds(), (ui::Rect{0, 0, c.clientWidth, c.clientHeight}));
    EXPECT_FALSE(form.iBG.Picture());
    form.Show();
    ASSERT_TRUE(form.Showing());
    EXPECT_EQ(form.Left(), (1280 - c.clientWidth) / 2);
    EXPECT_EQ(form.Top(), (1024 - c.clientHeight) / 2);
    // No picture: the button-face colour shows.
    form.PictureSurface().Compose();
    // A window of width 0 has no pixels to look at.
    if (c.clientWidth == 0) continue;
    const auto& buffer = form.PictureSurface().Buffer();
    ASSERT_GT(buffer.size(), std::size_t(2 * c.clientWidth + 50));
    // Row 2, column 50 of a buffer stored row by row. It lies above the button, which starts at
    // row 20, so it shows the bare window.
    EXPECT_EQ(buffer[2 * c.clientWidth + 50], fresh.SystemMetrics().buttonFace.Pixel());
  }
  // Size lines that cannot be read are passed over in silence, "abc def" included.
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PlayerTest, BackgroundPictureSizesAndCentresTheWindow) {
  Start(Menu("Data\\bg.bmp", {Record{}}));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(main->ClientWidth(), 640);
  EXPECT_EQ(main->ClientHeight(), 480);
  EXPECT_EQ(main->iLogo.Left(), 610);
  EXPECT_EQ(main->iLogo.Top(), 0);
  main->Show();
  EXPECT_TRUE(main->Showing());
  // Centred on the screen: (1280 - 640) / 2 = 320 and (1024 - 480) / 2 = 272.
  EXPECT_EQ((ui::Rect{main->Left(), main->Top(), main->Width(), main->Height()}), (ui::Rect{320, 272, 640, 480}));
  // Stacking: background, the buttons, the logo on top.
  const auto& images = Surface().Images();
  // Images() runs from the back to the front, so the first entry is drawn first.
  EXPECT_EQ(images.front(), &main->iBG);
  EXPECT_EQ(images.back(), &main->iLogo);
  // The screen shows the inactive picture, drawn over the background.
  Surface().Compose();
  // The buffer is indexed as y * width + x. This is the point (15, 25) inside the button at (10,
  // 20).
  EXPECT_EQ(Surface().Buffer()[25 * 640 + 15], 0xFF0000FFu);
  EXPECT_EQ(Surface().Buffer()[100 * 640 + 100], 0xFF203040u);
  // Row 39 is the button's last (20 + 20 - 1) and column 10 its first: the bottom-left pixel,
  // whose colour marks what is see-through.
  EXPECT_EQ(Surface().Buffer()[39 * 640 + 10], 0xFF203040u) << "the key colour is see-through";
}

TEST_F(PlayerTest, MenuLargerThanTheScreenIsShrunkToFitIt) {
  // Not cut at the screen's edge from its corner: every button stays in reach.
  files.AddFile("E:\\Data\\huge.bmp", test::SolidBmp(1500, 1100, 0));
  Start(Menu("Data\\huge.bmp", {Record{}}));
  main->Show();
  // The tighter side decides: 1280 / 1500 is about 0.853, and 1100 times that is 938, rounded
  // down. The spare height is split evenly: (1024 - 938) / 2 = 43.
  EXPECT_EQ((ui::Rect{main->Left(), main->Top(), main->Width(), main->Height()}), (ui::Rect{0, 43, 1280, 938}));
  EXPECT_EQ(Surface().DesignWidth(), 1500);
  EXPECT_EQ(Surface().DesignHeight(), 1100);
}

TEST(PlaceMenu, KeepsTheApparentSizeAndFitsTheWorkArea) {
  // A menu is scaled by dpi / 96 and centred on the whole screen, then moved just far enough to
  // lie in the work area. At 125 %, 801 becomes 1001 and starts at (1920 - 1001) / 2 = 459. If the
  // scaled menu is larger than the work area, it is shrunk to fit and centred there: 800 x 700 in
  // 1024 x 570 becomes 651 x 570, starting at (1024 - 651) / 2 = 186.
  struct Case {
    const char* what;
    int dpi, menuWidth, menuHeight;
    ui::Rect workArea;
    int screenWidth, screenHeight;
    ui::Rect window;
    bool shrunk;
  } cases[] = {
      {"100 %: 1:1, centred on the screen", 96, 800, 600, {0, 0, 1280, 984}, 1280, 1024, {240, 212, 800, 600}, false},
      {"150 %: 1.5 times", 144, 800, 600, {0, 0, 1920, 1040}, 1920, 1080, {360, 90, 1200, 900}, false},
      {"125 %: 1.25 times, rounded", 120, 801, 601, {0, 0, 1920, 1040}, 1920, 1080, {459, 164, 1001, 751}, false},
      {"fits the work area exactly: all of it, not 20 px under the taskbar", 96, 1280, 984, {0, 0, 1280, 984}, 1280,
       1024, {0, 0, 1280, 984}, false},
      {"fits above a taskbar: centred on the screen it would end at 580, moved up to 570", 96, 700, 560,
       {0, 0, 1024, 570}, 1024, 600, {162, 10, 700, 560}, false},
      {"fits below a taskbar at the top: moved down to it", 96, 700, 560, {0, 30, 1024, 570}, 1024, 600,
       {162, 30, 700, 560}, false},
      {"fits beside a taskbar on the left: moved right to it", 96, 1100, 600, {100, 0, 1180, 1024}, 1280, 1024,
       {100, 212, 1100, 600}, false},
      {"150 % on a laptop: 1536 x 1152 would pass the taskbar", 144, 1024, 768, {0, 0, 1920, 1040}, 1920, 1080,
       {267, 0, 1386, 1040}, true},
      {"125 % on 1366 x 768", 120, 1024, 768, {0, 0, 1366, 728}, 1366, 768, {198, 0, 970, 728}, true},
      {"netbook: 1024 x 768 on 1024 x 600", 96, 1024, 768, {0, 0, 1024, 600}, 1024, 600, {112, 0, 800, 600}, true},
      {"taller than the work area above a taskbar", 96, 800, 700, {0, 0, 1024, 570}, 1024, 600, {186, 0, 651, 570},
       true},
      {"taller than the work area below a taskbar at the top", 96, 800, 700, {0, 30, 1024, 570}, 1024, 600,
       {186, 30, 651, 570}, true},
      {"wider than a work area beside a taskbar on the left", 96, 1500, 1100, {60, 0, 1220, 1024}, 1280, 1024,
       {60, 65, 1220, 894}, true},
      {"larger than the screen at 100 %", 96, 1500, 1100, {0, 0, 1280, 1024}, 1280, 1024, {0, 43, 1280, 938}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MenuPlace place = PlaceMenu(c.dpi, c.menuWidth, c.menuHeight, c.workArea, c.screenWidth, c.screenHeight);
    EXPECT_EQ(place.window, c.window);
    EXPECT_EQ(place.shrunk, c.shrunk);
    // The union of two rectangles equals the first only if the second lies inside it.
    EXPECT_EQ(c.workArea.Union(place.window), c.workArea) << "the menu lies in the work area";
    // A shrunk menu's scale follows from the work area and not from the dpi, so it is not checked
    // here; its window is.
    if (!c.shrunk) {
      EXPECT_DOUBLE_EQ(place.scale, c.dpi / 96.0);
    }
  }
}

// A menu that fits the work area but, centred on the screen, would end under
// the taskbar is shown moved up just clear of it.
TEST_F(PlayerTest, MenuThatFitsTheWorkAreaStaysOffTheTaskbar) {
  ui::Metrics metrics = app.SystemMetrics();
  metrics.screenWidth = 1024;
  metrics.screenHeight = 600;
  // The lowest 30 rows belong to the taskbar, so the work area ends at 570 on a screen 600 high.
  metrics.workArea = {0, 0, 1024, 570};
  app.SetMetrics(metrics);
  Start(Menu("560 700", {Record{}}));
  main->Show();
  // Centred on the screen the top would be (600 - 560) / 2 = 20 and the bottom 580. Moving up by
  // 10 ends it at 570. The width fits, so the left stays at (1024 - 700) / 2 = 162.
  EXPECT_EQ((ui::Rect{main->Left(), main->Top(), main->Width(), main->Height()}), (ui::Rect{162, 10, 700, 560}));
  EXPECT_EQ(Surface().DesignWidth(), 700) << "shown at its own size";
  EXPECT_EQ(Surface().DesignHeight(), 560);
}

// A menu shrunk to the work area is shown smaller than the form counts it:
// the window follows the pointer's travel in the window, not in menu pixels.
TEST_F(PlayerTest, ShrunkToTheWorkAreaTheWindowFollowsADrag) {
  ui::Metrics metrics = app.SystemMetrics();
  metrics.screenWidth = 1024;
  metrics.screenHeight = 600;
  metrics.workArea = {0, 0, 1024, 570};
  app.SetMetrics(metrics);
  Start(Menu("700 800", {Record{}}));
  main->Show();
  ASSERT_EQ((ui::Rect{main->Left(), main->Top(), main->Width(), main->Height()}), (ui::Rect{186, 0, 651, 570}));
  // The peer hands the surface menu pixels of the window's pixels.
  auto drag = [&](int x, int y) { Surface().PointerMove(ui::ssLeft, Surface().ToDesign({x, y})); };
  Surface().PointerDown(ui::MouseButton::Left, ui::ssLeft, Surface().ToDesign({300, 300}));
  // The first move with the button held just sets the anchor, so it repeats the point of the press
  // and moves nothing.
  drag(300, 300);
  // The 30 window pixels are about 37 menu pixels here, since 800 are shown as 651. Moving by menu
  // pixels would let the window run ahead of the pointer; the result must be 186 + 30 = 216 and 0
  // - 30 = -30.
  drag(330, 270);  // 30 window pixels right, 30 up
  EXPECT_EQ((ui::Point{main->Left(), main->Top()}), (ui::Point{216, -30}));
  // The window moved under the pointer: the same screen point is the same
  // window pixel less the travel, and the window stays.
  drag(300, 300);
  EXPECT_EQ((ui::Point{main->Left(), main->Top()}), (ui::Point{216, -30}));
}

TEST_F(PlayerTest, MenuTallerThanTheWorkAreaIsShownWholeInIt) {
  // A netbook: 1024 x 600, a 30-pixel taskbar at the bottom; an 800 x 700 menu.
  ui::Metrics metrics = app.SystemMetrics();
  metrics.screenWidth = 1024;
  metrics.screenHeight = 600;
  metrics.workArea = {0, 0, 1024, 570};
  app.SetMetrics(metrics);
  Record exit;
  // The button covers rows 660 to 679 of the menu, below the work area's 570 rows, so unshrunk it
  // would be out of reach.
  exit.top = "660";
  exit.exec = "[exit]";
  Start(Menu("700 800", {exit}));
  main->Show();
  EXPECT_EQ((ui::Rect{main->Left(), main->Top(), main->Width(), main->Height()}), (ui::Rect{186, 0, 651, 570}));
  // Controls keep their places in menu pixels, 800 - 30, although the window is just 651 wide.
  EXPECT_EQ(main->iLogo.Left(), 770);
  // The exit button at the menu's foot is in reach: its window pixels map
  // back onto it.
  const ui::Point p = Surface().ToDesign({20, 545});
  // Window pixel (20, 545) maps to about (24, 669) in the menu, inside the button at (10, 660).
  // The pointer has not moved over it, so the inactive picture is the one in front.
  EXPECT_EQ(Surface().ImageAt(p), main->buttonTable[0].InactiveImage.get());
  Surface().PointerDown(ui::MouseButton::Left, ui::ssLeft, p);
  Surface().PointerUp(ui::MouseButton::Left, 0, p);
  EXPECT_TRUE(app.Terminated());
}

TEST_F(PlayerTest, MissingPictureBetweenTwoGoodRecords) {
  Record first, missing, last;
  // The file is named in the record but was not added to the disc.
  missing.active = "Data\\lost.bmp";
  last.exec = "Data\\second film.avi";
  last.left = "100";
  Start(Menu("Data\\bg.bmp", {first, missing, last}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Ошибка при создании кнопки.\rФайл Data\\lost.bmp не найден."}));
  EXPECT_EQ(ButtonCount(), 2);
  EXPECT_EQ(main->RecordOfSlot(0), 0);
  // Slots are filled without gaps while records keep their numbers: the skipped record 1 makes
  // slot 1 belong to record 2. Code that goes from a slot back to the menu's lines has to use this
  // mapping.
  EXPECT_EQ(main->RecordOfSlot(1), 2);
  // Either picture of a button may receive the click, since which one is shown depends on the
  // hover. Both must lead to the slot's own record.
  main->ImgClick(*main->buttonTable[0].InactiveImage);
  main->ImgClick(*main->buttonTable[1].ActiveImage);
  ASSERT_EQ(shell.opens.size(), 2u);
  EXPECT_EQ(shell.opens[0].file, "E:\\Data\\film.avi");
  EXPECT_EQ(shell.opens[1].file, "E:\\Data\\second film.avi");
}

TEST_F(PlayerTest, HoverLightsOneButtonUntilTheBackground) {
  Record a, b;
  b.left = "200";
  Start(Menu("Data\\bg.bmp", {a, b}));
  // Checks on each use that the two pictures are in opposite states, then tells whether the active
  // one is shown.
  auto lit = [&](int slot) {
    const TImg& s = main->buttonTable[slot];
    EXPECT_NE(s.ActiveImage->Visible(), s.InactiveImage->Visible()) << "exactly one picture shown";
    return s.ActiveImage->Visible();
  };
  EXPECT_EQ(main->HoveredSlot, -1);
  EXPECT_FALSE(lit(0));
  Surface().PointerMove(0, {15, 25});  // straight onto a button
  EXPECT_EQ(main->HoveredSlot, 0);
  EXPECT_TRUE(lit(0));
  // No background event comes in between here, so lighting the second button must itself put out
  // the first.
  Surface().PointerMove(0, {205, 25});  // straight onto the other
  EXPECT_EQ(main->HoveredSlot, 1);
  EXPECT_FALSE(lit(0));
  EXPECT_TRUE(lit(1));
  // The logo covers x from 610 to 639. It is neither a button nor the background, so it does not
  // change the hover.
  Surface().PointerMove(0, {630, 5});  // the logo: stays lit
  EXPECT_TRUE(lit(1));
  Surface().PointerMove(0, {300, 300});  // the background
  EXPECT_EQ(main->HoveredSlot, -1);
  EXPECT_FALSE(lit(1));
}

TEST_F(PlayerTest, SmallerActivePictureFlipsOverTheInactiveOnesEdge) {
  files.AddFile("E:\\Data\\small.bmp", test::KeyedBmp(20, 10, 0xFF0000, 0xFFFFFF));
  Record r;
  r.active = "Data\\small.bmp";  // 20x10 over an inactive 40x20, both at 10,20
  Start(Menu("Data\\bg.bmp", {r}));
  const TImg& button = main->buttonTable[0];
  std::vector<bool> lit;
  // Moving at one spot flips the button each time. The point (40, 35) is in the 40 x 20 inactive
  // picture, so the button lights and that picture is hidden. The 20 x 10 active one ends at (29,
  // 29), so the next move hits the background and puts the light out again.
  for (int step = 0; step < 4; ++step) {
    Surface().PointerMove(0, {40, 35});  // inside the inactive picture only
    lit.push_back(button.ActiveImage->Visible());
  }
  EXPECT_EQ(lit, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PlayerTest, LaterButtonLiesInFrontAndDoubleClickOpensOnce) {
  Record back, front;
  front.left = "30";  // overlaps the first from x = 30 to 50
  front.exec = "Data\\second film.avi";
  Start(Menu("Data\\bg.bmp", {back, front}));
  // x = 40 lies in both buttons, which cover 10 to 49 and 30 to 69. The one made later must win.
  Surface().PointerMove(0, {40, 25});
  EXPECT_EQ(main->HoveredSlot, 1);
  Surface().PointerDown(ui::MouseButton::Left, ui::ssLeft, {40, 25});
  Surface().PointerUp(ui::MouseButton::Left, 0, {40, 25});
  // The second press of a double click carries ssDouble, and it must not open the film a second
  // time.
  Surface().PointerDown(ui::MouseButton::Left, ui::ssLeft | ui::ssDouble, {40, 25});
  Surface().PointerUp(ui::MouseButton::Left, 0, {40, 25});
  ASSERT_EQ(shell.opens.size(), 1u);
  EXPECT_EQ(shell.opens[0].file, "E:\\Data\\second film.avi");
}

TEST_F(PlayerTest, HoverRecomposesOnlyThatButton) {
  Start(Menu("Data\\bg.bmp", {Record{}}));
  // The first composition draws the whole window and clears what is waiting to be redrawn. Without
  // it the next call would return more than the button.
  Surface().Compose();
  Surface().PointerMove(0, {15, 25});
  EXPECT_EQ(Surface().Compose(), (std::vector<ui::Rect>{{10, 20, 40, 20}}));
  EXPECT_EQ(Surface().Buffer()[25 * 640 + 15], 0xFFFF0000u) << "the active picture";
}

TEST_F(PlayerTest, DragMovesTheWindowByThePointersTravel) {
  Start(Menu("Data\\bg.bmp", {}));
  main->Show();
  ASSERT_EQ(main->Left(), 320);
  // The press goes to the background, so the moves that follow drag the window.
  Surface().PointerDown(ui::MouseButton::Left, ui::ssLeft, {100, 100});
  Surface().PointerMove(ui::ssLeft, {100, 100});  // anchors
  // The anchor is kept in screen coordinates: the window's place plus the pointer, 320 + 100 and
  // 272 + 100. It has to be, because the pointer's place in the window changes as the window
  // moves.
  EXPECT_EQ(main->DragAnchor, (ui::Point{420, 372}));
  EXPECT_EQ(main->Left(), 320);
  Surface().PointerMove(ui::ssLeft, {110, 95});
  // The pointer went 10 right and 5 up, so the window goes from (320, 272) to (330, 267).
  EXPECT_EQ((ui::Point{main->Left(), main->Top()}), (ui::Point{330, 267}));
  // The window moved under the pointer: the same screen point does nothing.
  Surface().PointerMove(ui::ssLeft, {100, 100});
  // In the moved window the point (100, 100) is at (430, 367) on the screen, exactly where the
  // last move left the anchor, so the travel is zero.
  EXPECT_EQ((ui::Point{main->Left(), main->Top()}), (ui::Point{330, 267}));
  // Over a button picture the background keeps the pointer: no lighting.
  Surface().PointerMove(ui::ssLeft, {15 - 10, 25 + 5});
  EXPECT_EQ(main->HoveredSlot, -1);
  Surface().PointerUp(ui::MouseButton::Left, 0, {5, 30});
  Surface().PointerMove(0, {300, 300});
  // A move without the button resets the anchor to (0, 0), which stands for no drag. The next drag
  // then starts from its own first point.
  EXPECT_EQ(main->DragAnchor, (ui::Point{0, 0}));
}

TEST_F(PlayerTest, DragReanchorsInTheScreensLeftColumnAndTopRow) {
  // The window sits at the screen's corner, so client and screen points agree.
  struct Case {
    const char* what;
    ui::Point edge, next, after;
    ui::Point windowAfterNext, windowAfterAfter;
  };
  // A zero in either coordinate of the anchor reads as not anchored. From (0, 50) the move to (20,
  // 60) therefore only sets a new anchor, and the one to (25, 70) moves the window by (5, 10).
  // From (1, 1) the first move already counts: (21, 31) moves it by (20, 30).
  const Case cases[] = {
      {"left column", {0, 50}, {20, 60}, {25, 70}, {0, 0}, {5, 10}},
      {"top row", {50, 0}, {60, 20}, {70, 25}, {0, 0}, {10, 5}},
      {"top-left corner", {0, 0}, {20, 30}, {22, 33}, {0, 0}, {2, 3}},
      {"inside: moves at once", {1, 1}, {21, 31}, {22, 33}, {20, 30}, {21, 32}},
  };
  Start(Menu("Data\\bg.bmp", {}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts at the corner again, as the case before it moved the window.
    main->SetBounds({0, 0, 640, 480});
    // Calls the handler directly, which skips the surface's hit test, so points in a corner reach
    // the background whatever lies there.
    main->iBGMouseMove(main->iBG, 0, 300, 300);  // button up: no anchor
    main->iBGMouseMove(main->iBG, ui::ssLeft, c.edge.x, c.edge.y);
    EXPECT_EQ(main->DragAnchor, c.edge);
    EXPECT_EQ((ui::Point{main->Left(), main->Top()}), (ui::Point{0, 0}));
    main->iBGMouseMove(main->iBG, ui::ssLeft, c.next.x, c.next.y);
    EXPECT_EQ((ui::Point{main->Left(), main->Top()}), c.windowAfterNext);
    const ui::Point window = c.windowAfterNext;
    // The table gives after as a screen point, while the handler takes points in the window, so
    // the window's place is subtracted.
    main->iBGMouseMove(main->iBG, ui::ssLeft, c.after.x - window.x, c.after.y - window.y);
    EXPECT_EQ((ui::Point{main->Left(), main->Top()}), c.windowAfterAfter);
  }
}

TEST_F(PlayerTest, PressOnAButtonDoesNotDrag) {
  Start(Menu("Data\\bg.bmp", {Record{}}));
  main->Show();
  Surface().PointerDown(ui::MouseButton::Left, ui::ssLeft, {15, 25});
  // The button's picture keeps the pointer from the press on, so the background sees none of these
  // moves even though they pass over it.
  Surface().PointerMove(ui::ssLeft, {200, 200});
  Surface().PointerMove(ui::ssLeft, {250, 260});
  EXPECT_EQ(main->Left(), 320);
  EXPECT_EQ(main->Top(), 272);
}

// Clicks every button of one menu, from a disc or in the editor's preview,
// and checks which files the shell was asked to open, in click order.
class PlayerClickTest : public PlayerTest {
 protected:
  void ClickEveryButton(bool preview, const std::vector<std::string>& expected);
};

// The records are made in slot order, and slot 0 is the exit button. It is clicked last, since it
// ends the program. preview switches between a disc, where full media paths open nothing, and the
// editor's preview, where they open as written.
void PlayerClickTest::ClickEveryButton(bool preview, const std::vector<std::string>& expected) {
  Record exitWithTrue, open, openWith, missing, absolute, network, empty, relativeWith, upperExit, titleExit;
  exitWithTrue.exec = "[exit]";
  // "[exit]" must leave even when the record also asks for a program to open it with.
  exitWithTrue.with = "True";
  // The flag is read in any letter case, and "1" further down counts as true as well.
  openWith.with = "tRUe";
  openWith.exec = "Data\\second film.avi";
  // This program is not among the files, yet it is expected in the opens in both modes: a program
  // given by its full path is handed to the shell as it is.
  openWith.withFile = "C:\\Program Files\\Player\\play.exe";
  missing.exec = "Data\\nothing.avi";
  absolute.exec = "C:\\Films\\my film.avi";
  files.AddFile("C:\\Films\\my film.avi", "film");
  network.exec = "\\\\server\\share\\film.avi";
  files.AddFile("\\\\server\\share\\film.avi", "film");
  empty.exec = "";
  relativeWith.with = "1";
  relativeWith.withFile = "Data\\viewer.exe";
  files.AddFile("E:\\Data\\viewer.exe", "MZ");
  // Only "[exit]" in small letters leaves; other spellings name a file.
  upperExit.exec = "[EXIT]";
  titleExit.exec = "[Exit]";
  // File names ignore letter case, so this one file answers for both "[EXIT]" and "[Exit]".
  files.AddFile("E:\\[Exit]", "a file of that name");
  const std::string menu = Menu(
      "Data\\bg.bmp", {exitWithTrue, open, openWith, missing, absolute, network, empty, relativeWith, upperExit, titleExit});

  Start(menu);
  // Set after loading and before the clicks, so it has to be consulted when a button is clicked.
  main->FullPathsAsWritten = preview;
  ASSERT_EQ(ButtonCount(), 10);
  // Slots whose media file is missing or whose name is empty add nothing to the opens and show no
  // message.
  for (int slot = 1; slot < 10; ++slot) main->ImgClick(*main->buttonTable[slot].ActiveImage);
  std::vector<std::string> opened;
  for (const auto& o : shell.opens) opened.push_back(o.file);
  EXPECT_EQ(opened, expected);
  ASSERT_GE(shell.opens.size(), 2u);
  EXPECT_EQ(shell.opens[0].verb, "Open");
  EXPECT_EQ(shell.opens[0].parameters, "");
  EXPECT_EQ(shell.opens[0].folder, "");
  EXPECT_EQ(shell.opens[0].show, platform::ShowCommand::Normal);
  // With a program set, the program is what the shell opens and the film goes into the parameters.
  // The path holds a space, so without the quotes the program would see two arguments.
  EXPECT_EQ(shell.opens[1].parameters, "\"E:\\Data\\second film.avi\"");
  EXPECT_FALSE(app.Terminated());
  // The window is shown before the exit click, so Terminated() below comes from the click and not
  // from a first showing that failed.
  main->Show();
  main->ImgClick(*main->buttonTable[0].InactiveImage);
  EXPECT_TRUE(app.Terminated());
  EXPECT_EQ(shell.opens.size(), expected.size()) << "exit only closes";
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PlayerClickTest, OnADiscOpensLeavesOrDoesNothing) {
  // A disc joins every path to its own folder: a full path names nothing
  // there, and no server is asked.
  ClickEveryButton(false, {"E:\\Data\\film.avi", "C:\\Program Files\\Player\\play.exe", "E:\\Data\\viewer.exe",
                           "E:\\[EXIT]", "E:\\[Exit]"});
}

TEST_F(PlayerClickTest, InThePreviewOpensFullPathsAsWritten) {
  // The film and the server file named by full paths join the list in their click order; the other
  // five entries are the same as on a disc.
  ClickEveryButton(true, {"E:\\Data\\film.avi", "C:\\Program Files\\Player\\play.exe", "C:\\Films\\my film.avi",
                          "\\\\server\\share\\film.avi", "E:\\Data\\viewer.exe", "E:\\[EXIT]", "E:\\[Exit]"});
}

TEST_F(PlayerTest, PathsResolveBesideThePlayerFromAnyCurrentDirectory) {
  // A shortcut can start the program from any folder. The menu and its pictures must still be
  // found beside E:\ORVELLA.EXE, or the window would have neither its size nor its button.
  files.SetCurrentDirectory("C:\\Windows\\");
  Start(Menu("Data\\bg.bmp", {Record{}}));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(ButtonCount(), 1);
  EXPECT_EQ(main->ClientWidth(), 640);
  EXPECT_EQ(main->buttonTable[0].ActivePicture, "Data\\a.bmp") << "kept as written";
}

TEST_F(PlayerTest, DamagedPictureCostsOnlyItsButton) {
  // The content begins with a genuine PNG signature and then breaks off, so the decoder accepts
  // the type and fails later on.
  files.AddFile("E:\\Data\\broken.png", "\x89PNG\r\n\x1a\n broken");
  Record good, damaged, last;
  damaged.inactive = "Data\\broken.png";
  Start(Menu("Data\\bg.bmp", {good, damaged, last}));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "Orvella");
  EXPECT_NE(dialogs.messages[0].text.find("Data\\broken.png"), std::string::npos) << dialogs.messages[0].text;
  EXPECT_EQ(ButtonCount(), 2);
  // As with a missing picture, the slot is not left empty: the third record moves up into slot 1.
  EXPECT_EQ(main->RecordOfSlot(1), 2);
}

TEST_F(PlayerTest, BadNumberEndsLoadingButKeepsEarlierButtons) {
  struct Case {
    // A pointer to the field that is to be spoiled, so one loop can damage a different line of the
    // record in each case.
    std::string Record::*line;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {&Record::left, "", "\"\" не является целым числом."},
      {&Record::top, "12px", "\"12px\" не является целым числом."},
      // A boolean that does not convert is not taken as false.
      {&Record::with, "yes", "\"yes\" не является логическим значением."},
      {&Record::with, "", "\"\" не является логическим значением."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    dialogs.messages.clear();
    Record good, bad, after;
    // Only the middle record is spoiled, which leaves one good record before it and one after it.
    bad.*c.line = c.text;
    ui::Application fresh{dialogs};
    fresh.SetTitle("Orvella");
    files.AddFile("E:\\Orvella.ini", Menu("Data\\bg.bmp", {good, bad, after}));
    TMainForm form(fresh, files, shell, dialogs);
    fresh.CreateForm(form);
    EXPECT_EQ(Texts(), (std::vector<std::string>{c.message}));
    for (const auto& m : dialogs.messages) EXPECT_EQ(m.title, "Orvella") << "the default error handler";
    // Counted by hand because ButtonCount() looks at the fixture's form, and this case has its
    // own.
    int buttons = 0;
    for (int i = 0; i < MaxButtons; ++i) buttons += form.buttonTable[i].InUse();
    EXPECT_EQ(buttons, 1) << "the records after the bad one are not read";
    // One button is enough for the player to run, so the error while loading does not end it.
    form.Show();
    EXPECT_TRUE(form.Showing());
  }
}

TEST_F(PlayerTest, UndecodableBackgroundLeavesNoButtons) {
  files.AddFile("E:\\Data\\bg.jpg", "no jpeg");
  // A background that is there but does not decode ends loading before any record is read,
  // although the record itself is good.
  Start(Menu("Data\\bg.jpg", {Record{}}));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("bg.jpg"), std::string::npos);
  main->Show();
  // The first showing finds no buttons and adds the second message, after the decoder's own.
  EXPECT_EQ(Texts().back(), kNoButtons);
  EXPECT_TRUE(app.Terminated());
}

TEST_F(PlayerTest, RecordsBeyondTheTableAreCountedInOneMessage) {
  // Three records more than the table holds. They are reported once with their number, not one
  // message each.
  Start(Menu("Data\\bg.bmp", std::vector<Record>(MaxButtons + 3)));
  EXPECT_EQ(ButtonCount(), MaxButtons);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
  EXPECT_NE(dialogs.messages[0].text.find("3"), std::string::npos);
  // Rank counts from the front: the slot made last has 1 and slot 0 has MaxButtons. Slot 70 having
  // rank 1 ties this line to a table of 71 slots, so it must change together with MaxButtons.
  EXPECT_EQ(main->buttonTable[70].Rank, 1) << "the last record is the front-most";
  EXPECT_EQ(main->buttonTable[0].Rank, MaxButtons);
}

// A remote sends arrows and Enter: the player lights buttons as the pointer
// does, and the pointer takes the light back when it moves.
TEST_F(PlayerTest, KeysLightAButtonAndEnterOrSpaceClicksIt) {
  // Made in this order; on the screen a row of three, then one below:
  //   1 0 2
  //   3
  Record a, b, c, d;
  // Slots follow the order of creation: a is 0 at left 100, b is 1 at left 10, c is 2 at left 200,
  // and d is 3 in the row below. Reading order is thus 1, 0, 2, 3, so moving by slot number would
  // fail the checks below.
  a.left = "100";
  b.left = "10";
  c.left = "200";
  d.top = "100";
  a.exec = "Data\\second film.avi";
  c.exec = "Data\\third.avi";
  d.exec = "[exit]";
  files.AddFile("E:\\Data\\third.avi", "film");
  Start(Menu("Data\\bg.bmp", {a, b, c, d}));
  main->Show();
  auto press = [&](ui::Key key, ui::ShiftState shift = 0) { return main->KeyDown(key, shift); };
  auto lit = [&] {
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
      const TImg& s = main->buttonTable[i];
      EXPECT_NE(s.ActiveImage->Visible(), s.InactiveImage->Visible());
      // Two lit buttons at once give -2, which no slot and no empty hover equals, so the
      // comparison below fails.
      if (s.ActiveImage->Visible()) shown = shown == -1 ? i : -2;
    }
    EXPECT_EQ(shown, main->HoveredSlot) << "the lit picture is HoveredSlot's";
    return main->HoveredSlot;
  };

  EXPECT_EQ(press(ui::Key::Enter), ui::Key::Enter) << "nothing lit: Enter is not the player's";
  EXPECT_EQ(press(ui::Key::Left), ui::Key::None);
  EXPECT_EQ(lit(), 1) << "the first key lights the first button in reading order";
  press(ui::Key::Right);
  EXPECT_EQ(lit(), 0);
  press(ui::Key::Right);
  EXPECT_EQ(lit(), 2);
  press(ui::Key::Right);
  EXPECT_EQ(lit(), 2) << "at the edge the light stays";
  press(ui::Key::Tab);
  EXPECT_EQ(lit(), 3) << "Tab after the row's last goes to the next row";
  press(ui::Key::Tab);
  EXPECT_EQ(lit(), 1) << "and round";
  press(ui::Key::Tab, ui::ssShift);
  EXPECT_EQ(lit(), 3);
  press(ui::Key::Up);
  // Slot 3 is at left 10 in the lower row, so the button straight above it is slot 1.
  EXPECT_EQ(lit(), 1);
  EXPECT_EQ(press(ui::Key::Tab, ui::ssCtrl), ui::Key::Tab) << "Ctrl+Tab is not the player's";
  EXPECT_TRUE(shell.opens.empty());

  // Slot 1 was lit, so this lights slot 0, whose film Enter then opens. Ctrl+Tab in between
  // changed nothing.
  press(ui::Key::Right);
  EXPECT_EQ(press(ui::Key::Enter), ui::Key::None);
  ASSERT_EQ(shell.opens.size(), 1u);
  EXPECT_EQ(shell.opens[0].file, "E:\\Data\\second film.avi");
  press(ui::Key::Right);
  press(ui::Key::Space);
  ASSERT_EQ(shell.opens.size(), 2u);
  EXPECT_EQ(shell.opens[1].file, "E:\\Data\\third.avi");

  // The pointer moves: its button is lit; over the background none is, and
  // the next key starts again from the first.
  Surface().PointerMove(0, {15, 25});
  EXPECT_EQ(lit(), 1);
  // Clears the light the keys left as well: pointer and keys share HoveredSlot.
  Surface().PointerMove(0, {300, 300});
  EXPECT_EQ(lit(), -1);
  press(ui::Key::Tab, ui::ssShift);
  EXPECT_EQ(lit(), 3) << "Shift+Tab from nothing lights the last";
  press(ui::Key::Enter);
  EXPECT_TRUE(app.Terminated()) << "the exit button's click";
}

TEST_F(PlayerTest, EscLeavesTheMenuOnADiscAsInThePreview) {
  Start(Menu("Data\\bg.bmp", {Record{}}));
  ASSERT_FALSE(main->Preview);
  main->Show();
  // DialogKey returns true for a key it has used. In the about box, where Esc is bound to nothing,
  // the same call returns false.
  EXPECT_TRUE(main->DialogKey(ui::kEscapeChar));
  EXPECT_FALSE(main->Showing());
}

TEST_F(PlayerTest, LogoShowsTheAboutBoxAndItsLinkOpensTheProductPage) {
  Start(Menu("Data\\bg.bmp", {Record{}}));
  main->Show();
  // Lights the button first, so the last check can show that the about box did not put it out.
  Surface().PointerMove(0, {15, 25});
  std::vector<std::string> shown;
  // Takes the place of the modal loop: it is called with the form when that is shown modally, and
  // what it returns is the result. It plays the user, first the link and then Ok.
  app.onModal = [&](ui::Form& form) {
    shown.push_back(form.Caption());
    // Only its Ok button closes it: Esc is bound to nothing here.
    EXPECT_FALSE(form.DialogKey(ui::kEscapeChar));
    // mrNone means the box is still open: neither Esc nor anything before it has set a result.
    EXPECT_EQ(form.ModalResult(), ui::mrNone);
    auto& link = form.Find<ui::StaticText>("stWWW");
    link.Click();
    form.Find<ui::Button>("Button1").Click();
    return form.ModalResult();
  };
  Surface().PointerDown(ui::MouseButton::Left, ui::ssLeft, {630, 5});
  // The click happens on release, and the whole modal run takes place inside this call.
  Surface().PointerUp(ui::MouseButton::Left, 0, {630, 5});
  EXPECT_EQ(shown, (std::vector<std::string>{"О программе..."}));
  EXPECT_EQ(about->ModalResult(), ui::mrOk);
  ASSERT_EQ(shell.opens.size(), 1u);
  EXPECT_EQ(shell.opens[0].file, ProductSite() + "/soft/?id=007");
  EXPECT_EQ(shell.opens[0].verb, "Open");
  EXPECT_TRUE(main->buttonTable[0].ActiveImage->Visible()) << "a lit button stays lit";
}

TEST_F(PlayerTest, AboutBoxLayout) {
  Start(Menu("600 800", {}));
  EXPECT_EQ(about->ClientWidth(), 400);
  EXPECT_EQ(about->ClientHeight(), 300);
  EXPECT_EQ(about->BorderStyle(), ui::BorderStyle::Single);
  EXPECT_FALSE(about->CaptionButtons());
  struct Label {
    const ui::StaticText& control;
    std::string text;
    ui::Rect place;
    ui::Cursor cursor;
  };
  // The version text is built from ORVELLA_VERSION, so a new version needs no change here. The
  // link is told from the plain label by its hand cursor.
  const Label labels[] = {
      {about->stVersion, std::string(" версия ") + ORVELLA_VERSION + " ", {24, 216, 76, 17}, ui::Cursor::Arrow},
      {about->stWWW, " страница программы ", {24, 264, 139, 17}, ui::Cursor::HandPoint},
  };
  for (const Label& l : labels) {
    SCOPED_TRACE(l.control.Name());
    EXPECT_EQ(l.control.Caption(), l.text);
    EXPECT_EQ(l.control.Bounds(), l.place);
    EXPECT_EQ(l.control.Cursor(), l.cursor);
    // White bold 8-point text, centred, on the sunken blue-grey label.
    EXPECT_EQ(l.control.Background(), (ui::Color{90, 97, 156}));
    EXPECT_EQ(l.control.Font().color, ui::kWhite);
    EXPECT_TRUE(l.control.Font().bold);
    EXPECT_EQ(l.control.Font().points, 8);
    EXPECT_EQ(l.control.Alignment(), ui::TextAlign::Center);
    EXPECT_TRUE(l.control.Sunken());
  }
  EXPECT_EQ(about->okButton.Name(), "Button1");
  EXPECT_EQ(about->okButton.Caption(), "Ok");
  EXPECT_EQ(about->okButton.Bounds(), (ui::Rect{304, 264, 75, 25}));
  EXPECT_TRUE(about->okButton.Font().bold);
  EXPECT_EQ(about->okButton.Font().color, ui::kBlack);
  EXPECT_EQ(about->okButton.ModalResult(), ui::mrOk);
  EXPECT_EQ(about->Caption(), "О программе...");
  EXPECT_EQ(about->iAbout.Width(), 400);
  EXPECT_EQ(about->iAbout.Height(), 300);
  main->Show();
  // Ends the modal run at once. The test needs ShowModal only for placing the box, which happens
  // against the menu window shown just before.
  app.onModal = [](ui::Form& f) { return f.ModalResult(); };
  about->ShowModal();
  EXPECT_EQ(about->Left(), main->Left() + (main->Width() - about->Width()) / 2) << "centred on the menu";
}

}  // namespace
}  // namespace orvella

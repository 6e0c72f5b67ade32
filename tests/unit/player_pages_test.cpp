// The player's pages: following links, the way back, keys, and pages that
// are missing or damaged.
#include <gtest/gtest.h>

#include "common/text.h"
#include "forms/about_box.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "player/page_history.h"
#include "player/player_window.h"
#include "test_pictures.h"
#include "ui/application.h"
#include "ui/surface.h"

namespace orvella {
namespace {

using Kind = PageAction::Kind;

// Each step goes on from the state the last one left, so the rows cannot be reordered or removed
// one at a time. A nullopt in moved means that Follow stayed where it was.
TEST(PageHistory, GoesBackThePagesShownAndHomeForgetsTheWay) {
  struct Step {
    PageAction action;
    std::optional<int> moved;
    std::vector<int> wayBack;
  };
  const PageAction back{Kind::Back, 0}, home{Kind::MainMenu, 0};
  auto go = [](int page) { return PageAction{Kind::GoTo, page}; };
  // Page 5 cannot be shown (its file is missing); every other can.
  const Step steps[] = {
      {back, std::nullopt, {}},               // nothing before the first page
      {home, std::nullopt, {}},               // already there
      {go(2), 2, {1}},
      {go(2), std::nullopt, {1}},             // the page shown: no step
      {go(3), 3, {1, 2}},
      {go(5), std::nullopt, {1, 2}},          // missing: stays, the way back too
      {{Kind::BadLink, 0}, std::nullopt, {1, 2}},
      {{Kind::None, 0}, std::nullopt, {1, 2}},
      {back, 2, {1}},
      {back, 1, {}},
      {back, std::nullopt, {}},
      {go(3), 3, {1}},
      {go(2), 2, {1, 3}},
      {home, 1, {}},
      {back, std::nullopt, {}},               // the main menu forgets the way
      {go(1), std::nullopt, {}},
  };
  // A new history stands on page 1 with no way back, which is why the first go(2) leaves {1}.
  PageHistory history;
  std::vector<int> shown;
  // Stands in for the window: Follow asks it to show a page and moves only if it returns true.
  // Refused pages are not noted in shown.
  auto show = [&](int page) {
    if (page == 5) return false;
    shown.push_back(page);
    return true;
  };
  int index = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(index++);
    // Taken before Follow, so that a step that does not move can be checked to leave the current
    // page alone.
    const int before = history.Current();
    EXPECT_EQ(history.Follow(s.action, show), s.moved);
    EXPECT_EQ(history.Current(), s.moved.value_or(before));
    EXPECT_EQ(history.WayBack(), s.wayBack);
  }
  // One entry for each step that moved. A link to the page already shown adds nothing here, so
  // Follow does not even call show for it and the page is not loaded again.
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 2, 1, 3, 2, 1}));
}

TEST(PageHistory, ThePageShownBeforeThatCannotComeBackKeepsTheWay) {
  PageHistory history;
  history.Follow({Kind::GoTo, 2}, [](int) { return true; });
  // Page 1 is next on the way back but cannot be shown. The entry must be removed only after show
  // succeeds, otherwise the user would stay on page 2 with no way back at all. The main menu keeps
  // the same order below.
  EXPECT_EQ(history.Follow({Kind::Back, 0}, [](int) { return false; }), std::nullopt);
  EXPECT_EQ(history.Current(), 2);
  EXPECT_EQ(history.WayBack(), std::vector<int>{1});
  EXPECT_EQ(history.Follow({Kind::MainMenu, 0}, [](int) { return false; }), std::nullopt);
  EXPECT_EQ(history.WayBack(), std::vector<int>{1});
}

TEST(PageHistory, TheWayBackKeepsTheLatestPages) {
  PageHistory history;
  // i % 2 alternates between pages 2 and 3, so each step is a real move. The last one, i = 999,
  // goes to 2 + 1 = 3.
  for (int i = 0; i < 1000; ++i) history.Follow({Kind::GoTo, 2 + i % 2}, [](int) { return true; });
  ASSERT_EQ(history.WayBack().size(), PageHistory::kMaxBack);
  EXPECT_EQ(history.Current(), 3);
  EXPECT_EQ(history.WayBack().back(), 2);
  // The oldest entries, page 1 among them, were dropped. Counting back from the newest entry the
  // pages run 2, 3, 2, 3, so the front is 3 because kMaxBack is even; an odd limit would make it
  // 2.
  EXPECT_EQ(history.WayBack().front(), 3);
}

// Pages come back without decoding while the pictures no page shows fit the
// limit; past it the ones used longest ago go, never one in use.
TEST(PictureCacheLimit, LetsGoOfTheIdlePicturesUsedLongestAgo) {
  platform::MemoryFiles files;
  for (const char* name : {"a", "b", "c", "d", "e"})
    files.AddFile(std::string("C:\\p\\") + name + ".bmp", test::SolidBmp(10, 10, 0xFF0000));
  ui::PictureCache cache(files);
  // A decoded picture counts 4 bytes a pixel: 10 x 10 x 4 = 400.
  cache.SetLimit(2 * 400);  // two idle pictures of 10 x 10
  auto load = [&](const char* name) { return cache.Load(std::string("C:\\p\\") + name + ".bmp"); };
  // a is held by a strong pointer and so counts as in use. The weak pointers below keep nothing
  // alive: each of b, c and d is idle as soon as its load statement ends.
  ui::PicturePtr a = load("a");
  std::weak_ptr<const imaging::Picture> b = load("b"), c = load("c"), d = load("d");
  // Once d's load ends, three pictures are idle, 1200 bytes against a limit of 800, yet nothing
  // goes: the limit is applied while a picture loads, not when one is let go.
  EXPECT_EQ(cache.Bytes(), 4u * 400) << "b and c idle when d came: within the limit";
  load("c");  // c used after b
  // While e loads, b, c and d are idle, so one must go to get down to 800. The order of use is b,
  // d, c, since c was just asked for again. What stays is a, c, d and e.
  ui::PicturePtr e = load("e");
  EXPECT_EQ(cache.Bytes(), 4u * 400);
  EXPECT_TRUE(b.expired()) << "b, idle and used longest ago, went";
  EXPECT_FALSE(c.expired());
  EXPECT_FALSE(d.expired());
  cache.SetLimit(0);
  EXPECT_EQ(cache.Bytes(), 2u * 400) << "only the two in use stay";
  EXPECT_TRUE(c.expired());
  // The same pointer, not an equal picture: a was in use, so the cache kept it through limit 0 and
  // did not decode it again.
  EXPECT_EQ(load("a"), a);
}

// One 7-line record: left, top, pictures, function, with, program.
std::vector<std::string> Record(int left, const std::string& exec, const std::string& on = "Data\\a.bmp") {
  return {std::to_string(left), "20", on, "Data\\i.bmp", exec, "False", ""};
}

std::string Page(const std::string& background, const std::vector<std::vector<std::string>>& records) {
  // Three header lines come before the records. The player leaves them out of MenuLines, so index
  // 4 there is the function line of the first record.
  std::vector<std::string> lines = {background, "", ""};
  for (const auto& r : records) lines.insert(lines.end(), r.begin(), r.end());
  return JoinLines(lines);
}

// Builds a small disc on drive E with three linked pages. A test that needs another page replaces
// its file before Start().
class PlayerPagesTest : public ::testing::Test {
 protected:
  PlayerPagesTest() {
    files.SetProgramPath("E:\\ORVELLA.EXE");
    files.SetCurrentDirectory("E:\\");
    files.AddFile("E:\\Data\\a.bmp", test::KeyedBmp(40, 20, 0xFF0000, 0xFFFFFF));
    files.AddFile("E:\\Data\\i.bmp", test::KeyedBmp(40, 20, 0x0000FF, 0xFFFFFF));
    files.AddFile("E:\\Data\\b.bmp", test::KeyedBmp(30, 10, 0x00FF00, 0xFFFFFF));
    files.AddFile("E:\\Data\\bg1.bmp", test::SolidBmp(640, 480, 0x203040));
    files.AddFile("E:\\Data\\bg2.bmp", test::SolidBmp(640, 480, 0x405060));
    files.AddFile("E:\\Data\\wide.bmp", test::SolidBmp(800, 480, 0x605040));
    files.AddFile("E:\\Data\\film.avi", "film");
    // The main menu leads to the films (2); they lead on (3) and back; the
    // last page has a way home, one back, and links to nowhere.
    files.AddFile("E:\\Orvella.ini", Page("Data\\bg1.bmp", {Record(10, "[page:2]"), Record(100, "[exit]")}));
    files.AddFile("E:\\Orvella2.ini", Page("Data\\bg2.bmp", {Record(10, "Data\\film.avi"), Record(100, "[page:3]"),
                                                            Record(200, "[back]", "Data\\b.bmp")}));
    files.AddFile("E:\\Orvella3.ini",
                  Page("Data\\bg2.bmp", {Record(10, "[main]"), Record(100, "[back]"), Record(200, "[page:7]"),
                                         Record(300, "[page:x]"), Record(400, "[page:3]")}));
    ui::Metrics metrics;
    metrics.screenWidth = 1280;
    metrics.screenHeight = 1024;
    app.SetMetrics(metrics);
    app.SetTitleFromProgram(files.ProgramPath());
  }
  // A second call replaces the form with a new one that begins on the first page again, while the
  // files, the shell's records and the messages carry over.
  void Start() {
    main = std::make_unique<TMainForm>(app, files, shell, dialogs);
    app.CreateForm(*main);
    main->Show();
  }
  int ButtonCount() const {
    int n = 0;
    for (int i = 0; i < MaxButtons; ++i) n += main->buttonTable[i].InUse();
    return n;
  }
  // Clicks the button at menu point (x, y) as the pointer does.
  void ClickAt(int x, int y) {
    // Goes through the surface, so the click hits whichever picture is in front at that point.
    // With records at top 20 and pictures 40 x 20, the point (15, 25) hits the button at left 10
    // and (105, 25) the one at left 100.
    ui::Surface& surface = main->PictureSurface();
    surface.PointerDown(ui::MouseButton::Left, ui::ssLeft, {x, y});
    surface.PointerUp(ui::MouseButton::Left, 0, {x, y});
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& m : dialogs.messages) t.push_back(m.text);
    return t;
  }

  // The form is given these objects, so they are declared before it. Members are destroyed in
  // reverse order, and main goes first.
  platform::MemoryFiles files;
  platform::RecordingShell shell{&files};
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  std::unique_ptr<TMainForm> main;
};

TEST_F(PlayerPagesTest, LinksBackAndMainMenuByMouseAndKeys) {
  Start();
  ASSERT_EQ(ButtonCount(), 2);
  // Noted on the first page so that the page change can be checked against it.
  const int left = main->Left(), top = main->Top();
  ClickAt(15, 25);  // "[page:2]"
  EXPECT_EQ(main->Pages.Current(), 2);
  EXPECT_EQ(ButtonCount(), 3);
  EXPECT_EQ(main->MenuLines.at(4), "Data\\film.avi");
  // Three records of seven lines: the new page replaces the old lines and is not appended to them.
  EXPECT_EQ(main->MenuLines.size(), 21u);
  const ui::PicturePtr page2Background = main->iBG.Picture();
  EXPECT_EQ(main->iBG.Picture()->pixels[0], 0xFF405060u);
  EXPECT_EQ(main->Left(), left) << "a page of the same size keeps the window's place";
  EXPECT_EQ(main->Top(), top);
  // The pointer is still over a button's place, but the slot numbers belong to the new page now,
  // so the old hover must not carry over.
  EXPECT_EQ(main->HoveredSlot, -1);

  ClickAt(15, 25);  // a film on page 2
  ASSERT_EQ(shell.opens.size(), 1u);
  EXPECT_EQ(shell.opens[0].file, "E:\\Data\\film.avi");
  ClickAt(105, 25);  // "[page:3]"
  EXPECT_EQ(main->Pages.Current(), 3);
  EXPECT_EQ(ButtonCount(), 5);

  // Links to a page the disc lacks, spelled wrongly, or to the page shown:
  // nothing happens.
  for (int x : {205, 305, 405}) ClickAt(x, 25);
  EXPECT_EQ(main->Pages.Current(), 3);
  // None of the three dead links added a step, so Backspace below still leads to page 2 and then
  // to page 1.
  EXPECT_EQ(main->Pages.WayBack(), (std::vector<int>{1, 2}));
  EXPECT_EQ(ButtonCount(), 5);
  EXPECT_EQ(shell.opens.size(), 1u);
  EXPECT_FALSE(app.Terminated());
  // The streamed text is evaluated only when the check fails, that is when a message exists, so
  // front() is not called on an empty list.
  EXPECT_TRUE(dialogs.messages.empty()) << Texts().front();

  // KeyDown returns Key::None for a key it has used and the key itself for one it leaves to
  // others.
  EXPECT_EQ(main->KeyDown(ui::Key::Backspace, 0), ui::Key::None);
  EXPECT_EQ(main->Pages.Current(), 2);
  // Compares pointers: the page comes back with the very picture object it had before.
  EXPECT_EQ(main->iBG.Picture(), page2Background) << "a page's pictures are decoded once";
  main->KeyDown(ui::Key::Backspace, 0);
  EXPECT_EQ(main->Pages.Current(), 1);
  EXPECT_EQ(ButtonCount(), 2);
  EXPECT_EQ(main->MenuLines.at(4), "[page:2]");
  main->KeyDown(ui::Key::Backspace, 0);
  EXPECT_EQ(main->Pages.Current(), 1) << "back at the first page does nothing";

  // Two pages deep, so "[main]" has two entries to forget: going home from page 2 alone would look
  // the same as going back.
  ClickAt(15, 25);
  ClickAt(105, 25);
  ClickAt(15, 25);  // "[main]"
  EXPECT_EQ(main->Pages.Current(), 1);
  EXPECT_TRUE(main->Pages.WayBack().empty());
  ClickAt(15, 25);
  ClickAt(205, 25);  // "[back]" on page 2
  EXPECT_EQ(main->Pages.Current(), 1);
  ClickAt(15, 25);
  ClickAt(105, 25);
  EXPECT_EQ(main->KeyDown(ui::Key::Home, 0), ui::Key::None);
  EXPECT_EQ(main->Pages.Current(), 1);
  EXPECT_TRUE(main->Pages.WayBack().empty());

  // The arrows and Enter work on the page shown as on the first.
  main->KeyDown(ui::Key::Right, 0);
  // The arrow found nothing lit on the fresh page and lit the first button, "[page:2]", which
  // Enter now follows.
  main->KeyDown(ui::Key::Enter, 0);
  EXPECT_EQ(main->Pages.Current(), 2);
  EXPECT_FALSE(app.Terminated());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PlayerPagesTest, APageOfAnotherSizeIsPlacedAsTheFirstWas) {
  files.AddFile("E:\\Orvella2.ini", Page("Data\\wide.bmp", {Record(10, "[back]")}));
  Start();
  ClickAt(15, 25);
  EXPECT_EQ(main->Pages.Current(), 2);
  EXPECT_EQ(main->ClientWidth(), 800);
  EXPECT_EQ(main->ClientHeight(), 480);
  // Centred anew on the 1280 x 1024 screen: (1280 - 800) / 2 = 240 and (1024 - 480) / 2 = 272. The
  // logo keeps its 30 pixels at the right edge: 800 - 30 = 770.
  EXPECT_EQ(main->Left(), 240);
  EXPECT_EQ(main->Top(), 272);
  EXPECT_EQ(main->iLogo.Left(), 770);
  ClickAt(15, 25);
  EXPECT_EQ(main->ClientWidth(), 640);
  EXPECT_EQ(main->Left(), 320);
}

// A page that cannot be shown must leave the first page, its lines, buttons and background as they
// were. A page with at least one good button is shown, even when a later record is damaged.
TEST_F(PlayerPagesTest, BadPageFilesLeaveThePlayerOnItsPage) {
  struct Case {
    const char* what;
    std::string file;             // "" for none
    std::vector<std::string> messages;
    int page;                     // shown after the click
    int buttons;
  };
  // One byte over the limit, and all line ends, so it would also be a very long list of lines if
  // it were read.
  const std::string huge(kMaxPageFileBytes + 1, '\n');
  const Case cases[] = {
      {"missing", "", {}, 1, 2},
      {"empty", " ", {"Файл меню обрывается перед строкой 2.\rФайл: E:\\Orvella2.ini"}, 1, 2},
      {"too large", huge, {"Файл Orvella2.ini слишком велик для меню."}, 1, 2},
      {"no whole record", Page("Data\\bg2.bmp", {}) + "1\r\n", {}, 1, 2},
      {"a missing picture only", Page("Data\\bg2.bmp", {Record(10, "[back]", "Data\\gone.bmp")}),
       {"Ошибка при создании кнопки.\rФайл Data\\gone.bmp не найден."}, 1, 2},
      {"a letter for a number after a good record",
       Page("Data\\bg2.bmp", {Record(10, "[back]"), {"x", "1", "a", "b", "c", "False", ""}}),
       {"\"x\" не является целым числом."}, 2, 1},
      {"an undecodable background", Page("Data\\film.avi", {Record(10, "[back]")}), {}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    // The row "missing" adds no file, so in the next round there is nothing to remove, and Remove
    // has to accept that.
    files.Remove("E:\\Orvella2.ini");
    if (!c.file.empty()) files.AddFile("E:\\Orvella2.ini", c.file);
    Start();
    ClickAt(15, 25);
    std::vector<std::string> texts = Texts();
    // A picture that does not decode is named by the picture decoder.
    if (std::string(c.what) == "an undecodable background") {
      // ASSERT, because the next line indexes the first text and an empty list would be read out
      // of bounds.
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_NE(texts[0].find("film.avi"), std::string::npos) << texts[0];
    } else {
      EXPECT_EQ(texts, c.messages);
    }
    EXPECT_EQ(main->Pages.Current(), c.page);
    EXPECT_EQ(ButtonCount(), c.buttons);
    EXPECT_FALSE(app.Terminated());
    // The rows that stay on page 1 may have read part of page 2 before giving up. These checks
    // show that none of it was left in the window.
    if (c.page == 1) {
      EXPECT_EQ(main->MenuLines.at(4), "[page:2]");
      EXPECT_EQ(main->iBG.Picture()->pixels[0], 0xFF203040u) << "the first page is back whole";
    }
  }
}

}  // namespace
}  // namespace orvella

/*
 * Checks menus, their items, popups and picture lists without a real window system. A small file
 * menu and help menu are built, looked up by name, changed and clicked, and the results are read
 * from fakes. Errors thrown by handlers arrive as messages in the scripted dialogs, and calls to
 * the window layer arrive in the recording backend's log. An application made without a backend
 * reports an opening popup through onPopupMenu instead. The fixtures build on one another, so the
 * menu and the dialogs are shared by the tests on clicks, on a realised form and on popups over a
 * surface.
 */
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "platform/fakes/scripted_dialogs.h"
#include "tests/unit/recording_backend.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/surface.h"

namespace orvella::ui {
namespace {

// The cast comes before the product, so the pixel count is worked out in size_t and not in int.
// Solid(80, 30) holds 2400 equal pixels, and the tests here depend on the size alone.
PicturePtr Solid(int w, int h) {
  auto p = std::make_shared<imaging::Picture>();
  p->width = w;
  p->height = h;
  p->pixels.assign(static_cast<std::size_t>(w) * h, 0xFF336699u);
  return p;
}

using Backend = test::RecordingBackend;

// The editor's file menu and help menu, in small.
void BuildMainMenu(MainMenu& menu) {
  // Fields left out of the braces keep their defaults, which the first test reads back as image
  // -1, Key::None and not default.
  MenuItem& file = menu.Add("mm_file", {.caption = "&Файл"});
  file.Add("file_open", {.caption = "&Открыть...", .imageIndex = 0, .isDefault = true});
  file.Add("file_save", {.caption = "Сохранить", .imageIndex = 2, .shortcut = Key::F2});
  // The lone dash is what makes this item a separator; no other field is set for it.
  file.Add("file_s1", {.caption = "-"});
  file.Add("file_exit", {.caption = "Выход", .imageIndex = 5, .shortcut = Key::F10});
  MenuItem& help = menu.Add("mm_help", {.caption = "Помощь"});
  help.Add("help_about", {.caption = "О программе..."});
}

// Fixture with an application that has no backend and a menu that no form carries yet. A test that
// needs an owner calls SetMenu itself.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    app.SetTitle("Orvella");
    BuildMainMenu(menu);
  }
  // Declared before app, which is constructed from it. Members are destroyed in reverse order, so
  // the dialogs also outlive the application.
  platform::ScriptedDialogs dialogs;
  Application app{dialogs};
  MainMenu menu{"MainMenu"};
};

TEST_F(MenuTest, BuildsItemsWithCaptionsPicturesSeparatorsAndTheDefault) {
  struct Case {
    const char* name;
    const char* caption;
    int imageIndex;
    bool separator;
    bool isDefault;
    Key shortcut;
  };
  const Case cases[] = {
      {"mm_file", "&Файл", -1, false, false, Key::None},
      {"file_open", "&Открыть...", 0, false, true, Key::None},
      {"file_save", "Сохранить", 2, false, false, Key::F2},
      {"file_s1", "-", -1, true, false, Key::None},
      {"file_exit", "Выход", 5, false, false, Key::F10},
      {"help_about", "О программе...", -1, false, false, Key::None},
  };
  for (const Case& c : cases) {
    // Find goes down into the submenus: file_open is found from the menu itself although it lies
    // under mm_file.
    MenuItem& item = menu.Find(c.name);
    EXPECT_EQ(item.Name(), c.name);
    EXPECT_EQ(item.Caption(), c.caption) << c.name;
    EXPECT_EQ(item.ImageIndex(), c.imageIndex) << c.name;
    EXPECT_EQ(item.IsSeparator(), c.separator) << c.name;
    EXPECT_EQ(item.Default(), c.isDefault) << c.name;
    EXPECT_EQ(item.Shortcut(), c.shortcut) << c.name;
    // Root gives the menu for a top entry such as mm_file and for a nested one such as file_open.
    EXPECT_EQ(item.Root(), &menu) << c.name;
    EXPECT_TRUE(item.Enabled() && item.Visible()) << c.name;
  }
  // Order is the order of adding.
  const auto& file = menu.Find("mm_file").Items();
  // An ASSERT, because the lines below index up to file[3] and must not run on a shorter list.
  ASSERT_EQ(file.size(), 4u);
  EXPECT_EQ(file[0]->Name(), "file_open");
  EXPECT_EQ(file[2]->Name(), "file_s1");
  EXPECT_EQ(file[3]->Name(), "file_exit");
  // menu.Items() is itself an item, the root, and its own Items() are the two top menus mm_file
  // and mm_help.
  EXPECT_EQ(menu.Items().Items().size(), 2u);
}

TEST_F(MenuTest, FindsItemsByNameAndByCommand) {
  std::vector<int> commands;
  for (const char* name : {"mm_file", "file_open", "file_save", "file_s1", "file_exit", "mm_help", "help_about"}) {
    MenuItem& item = menu.Find(name);
    EXPECT_EQ(menu.Items().FindCommand(item.Command()), &item) << name;
    // Compares the number with those of the items before it, so by the seventh item each pair has
    // been compared once and a shared number would show.
    for (int seen : commands) EXPECT_NE(seen, item.Command()) << name;
    commands.push_back(item.Command());
  }
  // Another menu's items have other numbers too: one form's WM_COMMAND can
  // serve its bar and its popups.
  PopupMenu popup("pmBG");
  MenuItem& other = popup.Add("pmBG_load", {.caption = "Открыть..."});
  EXPECT_EQ(menu.Items().FindCommand(other.Command()), nullptr);
  EXPECT_EQ(popup.Items().FindCommand(other.Command()), &other);
  EXPECT_EQ(menu.Items().FindCommand(0), nullptr);

  // Unknown names, and the invisible root of the items, are no item.
  EXPECT_THROW(menu.Find("nothing"), Error);
  EXPECT_THROW(menu.Find(menu.Items().Name()), Error);
  // Find on an item returns null for an unknown name, while Find on the menu throws Error, so a
  // caller has to know which of the two it holds.
  EXPECT_EQ(menu.Items().Find("pmBG_load"), nullptr);
}

// Click catches what a handler throws and passes its text to an error box titled with the
// application's title. An error in one handler therefore leaves the later clicks working.
TEST_F(MenuTest, ClicksRunHandlersThroughTheDefaultErrorHandler) {
  Form form(app, "F");
  form.SetMenu(&menu);
  app.CreateForm(form);
  PopupMenu popup("pmBG");
  MenuItem& load = popup.Add("pmBG_load", {.caption = "Открыть..."});
  // No control carries this popup, so its owner is set by hand. The main menu got its owner from
  // SetMenu.
  popup.SetOwner(&form);

  std::vector<std::string> ran;
  menu.Find("file_save").onClick = [&](Control& sender) {
    // Logged before the throw, so a handler that fails still counts as run.
    ran.push_back("save " + sender.Name());
    throw Error("Нет места на диске");
  };
  menu.Find("file_exit").onClick = [&](Control& sender) { ran.push_back("exit " + sender.Name()); };
  load.onClick = [&](Control&) {
    ran.push_back("load");
    throw Error("Файл не найден");
  };

  menu.Find("file_save").Click();
  menu.Find("file_exit").Click();
  load.Click();
  menu.Find("file_open").Click();  // no handler: nothing happens
  EXPECT_EQ(ran, (std::vector<std::string>{"save file_save", "exit file_exit", "load"}));
  // Three handlers ran but two of them threw, so there are two messages, in the order of the
  // clicks.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].title, "Orvella");
  EXPECT_EQ(dialogs.messages[0].text, "Нет места на диске");
  EXPECT_EQ(dialogs.messages[1].text, "Файл не найден");
  EXPECT_EQ(menu.Find("file_save").OwnerForm(), &form);
  EXPECT_EQ(load.OwnerForm(), &form);
}

// The check for a disabled item sits in Click itself, so calling it from code skips the handler
// too. Enabling the item brings the same handler back without setting it again.
TEST_F(MenuTest, DisabledItemsDoNotClick) {
  Form form(app, "F");
  form.SetMenu(&menu);
  int clicks = 0;
  MenuItem& save = menu.Find("file_save");
  save.onClick = [&](Control&) { ++clicks; };
  save.SetEnabled(false);
  save.Click();
  EXPECT_EQ(clicks, 0);
  save.SetEnabled(true);
  save.Click();
  EXPECT_EQ(clicks, 1);
}

// Fixture with a realised form on a recording backend, so that changes to the menu leave entries
// in the log.
class MenuPeerTest : public MenuTest {
 protected:
  MenuPeerTest() {
    form.SetMenu(&menu);
    app.CreateForm(form);
    // Drops what creating the form has logged; otherwise the first case would count those entries
    // as its own.
    backend.Take();
  }
  // The order backend, app, form matters: app takes the backend's address and form takes app, so
  // each has to exist before the next and outlive it.
  Backend backend;
  // Hides the base fixture's app, which has no backend. Both applications use the same dialogs.
  Application app{dialogs, &backend};
  Form form{app, "F"};
};

// A real change to an item sends one update for the whole bar, however deep the item lies, and
// setting a value it already has sends none.
TEST_F(MenuPeerTest, ItemChangesReachTheMenuBarOnce) {
  ImageList images;
  struct Case {
    const char* what;
    std::function<void()> change;
    // How many "F.menu" entries the change must leave in the log.
    int menuChanges;
  };
  // The cases run in order on one menu and build on one another. "same caption" gives 0 because
  // the case before it has already set that caption, so moving a case can change its count.
  const Case cases[] = {
      {"caption", [&] { menu.Find("file_save").SetCaption("Записать"); }, 1},
      {"same caption", [&] { menu.Find("file_save").SetCaption("Записать"); }, 0},
      {"disable", [&] { menu.Find("file_save").SetEnabled(false); }, 1},
      {"disable again", [&] { menu.Find("file_save").SetEnabled(false); }, 0},
      {"hide", [&] { menu.Find("help_about").SetVisible(false); }, 1},
      {"hide a top menu", [&] { menu.Find("mm_help").SetVisible(false); }, 1},
      {"picture", [&] { menu.Find("file_exit").SetImageIndex(3); }, 1},
      {"same picture", [&] { menu.Find("file_exit").SetImageIndex(3); }, 0},
      {"default", [&] { menu.Find("file_exit").SetDefault(true); }, 1},
      {"same default", [&] { menu.Find("file_exit").SetDefault(true); }, 0},
      {"shortcut", [&] { menu.Find("file_exit").SetShortcut(Key::None); }, 1},
      {"add a sub item", [&] { menu.Find("file_open").Add("recent_1", {.caption = "1 a.orvprj"}); }, 1},
      {"image list", [&] { menu.SetImages(&images); }, 1},
      {"tag", [&] { menu.Find("file_exit").SetTag(7); }, 0},
  };
  for (const Case& c : cases) {
    c.change();
    // Count and value: 0 gives an empty list and 1 gives a single "F.menu". As the whole log is
    // compared, an unrelated call to the backend fails the case as well.
    std::vector<std::string> expected(c.menuChanges, "F.menu");
    EXPECT_EQ(backend.Take(), expected) << c.what;
  }
  EXPECT_EQ(menu.Find("file_save").Caption(), "Записать");
  EXPECT_FALSE(menu.Find("file_save").Enabled());
  // The item added under file_open while the form was live is found by name and has the menu as
  // its root, like those built at the start.
  EXPECT_EQ(menu.Find("recent_1").Root(), &menu);
}

// The menu bar takes its height from the outside of the form: the client area stays 300 by 200 and
// moves down, and the outer height grows by the same menuHeight.
TEST_F(MenuPeerTest, AFormWithAMenuGrowsByTheMenuBarAndKeepsItsClientSize) {
  Form plain(app, "G");
  plain.SetBorderStyle(BorderStyle::Single);
  plain.SetClientWidth(300);
  plain.SetClientHeight(200);
  // Offset and outer height are read before the menu is set, so the border and title cancel out
  // and the bar's height is the whole difference.
  Point before = plain.ClientOffset();
  int outer = plain.Height();
  MainMenu other("mmOther");
  other.Add("x", {.caption = "X"});
  plain.SetMenu(&other);
  EXPECT_EQ(plain.ClientOffset().x, before.x);
  EXPECT_EQ(plain.ClientOffset().y, before.y + app.SystemMetrics().menuHeight);
  EXPECT_EQ(plain.ClientWidth(), 300);
  EXPECT_EQ(plain.ClientHeight(), 200);
  EXPECT_EQ(plain.Height(), outer + app.SystemMetrics().menuHeight);
  EXPECT_EQ(plain.Menu(), &other);
  EXPECT_EQ(other.Owner(), &plain);

  // The realised form's window is told.
  backend.Take();
  // The fixture has already given the form this menu; setting it again still tells the window
  // once.
  form.SetMenu(&menu);
  EXPECT_EQ(backend.Take("F.menu"), std::vector<std::string>{"F.menu"});
}

// An item answers its key if it and the menu above it are both visible and enabled. Key::None
// finds nothing, although items such as file_open carry Key::None as their shortcut.
TEST(MenuShortcutTest, ShortcutsPickOnlyVisibleEnabledItems) {
  using Setup = std::function<void(MainMenu&)>;
  struct Case {
    const char* what;
    Key key;
    Setup setup;
    const char* expected;  // nullptr: none
  };
  const Case cases[] = {
      {"plain", Key::F2, [](MainMenu&) {}, "file_save"},
      {"another", Key::F10, [](MainMenu&) {}, "file_exit"},
      {"no item has it", Key::Enter, [](MainMenu&) {}, nullptr},
      {"none is no key", Key::None, [](MainMenu&) {}, nullptr},
      {"disabled", Key::F2, [](MainMenu& m) { m.Find("file_save").SetEnabled(false); }, nullptr},
      {"hidden", Key::F2, [](MainMenu& m) { m.Find("file_save").SetVisible(false); }, nullptr},
      {"disabled menu", Key::F10, [](MainMenu& m) { m.Find("mm_file").SetEnabled(false); }, nullptr},
      {"hidden menu", Key::F10, [](MainMenu& m) { m.Find("mm_file").SetVisible(false); }, nullptr},
      {"moved to another item", Key::F2,
       [](MainMenu& m) {
         // Cleared first, so that F2 belongs to one item and the result does not depend on the
         // order of the search.
         m.Find("file_save").SetShortcut(Key::None);
         m.Find("help_about").SetShortcut(Key::F2);
       },
       "help_about"},
  };
  for (const Case& c : cases) {
    // A fresh menu for each case, so what one setup disables or hides does not reach the next.
    MainMenu menu("MainMenu");
    BuildMainMenu(menu);
    c.setup(menu);
    MenuItem* found = menu.ItemForShortcut(c.key);
    // Null becomes an empty string on both sides, because a std::string must not be compared with
    // a null char pointer.
    EXPECT_EQ(found ? found->Name() : "", c.expected ? c.expected : "") << c.what;
  }
}

// Popup menus on controls and on the pictures of a surface.
class PopupTest : public MenuTest {
 protected:
  PopupTest() {
    // Without a border the client area starts at the form's corner, so a surface point plus (100,
    // 50) is the screen point the tests expect: (25, 45) opens at 125,95.
    form.SetBorderStyle(BorderStyle::None);
    form.SetBounds({100, 50, 400, 300});
    app.CreateForm(form);
    Surface& surface = form.PictureSurface();
    button = &form.Add(std::make_unique<Button>("bOk"));
    button->SetBounds({300, 250, 75, 25});
    // Covers the whole surface and is added before the small pictures. A click at (25, 45) lies
    // inside both iBG and img0 and goes to img0.
    auto background = std::make_unique<Image>("iBG");
    background->SetAlign(Align::Client);
    bg = &surface.Add(std::move(background));
    bg->SetPicture(Solid(400, 300));
    for (int i = 0; i < 2; ++i) {
      Image& img = surface.Add(std::make_unique<Image>("img" + std::to_string(i)));
      // img0 spans x 20 to 99 and img1 spans x 120 to 199, both with y 40 to 69, which leaves a
      // gap where the background shows.
      img.SetBounds({20 + 100 * i, 40, 80, 30});
      img.SetPicture(Solid(80, 30));
      img.SetPopupMenu(&pmImg);
      imgs.push_back(&img);
    }
    pmImg.Add("pmImg_Properties", {.caption = "Свойства"});
    pmBG.Add("pmBG_load", {.caption = "Открыть..."});
    surface.SetPopupMenu(&pmBG);
    pmImg.onPopup = [this](Control& sender) {
      // The sender of onPopup is the menu itself and not the control under the pointer, so the
      // cast holds as long as this handler is set on popup menus.
      auto& menu = static_cast<PopupMenu&>(sender);
      log.push_back("onPopup " + sender.Name() + " over " +
                    (menu.PopupComponent() ? menu.PopupComponent()->Name() : "nothing"));
    };
    pmBG.onPopup = pmImg.onPopup;
    // Writes to the same log as onPopup, so the order of the two entries shows which came first.
    app.onPopupMenu = [this](PopupMenu& menu, Point at) {
      log.push_back("open " + menu.Name() + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
    };
  }
  Form form{app, "F"};
  PopupMenu pmImg{"pmImg"}, pmBG{"pmBG"};
  // Plain pointers to controls that were handed over through unique_ptr; they are borrowed and
  // must not be deleted here.
  Button* button = nullptr;
  Image* bg = nullptr;
  std::vector<Image*> imgs;
  std::vector<std::string> log;
};

TEST_F(PopupTest, OnPopupRunsBeforeTheMenuOpensOverItsComponent) {
  PopupMenu pmButton("pmButton");
  pmButton.Add("pmButton_x", {.caption = "X"});
  pmButton.onPopup = pmImg.onPopup;
  button->SetPopupMenu(&pmButton);
  // The point is relative to the button: 100 + 300 + 10 = 410 across and 50 + 250 + 5 = 305 down.
  button->ContextPopup({10, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"onPopup pmButton over bOk", "open pmButton at 410,305"}));
  EXPECT_EQ(pmButton.PopupComponent(), button);
  EXPECT_EQ(pmButton.Owner(), &form);
}

// With the mouse the menu opens at the pointer. With the menu key it opens at the corner of the
// picture under the pointer, 120,90 for img0, or at the surface's own corner if there is no
// pointer position. The right edge is outside a picture: x 200 is just past img1.
TEST_F(PopupTest, ARightClickOnAPictureOpensItsMenuElseTheSurfaces) {
  struct Case {
    const char* what;
    std::optional<Point> at;
    bool fromKeyboard;
    const char* component;  // PopupComponent of the menu that opened
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"first picture", Point{25, 45}, false, "img0",
       {"onPopup pmImg over img0", "open pmImg at 125,95"}},
      {"second picture's corner", Point{120, 40}, false, "img1",
       {"onPopup pmImg over img1", "open pmImg at 220,90"}},
      {"just beside it", Point{200, 40}, false, "iBG",
       {"onPopup pmBG over iBG", "open pmBG at 300,90"}},
      // A picture without a menu of its own: the background has none.
      {"the background picture", Point{5, 5}, false, "iBG", {"onPopup pmBG over iBG", "open pmBG at 105,55"}},
      {"menu key over a picture", Point{30, 50}, true, "img0",
       {"onPopup pmImg over img0", "open pmImg at 120,90"}},
      {"menu key, pointer elsewhere", std::nullopt, true, "FSurface",
       {"onPopup pmBG over FSurface", "open pmBG at 100,50"}},
      {"no picture there", Point{399, 299}, false, "FSurface", {"onPopup pmBG over FSurface", "open pmBG at 499,349"}},
  };
  // The background gets the same menu as the surface, so PopupComponent, iBG or FSurface, is what
  // tells the two apart.
  bg->SetPopupMenu(&pmBG);
  for (const Case& c : cases) {
    log.clear();
    // The last case: the background picture is away.
    bg->SetVisible(c.at != Point{399, 299});
    form.PictureSurface().ContextMenu(c.at, c.fromKeyboard);
    EXPECT_EQ(log, c.expected) << c.what;
    // The first entry names the menu that opened, and that menu is the one asked for its
    // component.
    PopupMenu& opened = log.size() > 0 && log[0].find("pmImg") != std::string::npos ? pmImg : pmBG;
    ASSERT_NE(opened.PopupComponent(), nullptr) << c.what;
    EXPECT_EQ(opened.PopupComponent()->Name(), c.component) << c.what;
  }
}

// The handler runs ahead of onPopup and gets the point relative to its picture: (130, 50) less
// img1's corner (120, 40) is (10, 10). The menu key passes (-1, -1). Setting handled stops both
// onPopup and the opening, so the log stays empty.
TEST_F(PopupTest, AContextPopupHandlerSeesThePointAndMayKeepTheMenuClosed) {
  std::vector<Point> seen;
  // Captured by reference, so the same handler lets the menu open twice and then, once this is
  // true, keeps it closed.
  bool handle = false;
  imgs[1]->onContextPopup = [&](Control&, Point p, bool& handled) {
    seen.push_back(p);
    handled = handle;
  };
  form.PictureSurface().ContextMenu(Point{130, 50}, false);
  form.PictureSurface().ContextMenu(Point{130, 50}, true);
  EXPECT_EQ(seen, (std::vector<Point>{{10, 10}, {-1, -1}}));
  EXPECT_EQ(log, (std::vector<std::string>{"onPopup pmImg over img1", "open pmImg at 230,100",
                                           "onPopup pmImg over img1", "open pmImg at 220,90"}));
  log.clear();
  handle = true;
  form.PictureSurface().ContextMenu(Point{130, 50}, false);
  EXPECT_TRUE(log.empty());
}

// An error in onPopup is shown but does not keep the menu from opening: the pick still runs, and
// its own error comes second.
TEST_F(PopupTest, APickInTheOpenMenuRunsTheItemAndErrorsGoToTheErrorBox) {
  int properties = 0;
  pmImg.Find("pmImg_Properties").onClick = [&](Control&) {
    ++properties;
    throw Error("Кнопка удалена");
  };
  pmImg.onPopup = [](Control&) { throw Error("Меню не готово"); };
  // Clicks the item at the moment the menu would open, in place of a user's pick.
  app.onPopupMenu = [](PopupMenu& menu, Point) { menu.Find("pmImg_Properties").Click(); };
  form.PictureSurface().ContextMenu(Point{25, 45}, false);
  EXPECT_EQ(properties, 1);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].text, "Меню не готово");
  EXPECT_EQ(dialogs.messages[1].text, "Кнопка удалена");
}

// With a backend the menu is shown through it, and the application's onPopupMenu is left alone.
TEST(PopupBackendTest, TheBackendShowsTheMenuAfterOnPopup) {
  platform::ScriptedDialogs dialogs;
  Backend backend;
  Application app(dialogs, &backend);
  Form form(app, "F");
  app.CreateForm(form);
  Button& b = form.Add(std::make_unique<Button>("bOk"));
  PopupMenu menu("pm");
  menu.Add("pm_x", {.caption = "X"});
  // Written into the backend's own log, so that its place before "popup" can be checked.
  menu.onPopup = [&](Control&) { backend.log.push_back("onPopup"); };
  bool headless = false;
  app.onPopupMenu = [&](PopupMenu&, Point) { headless = true; };
  b.SetPopupMenu(&menu);
  backend.Take();
  b.ContextPopup({-1, -1});
  EXPECT_EQ(backend.Take(), (std::vector<std::string>{"onPopup", "popup"}));
  EXPECT_FALSE(headless);
}

// Add returns the new picture's index, counting from 0. At gives null both for the count itself
// and for -1, the index of a menu item without a picture.
TEST(ImageListTest, IndexesOutOfRangeHaveNoPicture) {
  ImageList images;
  EXPECT_EQ(images.Add(Solid(16, 16)), 0);
  EXPECT_EQ(images.Add(Solid(16, 16)), 1);
  EXPECT_EQ(images.Count(), 2);
  EXPECT_NE(images.At(1), nullptr);
  EXPECT_EQ(images.At(2), nullptr);
  EXPECT_EQ(images.At(-1), nullptr);
}

}  // namespace
}  // namespace orvella::ui

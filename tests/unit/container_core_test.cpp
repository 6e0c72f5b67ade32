// The component layer's core: containers that realise what is added to them,
// the user's changes without echo, anchors and docking, resizing asked before
// it happens, keys bound per control, and forms that leave the application.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "common/error.h"
#include "platform/fakes/scripted_dialogs.h"
#include "recording_backend.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/menu.h"
#include "ui/static_text.h"
#include "ui/surface.h"

namespace orvella::ui {
namespace {

using test::RecordingBackend;
using Lines = std::vector<std::string>;

// Forms are locals of the tests, so they are destroyed before the application they are registered
// with.
class CoreTest : public ::testing::Test {
 protected:
  platform::ScriptedDialogs dialogs;
  RecordingBackend backend;
  Application app{dialogs, &backend};
};

// Adding a control makes its window at once only if the form already has one; until then the
// control waits for CreateForm. The form's picture surface likewise gets its window when it is
// first asked for.
TEST_F(CoreTest, ControlsAddedToARealisedFormGetTheirWindowAtOnce) {
  Form form(app, "F");
  form.Add(std::make_unique<Button>("bEarly"));
  EXPECT_TRUE(backend.Take().empty()) << "nothing is realised before the form is created";
  app.CreateForm(form);
  // No line starts with ".created", so the result is empty. The call also has to clear the log,
  // because the next Take expects only what happened after it.
  EXPECT_EQ(backend.Take(".created"), Lines{}) << "the log starts with the control's name";
  Button& late = form.Add(std::make_unique<Button>("bLate"));
  EXPECT_TRUE(late.Realised());
  form.PictureSurface();
  EXPECT_EQ(backend.Take(), (Lines{"bLate.created", "FSurface.created"}));
  form.RemoveControl(late);
  EXPECT_EQ(backend.Take(), (Lines{"bLate.destroyed"}));
}

// A window that measures every character 3 pixels wide, bold or not.
class MeasuringPeer : public test::LoggingCaptionPeer {
 public:
  using LoggingCaptionPeer::LoggingCaptionPeer;
  // Counts bytes and ignores the font, so "abcd" gives 12 in either weight, a result the estimate
  // cannot produce.
  std::optional<int> TextWidth(std::string_view text, const Font&) const override {
    return 3 * static_cast<int>(text.size());
  }
};

TEST_F(CoreTest, TextIsMeasuredByTheWindowOnceThereIsOne) {
  // Must come before CreateForm, which makes the button's window from the registered class.
  backend.Register<Button, MeasuringPeer>();
  Form form(app, "F");
  Button& button = form.Add(std::make_unique<Button>("b"));
  const Font bold{.bold = true};
  // The estimate is 7 pixels a character, or 8 in bold: 4 characters give 28 and 32.
  EXPECT_EQ(button.TextWidth("abcd", Font{}), 28) << "estimated without a window";
  EXPECT_EQ(button.TextWidth("abcd", bold), 32);
  app.CreateForm(form);
  EXPECT_EQ(button.TextWidth("abcd", Font{}), 12);
  EXPECT_EQ(button.TextWidth("abcd", bold), 12);
}

// An Error's text is shown as it stands, running out of memory gets a fixed sentence, and another
// standard exception gets a general sentence with its own text after a carriage return. Dispatch
// catches what the function throws, so the loop goes on.
TEST_F(CoreTest, TheDefaultErrorHandlerSpeaksRussianForTheLibrarysExceptions) {
  struct Case {
    std::function<void()> fail;
    std::string shown;
  } cases[] = {
      {[] { throw Error("Файл C:\\a.orvprj не найден."); }, "Файл C:\\a.orvprj не найден."},
      {[] { throw std::bad_alloc(); }, "Не хватает памяти: действие не выполнено."},
      {[] { throw std::length_error("vector::reserve"); },
       "Внутренняя ошибка программы: действие не выполнено.\rvector::reserve"},
  };
  for (const Case& c : cases) {
    dialogs.messages.clear();
    app.Dispatch(c.fail);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, c.shown);
  }
}

// SetBounds is the path for code and tells the window; BoundsFromPeer is the path for the window's
// own report and only updates the form. Both raise onResize, but only if the width or height
// changed.
TEST_F(CoreTest, ChangesByCodeReachTheWindowAndTheUsersComeBackWithoutEcho) {
  Form form(app, "F");
  int resized = 0;
  form.onResize = [&](Control&) { ++resized; };
  app.CreateForm(form);
  backend.Take();
  form.SetBounds({0, 0, 300, 200});
  EXPECT_EQ(backend.Take(), (Lines{"F.bounds"}));
  EXPECT_EQ(resized, 1);
  form.BoundsFromPeer({10, 10, 320, 240});  // the user dragged the border
  EXPECT_EQ(form.Bounds(), (Rect{10, 10, 320, 240}));
  EXPECT_TRUE(backend.Take().empty()) << "the window already has that size";
  EXPECT_EQ(resized, 2);
  form.BoundsFromPeer({30, 30, 320, 240});  // moved only
  EXPECT_EQ(resized, 2);
}

// The minimum is applied first, so the handler is asked about 200x150 when 100x100 was requested.
// A refusal keeps the old size but not the old position, and onResize follows only a size that was
// accepted.
TEST_F(CoreTest, CanResizeDecidesBeforeAnySizeChangeAndOnResizeFollows) {
  Form form(app, "F");
  form.SetBounds({0, 0, 300, 200});
  app.CreateForm(form);
  form.SetMinSize(200, 150);
  std::optional<Rect> locked;
  Lines events;
  form.onCanResize = [&](Control&, int& w, int& h, bool& resize) {
    events.push_back("can " + std::to_string(w) + "x" + std::to_string(h));
    // With no lock the answer is left as it was passed in, which accepts the size. Only the lock's
    // width and height count, not its position.
    if (locked) resize = w == locked->width && h == locked->height;
  };
  form.onResize = [&](Control&) { events.push_back("resize"); };
  struct Case {
    const char* what;
    std::optional<Rect> lock;
    Rect asked;
    Rect result;
    Lines events;
  };
  const Case cases[] = {
      {"free", std::nullopt, {0, 0, 400, 300}, {0, 0, 400, 300}, {"can 400x300", "resize"}},
      {"below the minimum", std::nullopt, {0, 0, 100, 100}, {0, 0, 200, 150}, {"can 200x150", "resize"}},
      {"refused, the move stays", Rect{0, 0, 640, 480}, {5, 5, 500, 500}, {5, 5, 200, 150}, {"can 500x500"}},
      {"the locked size", Rect{0, 0, 640, 480}, {5, 5, 640, 480}, {5, 5, 640, 480}, {"can 640x480", "resize"}},
      {"a move asks nothing", Rect{0, 0, 1, 1}, {9, 9, 640, 480}, {9, 9, 640, 480}, {}},
  };
  // The cases build on each other through the one form, so their order matters: the refused size
  // falls back to the 200x150 left by the case before, and the final move keeps the 640x480
  // accepted just above it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    locked = c.lock;
    events.clear();
    form.SetBounds(c.asked);
    EXPECT_EQ(form.Bounds(), c.result);
    EXPECT_EQ(events, c.events);
  }
  // The lock of the last case, 1x1, is still in force, so 700x500 is refused.
  int w = 700, h = 500;
  EXPECT_FALSE(form.ProposeSize(w, h)) << "the user's drag is asked the same";
}

// The form grows by 100 in width and 50 in height. A control held right and bottom moves by both,
// from (200, 100) to (300, 150); one held left and right widens instead, from 272 to 372. Docked
// texts take the full width and stack in layout order, the second starting at 30, the height of
// the first.
TEST_F(CoreTest, AnchorsKeepDistancesOnceTheFormIsCreatedAndDockedControlsStack) {
  const ControlLayout layout[] = {
      Row<StaticText>("stTop", {0, 0, 10, 30}, {}, {.align = Align::Top}),
      Row<StaticText>("stUnder", {0, 0, 10, 17}, {}, {.align = Align::Top}),
      Row<Button>("bLeft", {8, 100, 80, 25}, {}, {.anchors = akLeft | akBottom}),
      Row<Button>("bRight", {200, 100, 80, 25}, {}, {.anchors = akRight | akBottom}),
      Row<Button>("bWide", {8, 60, 272, 25}, {}, {.anchors = akLeft | akTop | akRight}),
  };
  Form form(app, "F", layout);
  // Without a border the inner area equals the bounds, so the expected numbers need no allowance
  // for a frame.
  form.SetBorderStyle(BorderStyle::None);
  form.SetBounds({0, 0, 300, 150});  // the design size, while loading: nothing moves
  EXPECT_EQ(form.Find<Button>("bRight").Bounds(), (Rect{200, 100, 80, 25}));
  app.CreateForm(form);
  form.SetBounds({0, 0, 400, 200});
  EXPECT_EQ(form.Find<StaticText>("stTop").Bounds(), (Rect{0, 0, 400, 30}));
  EXPECT_EQ(form.Find<StaticText>("stUnder").Bounds(), (Rect{0, 30, 400, 17}));
  EXPECT_EQ(form.Find<Button>("bLeft").Bounds(), (Rect{8, 150, 80, 25}));
  EXPECT_EQ(form.Find<Button>("bRight").Bounds(), (Rect{300, 150, 80, 25}));
  EXPECT_EQ(form.Find<Button>("bWide").Bounds(), (Rect{8, 60, 372, 25}));
}

// The key goes to the focused control's onKeyPress first. If it survives, Enter presses a focused
// button or else the default one, and Esc presses the cancel button. DialogKey tells whether the
// key was used up.
TEST_F(CoreTest, EnterAndEscActOnlyWhereBound) {
  const ControlLayout layout[] = {
      Row<Button>("bFocus", {0, 0, 10, 10}),
      Row<Button>("bDefault", {0, 0, 10, 10}, {.isDefault = true}),
      Row<Button>("bCancel", {0, 0, 10, 10}, {.cancel = true}),
  };
  struct Case {
    const char* what;
    const char* focus;  // nullptr: the form itself
    bool withDefault;
    bool withCancel;
    bool swallow;
    char key;
    const char* pressed;
    bool used;
  };
  const Case cases[] = {
      {"Enter on a button presses it", "bFocus", true, true, false, kEnterChar, "bFocus", true},
      {"Enter elsewhere presses the default", nullptr, true, true, false, kEnterChar, "bDefault", true},
      {"Enter with no default does nothing", nullptr, false, true, false, kEnterChar, "", false},
      {"Esc presses the cancel button", "bFocus", true, true, false, kEscapeChar, "bCancel", true},
      {"Esc with no cancel button does nothing", nullptr, true, false, false, kEscapeChar, "", false},
      {"a key press handler may swallow Enter", "bFocus", true, true, true, kEnterChar, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form form(app, "F", layout);
    std::string pressed;
    for (const char* name : {"bFocus", "bDefault", "bCancel"}) {
      form.Find<Button>(name).onClick = [&pressed](Control& b) { pressed += b.Name(); };
    }
    // The layout marks both buttons, and each case then switches off the role it wants to be
    // absent.
    form.Find<Button>("bDefault").SetDefault(c.withDefault);
    form.Find<Button>("bCancel").SetCancel(c.withCancel);
    Control& target = c.focus ? form.FindControl(c.focus) : form;
    std::string keys;
    target.onKeyPress = [&](Control&, char& key) {
      keys += key;
      // The key is passed by reference, and setting it to 0 swallows it. DialogKey still reports
      // it as used, though no button was pressed.
      if (c.swallow) key = 0;
    };
    form.FocusMovedTo(c.focus ? &form.Find<Button>(c.focus) : nullptr);
    EXPECT_EQ(form.DialogKey(c.key), c.used);
    EXPECT_EQ(pressed, c.pressed);
    EXPECT_EQ(keys, std::string(1, c.key)) << "the focused control hears the key first";
  }
}

// The box is never passed to CreateForm, so ShowModal has to make the window itself before showing
// it.
TEST_F(CoreTest, AModalFormIsRealisedWhenFirstShown) {
  Form main(app, "Main"), box(app, "Box");
  app.CreateForm(main);
  EXPECT_FALSE(box.Realised());
  box.ShowModal();
  EXPECT_TRUE(box.Realised());
  Lines log = backend.Take("Box.");
  EXPECT_NE(std::find(log.begin(), log.end(), "Box.modal"), log.end()) << "it was shown, not skipped";
}

TEST_F(CoreTest, AFormThatGoesLeavesTheApplication) {
  Form main(app, "Main");
  app.CreateForm(main);
  {
    Form passing(app, "Passing");
    app.CreateForm(passing);
    // Both forms are listed while the inner one lives; its destructor takes it off the list, so
    // the application is not left pointing at a dead form.
    EXPECT_EQ(app.Forms().size(), 2u);
  }
  EXPECT_EQ(app.Forms().size(), 1u);
  int destroyed = 0;
  main.onDestroy = [&](Control&) { ++destroyed; };
  // Terminating beforehand makes Run return without waiting for events, after it has destroyed the
  // remaining form.
  app.Terminate();
  app.Run();  // destroys what is left, and only that
  EXPECT_EQ(destroyed, 1);
}

// The click handler destroys the picture that was pressed and puts another in the same place. The
// surface still has a button-up to deliver, and neither the old pointer nor the position under the
// mouse may lead it to the newcomer, which was never pressed.
TEST(SurfaceLiveness, APictureReleasedInItsClickAndAnotherAddedHearsNoButtonUp) {
  Surface surface("s");
  surface.SetBounds({0, 0, 100, 100});
  auto first = std::make_unique<Image>("first");
  first->SetBounds({0, 0, 50, 50});
  surface.Insert(*first);
  std::unique_ptr<Image> second;
  int ups = 0;
  auto swap = [&] {
    first.reset();
    // The new one may well take the same address.
    second = std::make_unique<Image>("second");
    second->SetBounds({0, 0, 50, 50});
    second->onMouseUp = [&](Control&, MouseButton, ShiftState, int, int) { ++ups; };
    surface.Insert(*second);
  };
  // This handler is stored in the picture that swap destroys. It only calls out to swap, whose
  // captures live in the test's own frame, so nothing is read from the handler after it is gone.
  first->onClick = [&swap](Control&) { swap(); };
  surface.PointerDown(MouseButton::Left, ssLeft, {10, 10});
  surface.PointerUp(MouseButton::Left, 0, {10, 10});
  EXPECT_EQ(ups, 0);
}

}  // namespace
}  // namespace orvella::ui

namespace orvella::ui {
namespace {

// The point (20, 20) lies inside the picture. With no menu of its own the search goes up to the
// form, and PopupComponent names the form that owns the menu, not the picture that was hit. Once
// the picture has a menu, both come from the picture.
TEST_F(CoreTest, APictureWithoutAMenuOfItsOwnShowsTheOneOfWhatHoldsIt) {
  const ControlLayout layout[] = {Row<Image>("iPicture", {10, 10, 50, 50})};
  Application headless(dialogs);  // no backend: the popup goes to onPopupMenu
  Form quiet(headless, "Q", layout);
  PopupMenu quietMenu("pmQuiet");
  quiet.SetPopupMenu(&quietMenu);
  std::vector<std::string> shown;
  headless.onPopupMenu = [&](PopupMenu& m, Point) { shown.push_back(m.Name() + " for " + m.PopupComponent()->Name()); };
  quiet.PictureSurface().ContextMenu(Point{20, 20}, false);
  EXPECT_EQ(shown, (std::vector<std::string>{"pmQuiet for Q"}));
  auto& picture = quiet.Find<Image>("iPicture");
  PopupMenu own("pmOwn");
  picture.SetPopupMenu(&own);
  quiet.PictureSurface().ContextMenu(Point{20, 20}, false);
  EXPECT_EQ(shown.back(), "pmOwn for iPicture");
}

}  // namespace
}  // namespace orvella::ui

namespace orvella::ui {
namespace {

TEST_F(CoreTest, ACloseQueryThatFailsKeepsTheWindowAndShowsWhy) {
  Form main(app, "Main");
  app.SetTitle("Orvella");
  app.CreateForm(main);
  main.Show();
  // Throws without touching the answer, so the form must take the failure itself as a refusal and
  // not go by the value it passed in.
  main.onCloseQuery = [](Control&, bool&) { throw Error("cannot ask"); };
  main.Close();
  EXPECT_TRUE(main.Showing());
  EXPECT_FALSE(app.Terminated());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "cannot ask");
}

}  // namespace
}  // namespace orvella::ui

namespace orvella::ui {
namespace {

// Handlers are attached after CreateForm, so only showings count, not the making of the windows.
// The main form is hidden in between so that its second Show is a new showing; each ShowModal of
// the box counts by itself.
TEST_F(CoreTest, OnShowRunsAtEveryShowing) {
  Form main(app, "Main"), box(app, "Box");
  app.CreateForm(main);
  app.CreateForm(box);
  int mainShows = 0, boxShows = 0;
  main.onShow = [&](Control&) { ++mainShows; };
  box.onShow = [&](Control&) { ++boxShows; };
  main.Show();
  main.Hide();
  main.Show();
  box.ShowModal();
  box.ShowModal();
  EXPECT_EQ(mainShows, 2);
  EXPECT_EQ(boxShows, 2);
}

}  // namespace
}  // namespace orvella::ui

// The native peers of the component layer on real windows: geometry from the
// system metrics, the surface's pixels on screen, pointer and click
// reflection, and the modal loop.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/error.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/win32/backend.h"
#include "ui/win32/peers.h"
#include "pump.h"

namespace orvella::ui {
namespace {

using imaging::Picture;
using imaging::Transparency;
using win32::WindowOf;

// The top byte is set in each of these, and the screen checks compare without it: kRed is expected
// on screen as 0xFF0000.
constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kKey = 0xFF00FF00;
constexpr Color kFormColor{10, 20, 30};

// Each column of the picture has the colour column(x).
template <class F>
PicturePtr Columns(int w, int h, F column, Transparency t = Transparency::Opaque) {
  // keyColor is filled in whatever t is, so a caller turns keying on through t alone.
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  p->transparency = t;
  p->keyColor = kKey;
  // Pixels are appended row by row, top row first, so the buffer ends with w * h entries. column
  // sees only x, which makes all rows alike.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) p->pixels.push_back(column(x));
  }
  return p;
}

using test::Pump;

// What the window shows at a client point, as 0xRRGGBB.
std::uint32_t ShownAt(HWND hwnd, int x, int y) {
  // The device context covers the client area, so x and y count from the client origin. The window
  // must already be shown and painted. For a point that is clipped away GetPixel gives
  // CLR_INVALID, which would come out here as 0xFFFFFF, a colour none of the tests expect.
  HDC dc = GetDC(hwnd);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  // COLORREF keeps red in the low byte, so the channels are put back in the order of the picture
  // constants.
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Drops the top byte so that a form colour can be compared with what ShownAt returns.
std::uint32_t Rgb(Color c) { return c.Pixel() & 0xFFFFFF; }

// Packs a client point as mouse messages carry it: x in the low word, y in the high word, each a
// signed 16-bit value. Negative points outside the window survive: (-5, -7) becomes 0xFFF9FFFB,
// and a window procedure that reads the words as signed gets -5 and -7 back.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y))); }

// Holds up to 255 characters and the terminator; longer text is cut. The buffer starts zeroed, so
// a window without text gives an empty string.
std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetWindowTextW(hwnd, buffer, 256);
  return buffer;
}

// Common ground of the tests. The application is built on the dialogs and the backend, so both are
// declared before it and outlive it. Error boxes land in dialogs.messages, where a test can count
// and read them without anyone having to press a button.
class UiWin32 : public ::testing::Test {
 protected:
  platform::ScriptedDialogs dialogs;
  Win32Backend backend;
  Application app{dialogs, &backend};
};

// A borderless form with two pictures: an opaque red one and, partly over
// it, a colour-keyed one whose right part is see-through.
const ControlLayout kPictureLayout[] = {
    Row<Image>("iRed", {10, 10, 80, 60}),
    Row<Image>("iKeyed", {60, 40, 60, 40}, {.transparent = true}, {.cursor = Cursor::HandPoint}),
};

// Adds the form with the two pictures. Bounds, colour and pictures are set before CreateForm, and
// the surface's window is looked up after it. The form is not shown here: tests that read pixels
// call Show and Pump themselves, while the pointer test sends its messages to the hidden window.
class UiWin32Surface : public UiWin32 {
 protected:
  UiWin32Surface() {
    form.SetBorderStyle(BorderStyle::None);
    form.SetBounds({50, 60, 200, 120});
    form.SetBackgroundColor(kFormColor);
    red.SetPicture(Columns(80, 60, [](int) { return kRed; }));
    // Columns 0 to 19 are blue and 20 to 59 are the key colour. With the picture's left edge at
    // 60, blue covers client x 60 to 79 and the see-through part 80 to 119. The red picture spans
    // x 10 to 89, so it lies under the key colour only from 80 to 89.
    keyed.SetPicture(Columns(60, 40, [](int x) { return x < 20 ? kBlue : kKey; }, Transparency::ColorKey));
    app.CreateForm(form);
    surface = WindowOf(form.PictureSurface());
  }

  // Must stay ahead of red and keyed: members are initialised in the order of declaration, and
  // both references are looked up in this form.
  Form form{app, "fPictures", kPictureLayout};
  Image& red = form.Find<Image>("iRed");
  Image& keyed = form.Find<Image>("iKeyed");
  HWND surface = nullptr;
};

TEST_F(UiWin32Surface, SurfaceShowsTheComposedPictures) {
  ASSERT_NE(surface, nullptr);
  form.Show();
  Pump();
  RECT client;
  GetClientRect(surface, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 120);

  struct Case {
    int x, y;
    std::uint32_t rgb;
    const char* what;
  };
  // Picture columns explain the expected colours: x 70 is column 10 of the keyed picture, which is
  // blue. x 85 is column 25 and x 100 is column 40, both key colour, but red ends at 89 and so
  // shows through only at 85.
  const Case shown[] = {
      {20, 20, 0xFF0000, "red picture"},
      {70, 50, 0x0000FF, "opaque part of the keyed picture, over red"},
      {85, 50, 0xFF0000, "key colour over red shows red"},
      {100, 50, Rgb(kFormColor), "key colour over nothing shows the form"},
      {150, 100, Rgb(kFormColor), "no picture"},
      {199, 119, Rgb(kFormColor), "last pixel"},
  };
  for (const Case& c : shown) EXPECT_EQ(ShownAt(surface, c.x, c.y), c.rgb) << c.what;

  // A change repaints only through the surface's invalidation.
  red.SetVisible(false);
  // The repaint arrives as a message, so the pixels are read only after the queue has been worked
  // off.
  Pump();
  EXPECT_EQ(ShownAt(surface, 20, 20), Rgb(kFormColor));
  EXPECT_EQ(ShownAt(surface, 85, 50), Rgb(kFormColor));
  EXPECT_EQ(ShownAt(surface, 70, 50), 0x0000FFu);
  // The keyed picture now covers x 0 to 59. Its blue part is at 0 to 19, and the place it left, x
  // 70 included, must go back to the form's colour.
  keyed.SetLeft(0);
  Pump();
  EXPECT_EQ(ShownAt(surface, 10, 50), 0x0000FFu);
  EXPECT_EQ(ShownAt(surface, 70, 50), Rgb(kFormColor));
}

// A buffer for the new size cannot be had: the paint still ends (no box
// between BeginPaint and EndPaint), the handler hears of it once, and the
// window keeps painting what it can, then everything once memory allows.
TEST_F(UiWin32Surface, FailedBufferIsReportedOnceAndTheWindowPaintsOn) {
  form.Show();
  Pump();
  Surface& pictures = form.PictureSurface();
  // 200 * 120 * 4 is 96000 bytes, just what the present size takes at four bytes a pixel. The size
  // set next needs 300 * 200 * 4 = 240000 and cannot be had.
  pictures.SetBufferLimit(200 * 120 * 4);
  form.SetBounds({50, 60, 300, 200});
  Pump();
  ASSERT_EQ(pictures.Width(), 300);
  for (int i = 0; i < 3; ++i) {  // more paints at the same size
    InvalidateRect(surface, nullptr, FALSE);
    UpdateWindow(surface);
    Pump();
  }
  // One message for the resize and the three further paints together: a failure at an unchanged
  // size is not told again.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Не хватает памяти, чтобы показать окно размером 300 на 200.");
  EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(ShownAt(surface, 20, 20), 0xFF0000u) << "the old buffer still shows";
  // x 250 and y 150 both lie outside the old 200 by 120 buffer, so only the background can show
  // there.
  EXPECT_EQ(ShownAt(surface, 250, 150), Rgb(kFormColor)) << "the background beyond it";
  red.SetLeft(100);  // composed into the old buffer as far as it reaches
  Pump();
  EXPECT_EQ(ShownAt(surface, 110, 20), 0xFF0000u);
  EXPECT_EQ(ShownAt(surface, 20, 20), Rgb(kFormColor));

  // With the limit lifted, the next change brings a paint that can get the full buffer. The keyed
  // picture moves to x 220, past the old width of 200, so blue at 230 proves that the new buffer
  // is in use. Red still spans 100 to 179, and no second message may appear.
  pictures.SetBufferLimit(~0ull);
  keyed.SetLeft(220);
  Pump();
  EXPECT_EQ(ShownAt(surface, 230, 50), 0x0000FFu);
  EXPECT_EQ(ShownAt(surface, 170, 20), 0xFF0000u);
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(UiWin32Surface, PointerReachesTheImages) {
  struct Step {
    UINT msg;
    int x, y;
  };
  // A marker within this table, not a message that gets sent: the loop below catches it and moves
  // the capture instead. WM_APP cannot collide with the mouse messages used in the steps.
  constexpr UINT kSteal = WM_APP;  // another window takes the pointer
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int clicks;
  };
  const Case cases[] = {
      {"press and release on it", {{WM_LBUTTONDOWN, 70, 50}, {WM_LBUTTONUP, 71, 51}}, 1},
      {"transparent part counts", {{WM_LBUTTONDOWN, 100, 50}, {WM_LBUTTONUP, 100, 50}}, 1},
      {"released outside the window", {{WM_LBUTTONDOWN, 70, 50}, {WM_MOUSEMOVE, -5, -7}, {WM_LBUTTONUP, -5, -7}}, 0},
      {"pressed beside it", {{WM_LBUTTONDOWN, 150, 100}, {WM_LBUTTONUP, 70, 50}}, 0},
      {"double click clicks once",
       {{WM_LBUTTONDOWN, 70, 50}, {WM_LBUTTONUP, 70, 50}, {WM_LBUTTONDBLCLK, 70, 50}, {WM_LBUTTONUP, 70, 50}},
       1},
      {"pointer taken away while pressed", {{WM_LBUTTONDOWN, 70, 50}, {kSteal, 0, 0}, {WM_LBUTTONUP, 70, 50}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int clicks = 0;
    std::vector<ShiftState> presses;
    // Both handlers hold references to locals of this pass, so each case installs its own pair
    // before its first step.
    keyed.onClick = [&](Control&) { ++clicks; };
    keyed.onMouseDown = [&](Control&, MouseButton, ShiftState shift, int, int) { presses.push_back(shift); };
    for (const Step& s : c.steps) {
      if (s.msg == kSteal) {
        // Capturing for the form takes the capture from the surface, and the release then leaves
        // it with nobody. The button-up that follows must not count as a click, although it lands
        // on the image.
        SetCapture(WindowOf(form));
        ReleaseCapture();
        continue;
      }
      // The key state in wParam describes the buttons after the event, so a release no longer
      // includes the left button.
      WPARAM keys = s.msg == WM_LBUTTONUP ? 0 : MK_LBUTTON;
      SendMessageW(surface, s.msg, keys, At(s.x, s.y));
      if (s.msg == WM_LBUTTONDOWN) {
        // Holding the capture is what brings moves and the release to the surface even when the
        // pointer has left the window.
        EXPECT_EQ(GetCapture(), surface);
      }
    }
    EXPECT_EQ(clicks, c.clicks);
    // The capture must be gone at both levels, the system's and the surface's own record of the
    // pressed image, however the sequence ended.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(form.PictureSurface().Captured(), nullptr);
    for (std::size_t i = 0; i < presses.size(); ++i) EXPECT_TRUE(presses[i] & ssLeft);
    // Picks out the double click case. Windows sends WM_LBUTTONDBLCLK in place of the second
    // button-down, so the handler still hears two presses, and only the second carries ssDouble.
    // Just the first pair gives a click.
    if (c.steps.size() == 4 && c.steps[2].msg == WM_LBUTTONDBLCLK) {
      ASSERT_EQ(presses.size(), 2u);
      EXPECT_FALSE(presses[0] & ssDouble);
      EXPECT_TRUE(presses[1] & ssDouble);
    }
  }
}

TEST_F(UiWin32Surface, CursorFollowsTheImageUnderThePointer) {
  form.Show();
  Pump();
  POINT over{70, 50}, beside{150, 100};
  // WM_SETCURSOR carries no coordinates, so the real pointer is moved, and SetCursorPos wants
  // screen coordinates.
  ClientToScreen(surface, &over);
  ClientToScreen(surface, &beside);
  SetCursorPos(over.x, over.y);
  SendMessageW(surface, WM_SETCURSOR, reinterpret_cast<WPARAM>(surface), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  // System cursors are shared, so loading the same one again gives the same handle and the handles
  // can be compared.
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  SetCursorPos(beside.x, beside.y);
  SendMessageW(surface, WM_SETCURSOR, reinterpret_cast<WPARAM>(surface), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(UiWin32, ClientAreaFollowsTheMetricsArithmetic) {
  struct Case {
    BorderStyle border;
    bool captionButtons;
    const char* what;
  };
  const Case cases[] = {
      {BorderStyle::None, true, "borderless"},
      {BorderStyle::Single, false, "single, no caption buttons"},
      {BorderStyle::Single, true, "single with caption buttons"},
      {BorderStyle::Sizeable, true, "sizeable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form form(app, "fGeometry");
    form.SetBorderStyle(c.border);
    form.SetCaptionButtons(c.captionButtons);
    form.SetBounds({100, 80, 320, 240});
    // This form has no layout, so its surface is asked for here, ahead of CreateForm; its window
    // is measured at the end of the case.
    form.PictureSurface();
    app.CreateForm(form);
    HWND hwnd = WindowOf(form);
    ASSERT_NE(hwnd, nullptr);

    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.top, 80);
    EXPECT_EQ(outer.right - outer.left, 320);
    EXPECT_EQ(outer.bottom - outer.top, 240);
    // The form's own arithmetic is held against the system's answer. A client rectangle starts at
    // 0, 0, so right and bottom are its width and height.
    EXPECT_EQ(client.right, form.ClientWidth());
    EXPECT_EQ(client.bottom, form.ClientHeight());
    POINT origin{0, 0};
    // The client origin in screen coordinates, less the window's corner, gives the thickness of
    // the frame and caption at the left and top.
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin.x - outer.left, form.ClientOffset().x);
    EXPECT_EQ(origin.y - outer.top, form.ClientOffset().y);
    if (c.border == BorderStyle::None) {
      EXPECT_EQ(client.right, 320);
      EXPECT_EQ(client.bottom, 240);
    }

    // A new client size by code reaches the window and the surface in it.
    form.SetClientWidth(250);
    form.SetClientHeight(150);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 250);
    EXPECT_EQ(client.bottom, 150);
    RECT surfaceClient;
    GetClientRect(WindowOf(form.PictureSurface()), &surfaceClient);
    EXPECT_EQ(surfaceClient.right, 250);
    EXPECT_EQ(surfaceClient.bottom, 150);
  }
}

TEST_F(UiWin32, WindowMovedBySomeoneElseComesBackToTheForm) {
  Form form(app, "fMoved");
  form.SetBorderStyle(BorderStyle::Sizeable);
  form.SetBounds({100, 80, 320, 240});
  form.PictureSurface();
  app.CreateForm(form);
  form.Show();
  Pump();
  // Goes straight to the window, past the form. SetWindowPos tells the window procedure before it
  // returns, so the form can be checked without pumping messages.
  SetWindowPos(WindowOf(form), nullptr, 140, 90, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(form.Bounds(), (Rect{140, 90, 400, 300}));
  RECT surfaceClient;
  GetClientRect(WindowOf(form.PictureSurface()), &surfaceClient);
  EXPECT_EQ(surfaceClient.right, form.ClientWidth());
  EXPECT_EQ(surfaceClient.bottom, form.ClientHeight());
}

// iBack needs no size of its own, since Align::Client stretches it over the form. The link covers
// x 20 to 139 and y 20 to 39, the button x 20 to 109 and y 60 to 84; pointer and pixel checks
// below rely on these places.
const ControlLayout kTextLayout[] = {
    Row<Image>("iBack", {0, 0, 0, 0}, {}, {.align = Align::Client}),
    Row<StaticText>("stLink", {20, 20, 120, 20}, {.caption = "Привет, мир", .color = Color{0, 200, 0}},
                    {.cursor = Cursor::HandPoint}),
    Row<Button>("bGo", {20, 60, 90, 25}, {.caption = "Пуск"}),
};

TEST_F(UiWin32, TextsAndClicksOfStockControls) {
  Form form(app, "fTexts", kTextLayout);
  form.SetBorderStyle(BorderStyle::None);
  form.SetBounds({60, 60, 200, 100});
  form.Find<Image>("iBack").SetPicture(Columns(200, 100, [](int) { return kRed; }));
  app.CreateForm(form);
  auto& link = form.Find<StaticText>("stLink");
  auto& go = form.Find<Button>("bGo");
  HWND linkWindow = WindowOf(link), goWindow = WindowOf(go);
  ASSERT_NE(linkWindow, nullptr);
  ASSERT_NE(goWindow, nullptr);

  EXPECT_EQ(TextOf(linkWindow), L"Привет, мир");
  EXPECT_EQ(TextOf(goWindow), L"Пуск");
  link.SetCaption("Ёлка");
  EXPECT_EQ(TextOf(linkWindow), L"Ёлка");
  form.SetCaption("Окно");
  EXPECT_EQ(TextOf(WindowOf(form)), L"Окно");

  // The text lies over the picture surface, in its own colour.
  form.Show();
  Pump();
  HWND hwnd = WindowOf(form);
  EXPECT_EQ(ShownAt(hwnd, 10, 10), 0xFF0000u);
  // The last but one pixel of the link's box in both directions, 138 of 139 and 38 of 39, clear of
  // the caption. It shows the control's fill: green 200 is 0xC8.
  EXPECT_EQ(ShownAt(hwnd, 138, 38), 0x00C800u);

  int linkClicks = 0, goClicks = 0;
  link.onClick = [&](Control&) { ++linkClicks; };
  go.onClick = [&](Control&) { ++goClicks; };
  // These points count from the link's own corner, not from the form's.
  SendMessageW(linkWindow, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  SendMessageW(linkWindow, WM_LBUTTONUP, 0, At(5, 5));
  // The button plays a press and release itself and then notifies its parent, so the click reaches
  // the control through the form's window procedure.
  SendMessageW(goWindow, BM_CLICK, 0, 0);
  EXPECT_EQ(linkClicks, 1);
  EXPECT_EQ(goClicks, 1);

  // The child's cursor is the control's.
  SendMessageW(linkWindow, WM_SETCURSOR, reinterpret_cast<WPARAM>(linkWindow), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));

  // An error escaping a handler is shown, and the program goes on.
  go.onClick = [](Control&) { throw Error("Нет такого файла"); };
  SendMessageW(goWindow, BM_CLICK, 0, 0);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Нет такого файла");
}

// Whatever a handler throws, std or not, in any of our window procedures
// (the form's for a button, a subclassed control's, the surface's) reaches
// the error box once, nothing crosses into the system, and the window goes
// on taking events.
TEST_F(UiWin32, AnyExceptionOfAHandlerIsToldOnceInEveryWindowProcedure) {
  struct NotStd {};
  app.SetTitle("Orvella");
  Form form(app, "fGuarded", kTextLayout);
  form.SetBorderStyle(BorderStyle::None);
  form.SetBounds({60, 60, 200, 100});
  auto& back = form.Find<Image>("iBack");
  back.SetPicture(Columns(200, 100, [](int) { return kRed; }));
  app.CreateForm(form);
  form.Show();
  Pump();
  auto& link = form.Find<StaticText>("stLink");
  auto& go = form.Find<Button>("bGo");
  HWND linkWindow = WindowOf(link), goWindow = WindowOf(go), surfaceWindow = WindowOf(form.PictureSurface());
  ASSERT_NE(surfaceWindow, nullptr);
  // click sends its messages instead of posting them, so the handler has run, and thrown, by the
  // time it returns.
  struct Target {
    const char* what;
    Control& control;
    std::function<void()> click;
  } targets[] = {
      {"the form's procedure", go, [&] { SendMessageW(goWindow, BM_CLICK, 0, 0); }},
      {"a subclassed control's procedure", link,
       [&] {
         SendMessageW(linkWindow, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
         SendMessageW(linkWindow, WM_LBUTTONUP, 0, At(5, 5));
       }},
      {"the surface's procedure", back,
       [&] {
         // (170, 90) is clear of both the link and the button, so only the background image can
         // take this click.
         SendMessageW(surfaceWindow, WM_LBUTTONDOWN, MK_LBUTTON, At(170, 90));
         SendMessageW(surfaceWindow, WM_LBUTTONUP, 0, At(170, 90));
       }},
  };
  struct Thrown {
    const char* what;
    std::function<void()> raise;
    // A std exception adds its what() after a carriage return, an Error shows its own text alone,
    // and anything else gets only the general sentence.
    const char* message;
  } thrown[] = {
      {"std", [] { throw std::runtime_error("vector"); },
       "Внутренняя ошибка программы: действие не выполнено.\rvector"},
      {"orvella::Error", [] { throw Error("Нет такого файла"); }, "Нет такого файла"},
      {"not std", [] { throw NotStd{}; }, "Внутренняя ошибка программы: действие не выполнено."},
  };
  for (const Target& t : targets) {
    for (const Thrown& e : thrown) {
      SCOPED_TRACE(std::string(t.what) + ", " + e.what);
      dialogs.messages.clear();
      int clicks = 0;
      // Only the first click throws. The second must reach the same handler quietly, which shows
      // that the window procedure survived the exception.
      t.control.onClick = [&](Control&) {
        if (++clicks == 1) e.raise();
      };
      t.click();
      Pump();
      EXPECT_EQ(dialogs.messages.size(), 1u);
      if (!dialogs.messages.empty()) {
        EXPECT_EQ(dialogs.messages[0].title, "Orvella");
        EXPECT_EQ(dialogs.messages[0].text, e.message);
      }
      dialogs.messages.clear();
      t.click();
      Pump();
      EXPECT_EQ(clicks, 2) << "the window goes on";
      EXPECT_TRUE(dialogs.messages.empty());
      // The handler refers to clicks and e, which end with this pass, so it must not stay on the
      // control.
      t.control.onClick = nullptr;
    }
  }
  EXPECT_TRUE(IsWindowVisible(WindowOf(form)));
}

// The guard itself, for what throws outside any handler (a peer's own work).
TEST_F(UiWin32, GuardHandsAnyExceptionToTheErrorHandler) {
  struct NotStd {};
  // The guard passes the body's result through, here 7. After an exception it returns 0 and the
  // application's error handler shows the message.
  EXPECT_EQ(win32::Guarded(&app, [] { return LRESULT{7}; }), 7);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(win32::Guarded(&app, []() -> LRESULT { throw NotStd{}; }), 0);
  EXPECT_EQ(win32::Guarded(&app, []() -> LRESULT { throw Error("Окно не создано."); }), 0);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].text, "Внутренняя ошибка программы: действие не выполнено.");
  EXPECT_EQ(dialogs.messages[1].text, "Окно не создано.");
}

TEST_F(UiWin32, CloseAsksTheFormAndEndsTheProgram) {
  Form form(app, "fMain");
  form.SetBounds({100, 100, 200, 150});
  app.CreateForm(form);
  int asked = 0;
  // The first query throws, which must leave the form open. The second leaves the bool& as it
  // came, and the close goes ahead.
  form.onCloseQuery = [&](Control&, bool&) {
    if (++asked == 1) throw Error("Сначала сохраните");
  };
  form.Show();
  Pump();
  SendMessageW(WindowOf(form), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindowVisible(WindowOf(form)));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Сначала сохраните");

  // Posted, so that it waits in the queue and the close happens inside Run. Sending it would close
  // the form before the loop had begun.
  PostMessageW(WindowOf(form), WM_CLOSE, 0, 0);
  app.Run();  // returns once the main form closed
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(form.Showing());
}

// OK is first in the Tab order, so it has the focus when the dialog comes up;
// Esc is bound to the cancel button only.
const ControlLayout kDialogLayout[] = {
    Row<Button>("bOk", {100, 10, 80, 25}, {.caption = "ОК", .modalResult = mrOk, .isDefault = true}),
    Row<Button>("bMore", {10, 10, 80, 25}, {.caption = "Ещё"}),
    Row<Button>("bCancel", {10, 40, 80, 25}, {.caption = "Отмена", .modalResult = mrCancel, .cancel = true}),
};

// Ends a modal loop that a fault would leave running: the case then fails
// instead of hanging.
HWND watched = nullptr;
// A timer callback takes no data of the caller's, hence the global. It is called when the thread's
// message loop dispatches WM_TIMER, so it works from within the modal loop too. The null check
// covers a call after the case has ended.
void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
  if (watched) PostMessageW(watched, WM_CLOSE, 0, 0);
}

TEST_F(UiWin32, ModalFormEndsWithItsResult) {
  Form main(app, "fMain");
  main.SetBounds({100, 100, 400, 300});
  app.CreateForm(main);
  main.Show();
  Pump();

  struct Case {
    const char* what;
    UINT msg;
    WPARAM wParam;
    bool toButton;
    int result;
    int clicks;
  };
  const Case cases[] = {
      {"OK button", BM_CLICK, 0, true, mrOk, 1},
      {"Enter presses the focused button", WM_KEYDOWN, VK_RETURN, false, mrOk, 1},
      {"Escape presses the cancel button", WM_KEYDOWN, VK_ESCAPE, false, mrCancel, 0},
      {"closing the window cancels", WM_CLOSE, 0, false, mrCancel, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form dialog(app, "fDialog", kDialogLayout);
    dialog.SetBorderStyle(BorderStyle::Single);
    dialog.SetBounds({150, 150, 200, 80});
    app.CreateForm(dialog);
    auto& ok = dialog.Find<Button>("bOk");
    int clicks = 0;
    bool mainDisabled = false;
    // The main window is disabled only while the modal loop runs, so its state has to be caught in
    // the handler; after ShowModal it is enabled again.
    ok.onClick = [&](Control&) {
      ++clicks;
      mainDisabled = !IsWindowEnabled(WindowOf(main));
    };
    HWND target = c.toButton ? WindowOf(ok) : WindowOf(dialog);
    // ShowModal does not return until the dialog ends, so the input is queued beforehand and the
    // modal loop finds it waiting.
    PostMessageW(target, c.msg, c.wParam, 0);
    watched = WindowOf(dialog);
    // Without a window the system picks the timer's id, and KillTimer needs that returned value.
    // The watchdog steps in after three seconds.
    UINT_PTR timer = SetTimer(nullptr, 0, 3000, Watchdog);
    EXPECT_EQ(dialog.ShowModal(), c.result);
    KillTimer(nullptr, timer);
    watched = nullptr;
    EXPECT_EQ(clicks, c.clicks);
    if (c.clicks) {
      EXPECT_TRUE(mainDisabled);
    }
    EXPECT_TRUE(IsWindowEnabled(WindowOf(main)));
    EXPECT_FALSE(IsWindowVisible(WindowOf(dialog)));
  }
}

}  // namespace
}  // namespace orvella::ui

namespace orvella::ui {
namespace {

// Background work: each job's work on a thread other than the UI's, its done
// back on the UI thread from the message loop; several jobs at once; a
// work's failure reaches the error box instead of its done.
TEST_F(UiWin32, BackgroundWorkRunsOffTheUiThreadAndEndsOnIt) {
  const DWORD ui = GetCurrentThreadId();
  constexpr int kJobs = 6;
  struct Seen {
    DWORD workThread = 0;
    DWORD doneThread = 0;
  };
  // Sized once, before any job starts. Each job writes only to its own element and the vector
  // never grows, so the references stay valid and no lock is needed.
  std::vector<Seen> seen(kJobs);
  // A plain int is enough, since it is changed only by the done callbacks, which run on the UI
  // thread.
  int done = 0;
  for (int i = 0; i < kJobs; ++i) {
    // The pause keeps a job busy while the others are started, so that several are under way
    // together.
    app.RunInBackground([&seen, i] { seen[i].workThread = GetCurrentThreadId(); Sleep(50); },
                        [&seen, &done, i] {
                          seen[i].doneThread = GetCurrentThreadId();
                          ++done;
                        });
  }
  // Adding 100 makes a wrongly called done visible: the total would be 106 instead of 6.
  app.RunInBackground([] { throw Error("Фильм пропал."); }, [&done] { done += 100; });
  EXPECT_EQ(done, 0) << "nothing ends before the loop runs";
  const DWORD started = GetTickCount();
  // The six results and the error may come in any order, so both are waited for. The unsigned
  // subtraction stays right when the tick count wraps, and after ten seconds the loop gives up and
  // the checks below fail.
  while ((done < kJobs || dialogs.messages.empty()) && GetTickCount() - started < 10000) {
    // Sleeps until a message arrives, but at most 50 ms, so that the time limit is also checked
    // when nothing comes.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
  EXPECT_EQ(done, kJobs);
  for (const Seen& s : seen) {
    // Zero is the starting value, so this shows that the work ran at all; a job that never ran
    // would also pass the comparison with the UI thread.
    EXPECT_NE(s.workThread, 0u);
    EXPECT_NE(s.workThread, ui);
    EXPECT_EQ(s.doneThread, ui);
  }
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Фильм пропал.");
}

}  // namespace
}  // namespace orvella::ui

// scaled_layout.exe --dpi=N --shots=FOLDER: every window of the editor, with
// a project loaded, realised at the display's DPI (set by scaled.sh in this
// run's own prefix) and checked control by control:
//   - its text, measured in its own font, fits its client area;
//   - it lies inside its parent's client area;
//   - it overlaps none of its visible siblings (a group box holds its
//     controls as child windows, and the picture surface lies under every
//     control of its sheet by design).
// The design area shows the background at the scale, and a drag on it moves
// a button by the pointer's travel in picture pixels. Each window is also
// saved as FOLDER\NAME.png for the eye.

#include <windows.h>
#include <commctrl.h>
// windows.h would rename the fake file system's method.
#undef SetCurrentDirectory

#include <cwchar>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/project_file.h"
#include "editor/dialogs/page_name_form.h"
#include "editor/dialogs/burn_check_form.h"
#include "editor/dialogs/button_dialog.h"
#include "editor/dialogs/file_buttons_form.h"
#include "editor/dialogs/guide_form.h"
#include "editor/main_window.h"
#include "editor/dialogs/picture_chooser.h"
#include "editor/dialogs/still_form.h"
#include "editor/dialogs/text_button_form.h"
#include "forms/about_box.h"
#include "imaging/encode.h"
#include "imaging/picture.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "platform/win32/cp1251.h"
#include "resources/editor_resources.h"
#include "test_pictures.h"
#include "ui/application.h"
#include "ui/bit_btn.h"
#include "ui/win32/backend.h"
#include "ui/win32/peers.h"

namespace orvella::scaled {

using ui::win32::ChildWindow;

// The scale the run expects, set once by wmain before the tests start. Needed sizes are worked out
// from it, while the sizes they are compared with come from the real windows, so the two must
// agree; RunsAtTheDisplaysScale checks that. At 96 a design length equals its pixel length.
int expectedDpi = 96;
// Stays empty without --shots, and Shoot then returns at once, so the checks run the same with or
// without pictures.
std::wstring shotFolder;

// What the system says of the scale, asked directly (not through the code
// under test); found at run time as the editor finds them.
template <class F>
F User32(const char* name) {
  // F must be the function's exact pointer type, WINAPI included, since nothing checks it here.
  // The result is null when user32.dll does not export the name, so callers test it before use.
  // The step through void* keeps compilers from warning about a cast between unlike function
  // types.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// Looks the function up on the first call and keeps the pointer. Without it the answer is 96, the
// unscaled value.
int DpiOf(HWND hwnd) {
  static const auto forWindow = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  return forWindow ? static_cast<int>(forWindow(hwnd)) : 96;
}

// The fallback has no DPI argument, so without GetSystemMetricsForDpi the dpi passed in has no
// effect.
int MetricAt(int index, int dpi) {
  static const auto forDpi = User32<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
  return forDpi ? forDpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
}

// Grows an empty rectangle by the frame, so left and top come out negative or zero and right minus
// left is the width of both side borders together. With menu set, the height counts one row of
// menu bar.
RECT FrameAt(DWORD style, bool menu, int dpi) {
  static const auto forDpi = User32<BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  RECT r{0, 0, 0, 0};
  if (forDpi) forDpi(&r, style, menu, 0, static_cast<UINT>(dpi));
  else AdjustWindowRectEx(&r, style, menu, 0);
  return r;
}

// Empties the queue five times with a 20 ms rest after each, so messages that arrive a little
// later, such as timers and the painting that follows a layout, are handled too. Shoot copies from
// the screen and needs that painting done. A call takes at least about 100 ms.
void Pump() {
  for (int round = 0; round < 5; ++round) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(20);
  }
}

// The length -1 makes both calls count the closing zero, which is then popped: two Cyrillic
// letters give 4 bytes plus the zero, 5 in all, and 4 are returned. If the conversion fails the
// string has no bytes and there is nothing to pop.
std::string Utf8(const std::wstring& text) {
  std::string out(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  if (!out.empty()) out.pop_back();
  return out;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

// The length Windows reports first may be larger than the real one, so the buffer is sized by it,
// with one more for the closing zero, and then cut to the count actually copied.
std::wstring TextOf(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The name a finding gives a window: its control's design name (the label
// of a labelled edit after it), else its class.
std::string NameOf(HWND hwnd) {
  if (ChildWindow* peer = ChildWindow::From(hwnd)) {
    std::string name = peer->Owner().Name();
    // One peer can stand behind two windows. Its Handle is the main one, so another window that
    // leads to the same peer is named as the label.
    if (peer->Handle() != hwnd) name += ".label";
    return name;
  }
  return Utf8(ClassOf(hwnd));
}

// Measures the text as a single line in the window's own font. A fresh DC does not carry that
// font, so it is selected first and the old one put back before release. A window that reports no
// font is measured in DEFAULT_GUI_FONT.
SIZE Extent(HWND hwnd, const std::wstring& text) {
  HDC dc = GetDC(hwnd);
  auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size;
}

// The height a word-wrapped text takes at the given width.
int WrappedHeight(HWND hwnd, const std::wstring& text, int width) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
  RECT r{0, 0, width, 0};
  // DT_CALCRECT draws nothing and only moves the rectangle's bottom to where the wrapped text
  // ends. DT_NOPREFIX counts an ampersand as an ordinary character.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return r.bottom - r.top;
}

// A design length at the display's scale, rounded to the nearest pixel.
int Device(int design) { return (design * expectedDpi + 48) / 96; }

// What the checks found, in the order of the walk through the windows. No lines means the form
// passed.
struct Findings {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
};

// Does the window's own text fit where the window shows it?
void CheckText(HWND hwnd, Findings& out) {
  const std::wstring cls = ClassOf(hwnd);
  const std::wstring text = TextOf(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  const int width = client.right, height = client.bottom;
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  const std::string name = NameOf(hwnd);
  // Adds a finding only when more is needed than there is, so an exact fit passes. Both numbers
  // are in device pixels.
  auto need = [&](const char* what, int needed, int has) {
    if (needed > has) {
      std::ostringstream line;
      line << name << " \"" << Utf8(text) << "\": " << what << " needs " << needed << ", has " << has;
      out.Add(line.str());
    }
  };
  if (_wcsicmp(cls.c_str(), L"Button") == 0) {
    if (text.empty()) return;
    const SIZE t = Extent(hwnd, text);
    // Push buttons, check boxes and group boxes share the class Button; the low style bits tell
    // them apart, and each draws its text in a different amount of room.
    switch (style & BS_TYPEMASK) {
      case BS_GROUPBOX:
        // Only the width is checked, since a group box's client height holds its controls and not
        // just its caption. The allowance around the caption is 24 pixels at 144 DPI.
        need("caption width", t.cx + Device(16), width);
        return;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
        // The system's check mark width at this DPI stands for the box, followed by a scaled gap
        // and then the text.
        need("width", MetricAt(SM_CXMENUCHECK, expectedDpi) + Device(4) + t.cx, width);
        need("height", t.cy, height);
        return;
      case BS_OWNERDRAW: {
        int glyph = 0;
        if (ChildWindow* peer = ChildWindow::From(hwnd)) {
          if (auto* button = dynamic_cast<ui::BitBtn*>(&peer->Owner()); button && button->ShownGlyph()) {
            // The glyph's width is in design pixels, so it is scaled like the gap after it: 16
            // wide at 144 DPI takes 24 + 6 = 30. A button without a glyph, or a window without a
            // peer, leaves this at 0.
            glyph = Device(button->ShownGlyph()->width) + Device(4);
          }
        }
        // Inside the face's 3D border.
        need("width", glyph + t.cx + 2 * Device(2), width);
        need("height", t.cy + 2 * Device(2), height);
        return;
      }
      default:
        need("width", t.cx + 2 * Device(3), width);
        need("height", t.cy + 2 * Device(2), height);
        return;
    }
  }
  if (_wcsicmp(cls.c_str(), L"Static") == 0) {
    if (text.empty()) return;
    // Text in these two styles never wraps, so it must fit in width as well. Other labels wrap,
    // and there the height of the wrapped lines is what can run out.
    const bool oneLine = (style & SS_TYPEMASK) == SS_LEFTNOWORDWRAP || (style & SS_CENTERIMAGE);
    const SIZE t = Extent(hwnd, text);
    if (oneLine) {
      need("width", t.cx, width);
      need("height", t.cy, height);
    } else {
      need("height of the wrapped text", WrappedHeight(hwnd, text, width), height);
    }
    return;
  }
  if (_wcsicmp(cls.c_str(), L"Edit") == 0) {
    // An edit scrolls sideways, so a long text is no finding and only the line height must fit.
    // The measured height is that of the font's line, whatever the sample letters are.
    need("height", Extent(hwnd, L"Ay").cy, height);
    return;
  }
  if (_wcsicmp(cls.c_str(), WC_COMBOBOXW) == 0) {
    COMBOBOXINFO info{};
    // GetComboBoxInfo fails unless the structure's size is set beforehand. The rcItem it fills is
    // the field alone, without the drop-down button.
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(hwnd, &info)) {
      need("field height", Extent(hwnd, L"Ay").cy, info.rcItem.bottom - info.rcItem.top);
      // The chosen entry as the field shows it, inside its margins.
      if (!text.empty()) need("field width", Extent(hwnd, text).cx + Device(4), info.rcItem.right - info.rcItem.left);
    }
    return;
  }
  if (_wcsicmp(cls.c_str(), WC_TABCONTROLW) == 0) {
    const int count = TabCtrl_GetItemCount(hwnd);
    for (int i = 0; i < count; ++i) {
      RECT tab{};
      TabCtrl_GetItemRect(hwnd, i, &tab);
      // A tab's right edge is counted from the control's left, so it is the room needed up to that
      // tab. Each tab past the edge gives a finding of its own.
      need("room for its tabs", tab.right, width);
    }
    // A multi-row tab control wraps instead of running past its edge, so the width check above
    // would not notice it.
    if (TabCtrl_GetRowCount(hwnd) > 1) out.Add(name + ": tabs in more than one row");
    return;
  }
  if (_wcsicmp(cls.c_str(), WC_LISTVIEWW) == 0) {
    // A list view without a header gives null here, and the count of 0 then skips the columns.
    HWND header = ListView_GetHeader(hwnd);
    const int count = header ? Header_GetItemCount(header) : 0;
    for (int i = 0; i < count; ++i) {
      wchar_t caption[128] = {};
      HDITEMW item{};
      // Both flags are needed: without HDI_WIDTH, cxy would stay 0 and each captioned column would
      // be reported as too narrow.
      item.mask = HDI_TEXT | HDI_WIDTH;
      item.pszText = caption;
      item.cchTextMax = 128;
      Header_GetItem(header, i, &item);
      const SIZE t = Extent(header, caption);
      // The line is built here and not through need, because it must name the column and not the
      // list's own text. Both sides are device pixels; the margin of 12 is 18 at 144 DPI.
      if (t.cx + Device(12) > item.cxy) {
        std::ostringstream line;
        line << name << " column \"" << Utf8(caption) << "\": width needs " << t.cx + Device(12) << ", has " << item.cxy;
        out.Add(line.str());
      }
    }
    return;
  }
  if (_wcsicmp(cls.c_str(), L"ListBox") == 0) {
    need("item height", Extent(hwnd, L"Ay").cy, static_cast<int>(SendMessageW(hwnd, LB_GETITEMHEIGHT, 0, 0)));
  }
}

// Gives the window's outer rectangle in the client coordinates of its parent. Mapping from a null
// window means from the screen, and the count of 2 takes the rectangle as its two corner points.
RECT InParent(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string Box(const RECT& r) {
  std::ostringstream s;
  s << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
  return s.str();
}

// Direct children only; CheckTree goes deeper by calling itself. IsWindowVisible is also false
// under a hidden ancestor, so controls on a hidden page are left out and each page needs a case
// that shows it.
std::vector<HWND> VisibleChildren(HWND parent) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // Tooltips and other popups are not laid out.
    if (IsWindowVisible(c) && (GetWindowLongW(c, GWL_STYLE) & WS_CHILD)) out.push_back(c);
  }
  return out;
}

// Checks each child of one parent for text and place, then the siblings in pairs, then does the
// same inside each child. A group box's controls are therefore held against the box, not against
// the form.
void CheckTree(HWND parent, Findings& out) {
  RECT area{};
  GetClientRect(parent, &area);
  const std::vector<HWND> children = VisibleChildren(parent);
  for (HWND c : children) {
    CheckText(c, out);
    const RECT r = InParent(c);
    // The client area starts at 0,0 and its right and bottom are one past the last pixel, so a
    // child that exactly reaches the edge is inside.
    if (r.left < area.left || r.top < area.top || r.right > area.right || r.bottom > area.bottom) {
      out.Add(NameOf(c) + " " + Box(r) + " outside its parent " + NameOf(parent) + " " + Box(area));
    }
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (ClassOf(children[i]) == L"OrvellaSurface") continue;
    // Starting after i takes each pair once and never compares a window with itself.
    for (std::size_t j = i + 1; j < children.size(); ++j) {
      if (ClassOf(children[j]) == L"OrvellaSurface") continue;
      RECT a = InParent(children[i]), b = InParent(children[j]), both{};
      // Touching is not overlapping: rectangles that end and start at the same x, such as 12 to
      // 125 and 125 to 237, have an empty intersection, for which IntersectRect returns false.
      if (IntersectRect(&both, &a, &b)) {
        out.Add(NameOf(children[i]) + " " + Box(a) + " overlaps " + NameOf(children[j]) + " " + Box(b));
      }
    }
  }
  for (HWND c : children) CheckTree(c, out);
}

// The window as the screen shows it, as a PNG in the shots folder.
void Shoot(HWND hwnd, const std::string& name) {
  if (shotFolder.empty()) return;
  RECT r{};
  GetWindowRect(hwnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  // The minus makes the bitmap's rows run from the top down, the order the picture is filled in. A
  // positive height would give the image upside down.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bitmap);
  // Copies from the screen and not from the window, so whatever lies over the window is in the
  // shot too. CheckForm hides each dialog after its turn for this reason among others.
  BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  // GDI may hold drawing calls back in a batch. The flush makes sure the copy has reached the
  // bitmap's memory before it is read directly.
  GdiFlush();
  imaging::Picture picture;
  picture.width = w;
  picture.height = h;
  // Rows of 32-bit pixels have no padding, so the image is one run of w * h values. They are
  // copied out here because the memory goes away with the bitmap.
  picture.pixels.assign(static_cast<const std::uint32_t*>(bits), static_cast<const std::uint32_t*>(bits) + w * h);
  // The screen copy gives no useful top byte, so it is set to FF, full opacity.
  for (auto& p : picture.pixels) p |= 0xFF000000u;
  // A bitmap still selected in a DC cannot be deleted, so the old one goes back first.
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  const std::string png = imaging::EncodePng(picture);
  // The name is widened character by character, which is right for ASCII names only, so new shot
  // names must keep to ASCII.
  const std::wstring path = shotFolder + L"\\" + std::wstring(name.begin(), name.end()) + L".png";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A picture that cannot be written is passed over: a missing folder does not fail the test.
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, png.data(), static_cast<DWORD>(png.size()), &written, nullptr);
  CloseHandle(file);
}

constexpr const char* kProject = "C:\\Work\\Демо.orvprj";
constexpr const char* kBackground = "C:\\Pics\\фон.bmp";
// The size of the made bitmap, of the file buttons' context and of the expected design area, so
// all three change together. At 144 DPI the area is 960 by 720.
constexpr int kBackgroundWidth = 640;
constexpr int kBackgroundHeight = 480;

// The editor's windows as the program makes them, on fakes, with a project
// of a background, two buttons and a bank opened from the command line.
class Editor : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so the tests share these windows and a page or text
  // set by one stays for the next. Tests that depend on a page therefore choose it themselves.
  static void SetUpTestSuite() {
    files_ = new platform::MemoryFiles;
    shell_ = new platform::RecordingShell{files_};
    registry_ = new platform::MemoryRegistry;
    dialogs_ = new platform::ScriptedDialogs;
    files_->SetProgramPath("C:\\Tools\\OrvellaStudio.exe");
    files_->SetCurrentDirectory("C:\\Work\\");
    files_->AddFile(kBackground, test::SolidBmp(kBackgroundWidth, kBackgroundHeight, 0x305070));
    files_->AddFile("C:\\Pics\\a.bmp", test::KeyedBmp(90, 30, 0xE0A020, 0xFFFFFF));
    files_->AddFile("C:\\Pics\\i.bmp", test::KeyedBmp(90, 30, 0x8080FF, 0xFFFFFF));
    files_->AddFile("C:\\Видео\\Фильм о лете 2026 года, полная версия для семьи.avi", std::string(123456, 'x'));
    files_->AddFile("C:\\Видео\\Музыка.mp3", std::string(98765, 'x'));
    ProjectData project;
    project.background = kBackground;
    project.buttons = {{40, 50, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", "[exit]", false, ""},
                       {40, 120, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp",
                        "C:\\Видео\\Фильм о лете 2026 года, полная версия для семьи.avi", false, ""}};
    project.bank = {"C:\\Видео\\Фильм о лете 2026 года, полная версия для семьи.avi", "C:\\Видео\\Музыка.mp3",
                    "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", kBackground};
    project.label = "Лето";
    // The project must be in the fake file system before the main form is made, because the
    // services below hand the form this path to open.
    files_->AddFile(kProject, WriteProject(project));

    backend_ = new ui::Win32Backend;
    app_ = new ui::Application(*dialogs_, backend_);
    app_->SetTitle("Orvella");
    editor::Services services{*files_, *shell_, *registry_, *dialogs_, {' ', ','}, {kProject}, "MZ", nullptr};
    main_ = new editor::TMainForm(*app_, std::move(services));
    app_->CreateForm(*main_);
    // The bank's paths are asked for when the function is called, not copied here. It needs no
    // capture because main_ is static, but main_ must exist by the time of the call.
    buttonForm_ = new editor::TButtonForm(*app_, *files_, *shell_, [] { return main_->bank().Paths(); });
    app_->CreateForm(*buttonForm_);
    about_ = new TAboutForm(*app_, *shell_, "bOk", resources::StudioAboutJpeg());
    app_->CreateForm(*about_);
    chooser_ = new editor::TPicSelectForm(*app_, *buttonForm_, *files_);
    app_->CreateForm(*chooser_);
    // Both dialogs use the main form's picture store by address, so the main form must outlive
    // their use of it.
    buttonForm_->pictures = &main_->Pictures();
    chooser_->pictures = &main_->Pictures();
    main_->ButtonForm = buttonForm_;
    main_->AboutForm = about_;
    main_->PicSelectForm = chooser_;
    check_ = new editor::TBurnCheckForm(*app_);
    app_->CreateForm(*check_);
    main_->BurnCheckForm = check_;
    textButton_ = new editor::TTextButtonForm(*app_);
    app_->CreateForm(*textButton_);
    main_->TextButtonForm = textButton_;
    fileButtons_ = new editor::TFileButtonsForm(*app_);
    app_->CreateForm(*fileButtons_);
    main_->FileButtonsForm = fileButtons_;
    still_ = new editor::TStillForm(*app_);
    app_->CreateForm(*still_);
    guide_ = new editor::TGuideForm(*app_);
    app_->CreateForm(*guide_);
    main_->StillForm = still_;
    pageName_ = new editor::TPageNameForm(*app_);
    app_->CreateForm(*pageName_);
    main_->PageNameForm = pageName_;
    // Shown last, when the dialog pointers above have been set and the main form can reach them.
    main_->Show();
    Pump();
  }

  // Shows the window (not modally: the test goes on), checks it, hides it.
  static Findings CheckForm(ui::Form& form, const std::string& shot, const std::function<void()>& prepare = {}) {
    // Runs before the form is shown and pumped, so the checks and the shot see the prepared state
    // already laid out.
    if (prepare) prepare();
    if (&form != main_) form.Show();
    Pump();
    Findings found;
    HWND hwnd = ui::win32::WindowOf(form);
    CheckTree(hwnd, found);
    Shoot(hwnd, shot);
    // The main window stays up through all cases; a dialog is hidden so that it does not cover the
    // next shot.
    if (&form != main_) form.Hide();
    Pump();
    return found;
  }

  static std::string Listed(const Findings& found) {
    std::string all;
    for (const std::string& line : found.lines) all += "\n  " + line;
    return all;
  }

  static inline platform::MemoryFiles* files_ = nullptr;
  static inline platform::RecordingShell* shell_ = nullptr;
  static inline platform::MemoryRegistry* registry_ = nullptr;
  static inline platform::ScriptedDialogs* dialogs_ = nullptr;
  static inline ui::Win32Backend* backend_ = nullptr;
  static inline ui::Application* app_ = nullptr;
  static inline editor::TMainForm* main_ = nullptr;
  static inline editor::TButtonForm* buttonForm_ = nullptr;
  static inline TAboutForm* about_ = nullptr;
  static inline editor::TPicSelectForm* chooser_ = nullptr;
  static inline editor::TBurnCheckForm* check_ = nullptr;
  static inline editor::TTextButtonForm* textButton_ = nullptr;
  static inline editor::TFileButtonsForm* fileButtons_ = nullptr;
  static inline editor::TStillForm* still_ = nullptr;
  static inline editor::TPageNameForm* pageName_ = nullptr;
  static inline editor::TGuideForm* guide_ = nullptr;
};

TEST_F(Editor, RunsAtTheDisplaysScale) {
  HWND hwnd = ui::win32::WindowOf(*main_);
  ASSERT_NE(hwnd, nullptr);
  // The later measurements rest on this: if the display ran at another scale than the option says,
  // they would compare pixels of two scales.
  EXPECT_EQ(DpiOf(hwnd), expectedDpi);
  EXPECT_TRUE(main_->BackgroundFile == kBackground) << "the project did not open";
}

TEST_F(Editor, EveryWindowsControlsFitAtTheDisplaysScale) {
  // One state of a form to check. A form may appear in several cases, and an empty prepare shows
  // it as it stands.
  struct Case {
    ui::Form* form;
    const char* shot;
    std::function<void()> prepare;
  };
  // The order counts, since nothing undoes a prepare. The plain chooser comes before the case that
  // makes its two extra buttons visible, and the plain properties form before the one with pages
  // filled in.
  const std::vector<Case> cases = {
      {main_, "main-bank", [] { main_->pcMain.SetActivePageIndex(0); }},
      {main_, "main-design", [] { main_->pcMain.SetActivePageIndex(1); }},
      {main_, "main-burn", [] { main_->pcMain.SetActivePageIndex(2); }},
      {buttonForm_, "properties", {}},
      {buttonForm_, "properties-page",
       [] {
         buttonForm_->FillPages({"Главное меню", "Фильмы лета, часть 2"});
         buttonForm_->ShowPageFunction("[page:2]");
       }},
      {pageName_, "page-name", [] { pageName_->ledName.SetText("Фильмы лета 2026 года"); }},
      {chooser_, "chooser", {}},
      // As the background command shows it: both of its own buttons.
      {chooser_, "chooser-background",
       [] {
         chooser_->bWWW_Films.SetVisible(true);
         chooser_->bOther.SetVisible(true);
       }},
      {guide_, "guide", {}},
      {textButton_, "text-button", {}},
      {fileButtons_, "file-buttons",
       [] {
         editor::TFileButtonsForm::Context context;
         context.bank = main_->bank().Paths();
         context.freeSlots = 69;
         context.backgroundWidth = kBackgroundWidth;
         context.backgroundHeight = kBackgroundHeight;
         context.folder = "C:\\Work\\";
         fileButtons_->Prepare(context);
       }},
      {check_, "check-list",
       [] {
         check_->Prepare({"Файл \"C:\\Видео\\Фильм о лете 2026 года, полная версия для семьи.avi\" больше 4 ГБ: "
                          "на диске с файловой системой ISO 9660 его не будет.",
                          "Метка диска длиннее 11 знаков."},
                         true);
       }},
      {about_, "about", {}},
      {still_, "still",
       [] {
         // The build folder's test film as drive Z: shows it.
         std::string film = "Z:" ORVELLA_TEST_FILMS "/mp4_h264.mp4";
         // The build's path uses forward slashes; the form is given a Windows path with a drive
         // letter.
         for (char& c : film) c = c == '/' ? '\\' : c;
         still_->Prepare({editor::RecipeKind::Still, editor::DefaultStillLook("Поход на озеро"), film});
       }},
  };
  for (const Case& c : cases) {
    const Findings found = CheckForm(*c.form, c.shot, c.prepare);
    // EXPECT and not ASSERT, so one form's findings do not keep the remaining forms from being
    // checked.
    EXPECT_TRUE(found.lines.empty()) << c.shot << " at " << expectedDpi << " DPI:" << Listed(found);
  }
}

TEST_F(Editor, DesignAreaIsTheBackgroundAtTheScale) {
  main_->pcMain.SetActivePageIndex(1);
  Pump();
  HWND sheet = ui::win32::WindowOf(main_->tshEdit);
  ASSERT_NE(sheet, nullptr);
  RECT area{};
  GetClientRect(sheet, &area);
  // The sheet's client area must be exactly the scaled picture, with no margin or scroll bar
  // taking part of it.
  EXPECT_EQ(area.right, Device(kBackgroundWidth));
  EXPECT_EQ(area.bottom, Device(kBackgroundHeight));
  // The window's frame is the system's at this DPI around that area.
  RECT outer{}, client{};
  HWND hwnd = ui::win32::WindowOf(*main_);
  GetWindowRect(hwnd, &outer);
  GetClientRect(hwnd, &client);
  const RECT frame = FrameAt(GetWindowLongW(hwnd, GWL_STYLE), true, expectedDpi);
  // Only the width is compared. The computed frame counts a single menu row, so the height would
  // also depend on how the menu bar wraps.
  EXPECT_EQ(outer.right - outer.left - client.right, frame.right - frame.left);
}

// A drag on the design area moves a button by the pointer's travel in the
// picture's pixels: 30 screen pixels at 150% are 20.
TEST_F(Editor, DragMovesByThePointersTravelInPicturePixels) {
  // The expected 20 holds at this scale alone: the same 30 pixels would be 24 at 120 DPI and 30 at
  // 96.
  if (expectedDpi != 144) GTEST_SKIP() << "measured at 150%";
  main_->pcMain.SetActivePageIndex(1);
  Pump();
  HWND design = ui::win32::WindowOf(main_->tshEdit.PictureSurface());
  ASSERT_NE(design, nullptr);
  ui::Image& button = *main_->buttonTable[0].ActiveImage;
  // Taken as copies before the drag, because button refers to the live control, whose position
  // changes.
  const int left = button.Left(), top = button.Top();
  // The middle of the button, in the window's pixels.
  const int x = Device(left + button.Width() / 2), y = Device(top + button.Height() / 2);
  // The messages go straight to the surface with positions in its own client pixels, and
  // SendMessage returns only when each is handled. The real pointer is not moved.
  SendMessageW(design, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageW(design, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  // The first move with the button held starts the drag where it is.
  for (int travel : {0, 15, 30}) SendMessageW(design, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + travel, y));
  // Released where the last move ended, so the release adds no travel.
  SendMessageW(design, WM_LBUTTONUP, 0, MAKELPARAM(x + 30, y));
  Pump();
  EXPECT_EQ(button.Left(), left + 20);
  // The pointer kept its y throughout, so the button may not shift vertically even by a rounding
  // step.
  EXPECT_EQ(button.Top(), top);
}

}  // namespace orvella::scaled

// Takes wide arguments, so the shots folder may have any Unicode name. InitGoogleTest goes first
// and removes its own options; arguments that neither it nor the loop knows are ignored.
int wmain(int argc, wchar_t** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    std::wstring arg = argv[i];
    // Searching backward from position 0 can match only at the start, so this tests for a prefix.
    // The 6 is the prefix's length: --dpi=144 leaves 144. A value that does not begin with a
    // number makes stoi throw, before a test has run.
    if (arg.rfind(L"--dpi=", 0) == 0) orvella::scaled::expectedDpi = std::stoi(arg.substr(6));
    if (arg.rfind(L"--shots=", 0) == 0) orvella::scaled::shotFolder = arg.substr(8);
  }
  return RUN_ALL_TESTS();
}

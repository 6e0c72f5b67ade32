#include "ui/win32/backend.h"

#include "common/error.h"
#include "ui/win32/peers.h"

namespace orvella::ui {

namespace {

bool Translated(MSG& msg) {
  if (win32::PreTranslate(msg)) return true;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
  return true;
}

}  // namespace

Win32Backend::Win32Backend() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                                     ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
}

PeerFactories& Win32Backend::Factories() { return win32::Factories(); }

void Win32Backend::ShowPopupMenu(PopupMenu& menu, Point screen) {
  Form* owner = menu.Owner();
  win32::TrackPopup(menu, owner ? win32::WindowOf(*owner) : nullptr, screen);
}

// In design units, as the forms count: the metrics at 96 DPI, and the
// screen as a window at the system's scale sees it.
Metrics Win32Backend::SystemMetrics() {
  Metrics m;
  const Scale system(win32::SystemDpi());
  m.screenWidth = system.ToDesign(GetSystemMetrics(SM_CXSCREEN));
  m.screenHeight = system.ToDesign(GetSystemMetrics(SM_CYSCREEN));
  m.menuHeight = win32::MetricForDpi(SM_CYMENU, kDesignDpi);
  // AdjustWindowRectEx knows about padded borders that the bare system
  // metrics leave out.
  POINT fixed = win32::FrameForDpi(win32::FormStyle(BorderStyle::Single, true), false, kDesignDpi);
  POINT sizeable = win32::FrameForDpi(win32::FormStyle(BorderStyle::Sizeable, true), false, kDesignDpi);
  m.fixedFrame = fixed.x;
  m.captionHeight = fixed.y - fixed.x;
  m.sizeFrame = sizeable.x;
  if (m.fixedFrame <= 0 || m.captionHeight <= 0 || m.sizeFrame <= 0) {
    m.fixedFrame = win32::MetricForDpi(SM_CXFIXEDFRAME, kDesignDpi);
    m.captionHeight = win32::MetricForDpi(SM_CYCAPTION, kDesignDpi);
    m.sizeFrame = win32::MetricForDpi(SM_CXSIZEFRAME, kDesignDpi) + win32::MetricForDpi(SM_CXPADDEDBORDER, kDesignDpi);
  }
  win32::MeasureTabs(m);
  if (RECT work{}; SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
    m.workArea = system.ToDesign(Rect{work.left, work.top, work.right - work.left, work.bottom - work.top});
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  m.buttonFace = {GetRValue(face), GetGValue(face), GetBValue(face)};
  return m;
}

void Win32Backend::RunLoop(Application& app) {
  MSG msg;
  while (!app.Terminated()) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    Translated(msg);
  }
}

void Win32Backend::Quit() { PostQuitMessage(0); }

std::vector<std::string> Win32Backend::FontFaces() {
  const win32::TextDrawing& text = win32::TextDrawer();
  return text.fontFaces ? text.fontFaces() : std::vector<std::string>{};
}

std::optional<TextMask> Win32Backend::RenderText(const std::vector<std::string>& lines, const TextStyle& style) {
  const win32::TextDrawing& text = win32::TextDrawer();
  return text.render ? text.render(lines, style) : std::nullopt;
}

bool Win32Backend::RunInBackground(std::function<void()> work, std::function<void()> done) {
  const win32::BackgroundWork& background = win32::Background();
  if (!background.run) return false;
  background.run(std::move(work), std::move(done));
  return true;
}

bool Win32Backend::Post(std::function<void()> fn) {
  const win32::BackgroundWork& background = win32::Background();
  if (!background.post) return false;
  background.post(std::move(fn));
  return true;
}

std::optional<Point> Win32Backend::CursorPos() {
  POINT p{};
  if (!GetCursorPos(&p)) return std::nullopt;
  return Point{p.x, p.y};
}

namespace win32 {

void PumpModal(Form& form) {
  MSG msg;
  while (form.ModalResult() == mrNone && !form.App().Terminated()) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      // The outer loop must see the quit too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    Translated(msg);
  }
}

namespace {

Key KeyOf(WPARAM vk) {
  if (vk >= VK_F1 && vk <= VK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(vk - VK_F1));
  if (vk >= 'A' && vk <= 'Z') return Letter(static_cast<char>(vk));
  if (vk == VK_DELETE) return Key::Delete;
  if (vk == VK_APPS) return Key::Apps;
  if (vk == VK_RETURN) return Key::Enter;
  if (vk == VK_TAB) return Key::Tab;
  if (vk == VK_LEFT) return Key::Left;
  if (vk == VK_UP) return Key::Up;
  if (vk == VK_RIGHT) return Key::Right;
  if (vk == VK_DOWN) return Key::Down;
  if (vk == VK_SPACE) return Key::Space;
  if (vk == VK_PRIOR) return Key::PageUp;
  if (vk == VK_NEXT) return Key::PageDown;
  if (vk == VK_BACK) return Key::Backspace;
  if (vk == VK_HOME) return Key::Home;
  return Key::None;
}

ShiftState HeldModifiers() {
  ShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

// Function keys with any modifiers, letters only with Ctrl: a bare or Alt
// letter is typing or a menu's access key.
bool MayBeShortCut(ShortCut s) {
  if (s.key >= Key::F1 && s.key <= Key::F12) return s.key != Key::F10 || s.shift != 0;
  if (s.key >= Key::A && s.key <= Key::Z) return (s.shift & ssCtrl) != 0;
  return false;
}

// A stock edit's own undo and clipboard keys stay the edit's, whatever the
// menu binds to them.
bool EditKeepsKey(HWND focus, ShortCut s) {
  if (!focus || s.shift != ssCtrl) return false;
  if (s.key != Letter('Z') && s.key != Letter('X') && s.key != Letter('C') && s.key != Letter('V')) return false;
  wchar_t name[32];
  return GetClassNameW(focus, name, 32) && lstrcmpiW(name, L"Edit") == 0;
}

// The focused window wants Enter and Esc itself: an in-place editor, an open
// drop-down list.
bool WantsDialogKeys(HWND focus) {
  if (!focus) return false;
  wchar_t name[32];
  if (GetClassNameW(focus, name, 32) && lstrcmpiW(name, L"ComboBox") == 0 &&
      SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0)) {
    return true;
  }
  if (ChildWindow::From(focus)) return false;  // one of ours: bound per control
  LRESULT code = SendMessageW(focus, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0;
}

}  // namespace

bool PreTranslate(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  FormWindow* formWindow = root ? FormWindow::From(root) : nullptr;
  if (!formWindow) return false;
  Form& form = formWindow->Owner();

  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    const ShortCut pressed{KeyOf(msg.wParam), HeldModifiers()};
    if (MayBeShortCut(pressed) && !EditKeepsKey(GetFocus(), pressed) && form.Menu()) {
      if (MenuItem* item = form.Menu()->ItemForShortcut(pressed)) {
        item->Click();
        return true;
      }
    }
    // The control's own window only: an in-place editor inside a list keeps
    // its keys.
    if (ChildWindow* peer = ChildWindow::From(msg.hwnd); peer && pressed.key != Key::None) {
      if (peer->Owner().KeyDown(pressed.key, pressed.shift) == Key::None) return true;
    }
    // A form with no control to focus (the player's) has the keys itself.
    if (msg.hwnd == root && pressed.key != Key::None && form.KeyDown(pressed.key, pressed.shift) == Key::None)
      return true;
  }
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
    HWND focus = GetFocus();
    if (WantsDialogKeys(focus)) return false;
    ChildWindow* focused = ChildWindow::Containing(focus);
    form.FocusMovedTo(focused ? &focused->Owner() : nullptr);
    if (form.DialogKey(msg.wParam == VK_RETURN ? kEnterChar : kEscapeChar)) return true;
    // Unused: the control has it as a plain key, not as a dialog command.
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
  }
  if (msg.message == WM_CHAR && msg.wParam != '\r' && msg.wParam != 27 && msg.wParam != '\t') {
    if (ChildWindow* peer = ChildWindow::Containing(msg.hwnd)) {
      wchar_t wide = static_cast<wchar_t>(msg.wParam);
      if (std::optional<std::string> narrow = Narrow(std::wstring_view(&wide, 1)); narrow && narrow->size() == 1) {
        char key = peer->Owner().KeyPress((*narrow)[0]);
        if (key == 0) return true;  // swallowed
        std::wstring back = Wide(std::string(1, key));
        msg.wParam = back.empty() ? msg.wParam : back[0];
      }
    }
  }
  // Tab and the arrows move between controls as in a dialog.
  return IsDialogMessageW(root, &msg) != 0;
}

}  // namespace win32

}  // namespace orvella::ui

#include "ui/win32/backend.h"

#include "common/error.h"
#include "ui/win32/peers.h"

namespace orvella::ui {

namespace {

// The frame of a window of this style, as Windows computes client areas:
// {left frame, top frame with the title bar}. AdjustWindowRectEx knows about
// padded borders that the bare system metrics leave out.
POINT FrameOf(DWORD style) {
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, style, FALSE, 0);
  return {-r.left, -r.top};
}

// Keyboard navigation, Enter and Escape inside our forms.
bool DialogKeys(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  return root && win32::FormWindow::IsFormWindow(root) && IsDialogMessageW(root, &msg);
}

}  // namespace

Metrics Win32Backend::SystemMetrics() {
  Metrics m;
  m.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  m.screenHeight = GetSystemMetrics(SM_CYSCREEN);
  m.menuHeight = GetSystemMetrics(SM_CYMENU);
  POINT fixed = FrameOf(win32::FormStyle(BorderStyle::Single, true));
  POINT sizeable = FrameOf(win32::FormStyle(BorderStyle::Sizeable, true));
  m.fixedFrame = fixed.x;
  m.captionHeight = fixed.y - fixed.x;
  m.sizeFrame = sizeable.x;
  if (m.fixedFrame <= 0 || m.captionHeight <= 0 || m.sizeFrame <= 0) {
    m.fixedFrame = GetSystemMetrics(SM_CXFIXEDFRAME);
    m.captionHeight = GetSystemMetrics(SM_CYCAPTION);
    m.sizeFrame = GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
  }
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  m.buttonFace = {GetRValue(face), GetGValue(face), GetBValue(face)};
  return m;
}

void Win32Backend::Realise(Form& form) {
  // Later forms belong to the main one: they stay above it and go with it.
  HWND owner = nullptr;
  if (Form* main = form.App().MainForm(); main && main != &form) owner = win32::WindowOf(*main);
  auto window = std::make_unique<win32::FormWindow>(form, owner);
  win32::FormWindow& parent = *window;
  form.SetPeer(std::move(window));

  for (const auto& control : form.Controls()) {
    std::unique_ptr<ControlPeer> peer;
    if (auto* surface = dynamic_cast<Surface*>(control.get())) {
      peer = std::make_unique<win32::SurfaceWindow>(*surface, parent);
    } else if (auto* text = dynamic_cast<StaticText*>(control.get())) {
      peer = std::make_unique<win32::StaticTextPeer>(*text, parent);
    } else if (auto* button = dynamic_cast<Button*>(control.get())) {
      peer = std::make_unique<win32::ButtonPeer>(*button, parent);
    } else {
      throw Error("No native window for the control " + control->Name());
    }
    control->SetPeer(std::move(peer));
  }

  // Children are made in list order, each below the ones before it, which
  // is also the Tab order. Surfaces go under everything else: the other
  // controls lie over the pictures.
  for (auto it = form.Controls().rbegin(); it != form.Controls().rend(); ++it) {
    if (dynamic_cast<Surface*>(it->get())) {
      SetWindowPos(win32::WindowOf(**it), HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

void Win32Backend::RunLoop(Application& app) {
  MSG msg;
  while (!app.Terminated()) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    if (DialogKeys(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Win32Backend::Quit() { PostQuitMessage(0); }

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
    if (DialogKeys(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace win32

}  // namespace orvella::ui

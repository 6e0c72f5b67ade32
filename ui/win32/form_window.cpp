#include <exception>
#include <vector>

#include "common/error.h"
#include "common/scoped_value.h"
#include "ui/application.h"
#include "ui/menu.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"OrvellaForm";
constexpr DWORD kBorderBits = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
#ifndef WM_DPICHANGED
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif

struct Disabled {
  HWND except;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOne(HWND hwnd, LPARAM param) {
  auto* state = reinterpret_cast<Disabled*>(param);
  if (hwnd != state->except && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
    EnableWindow(hwnd, FALSE);
    state->windows.push_back(hwnd);
  }
  return TRUE;
}

}  // namespace

FormWindow::FormWindow(Form& form) : form_(form) {
  RegisterClassOnce(kFormClass, Proc, 0, LoadCursorW(nullptr, IDC_ARROW));
  // Later forms belong to the main one: they stay above it and go with it.
  HWND owner = nullptr;
  if (Form* main = form_.App().MainForm(); main && main != &form_) owner = WindowOf(*main);
  // Made at the system's scale; a window that opens on a monitor of another
  // one is laid out again at once.
  dpi_ = SystemDpi();
  const Rect& b = form_.Bounds();
  const Scale scale(dpi_);
  const SIZE size = DeviceSize(b.width, b.height);
  {
    ScopedValue applying(applying_, true);
    CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, Wide(form_.Caption()).c_str(), Style() | WS_CLIPCHILDREN,
                    scale.ToDevice(b.left), scale.ToDevice(b.top), size.cx, size.cy, owner, nullptr, Instance(), this);
  }
  if (!hwnd_) throw Error("Не удалось создать окно " + form_.Name() + ".");
  dpi_ = WindowDpi(hwnd_);
  if (dpi_ != scale.Dpi()) ApplyBounds();
  ApplyIcon();
  if (form_.Menu()) MenuChanged();
  ReportBounds();
}

FormWindow::~FormWindow() {
  if (hwnd_) {
    HWND hwnd = hwnd_;
    // Messages of the teardown no longer reach a form that is going away.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    SetMenu(hwnd, nullptr);
    DestroyWindow(hwnd);
  }
  if (menuBar_) DestroyMenuBar(menuBar_);
}

HWND FormWindow::Tooltip() {
  if (!tooltip_) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                               Instance(), nullptr);
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);
  }
  return tooltip_;
}

bool FormWindow::IsFormWindow(HWND hwnd) {
  wchar_t name[32];
  return GetClassNameW(hwnd, name, 32) && lstrcmpW(name, kFormClass) == 0;
}

FormWindow* FormWindow::From(HWND hwnd) {
  return IsFormWindow(hwnd) ? reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

void FormWindow::BoundsChanged() {
  if (hwnd_) ApplyBounds();
}

void FormWindow::CaptionChanged() {
  if (hwnd_) SetWindowTextW(hwnd_, Wide(form_.Caption()).c_str());
}

void FormWindow::MenuChanged() {
  if (!hwnd_) return;
  HMENU old = menuBar_;
  menuBar_ = form_.Menu() ? BuildMenuBar(*form_.Menu(), dpi_) : nullptr;
  {
    ScopedValue applying(applying_, true);
    SetMenu(hwnd_, menuBar_);
    DrawMenuBar(hwnd_);
  }
  if (old) DestroyMenuBar(old);
  // The window keeps its outer size; the form sized it for the bar.
  ApplyBounds();
}

DWORD FormWindow::Style() const { return FormStyle(form_.BorderStyle(), form_.CaptionButtons(), form_.MaximizeBox()); }

// The form sizes its client area in design units through the design
// frame; the window's client area is that scaled, inside the frame that the
// system draws at the window's DPI.
SIZE FormWindow::DeviceSize(int designWidth, int designHeight) const {
  const Point o = form_.ClientOffset();
  const Scale scale(dpi_);
  RECT frame{};
  FrameForDpi(Style(), form_.Menu() != nullptr, dpi_, &frame);
  return {scale.ToDevice(designWidth - 2 * o.x) + frame.right - frame.left,
          scale.ToDevice(designHeight - o.y - o.x) + frame.bottom - frame.top};
}

SIZE FormWindow::DesignSize(int deviceWidth, int deviceHeight) const {
  const Point o = form_.ClientOffset();
  const Scale scale(dpi_);
  RECT frame{};
  FrameForDpi(Style(), form_.Menu() != nullptr, dpi_, &frame);
  return {scale.ToDesign(deviceWidth - (frame.right - frame.left)) + 2 * o.x,
          scale.ToDesign(deviceHeight - (frame.bottom - frame.top)) + o.y + o.x};
}

void FormWindow::ApplyBounds() {
  const Rect& b = form_.Bounds();
  const Scale scale(dpi_);
  const SIZE size = DeviceSize(b.width, b.height);
  {
    ScopedValue applying(applying_, true);
    SetWindowPos(hwnd_, nullptr, scale.ToDevice(b.left), scale.ToDevice(b.top), size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ReportBounds();
}

namespace {
void ScaleChangedAll(const Container& container) {
  for (const auto& child : container.Children()) {
    auto* windowed = dynamic_cast<WinControl*>(child.get());
    if (!windowed) continue;
    if (auto* peer = dynamic_cast<ChildWindow*>(windowed->Peer())) peer->ScaleChanged();
    if (auto* inner = dynamic_cast<Container*>(windowed)) ScaleChangedAll(*inner);
  }
}
}  // namespace

void FormWindow::DpiChanged(int dpi, const RECT& suggested) {
  dpi_ = Scale(dpi).Dpi();
  // The place Windows suggests, with the form's own size at the new scale:
  // the suggestion is that size, rounded by the system its own way.
  const Rect& b = form_.Bounds();
  const SIZE size = DeviceSize(b.width, b.height);
  {
    ScopedValue applying(applying_, true);
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The form learns the new place before anything sets the window's place
  // from it again (the menu bar's layout does).
  ReportBounds();
  ApplyIcon();
  if (form_.Menu()) MenuChanged();
  if (tooltip_) SendMessageW(tooltip_, WM_SETFONT, 0, FALSE);
  ScaleChangedAll(form_);
  InvalidateRect(hwnd_, nullptr, TRUE);
  ReportBounds();
}

void FormWindow::StyleChanged() {
  if (!hwnd_) return;
  LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  style = (style & ~static_cast<LONG_PTR>(kBorderBits)) | Style();
  SetWindowLongPtrW(hwnd_, GWL_STYLE, style);
  const Rect& b = form_.Bounds();
  const Scale scale(dpi_);
  const SIZE size = DeviceSize(b.width, b.height);
  {
    ScopedValue applying(applying_, true);
    SetWindowPos(hwnd_, nullptr, scale.ToDevice(b.left), scale.ToDevice(b.top), size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  ApplyIcon();
  InvalidateRect(hwnd_, nullptr, TRUE);
  ReportBounds();
}

void FormWindow::ApplyIcon() {
  HICON big = nullptr, small = nullptr;
  if (form_.IconId() != 0) {
    auto id = MAKEINTRESOURCEW(form_.IconId());
    // The icon group's picture nearest the system's icon size at this scale.
    big = static_cast<HICON>(LoadImageW(Instance(), id, IMAGE_ICON, MetricForDpi(SM_CXICON, dpi_),
                                        MetricForDpi(SM_CYICON, dpi_), LR_SHARED));
    small = static_cast<HICON>(LoadImageW(Instance(), id, IMAGE_ICON, MetricForDpi(SM_CXSMICON, dpi_),
                                          MetricForDpi(SM_CYSMICON, dpi_), LR_SHARED));
  }
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void FormWindow::ReportBounds() {
  if (!hwnd_ || IsIconic(hwnd_)) return;
  RECT r;
  GetWindowRect(hwnd_, &r);
  const Scale scale(dpi_);
  const SIZE size = DesignSize(r.right - r.left, r.bottom - r.top);
  Rect real{scale.ToDesign(static_cast<int>(r.left)), scale.ToDesign(static_cast<int>(r.top)), size.cx, size.cy};
  if (real != form_.Bounds()) form_.BoundsFromPeer(real);
}

void FormWindow::Show() {
  if (!hwnd_) return;
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
}

void FormWindow::Hide() {
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void FormWindow::RunModal() {
  // As the form library does: the pointer a control held is let go, and
  // the program's other windows wait for this one.
  if (HWND captured = GetCapture()) SendMessageW(captured, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  Disabled disabled{hwnd_, {}};
  EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&disabled));
  try {
    PumpModal(form_);
  } catch (...) {
    for (HWND w : disabled.windows) EnableWindow(w, TRUE);
    throw;
  }
  // Enabled again before this one hides, so that activation goes back to
  // the window that was active before.
  for (HWND w : disabled.windows) {
    if (IsWindow(w)) EnableWindow(w, TRUE);
  }
}

Point FormWindow::ClientToScreen(Point p) {
  const Point device = Scale(dpi_).ToDevice(p);
  POINT pt{device.x, device.y};
  if (hwnd_) ::ClientToScreen(hwnd_, &pt);
  return {pt.x, pt.y};
}

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCCREATE) {
    self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  return Guarded(&self->form_.App(), [&] { return self->Handle(msg, wParam, lParam); });
}

// Handlers may hide or end forms: after a call into the form or a control,
// nothing of this object is touched again.
LRESULT FormWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT reflected = 0;
  if (ReflectToChild(hwnd_, msg, wParam, lParam, reflected)) return reflected;
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd_, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, BrushFor(form_.BackgroundColor()));
      return 1;
    }

    case WM_COMMAND:
      // A menu item or its accelerator; the dialog commands of Enter and Esc
      // mean nothing here: keys are bound per control.
      if (lParam == 0 && HIWORD(wParam) <= 1) {
        if (MainMenu* menu = form_.Menu()) {
          if (MenuItem* item = menu->Items().FindCommand(LOWORD(wParam)); item && item->Enabled()) item->Click();
        }
      }
      return 0;

    case WM_CTLCOLORSTATIC: {
      // Labels and check boxes on the form take its colour.
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, ToColorRef(form_.BackgroundColor()));
      return reinterpret_cast<LRESULT>(BrushFor(form_.BackgroundColor()));
    }

    case WM_SETCURSOR: {
      HWND child = reinterpret_cast<HWND>(wParam);
      if (child != hwnd_ && LOWORD(lParam) == HTCLIENT) {
        if (ChildWindow* peer = ChildWindow::From(child)) {
          if (peer->Owner().Cursor() != ui::Cursor::Default) {
            SetCursor(CursorFor(peer->Owner().Cursor()));
            return TRUE;
          }
        }
      }
      break;
    }

    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom == tooltip_ && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        ChildWindow* peer = ChildWindow::From(reinterpret_cast<HWND>(header->idFrom));
        tipText_ = peer ? Wide(peer->HintText()) : std::wstring();
        info->lpszText = tipText_.data();
        return 0;
      }
      break;
    }

    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      const SIZE least = DeviceSize(form_.MinWidth(), form_.MinHeight());
      if (form_.MinWidth() > 0) info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, least.cx);
      if (form_.MinHeight() > 0) info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, least.cy);
      // A background larger than the screen is shown whole.
      info->ptMaxTrackSize = {imaging::kMaxSide + 64, imaging::kMaxSide + 128};
      return 0;
    }

    case WM_SIZING: {
      // The user drags the border: the form may refuse or change the size
      // before anything moves.
      auto* r = reinterpret_cast<RECT*>(lParam);
      const SIZE proposed = DesignSize(r->right - r->left, r->bottom - r->top);
      int width = proposed.cx, height = proposed.cy;
      RECT now;
      GetWindowRect(hwnd_, &now);
      if (!form_.ProposeSize(width, height)) {
        *r = now;
        return TRUE;
      }
      const SIZE device = DeviceSize(width, height);
      width = device.cx;
      height = device.cy;
      const bool left = wParam == WMSZ_LEFT || wParam == WMSZ_TOPLEFT || wParam == WMSZ_BOTTOMLEFT;
      const bool top = wParam == WMSZ_TOP || wParam == WMSZ_TOPLEFT || wParam == WMSZ_TOPRIGHT;
      if (left) r->left = r->right - width;
      else r->right = r->left + width;
      if (top) r->top = r->bottom - height;
      else r->bottom = r->top + height;
      return TRUE;
    }

    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!applying_ && !(pos->flags & SWP_NOSIZE) && !IsIconic(hwnd_)) {
        RECT now;
        GetWindowRect(hwnd_, &now);
        if (pos->cx != now.right - now.left || pos->cy != now.bottom - now.top) {
          const SIZE proposed = DesignSize(pos->cx, pos->cy);
          int width = proposed.cx, height = proposed.cy;
          if (form_.ProposeSize(width, height)) {
            const SIZE device = DeviceSize(width, height);
            pos->cx = device.cx;
            pos->cy = device.cy;
          } else {
            pos->flags |= SWP_NOSIZE;
          }
        }
      }
      break;
    }

    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
      }
      break;

    case WM_SETFOCUS: {
      // Keyboard focus goes on to a control, as in a dialog.
      HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) ? lastFocus_ : nullptr;
      if (!target) {
        HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
        if (first && (GetWindowLongPtrW(first, GWL_STYLE) & WS_TABSTOP)) target = first;
      }
      if (target && IsWindowVisible(target) && IsWindowEnabled(target)) SetFocus(target);
      return 0;
    }

    case WM_WINDOWPOSCHANGED:
      if (!applying_) {
        LRESULT result = DefWindowProcW(hwnd_, msg, wParam, lParam);
        ReportBounds();
        return result;
      }
      break;

    case WM_DPICHANGED:
      DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;

    case WM_CLOSE:
      // The form decides: hide, end the program, or end the modal showing.
      form_.Close();
      return 0;
  }
  return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

namespace {
const bool registered = RegisterPeer<Form, FormWindow>();
}  // namespace

}  // namespace orvella::ui::win32

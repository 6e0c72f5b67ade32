/*
 * Gives a form its top-level window and keeps the two in step. Changes to the form come in through
 * Changed, which applies bounds, caption or style; moves and sizes made by the system go back
 * through ReportBounds. Proc finds the object in the window's user data and passes messages to
 * Handle, which routes notifications, colours and cursors to the child peers. While applying_ is
 * set, position messages are not reported, and the code that set it reports once afterwards.
 * RunModal disables the thread's other windows while PumpModal runs.
 */
#include <exception>
#include <vector>

#include "common/error.h"
#include "ui/application.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"OrvellaForm";
// The bits ApplyStyle may replace; all others, such as WS_VISIBLE and WS_CLIPCHILDREN, survive a
// change of border.
constexpr DWORD kBorderBits = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

struct Disabled {
  HWND except;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOne(HWND hwnd, LPARAM param) {
  auto* state = reinterpret_cast<Disabled*>(param);
  // Only windows that are enabled now are recorded, so one that an outer modal form disabled stays
  // disabled when this one ends.
  if (hwnd != state->except && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
    EnableWindow(hwnd, FALSE);
    state->windows.push_back(hwnd);
  }
  return TRUE;
}

}  // namespace

FormWindow::FormWindow(Form& form, HWND owner) : form_(form) {
  RegisterClassOnce(kFormClass, Proc, 0, LoadCursorW(nullptr, IDC_ARROW));
  const Rect& b = form_.Bounds();
  applying_ = true;
  // Proc stores hwnd_ during WM_NCCREATE, as messages arrive before this call returns. If creation
  // fails after that, WM_NCDESTROY clears it again, so the test below covers both cases.
  CreateWindowExW(0, kFormClass, Wide(form_.Caption()).c_str(),
                  FormStyle(form_.BorderStyle(), form_.CaptionButtons()) | WS_CLIPCHILDREN,
                  b.left, b.top, b.width, b.height, owner, nullptr, Instance(), this);
  applying_ = false;
  if (!hwnd_) throw Error("Cannot create the window of " + form_.Name());
  ApplyIcon();
  ReportBounds();
}

// If the system has destroyed the window already, for instance along with its owner, Proc has
// cleared hwnd_ and nothing is left to do.
FormWindow::~FormWindow() {
  if (hwnd_) {
    HWND hwnd = hwnd_;
    // Messages of the teardown no longer reach a form that is going away.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    DestroyWindow(hwnd);
  }
}

bool FormWindow::IsFormWindow(HWND hwnd) {
  wchar_t name[32];
  return GetClassNameW(hwnd, name, 32) && lstrcmpW(name, kFormClass) == 0;
}

void FormWindow::Changed(Change what) {
  if (!hwnd_) return;
  switch (what) {
    case Change::Bounds:
      ApplyBounds();
      break;
    case Change::Text:
      SetWindowTextW(hwnd_, Wide(form_.Caption()).c_str());
      break;
    case Change::Style:
      ApplyStyle();
      break;
    case Change::Visible:  // Show and Hide do it
    case Change::Picture:
    case Change::Order:
      break;
  }
}

void FormWindow::ApplyBounds() {
  const Rect& b = form_.Bounds();
  applying_ = true;
  SetWindowPos(hwnd_, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
  applying_ = false;
  // The system may have limited the size, so the form is told what the window really got.
  ReportBounds();
}

void FormWindow::ApplyStyle() {
  LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  style = (style & ~static_cast<LONG_PTR>(kBorderBits)) | FormStyle(form_.BorderStyle(), form_.CaptionButtons());
  SetWindowLongPtrW(hwnd_, GWL_STYLE, style);
  const Rect& b = form_.Bounds();
  applying_ = true;
  // SWP_FRAMECHANGED makes the system work out the frame again; without it the new style bits
  // would not show properly.
  SetWindowPos(hwnd_, nullptr, b.left, b.top, b.width, b.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  applying_ = false;
  ApplyIcon();
  InvalidateRect(hwnd_, nullptr, TRUE);
  ReportBounds();
}

void FormWindow::ApplyIcon() {
  HICON big = nullptr, small = nullptr;
  if (form_.IconId() != 0) {
    auto id = MAKEINTRESOURCEW(form_.IconId());
    // LR_SHARED leaves the icons to the system, so they are not destroyed here. An icon id of 0
    // sends null for both sizes, which removes the icon.
    big = static_cast<HICON>(LoadImageW(Instance(), id, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                        GetSystemMetrics(SM_CYICON), LR_SHARED));
    small = static_cast<HICON>(LoadImageW(Instance(), id, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                          GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  }
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void FormWindow::ReportBounds() {
  // A minimised window has a placeholder position off the screen, which must not become the form's
  // bounds.
  if (!hwnd_ || IsIconic(hwnd_)) return;
  RECT r;
  GetWindowRect(hwnd_, &r);
  Rect real{r.left, r.top, r.right - r.left, r.bottom - r.top};
  // Corners (100, 50) and (500, 350) give a width of 400 and a height of 300. Equal bounds are not
  // reported back.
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
    // The other windows must not stay disabled when an exception leaves the loop.
    for (HWND w : disabled.windows) EnableWindow(w, TRUE);
    throw;
  }
  // Enabled again before this one hides, so that activation goes back to
  // the window that was active before.
  for (HWND w : disabled.windows) {
    // A window may have been destroyed while the loop ran.
    if (IsWindow(w)) EnableWindow(w, TRUE);
  }
}

Point FormWindow::ClientToScreen(Point p) {
  POINT pt{p.x, p.y};
  if (hwnd_) ::ClientToScreen(hwnd_, &pt);
  return {pt.x, pt.y};
}

// The first visible default button in the order of the form's controls, or null when there is
// none.
HWND FormWindow::DefaultButton() const {
  for (const auto& control : form_.Controls()) {
    auto* button = dynamic_cast<Button*>(control.get());
    if (button && button->Default() && button->Visible()) return WindowOf(*button);
  }
  return nullptr;
}

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCCREATE) {
    self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // Some messages arrive before WM_NCCREATE, and others after the destructor has cleared the user
  // data; they get the default handling.
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  // No exception may cross into the system's code that called us.
  Application& app = self->form_.App();
  // The application is fetched before the call because a handler may destroy this object, and the
  // catch block must not need it.
  try {
    return self->Handle(msg, wParam, lParam);
  } catch (const std::exception& e) {
    app.ShowException(e);
  } catch (...) {
  }
  return 0;
}

// Handlers may hide or end forms: after a call into the form or a control,
// nothing of this object is touched again.
LRESULT FormWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd_, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, BrushFor(form_.BackgroundColor()));
      // Nonzero says the background is done, so the system does not erase it again.
      return 1;
    }

    case WM_COMMAND: {
      HWND child = reinterpret_cast<HWND>(lParam);
      if (child) {
        // Only direct children are looked up as peers; the notification code is in the high word.
        if (GetParent(child) == hwnd_) {
          if (ChildPeer* peer = ChildPeer::From(child)) peer->Command(HIWORD(wParam));
        }
        return 0;
      }
      // Escape, through the dialog keys, when no control answers to it.
      if (LOWORD(wParam) == IDCANCEL && form_.Modal()) form_.SetModalResult(mrCancel);
      return 0;
    }

    case DM_GETDEFID:
      // The dialog keyboard code asks this to learn which button Enter should press.
      if (HWND button = DefaultButton()) return MAKELRESULT(GetDlgCtrlID(button), DC_HASDEFID);
      return 0;

    case WM_CTLCOLORSTATIC: {
      HWND child = reinterpret_cast<HWND>(lParam);
      ChildPeer* peer = GetParent(child) == hwnd_ ? ChildPeer::From(child) : nullptr;
      if (HBRUSH brush = peer ? peer->ColorStatic(reinterpret_cast<HDC>(wParam)) : nullptr) {
        return reinterpret_cast<LRESULT>(brush);
      }
      break;
    }

    case WM_SETCURSOR: {
      HWND child = reinterpret_cast<HWND>(wParam);
      if (child != hwnd_ && LOWORD(lParam) == HTCLIENT && GetParent(child) == hwnd_) {
        if (ChildPeer* peer = ChildPeer::From(child)) {
          // A child's default handling asks its parent first, and TRUE stops it from setting its
          // own cursor afterwards.
          SetCursor(CursorFor(peer->Owner().Cursor()));
          return TRUE;
        }
      }
      break;
    }

    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // Remembered so that WM_SETFOCUS can return to the same control when the form becomes
        // active again.
        if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
      }
      break;

    case WM_SETFOCUS: {
      // Keyboard focus goes on to a control, as in a dialog.
      HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) ? lastFocus_ : nullptr;
      // The order is the last focused control, the default button, then the first tab stop.
      if (!target) target = DefaultButton();
      if (!target) {
        HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
        // GetNextDlgTabItem can return a control that is no tab stop, hence the check of its
        // style.
        if (first && (GetWindowLongPtrW(first, GWL_STYLE) & WS_TABSTOP)) target = first;
      }
      if (target && IsWindowVisible(target) && IsWindowEnabled(target)) SetFocus(target);
      return 0;
    }

    case WM_WINDOWPOSCHANGED:
      if (!applying_) {
        // The default handling goes first, as it sends WM_SIZE and WM_MOVE; ReportBounds may call
        // into the form, so it comes last.
        LRESULT result = DefWindowProcW(hwnd_, msg, wParam, lParam);
        ReportBounds();
        return result;
      }
      break;

    case WM_CLOSE:
      // The form decides: hide, end the program, or end the modal showing.
      form_.Close();
      // The default handling would destroy the window, so the message ends here.
      return 0;
  }
  return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

}  // namespace orvella::ui::win32

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "common/error.h"
#include "common/scoped_value.h"
#include "ui/application.h"
#include "ui/win32/peers.h"

#include <windowsx.h>

namespace orvella::ui::win32 {

namespace {

constexpr wchar_t kSurfaceClass[] = L"OrvellaSurface";

ShiftState ShiftFrom(WPARAM keys) {
  ShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

// A press; the second press of a double click says so.
ShiftState PressShift(WPARAM keys, bool second) { return ShiftFrom(keys) | (second ? ShiftState{ssDouble} : 0u); }

Point PointFrom(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The one window under a surface's pictures: blits the composed buffer and
// hands pointer input to the surface.
class SurfaceWindow : public ChildWindow {
 public:
  explicit SurfaceWindow(Surface& surface) : ChildWindow(surface), surface_(surface) {
    RegisterClassOnce(kSurfaceClass, Proc, CS_DBLCLKS, nullptr);
    const Rect& b = surface_.Bounds();
    HWND parent = ParentHandleFor(surface_);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (surface_.Visible() ? WS_VISIBLE : 0);
    CreateWindowExW(0, kSurfaceClass, L"", style, b.left, b.top, b.width, b.height, parent, nullptr, Instance(),
                    static_cast<ChildWindow*>(this));
    if (!hwnd_) throw Error("Не удалось создать окно элемента " + surface_.Name() + ".");
    // Under every other control of its container: they lie over the pictures.
    SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  // The picture under the pointer speaks for itself, else the surface.
  std::string HintText() const override {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd_, &pt);
    const Image* image = surface_.ImageAt(surface_.ToDesign({pt.x, pt.y}));
    return image && !image->Hint().empty() ? image->Hint() : surface_.Hint();
  }

  bool DynamicHint() const override { return true; }

  bool HasHint() const override {
    if (!surface_.Hint().empty()) return true;
    return std::any_of(surface_.Images().begin(), surface_.Images().end(),
                       [](const Image* i) { return !i->Hint().empty(); });
  }

  // The area comes in design pixels.
  void Invalidate(const Rect& area) override {
    if (!hwnd_) return;
    const Rect shown = surface_.ToShown(area);
    if (shown.Empty()) return;
    RECT r{shown.left, shown.top, shown.Right(), shown.Bottom()};
    InvalidateRect(hwnd_, &r, FALSE);
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Where the pointer is, in the surface's design pixels.
  Point At(LPARAM lParam) const { return surface_.ToDesign(PointFrom(lParam)); }
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  // Never throws: the system waits for the paint.
  void Paint(HDC dc, const RECT& area);

  Surface& surface_;
  bool releasing_ = false;
  std::uint64_t hintSerial_ = 0;
};

const bool registered = RegisterPeer<Surface, SurfaceWindow>();

}  // namespace

void SurfaceWindow::Paint(HDC dc, const RECT& area) {
  // What composes stays shown; a failure goes to the handler after the paint.
  try {
    surface_.ComposeShown();
    if (std::optional<std::string> failure = surface_.TakeBufferFailure()) {
      PaintFailed(std::move(*failure));
    } else {
      PaintSucceeded();
    }
  } catch (const std::exception& e) {
    PaintFailed(ExceptionMessage(e));
  } catch (...) {
    PaintFailed("Не удалось нарисовать окно.");
  }
  // At a scale the surface has stretched its design already: the window
  // shows its pixels one to one.
  const int width = surface_.ShownWidth(), height = surface_.ShownHeight();
  const auto& pixels = surface_.ShownBuffer();
  RECT shown{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, width),
             std::min<LONG>(area.bottom, height)};
  if (shown.right > shown.left && shown.bottom > shown.top) {
    // A top-down DIB of just the rows in question: rows counted from the
    // top, whatever the blit's bottom-up origin rules would say.
    const int rows = shown.bottom - shown.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -rows;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, shown.left, shown.top, shown.right - shown.left, rows, shown.left, 0, 0, rows,
                      &pixels[static_cast<std::size_t>(shown.top) * width], &info, DIB_RGB_COLORS);
  }
  // A window larger than the surface's buffer (between a resize and its
  // report) shows the background beyond it.
  HRGN rest = CreateRectRgn(area.left, area.top, area.right, area.bottom);
  HRGN buffer = CreateRectRgn(0, 0, width, height);
  CombineRgn(rest, rest, buffer, RGN_DIFF);
  FillRgn(dc, rest, BrushFor(surface_.Background()));
  DeleteObject(buffer);
  DeleteObject(rest);
}

LRESULT CALLBACK SurfaceWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* peer = static_cast<ChildWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    static_cast<SurfaceWindow*>(peer)->Attach(hwnd);
  }
  auto* self = static_cast<SurfaceWindow*>(reinterpret_cast<ChildWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  return Guarded(ApplicationOf(self->surface_), [&] {
    self->RelayToTooltip(msg, wParam, lParam);
    return self->Handle(msg, wParam, lParam);
  });
}

// Pointer handlers may close forms or release pictures: after a call into
// the surface, nothing of this object is touched again.
LRESULT SurfaceWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = hwnd_;
  if (ReportPaintFailure(msg)) return 0;
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // painting covers everything

    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      Paint(dc, ps.rcPaint);
      EndPaint(hwnd_, &ps);
      return 0;
    }

    case WM_PRINTCLIENT: {
      RECT all;
      GetClientRect(hwnd_, &all);
      Paint(reinterpret_cast<HDC>(wParam), all);
      return 0;
    }

    case WM_MOUSEMOVE: {
      // Another picture under the pointer: its own hint, not the last one's.
      const Image* over = surface_.ImageAt(At(lParam));
      std::uint64_t serial = over ? over->Serial() : 0;
      if (serial != hintSerial_) {
        hintSerial_ = serial;
        if (Form* form = surface_.OwnerForm()) {
          if (auto* window = dynamic_cast<FormWindow*>(form->Peer()); window && HasHint()) {
            SendMessageW(window->Tooltip(), TTM_POP, 0, 0);
          }
        }
      }
      surface_.PointerMove(ShiftFrom(wParam), At(lParam));
      return 0;
    }

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(hwnd_);
      surface_.PointerDown(MouseButton::Left, PressShift(wParam, msg == WM_LBUTTONDBLCLK), At(lParam));
      return 0;

    case WM_LBUTTONUP:
      if (GetCapture() == hwnd_) {
        ScopedValue releasing(releasing_, true);
        ReleaseCapture();
      }
      surface_.PointerUp(MouseButton::Left, ShiftFrom(wParam), At(lParam));
      return 0;

    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      surface_.PointerDown(MouseButton::Right, PressShift(wParam, msg == WM_RBUTTONDBLCLK), At(lParam));
      return 0;

    case WM_RBUTTONUP:
      surface_.PointerUp(MouseButton::Right, ShiftFrom(wParam), At(lParam));
      // DefWindowProc raises the context menu message.
      return DefWindowProcW(hwnd, msg, wParam, lParam);

    case WM_CONTEXTMENU: {
      POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      bool keyboard = screen.x == -1 && screen.y == -1;
      // From the keyboard: the picture under the pointer, if it is here.
      if (keyboard) GetCursorPos(&screen);
      POINT p = screen;
      ScreenToClient(hwnd_, &p);
      RECT client;
      GetClientRect(hwnd_, &client);
      bool inside = PtInRect(&client, p);
      surface_.ContextMenu(inside || !keyboard ? std::optional<Point>(surface_.ToDesign({p.x, p.y})) : std::nullopt,
                           keyboard);
      return 0;
    }

    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      surface_.PointerDown(MouseButton::Middle, PressShift(wParam, msg == WM_MBUTTONDBLCLK), At(lParam));
      return 0;

    case WM_MBUTTONUP:
      surface_.PointerUp(MouseButton::Middle, ShiftFrom(wParam), At(lParam));
      return 0;

    case WM_CANCELMODE:
      if (GetCapture() == hwnd_) ReleaseCapture();
      break;

    case WM_CAPTURECHANGED:
      // Taken away, not given back by the button going up: the pressed
      // picture gets no click and the pointer is free again.
      if (!releasing_) surface_.CancelPointer();
      return 0;

    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hwnd_, &pt);
        SetCursor(CursorFor(surface_.CursorAt(surface_.ToDesign({pt.x, pt.y}))));
        return TRUE;
      }
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace orvella::ui::win32

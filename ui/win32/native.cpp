#include <map>
#include <tuple>

#include "common/error.h"
#include "platform/win32/cp1251.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

std::wstring Wide(std::string_view cp1251) { return platform::ToWide(cp1251); }

COLORREF ToColorRef(Color color) { return RGB(color.r, color.g, color.b); }

HCURSOR CursorFor(ui::Cursor cursor) {
  switch (cursor) {
    case ui::Cursor::HandPoint:
      return LoadCursorW(nullptr, IDC_HAND);
    case ui::Cursor::Default:
    case ui::Cursor::Arrow:
      break;
  }
  return LoadCursorW(nullptr, IDC_ARROW);
}

HFONT FontFor(const Font& font) {
  static std::map<std::tuple<std::string, int, bool>, HFONT> fonts;
  auto key = std::make_tuple(font.face, font.points, font.bold);
  auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;
  HDC screen = GetDC(nullptr);
  int height = -MulDiv(font.points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  // The texts are Windows-1251: ask for a face that has Cyrillic.
  HFONT handle = CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, Wide(font.face).c_str());
  if (!handle) handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts.emplace(key, handle);
  return handle;
}

HBRUSH BrushFor(Color color) {
  static std::map<std::uint32_t, HBRUSH> brushes;
  auto found = brushes.find(color.Pixel());
  if (found != brushes.end()) return found->second;
  HBRUSH brush = CreateSolidBrush(ToColorRef(color));
  brushes.emplace(color.Pixel(), brush);
  return brush;
}

void RegisterClassOnce(const wchar_t* name, WNDPROC proc, UINT style, HCURSOR cursor) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(Instance(), name, &existing)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = Instance();
  wc.hCursor = cursor;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

DWORD FormStyle(BorderStyle border, bool captionButtons) {
  const DWORD buttons = captionButtons ? WS_SYSMENU | WS_MINIMIZEBOX : 0;
  switch (border) {
    case BorderStyle::None:
      return WS_POPUP;
    case BorderStyle::Single:
      return WS_OVERLAPPED | WS_CAPTION | buttons;
    case BorderStyle::Sizeable:
      return WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | (captionButtons ? buttons | WS_MAXIMIZEBOX : 0);
  }
  return WS_POPUP;
}

ChildPeer::~ChildPeer() { Detach(); }

ChildPeer* ChildPeer::From(HWND child) {
  return child ? reinterpret_cast<ChildPeer*>(GetWindowLongPtrW(child, GWLP_USERDATA)) : nullptr;
}

void ChildPeer::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void ChildPeer::Detach() {
  // The form's window may have taken this one with it already; a window
  // that still points here is ours.
  if (hwnd_ && IsWindow(hwnd_) && From(hwnd_) == this) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  hwnd_ = nullptr;
}

void ChildPeer::ApplyCommon(Change what) {
  if (!hwnd_) return;
  const WinControl& control = Owner();
  if (what == Change::Bounds) {
    const Rect& b = control.Bounds();
    SetWindowPos(hwnd_, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (what == Change::Visible) {
    ShowWindow(hwnd_, control.Visible() ? SW_SHOWNA : SW_HIDE);
  }
}

void CaptionPeer::Create(FormWindow& parent, const wchar_t* windowClass, DWORD exStyle, DWORD style) {
  const WinControl& control = Owner();
  const Rect& b = control.Bounds();
  style |= WS_CHILD | WS_CLIPSIBLINGS | (control.Visible() ? WS_VISIBLE : 0);
  HWND hwnd = CreateWindowExW(exStyle, windowClass, Wide(Caption()).c_str(), style, b.left, b.top, b.width,
                              b.height, parent.Handle(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(parent.NextChildId())), Instance(),
                              nullptr);
  if (!hwnd) throw Error("Cannot create the window of " + control.Name());
  Attach(hwnd);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(Font())), FALSE);
}

void CaptionPeer::Changed(Change what) {
  if (!hwnd_) return;
  switch (what) {
    case Change::Bounds:
    case Change::Visible:
      ApplyCommon(what);
      break;
    case Change::Text:
      SetWindowTextW(hwnd_, Wide(Caption()).c_str());
      break;
    case Change::Style:
      ApplyStyle();
      break;
    case Change::Picture:
    case Change::Order:
      break;
  }
}

HWND WindowOf(const Form& form) {
  auto* peer = dynamic_cast<FormWindow*>(form.Peer());
  return peer ? peer->Handle() : nullptr;
}

HWND WindowOf(const WinControl& control) {
  auto* peer = dynamic_cast<ChildPeer*>(control.Peer());
  return peer ? peer->Handle() : nullptr;
}

}  // namespace orvella::ui::win32

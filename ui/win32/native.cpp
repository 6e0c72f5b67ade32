/*
 * Ties portable controls to native child windows: changes in a control become window calls, and
 * window messages become calls into the control. ChildWindow::Create makes the window and Attach
 * stores the peer's pointer in its user data, where SubclassProc later finds it and lets the peer
 * act before the stock procedure. Stock controls report events to their parent window, so
 * ReflectToChild runs on the parent's messages and hands them to the child's peer. Bounds are
 * converted from design units at the window's scale, with PlaceSurface as the special case. Fonts
 * and brushes come from caches that outlive the windows using them.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/error.h"
#include "common/scoped_value.h"
#include "imaging/picture.h"
#include "platform/win32/cp1251.h"
#include "ui/application.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

std::wstring Wide(std::string_view cp1251) { return platform::ToWide(cp1251); }

std::optional<std::string> Narrow(std::wstring_view wide) { return platform::TryFromWide(wide); }

// The buffer has one place more than the length because GetWindowTextW also writes a terminator;
// the resize to the returned count drops it again. For "abc" that is 4 places, then 3. The result
// is empty when the text cannot be narrowed.
std::optional<std::string> WindowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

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

// Handles are cached by face, size, weight and DPI and stay alive until the program ends, so a
// caller must not delete one: other windows may be using it.
HFONT FontFor(const Font& font, int dpi) {
  static std::map<std::tuple<std::string, int, bool, int>, HFONT> fonts;
  auto key = std::make_tuple(std::string(font.face), font.points, font.bold, dpi);
  auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;
  // From the point size at the window's DPI, not the screen's: a program
  // shown at another scale than the system's still gets crisp text that
  // fits its scaled controls.
  const int height = Scale(dpi).FontHeight(font.points);
  // The texts are Windows-1251: ask for a face that has Cyrillic.
  HFONT handle = CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, Wide(font.face).c_str());
  // The stock font is cached under the same key, so a face that could not be created is not tried
  // again.
  if (!handle) handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts.emplace(key, handle);
  return handle;
}

// The cache keeps ownership. That suits the WM_CTLCOLOR* answers, for which Windows does not free
// the brush it is given.
HBRUSH BrushFor(Color color) {
  static std::map<std::uint32_t, HBRUSH> brushes;
  auto found = brushes.find(color.Pixel());
  if (found != brushes.end()) return found->second;
  HBRUSH brush = CreateSolidBrush(ToColorRef(color));
  brushes.emplace(color.Pixel(), brush);
  return brush;
}

// The caller owns the bitmap and frees it with DeleteObject. The result is null if the section
// cannot be created.
HBITMAP BitmapOver(const imaging::Picture& picture, Color ground) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  // A negative height makes the rows run from the top down. At 32 bits a pixel rows need no
  // padding, so one index serves both the picture and the bitmap; picture.pixels must not hold
  // more than width times height entries.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return bitmap;
  auto* out = static_cast<std::uint32_t*>(bits);
  const std::uint32_t g = ground.Pixel();
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    std::uint32_t p = picture.pixels[i];
    if (picture.transparency == imaging::Transparency::ColorKey) {
      // The key is compared as a whole 32-bit value, top byte included.
      out[i] = p == picture.keyColor ? g : p;
      continue;
    }
    // Premultiplied "over" the ground, per channel.
    std::uint32_t a = p >> 24, k = 255 - a, r = 0;
    // Adding 127 before dividing by 255 rounds to the nearest value. With alpha 128, a stored
    // channel of 100 and a ground of 200: k is 127, (200 * 127 + 127) / 255 is 100, and the sum is
    // 200. The cap at 255 keeps a channel larger than its alpha allows from spilling into the next
    // one.
    for (int shift = 0; shift < 24; shift += 8) {
      std::uint32_t c = ((p >> shift) & 0xFF) + (((g >> shift) & 0xFF) * k + 127) / 255;
      r |= std::min<std::uint32_t>(c, 255) << shift;
    }
    out[i] = 0xFF000000u | r;
  }
  return bitmap;
}

// If the name is already registered for this module, the first registration stands and the other
// arguments are ignored.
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

// maximizeBox counts just for a sizeable border with caption buttons; in the other cases it has no
// effect.
DWORD FormStyle(BorderStyle border, bool captionButtons, bool maximizeBox) {
  const DWORD buttons = captionButtons ? WS_SYSMENU | WS_MINIMIZEBOX : 0;
  switch (border) {
    case BorderStyle::None:
      return WS_POPUP;
    case BorderStyle::Single:
      return WS_OVERLAPPED | WS_CAPTION | buttons;
    case BorderStyle::Sizeable:
      return WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME |
             (captionButtons ? buttons | (maximizeBox ? WS_MAXIMIZEBOX : 0) : 0);
  }
  return WS_POPUP;
}

// Built on the first call, so code that runs during another file's static initialization can use
// it whatever the order of initialization. The two functions below work the same way.
PeerFactories& Factories() {
  static PeerFactories factories;
  return factories;
}

TextDrawing& TextDrawer() {
  static TextDrawing drawing;
  return drawing;
}

BackgroundWork& Background() {
  static BackgroundWork work;
  return work;
}

// Null for a control that is not on a form; callers have to allow for that.
Application* ApplicationOf(const Control& control) {
  Form* form = control.OwnerForm();
  return form ? &form->App() : nullptr;
}

// Null when there is no parent, when the parent has no peer yet, or when its peer is of neither
// kind. Create turns that into an error, so a parent's window has to exist before its children's.
HWND ParentHandleFor(const WinControl& control) {
  Control* parent = control.Parent();
  auto* windowed = dynamic_cast<WinControl*>(parent);
  if (!windowed) return nullptr;
  if (auto* child = dynamic_cast<ChildWindow*>(windowed->Peer())) return child->ClientHandle();
  if (auto* form = dynamic_cast<FormWindow*>(windowed->Peer())) return form->Handle();
  return nullptr;
}

namespace {
// Counts up without reusing numbers. ReflectToChild finds controls by window handle, not by this
// id.
int nextChildId = 100;  // clear of IDOK and IDCANCEL
}  // namespace

ChildWindow::~ChildWindow() { Detach(); }

ChildWindow* ChildWindow::From(HWND hwnd) {
  if (!hwnd) return nullptr;
  // Only windows of this thread's controls carry our pointer.
  HWND root = GetAncestor(hwnd, GA_ROOT);
  // A form's own window is refused as well: it is no ChildWindow, so its user data must not be
  // cast to one.
  if (!root || !FormWindow::IsFormWindow(root) || hwnd == root) return nullptr;
  return reinterpret_cast<ChildWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Walks up from a window that may lie inside a control, such as the header of a list, to the
// nearest one with a peer. The search ends at the form.
ChildWindow* ChildWindow::Containing(HWND hwnd) {
  for (; hwnd; hwnd = GetParent(hwnd)) {
    if (FormWindow::IsFormWindow(hwnd)) return nullptr;
    if (ChildWindow* peer = From(hwnd)) return peer;
  }
  return nullptr;
}

RECT ChildWindow::DeviceRect(const Rect& design) const {
  const Rect r = Scaling().ToDevice(design);
  return {r.left, r.top, r.Right(), r.Bottom()};
}

// The font is remembered even without a window, because ScaleChanged needs it to pick the handle
// for the new DPI. WM_SETFONT does not pass ownership, so the cached handle can be shared.
void ChildWindow::ApplyFont(const Font& font, bool redraw) {
  font_ = font;
  if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(font, Scaling().Dpi())), redraw);
}

// A surface is placed again from its remembered design rectangle; its current bounds may already
// be device pixels and would otherwise be scaled twice.
void ChildWindow::ScaleChanged() {
  if (auto* surface = dynamic_cast<Surface*>(&owner_); surface && hwnd_) {
    PlaceSurface(*surface, true);
    return;
  }
  BoundsChanged();
  if (font_) ApplyFont(*font_, true);
}

// Call this from the body of the concrete peer's constructor, as ContainerWindow does. ApplyFont
// and ApplyHint already lead to the virtual Message and HintText, which need the derived part and
// its fields in place. Throws if the parent has no window or the new one cannot be made.
void ChildWindow::Create(const wchar_t* windowClass, DWORD exStyle, DWORD style, std::wstring_view text) {
  const RECT b = DeviceRect(owner_.Bounds());
  HWND parent = ParentHandleFor(owner_);
  if (!parent) throw Error("Нет окна, в котором мог бы лежать элемент " + owner_.Name() + ".");
  style |= WS_CHILD | WS_CLIPSIBLINGS | (owner_.Visible() ? WS_VISIBLE : 0) | (owner_.Enabled() ? 0 : WS_DISABLED);
  // For a child window the menu argument carries its id. The text is copied into a wstring because
  // a view need not end in a terminator.
  HWND hwnd = CreateWindowExW(exStyle, windowClass, std::wstring(text).c_str(), style, b.left, b.top,
                              b.right - b.left, b.bottom - b.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextChildId++)),
                              Instance(), nullptr);
  if (!hwnd) throw Error("Не удалось создать окно элемента " + owner_.Name() + ".");
  // The pointer has to be in the user data before the procedure is swapped, or SubclassProc would
  // find no peer and pass messages to DefWindowProcW instead of the stock control. Messages sent
  // during CreateWindowExW itself still go to the class's own procedure.
  Attach(hwnd);
  baseProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildWindow::SubclassProc)));
  ApplyFont(Font{});
  ApplyHint();
  // A new child goes below its elder siblings (the Tab order), but the
  // container's pictures stay under every control.
  if (auto* container = dynamic_cast<Container*>(owner_.Parent()); container && container->HasPictureSurface()) {
    if (HWND surface = WindowOf(container->PictureSurface()); surface && surface != hwnd) {
      SetWindowPos(surface, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

void ChildWindow::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (owner_.AcceptFiles()) DragAcceptFiles(hwnd_, TRUE);
}

void ChildWindow::AcceptFilesChanged() {
  if (hwnd_) DragAcceptFiles(hwnd_, owner_.AcceptFiles());
}

// A drop is taken whole or not at all: the loop stops at the first name that does not fit the code
// page, and the control then gets no paths. Each name is asked for twice, first for its length,
// then for its text with room for the terminator.
void ChildWindow::DropFiles(HDROP drop) {
  std::vector<std::string> paths;
  std::optional<std::wstring> unreadable;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count && !unreadable; ++i) {
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    if (std::optional<std::string> narrow = platform::TryPathFromWide(path)) {
      paths.push_back(std::move(*narrow));
    } else {
      unreadable = path;
    }
  }
  // The paths are copies by now, so the handle can be released once here, before the error message
  // or the control's handler runs and whichever of them follows.
  DragFinish(drop);
  if (unreadable) {
    // Nothing of the drop is taken: it is one act of the user's.
    if (Form* form = owner_.OwnerForm())
      form->App().ShowException(Error("Имя \"" + platform::FromWideLossy(*unreadable) +
                                      "\" содержит символы, которых нет в кодировке Windows-1251. "
                                      "Переименуйте файл или папку."));
    return;
  }
  owner_.UserDropFiles(paths);
}

namespace {
// A registered message has a number of its own, so it cannot collide with the private messages of
// the stock classes we subclass.
UINT PaintFailureMessage() {
  static const UINT message = RegisterWindowMessageW(L"OrvellaPaintFailure");
  return message;
}
}  // namespace

// Called in the middle of painting, where showing a message box would bring on more painting. The
// text is therefore stored and a message posted, and SubclassProc shows it later through
// ReportPaintFailure. The report does not clear paintFailing_, so a control that fails at repaint
// after repaint does not queue a box for each.
void ChildWindow::PaintFailed(std::string message) {
  if (paintFailing_ || paintFailure_ || !hwnd_) return;
  paintFailing_ = true;
  paintFailure_ = std::move(message);
  PostMessageW(hwnd_, PaintFailureMessage(), 0, 0);
}

bool ChildWindow::ReportPaintFailure(UINT msg) {
  if (msg != PaintFailureMessage()) return false;
  // Emptied before the box is shown, since the box runs its own message loop and may lead back
  // here.
  std::optional<std::string> failure = std::exchange(paintFailure_, std::nullopt);
  if (failure) {
    if (Form* form = owner_.OwnerForm()) form->App().ShowException(Error(*failure));
  }
  return true;
}

void ChildWindow::Detach() {
  // The container's window may have taken this one with it already; a
  // window that still points here is ours.
  if (hwnd_ && IsWindow(hwnd_) && reinterpret_cast<ChildWindow*>(GetWindowLongPtrW(hwnd_, GWLP_USERDATA)) == this) {
    // The stock procedure comes back and the pointer is cleared before DestroyWindow, so the
    // messages of destruction do not reach this peer. The destructor calls Detach, and by then the
    // derived parts are already gone.
    Unsubclass();
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  hwnd_ = nullptr;
}

// Gives the width in device pixels, or 0 if it cannot be measured. One memory DC is kept for all
// calls, so they must not overlap on different threads. The old font is selected back so that no
// cached font stays in the DC.
int MeasureText(std::wstring_view text, HFONT font) {
  static const HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return 0;
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  const BOOL ok = GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  return ok ? static_cast<int>(size.cx) : 0;
}

std::optional<int> ChildWindow::TextWidth(std::string_view text, const Font& font) const {
  if (!hwnd_) return std::nullopt;
  const Scale scale = Scaling();
  // Rounded up, so that a control made this wide does not cut its text: at a scale of 1.5, 100
  // device pixels are 66.7 design units and give 67.
  return scale.ToDesignCeil(MeasureText(Wide(text), FontFor(font, scale.Dpi())));
}

void ChildWindow::Unsubclass() {
  if (hwnd_ && baseProc_) SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(baseProc_));
}

// For a Message handler that needs the stock behaviour first and acts on its outcome, as the list
// view does on WM_SIZE. CallWindowProcW is required because the value SetWindowLongPtrW returned
// may be a handle rather than a plain function address.
LRESULT ChildWindow::CallBaseProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  return baseProc_ ? CallWindowProcW(baseProc_, hwnd_, msg, wParam, lParam) : DefWindowProcW(hwnd_, msg, wParam, lParam);
}

// ApplyHint registers the tool without TTF_SUBCLASS, so the tooltip sees the mouse over this
// window just through the messages relayed here.
void ChildWindow::RelayToTooltip(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!inTooltip_ || (msg != WM_MOUSEMOVE && msg != WM_LBUTTONDOWN && msg != WM_LBUTTONUP && msg != WM_RBUTTONDOWN &&
                      msg != WM_RBUTTONUP && msg != WM_MBUTTONDOWN && msg != WM_MBUTTONUP)) {
    return;
  }
  Form* form = owner_.OwnerForm();
  auto* window = form ? dynamic_cast<FormWindow*>(form->Peer()) : nullptr;
  if (!window) return;
  MSG message{hwnd_, msg, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
  const DWORD pos = GetMessagePos();
  // The halves are signed: on a monitor left of the primary one, 0xFFF6 means -10, not 65526.
  message.pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
  SendMessageW(window->Tooltip(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

LRESULT CALLBACK ChildWindow::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<ChildWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  // The last message a window gets. The peer may outlive the window, for instance when the
  // container's window is destroyed first, so it is unlinked here; with hwnd_ null, its other
  // methods know there is nothing to act on.
  if (msg == WM_NCDESTROY) {
    const WNDPROC base = self->baseProc_;
    self->Unsubclass();
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    self->baseProc_ = nullptr;
    return CallWindowProcW(base, hwnd, msg, wParam, lParam);
  }
  // A handler may end the control and this peer with it: after a call into
  // the control, the stock procedure is reached through what was read before.
  const WNDPROC base = self->baseProc_;
  // The order matters: a posted paint failure is consumed first, the tooltip sees the mouse before
  // a handler can swallow the message, then come dropped files, the peer's own Message,
  // notifications from child windows, and at last the stock procedure.
  return Guarded(ApplicationOf(self->Owner()), [&]() -> LRESULT {
    LRESULT result = 0;
    if (self->ReportPaintFailure(msg)) return 0;
    self->RelayToTooltip(msg, wParam, lParam);
    if (msg == WM_DROPFILES && self->Owner().AcceptFiles()) {
      self->DropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    }
    if (self->Message(msg, wParam, lParam, result)) return result;
    // Stock controls that hold ours (group boxes) hand their children's
    // messages back like any container.
    if (ReflectToChild(hwnd, msg, wParam, lParam, result)) return result;
    return CallWindowProcW(base, hwnd, msg, wParam, lParam);
  });
}

// While scaled, a surface's own bounds are device pixels, and surfaceDesign_ keeps the layout's
// rectangle. At 1.5, a layout size of 100 by 50 is shown as 150 by 75. If 150 by 75 comes back
// unchanged, it equals surfaceShown_ and the design stays 100 by 50; a different rectangle is
// taken as a new layout. False means that no scaling is or was in force and the caller should
// place the window itself.
bool ChildWindow::PlaceSurface(Surface& surface, bool rescale) {
  const Rect& b = surface.Bounds();
  // Reached when the SetBounds below leads back here through BoundsChanged: the bounds are final
  // device pixels, so the window is just moved.
  if (placingSurface_) {
    SetWindowPos(hwnd_, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
  }
  const Scale scale = Scaling();
  // The bounds are the layout's place unless they are the ones set here.
  Rect design = surfaceDesign_ && (rescale || b == surfaceShown_) ? *surfaceDesign_ : b;
  if (scale.Identity() && !surfaceDesign_) return false;
  {
    ScopedValue placing(placingSurface_, true);
    // Back at scale one after having been scaled: the surface gets its design bounds back and the
    // remembered rectangle is dropped. The local design is a copy, so it survives the reset.
    if (scale.Identity()) {
      surfaceDesign_.reset();
      surface.SetDisplayDesignSize(std::nullopt);
      surfaceShown_ = design;
    } else {
      surfaceDesign_ = design;
      surfaceShown_ = scale.ToDevice(design);
      surface.SetDisplayDesignSize(std::pair{design.width, design.height});
    }
    surface.SetBounds(surfaceShown_);
  }
  // Read again after SetBounds, so the window follows what the surface really holds.
  const Rect& shown = surface.Bounds();
  SetWindowPos(hwnd_, nullptr, shown.left, shown.top, shown.width, shown.height, SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void ChildWindow::BoundsChanged() {
  if (!hwnd_) return;
  if (auto* surface = dynamic_cast<Surface*>(&owner_); surface && PlaceSurface(*surface, false)) return;
  const RECT b = DeviceRect(owner_.Bounds());
  SetWindowPos(hwnd_, nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ChildWindow::VisibleChanged() {
  // SW_SHOWNA shows the window without activating it, so the focus stays where it is.
  if (hwnd_) ShowWindow(hwnd_, owner_.Visible() ? SW_SHOWNA : SW_HIDE);
}

void ChildWindow::EnabledChanged() {
  if (hwnd_) EnableWindow(hwnd_, owner_.Enabled());
}

void ChildWindow::HintChanged() { ApplyHint(); }

// Sets up the DC for a WM_CTLCOLOR* answer and returns the matching brush. The text background and
// the brush must agree, or the letters would stand in boxes of another colour. With no ground
// given, the form's background is used.
HBRUSH ChildWindow::TextColors(HDC dc, ui::Color text, std::optional<ui::Color> ground) const {
  Form* form = owner_.OwnerForm();
  ui::Color back = ground ? *ground : form ? form->BackgroundColor() : ui::Color{};
  SetTextColor(dc, ToColorRef(text));
  SetBkColor(dc, ToColorRef(back));
  return BrushFor(back);
}

// Adds, updates or removes this window's tool, whichever its present state asks for, so it can be
// called repeatedly. Without a form window there is no tooltip yet and nothing happens.
void ChildWindow::ApplyHint() {
  if (!hwnd_) return;
  Form* form = owner_.OwnerForm();
  FormWindow* window = form ? dynamic_cast<FormWindow*>(form->Peer()) : nullptr;
  if (!window) return;
  TTTOOLINFOW tool{};
  // The size comctl32 takes with and without the visual styles.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = window->Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  std::wstring text = Wide(HintText());
  // A surface's text depends on the picture under the pointer: asked for
  // when shown.
  tool.lpszText = DynamicHint() ? LPSTR_TEXTCALLBACKW : text.data();
  HWND tip = window->Tooltip();
  // A copy, because the query writes into the structure it is given. The null text pointer asks
  // for no text, so no buffer is needed.
  TTTOOLINFOW known = tool;
  known.lpszText = nullptr;
  const bool exists = SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known)) != 0;
  // Also switches RelayToTooltip on or off.
  inTooltip_ = HasHint();
  if (!inTooltip_) {
    if (exists) SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  SendMessageW(tip, exists ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ChildWindow::Focus() {
  if (hwnd_) ::SetFocus(hwnd_);
}

void ChildWindow::ContextMenu(POINT screen) {
  // (-1, -1) means the menu was asked for by keyboard. It is passed on as it is; converting it
  // would turn it into an ordinary point.
  if (screen.x == -1 && screen.y == -1) {
    owner_.ContextPopup({-1, -1});
    return;
  }
  POINT p = screen;
  ScreenToClient(hwnd_, &p);
  owner_.ContextPopup(Scaling().ToDesign(Point{p.x, p.y}));
}

// True means the message is dealt with and result holds the answer; false leaves it to the
// caller's default handling. The parent checks limit commands, scrolling, notifications and
// colours to direct children of hwnd.
bool ReflectToChild(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      HWND child = reinterpret_cast<HWND>(lParam);
      // Menu and accelerator commands carry no window handle and are left to the caller.
      if (!child || GetParent(child) != hwnd) return false;
      ChildWindow* peer = ChildWindow::From(child);
      if (!peer || !peer->Command(HIWORD(wParam))) return false;
      result = 0;
      return true;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      // From a slider (a window's own scroll bars send no handle).
      HWND child = reinterpret_cast<HWND>(lParam);
      if (!child || GetParent(child) != hwnd) return false;
      ChildWindow* peer = ChildWindow::From(child);
      if (!peer || !peer->Scroll(LOWORD(wParam))) return false;
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (!header || GetParent(header->hwndFrom) != hwnd) return false;
      ChildWindow* peer = ChildWindow::From(header->hwndFrom);
      return peer && peer->Notify(header, result);
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      // For a menu, hwndItem holds a menu handle and must not be looked up as a window.
      if (!item || item->CtlType == ODT_MENU) return false;
      ChildWindow* peer = ChildWindow::From(item->hwndItem);
      if (!peer) return false;
      // Sent from inside the control's own paint.
      try {
        if (!peer->DrawItem(item)) return false;
        peer->PaintSucceeded();
      } catch (const std::exception& e) {
        // A failed paint still counts as handled. The exception is kept for later and does not
        // pass through the control's paint code.
        peer->PaintFailed(ExceptionMessage(e));
      } catch (...) {
        peer->PaintFailed(kUnknownFailureMessage);
      }
      result = TRUE;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      HWND child = reinterpret_cast<HWND>(lParam);
      ChildWindow* peer = GetParent(child) == hwnd ? ChildWindow::From(child) : nullptr;
      HBRUSH brush = peer ? peer->Color(msg, reinterpret_cast<HDC>(wParam), child) : nullptr;
      // No brush means the peer has no wish about colours, and the defaults apply.
      if (!brush) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    case WM_CONTEXTMENU: {
      HWND child = reinterpret_cast<HWND>(wParam);
      // The window's own click is declined here; default processing then sends the message to the
      // parent, where Containing finds the peer for it.
      if (child == hwnd) return false;
      ChildWindow* peer = ChildWindow::Containing(child);
      if (!peer) return false;
      // Signed, so that the keyboard's lParam of -1 becomes the (-1, -1) that ContextMenu looks
      // for.
      POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      peer->ContextMenu(screen);
      result = 0;
      return true;
    }
  }
  return false;
}

namespace {
constexpr wchar_t kContainerClass[] = L"OrvellaContainer";
}  // namespace

// WS_EX_CONTROLPARENT lets Tab move into the container's children, and WS_CLIPCHILDREN keeps the
// background fill off them.
ContainerWindow::ContainerWindow(Container& container) : ChildWindow(container) {
  RegisterClassOnce(kContainerClass, Proc, 0, LoadCursorW(nullptr, IDC_ARROW));
  Create(kContainerClass, WS_EX_CONTROLPARENT, WS_CLIPCHILDREN);
}

LRESULT CALLBACK ContainerWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_ERASEBKGND) return DefWindowProcW(hwnd, msg, wParam, lParam);
  // Null while the window is still being created, since Attach runs after CreateWindowExW.
  ChildWindow* self = From(hwnd);
  return Guarded(self ? ApplicationOf(self->Owner()) : nullptr, [&]() -> LRESULT {
    RECT r;
    GetClientRect(hwnd, &r);
    ui::Color face{};
    if (self) {
      Form* form = self->Owner().OwnerForm();
      face = form ? form->BackgroundColor() : face;
    }
    FillRect(reinterpret_cast<HDC>(wParam), &r, BrushFor(face));
    // Nonzero tells Windows that the background has been erased.
    return 1;
  });
}

HWND WindowOf(const Form& form) {
  auto* peer = dynamic_cast<FormWindow*>(form.Peer());
  return peer ? peer->Handle() : nullptr;
}

HWND WindowOf(const WinControl& control) {
  // A form's peer is a FormWindow, which the ChildWindow cast below would miss, so forms are
  // sorted out first. Both versions give null when there is no native window.
  if (auto* form = dynamic_cast<const Form*>(&control)) return WindowOf(*form);
  auto* peer = dynamic_cast<ChildWindow*>(control.Peer());
  return peer ? peer->Handle() : nullptr;
}

}  // namespace orvella::ui::win32

#pragma once
// Inside the Win32 peers: the windows behind forms and windowed controls.
// Only ui/win32 and its tests include this header.
//
// Each kind's peer lives in a file of its own and registers its factory with
// a static RegisterPeer<Kind, Window>() at namespace scope; the library is
// linked as objects, so every registration runs.

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/peer.h"
#include "ui/scale.h"
#include "ui/scaled_picture.h"
#include "ui/static_text.h"
#include "ui/surface.h"
#include "ui/text_mask.h"

namespace orvella::ui::win32 {

HINSTANCE Instance();
std::wstring Wide(std::string_view cp1251);
// UTF-16 from a window back to Windows-1251; nothing when a character has
// no Windows-1251 form (never '?' marks).
std::optional<std::string> Narrow(std::wstring_view wide);
// The window's text in Windows-1251, or nothing as above.
std::optional<std::string> WindowText(HWND hwnd);
COLORREF ToColorRef(Color color);
HCURSOR CursorFor(ui::Cursor cursor);
// Fonts and solid brushes live as long as the process: a handful of them
// serve every window, and a control may keep using one after its peer goes.
// A font is made for the DPI of the window that shows it.
HFONT FontFor(const Font& font, int dpi);
// The text's width in pixels in the font: measured on a memory DC kept for
// the program's life, since a window's DC costs a round of the window
// server each time under Wine.
int MeasureText(std::wstring_view text, HFONT font);
HBRUSH BrushFor(Color color);
// A picture as a 32-bit top-down DIB section, composed over a solid colour
// (menus and button glyphs ignore alpha). The caller deletes it.
HBITMAP BitmapOver(const imaging::Picture& picture, Color ground);
// Registers a window class once per process.
void RegisterClassOnce(const wchar_t* name, WNDPROC proc, UINT style, HCURSOR cursor);

// The one exception boundary of every window procedure of ours: whatever
// the work throws, of any type, goes once to the application's error
// handler and never into the system's code that called the procedure; the
// message then counts as handled (0). The application is looked up before
// the work runs, since a handler may end the form that leads to it.
template <class Work>
LRESULT Guarded(Application* app, Work&& work) noexcept {
  try {
    return work();
  } catch (...) {
    if (app) app->ShowCurrentException();
  }
  return 0;
}
// The application of the control's form, or nullptr before it has one.
Application* ApplicationOf(const Control& control);

// Text drawn for pictures made of text (text_render.cpp), which installs
// these at start-up when it is linked; without it (the player) the backend
// has no faces and draws no text.
struct TextDrawing {
  std::vector<std::string> (*fontFaces)() = nullptr;
  std::optional<TextMask> (*render)(const std::vector<std::string>& lines, const TextStyle& style) = nullptr;
};
TextDrawing& TextDrawer();

// Work on worker threads (background.cpp, which installs it at start-up
// when it is linked; without it, the player, work runs at once).
struct BackgroundWork {
  void (*run)(std::function<void()> work, std::function<void()> done) = nullptr;
  void (*post)(std::function<void()> fn) = nullptr;
};
BackgroundWork& Background();

// Display scale (dpi.cpp). The system's DPI, and a window's: its monitor's
// for a per-monitor aware program; both 96 for one that declares no
// awareness.
int SystemDpi();
int WindowDpi(HWND hwnd);
// A system metric, a window's frame ({left, top}; whole: all four sides,
// negative left and top) and the non-client metrics, at a DPI.
int MetricForDpi(int index, int dpi);
POINT FrameForDpi(DWORD style, bool menu, int dpi, RECT* whole = nullptr);
bool NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, int dpi);
// The scale a control is shown at: its form window's.
Scale ScaleOf(const Control& control);

// The tab row and border of a page control (page_control_window.cpp).
void MeasureTabs(Metrics& metrics);

// Window styles of a form's border choice; shared by the form window and the
// metrics, so that both agree on the frame.
DWORD FormStyle(BorderStyle border, bool captionButtons, bool maximizeBox = true);

class ChildWindow;

// The factories of the Win32 peers, by the control's exact kind.
PeerFactories& Factories();
template <class Kind, class Window>
bool RegisterPeer() {
  Factories().Add(typeid(Kind), [](WinControl& c) {
    auto peer = std::make_unique<Window>(static_cast<Kind&>(c));
    // A window that made itself at its design place is put at its scaled one.
    if constexpr (std::is_base_of_v<ChildWindow, Window>) {
      if (!ScaleOf(c).Identity()) peer->BoundsChanged();
    }
    return peer;
  });
  return true;
}

// The window a control's window is created in: its container's client window.
HWND ParentHandleFor(const WinControl& control);

// The peer of a windowed control in a child window. The child's
// GWLP_USERDATA points here (stock controls are subclassed, their own
// data left alone), so a container reaches the control of a notification
// without any list.
class ChildWindow : public ControlPeer {
 public:
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;
  ~ChildWindow() override;

  HWND Handle() const { return hwnd_; }
  WinControl& Owner() const { return owner_; }
  // Where this control's children go (containers).
  virtual HWND ClientHandle() const { return hwnd_; }

  // Reflected by the container window procedure; true when handled.
  virtual bool Command(WORD /*code*/) { return false; }
  virtual bool Notify(NMHDR* /*header*/, LRESULT& /*result*/) { return false; }
  // WM_HSCROLL and WM_VSCROLL of a slider.
  virtual bool Scroll(WORD /*code*/) { return false; }
  // WM_CTLCOLOR* for window (this control's or one of its parts): a brush,
  // or nullptr for the default colours.
  virtual HBRUSH Color(UINT /*message*/, HDC /*dc*/, HWND /*window*/) { return nullptr; }
  // A message of this control's own window before the stock procedure sees
  // it; true when handled.
  virtual bool Message(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) { return false; }
  // WM_DRAWITEM of an owner-drawn control.
  virtual bool DrawItem(DRAWITEMSTRUCT* /*item*/) { return false; }
  // WM_CONTEXTMENU over this control; screen is (-1, -1) from the keyboard.
  virtual void ContextMenu(POINT screen);
  // The form's window moved to a monitor of another scale: the window takes
  // its place, size and font at the new one.
  virtual void ScaleChanged();
  // The tooltip shown now: the control's hint (a surface: its picture's).
  virtual std::string HintText() const { return owner_.Hint(); }
  virtual bool HasHint() const { return !owner_.Hint().empty(); }
  virtual bool DynamicHint() const { return false; }

  void BoundsChanged() override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void HintChanged() override;
  void Focus() override;
  void AcceptFilesChanged() override;
  std::optional<int> TextWidth(std::string_view text, const Font& font) const override;
  // WM_DROPFILES: the paths to the control (a short form where Windows-1251
  // cannot hold the path), or a message for one that has none; the drop is
  // finished either way.
  void DropFiles(HDROP drop);

  // Painting neither throws into the system nor shows a box while the
  // system waits for the paint: a failure is posted to this window and
  // reaches the application's error handler after the paint, once until a
  // paint succeeds again.
  void PaintFailed(std::string message);
  void PaintSucceeded() { paintFailing_ = false; }
  // True for the posted report of a paint failure, which it then shows.
  bool ReportPaintFailure(UINT msg);

  // Hands the pointer's messages to the form's tooltip while this window
  // has a hint (the tooltip does not subclass our windows itself).
  void RelayToTooltip(UINT msg, WPARAM wParam, LPARAM lParam);

  // The peer of a child window of ours, or nullptr.
  static ChildWindow* From(HWND hwnd);
  // The peer of this window or of the nearest ancestor that has one.
  static ChildWindow* Containing(HWND hwnd);

 protected:
  explicit ChildWindow(WinControl& owner) : owner_(owner) {}
  // Creates a stock control (or a class of ours) in the parent's client
  // window, with the control's bounds, visibility and enabled state, and
  // attaches it. Throws Error when the system refuses.
  void Create(const wchar_t* windowClass, DWORD exStyle, DWORD style, std::wstring_view text = L"");
  // For windows of our own classes that attach themselves in WM_NCCREATE.
  void Attach(HWND hwnd);
  void Detach();

  Scale Scaling() const { return ScaleOf(owner_); }
  // The control's place in its parent's window, in device pixels.
  RECT DeviceRect(const Rect& design) const;
  // Gives the window the font at the window's scale; ScaleChanged gives it
  // again at the new one.
  void ApplyFont(const Font& font, bool redraw = false);
  // Puts this window into its form's tooltip, once it has a hint.
  void ApplyHint();
  // The stock control's own procedure, for a Message that lets it act first.
  LRESULT CallBaseProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // Colours for a WM_CTLCOLOR* answer: the text's colour on the given ground,
  // or on the form's colour when there is none.
  HBRUSH TextColors(HDC dc, ui::Color text, std::optional<ui::Color> ground = std::nullopt) const;

  HWND hwnd_ = nullptr;

 private:
  // Stock controls are subclassed through GWLP_WNDPROC: SetWindowSubclass
  // looks its data up in a window property on every message, a round of
  // the window server under Wine that made filling a list of a thousand
  // entries take a tenth of a second per layer.
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Unsubclass();
  // A picture surface stretches its design pixels over its window itself:
  // its bounds count the window's pixels. The place the layout gives it is
  // its design size, and its bounds become that place at the scale. False
  // for a surface at 100% that never was scaled: placed the usual way.
  bool PlaceSurface(Surface& surface, bool rescale);
  WinControl& owner_;
  std::optional<Rect> surfaceDesign_;  // the layout's place of a scaled surface
  Rect surfaceShown_;                  // and its bounds at the scale
  bool placingSurface_ = false;
  std::optional<Font> font_;
  WNDPROC baseProc_ = nullptr;  // the stock procedure, while subclassed
  bool inTooltip_ = false;
  bool paintFailing_ = false;
  std::optional<std::string> paintFailure_;  // posted, not yet shown
};

// What every container window does with its children's messages: hands
// WM_COMMAND, WM_NOTIFY, WM_CONTEXTMENU and colour messages back to the
// child's peer. Returns whether it handled the message.
bool ReflectToChild(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

// A container window of our own class (tab sheets, panels): children,
// reflection, the container's colour.
class ContainerWindow : public ChildWindow {
 public:
  explicit ContainerWindow(Container& container);

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

class FormWindow : public ControlPeer, public FormPeer {
 public:
  explicit FormWindow(Form& form);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  Form& Owner() const { return form_; }

  void BoundsChanged() override;
  void CaptionChanged() override;
  void StyleChanged() override;
  void MenuChanged() override;
  void Show() override;
  void Hide() override;
  void RunModal() override;
  Point ClientToScreen(Point p) override;

  // The DPI the form is shown at.
  int Dpi() const { return dpi_; }
  static bool IsFormWindow(HWND hwnd);
  static FormWindow* From(HWND hwnd);
  // The form's one tooltip window, made on first use; its texts are asked
  // for when shown (TTN_GETDISPINFO).
  HWND Tooltip();

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  void ApplyBounds();
  void ApplyIcon();
  DWORD Style() const;
  // Outer sizes: the form's (design units) and the window's (device pixels)
  // for the same client area at the window's scale.
  SIZE DeviceSize(int designWidth, int designHeight) const;
  SIZE DesignSize(int deviceWidth, int deviceHeight) const;
  // WM_DPICHANGED: every window of the form again at the new scale.
  void DpiChanged(int dpi, const RECT& suggested);
  // Tells the form where the window really is when that differs from its
  // bounds (the user moved it, or the system refused a size).
  void ReportBounds();

  Form& form_;
  HWND hwnd_ = nullptr;
  HMENU menuBar_ = nullptr;
  HWND tooltip_ = nullptr;
  std::wstring tipText_;
  HWND lastFocus_ = nullptr;
  bool applying_ = false;
  int dpi_ = kDesignDpi;
};

// Menus (menu_window.cpp): a menu bar made from the form's MainMenu, and a
// popup menu shown at a screen point whose pick runs the item.
HMENU BuildMenuBar(MainMenu& menu, int dpi);
void DestroyMenuBar(HMENU menu);
void TrackPopup(PopupMenu& menu, HWND owner, Point screen);

// Dispatches messages until the modal form has a result or the application
// ends; a quit message is left for the outer loop.
void PumpModal(Form& form);
// What the message loops do before dispatching: Enter and Esc bound per
// control, key presses that handlers may swallow, menu shortcuts, Tab.
// Returns true when the message is used up.
bool PreTranslate(MSG& msg);

// For the tests and the programs' glue: the window behind a realised form or
// control, or nullptr.
HWND WindowOf(const Form& form);
HWND WindowOf(const WinControl& control);

}  // namespace orvella::ui::win32

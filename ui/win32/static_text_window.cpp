// The static text's window: a stock STATIC in the text's font and colours.

#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

// One line, centred vertically: a label never wraps its words onto a line
// that its height cannot show.
DWORD TextStyle(const StaticText& text) {
  return SS_NOTIFY | (text.WordWrap() ? 0 : SS_CENTERIMAGE) | (text.Alignment() == TextAlign::Center ? SS_CENTER : SS_LEFT);
}

DWORD TextExStyle(const StaticText& text) { return text.Sunken() ? WS_EX_STATICEDGE : 0; }

class StaticTextWindow : public ChildWindow, public StaticTextPeer {
 public:
  explicit StaticTextWindow(StaticText& text) : ChildWindow(text), text_(text) {
    Create(L"STATIC", TextExStyle(text_), TextStyle(text_), Wide(text_.Caption()));
    ApplyFont(text_.Font());
  }

  void CaptionChanged() override { SetWindowTextW(hwnd_, Wide(text_.Caption()).c_str()); }

  void StyleChanged() override {
    const DWORD kept = WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_DISABLED;
    LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    SetWindowLongPtrW(hwnd_, GWL_STYLE, (style & kept) | (TextStyle(text_) & ~kept));
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, TextExStyle(text_));
    ApplyFont(text_.Font());
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InvalidateRect(hwnd_, nullptr, TRUE);
  }

  bool Command(WORD code) override {
    if (code != STN_CLICKED) return false;
    text_.Click();
    return true;
  }

  HBRUSH Color(UINT message, HDC dc, HWND) override {
    if (message != WM_CTLCOLORSTATIC) return nullptr;
    return TextColors(dc, text_.Font().color, text_.Background());
  }

 private:
  StaticText& text_;
};

const bool registered = RegisterPeer<StaticText, StaticTextWindow>();

}  // namespace

}  // namespace orvella::ui::win32

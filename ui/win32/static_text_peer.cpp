/*
 * Shows a static text in a stock STATIC control: the window styles are derived from the text at
 * creation and again in ApplyStyle, while Command passes clicks on and ColorStatic picks the
 * colours.
 */
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

// One line, centred vertically: a label never wraps its words onto a line
// that its height cannot show.
DWORD TextStyle(const StaticText& text) {
  // Without SS_NOTIFY a STATIC sends no STN_CLICKED, which Command waits for.
  return SS_NOTIFY | SS_CENTERIMAGE | (text.Alignment() == TextAlign::Center ? SS_CENTER : SS_LEFT);
}

DWORD TextExStyle(const StaticText& text) { return text.Sunken() ? WS_EX_STATICEDGE : 0; }

}  // namespace

StaticTextPeer::StaticTextPeer(StaticText& text, FormWindow& parent) : text_(text), form_(parent.Owner()) {
  Create(parent, L"STATIC", TextExStyle(text_), TextStyle(text_));
}

void StaticTextPeer::ApplyStyle() {
  const DWORD kept = WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_DISABLED;
  LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  // Visible and disabled bits stay as the window has them; SS_CENTER goes when the alignment
  // returns to left, as SS_LEFT is 0.
  SetWindowLongPtrW(hwnd_, GWL_STYLE, (style & kept) | (TextStyle(text_) & ~kept));
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, TextExStyle(text_));
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(text_.Font())), FALSE);
  // A changed edge style shows only after SWP_FRAMECHANGED recalculates the frame.
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void StaticTextPeer::Command(WORD code) {
  if (code == STN_CLICKED) text_.Click();
}

HBRUSH StaticTextPeer::ColorStatic(HDC dc) {
  Color back = text_.Background() ? *text_.Background() : form_.BackgroundColor();
  SetTextColor(dc, ToColorRef(text_.Font().color));
  SetBkColor(dc, ToColorRef(back));
  // The brush matches the colour behind the glyphs, so no box shows around the text.
  return BrushFor(back);
}

}  // namespace orvella::ui::win32

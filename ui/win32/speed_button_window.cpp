// The speed button's window: a flat stock BUTTON that shows only its glyph
// (composed over the button face: buttons ignore alpha), never takes the
// focus from the keyboard; its hint is in the form's tooltip.

#include "ui/speed_button.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

Color ButtonFace() {
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  return {GetRValue(face), GetGValue(face), GetBValue(face)};
}

class SpeedButtonWindow : public ChildWindow, public SpeedButtonPeer {
 public:
  explicit SpeedButtonWindow(SpeedButton& button) : ChildWindow(button), button_(button) {
    Create(L"BUTTON", 0, BS_PUSHBUTTON | BS_BITMAP | BS_FLAT);
    GlyphChanged();
  }

  ~SpeedButtonWindow() override {
    if (hwnd_) SendMessageW(hwnd_, BM_SETIMAGE, IMAGE_BITMAP, 0);
    if (bitmap_) DeleteObject(bitmap_);
  }

  void GlyphChanged() override {
    PicturePtr glyph = button_.ShownGlyph();
    HBITMAP made = glyph && !glyph->Empty() ? BitmapOver(PictureAtScale(*glyph, Scaling()), ButtonFace()) : nullptr;
    SendMessageW(hwnd_, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(made));
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = made;
    InvalidateRect(hwnd_, nullptr, TRUE);
  }

  void ScaleChanged() override {
    ChildWindow::ScaleChanged();
    GlyphChanged();
  }
  bool Command(WORD code) override {
    if (code != BN_CLICKED) return false;
    button_.Click();
    return true;
  }

 private:
  SpeedButton& button_;
  HBITMAP bitmap_ = nullptr;
};

const bool registered = RegisterPeer<SpeedButton, SpeedButtonWindow>();

}  // namespace

}  // namespace orvella::ui::win32

// The speed button's window: a flat stock BUTTON that shows only its glyph
// (composed over the button face: buttons ignore alpha), never takes the
// focus from the keyboard, and shows its hint in a tooltip of its own.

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
    HintChanged();
  }

  ~SpeedButtonWindow() override {
    if (tip_) DestroyWindow(tip_);
    if (hwnd_) SendMessageW(hwnd_, BM_SETIMAGE, IMAGE_BITMAP, 0);
    if (bitmap_) DeleteObject(bitmap_);
  }

  void GlyphChanged() override {
    PicturePtr glyph = button_.ShownGlyph();
    HBITMAP made = glyph && !glyph->Empty() ? BitmapOver(*glyph, ButtonFace()) : nullptr;
    SendMessageW(hwnd_, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(made));
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = made;
    InvalidateRect(hwnd_, nullptr, TRUE);
  }

  void HintChanged() override {
    std::wstring text = Wide(button_.Hint());
    TOOLINFOW tool{};
    // The size comctl32 accepts with and without the visual styles.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(hwnd_);
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = text.data();
    if (!tip_) {
      if (text.empty()) return;
      tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(hwnd_, GA_ROOT),
                             nullptr, Instance(), nullptr);
      if (!tip_) return;
      SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
      SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(tip_, TTM_ACTIVATE, !text.empty(), 0);
  }

  bool Command(WORD code) override {
    if (code != BN_CLICKED) return false;
    button_.Click();
    return true;
  }

 private:
  SpeedButton& button_;
  HBITMAP bitmap_ = nullptr;
  HWND tip_ = nullptr;
};

const bool registered = RegisterPeer<SpeedButton, SpeedButtonWindow>();

}  // namespace

}  // namespace orvella::ui::win32

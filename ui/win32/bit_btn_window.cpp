// The bitmap button's window: an owner-drawn BUTTON, so that glyph and
// caption show side by side with and without the visual styles (a stock
// button shows an image beside its text only under common controls 6).
// The face is the theme's push button when the program has the visual
// styles, the classic one otherwise; the glyph is composed over the button face, as buttons
// ignore alpha.

#include "ui/bit_btn.h"
#include "ui/win32/peers.h"

#include <uxtheme.h>
#include <vssym32.h>

namespace orvella::ui::win32 {

namespace {

// The theme functions, found at run time: uxtheme is not everywhere the
// programs run, and the classic look needs none of it.
struct Theme {
  using Open = HTHEME(WINAPI*)(HWND, LPCWSTR);
  using Close = HRESULT(WINAPI*)(HTHEME);
  using Draw = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
  using OfWindow = HTHEME(WINAPI*)(HWND);
  Open open = nullptr;
  Close close = nullptr;
  Draw draw = nullptr;
  OfWindow ofWindow = nullptr;

  static const Theme& Get() {
    static const Theme theme = [] {
      Theme t;
      if (HMODULE dll = LoadLibraryW(L"uxtheme.dll")) {
        t.open = reinterpret_cast<Open>(reinterpret_cast<void*>(GetProcAddress(dll, "OpenThemeData")));
        t.close = reinterpret_cast<Close>(reinterpret_cast<void*>(GetProcAddress(dll, "CloseThemeData")));
        t.draw = reinterpret_cast<Draw>(reinterpret_cast<void*>(GetProcAddress(dll, "DrawThemeBackground")));
        t.ofWindow = reinterpret_cast<OfWindow>(reinterpret_cast<void*>(GetProcAddress(dll, "GetWindowTheme")));
        if (!t.open || !t.close || !t.draw || !t.ofWindow) t = Theme{};
      }
      return t;
    }();
    return theme;
  }
};

Color ButtonFace() {
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  return {GetRValue(face), GetGValue(face), GetBValue(face)};
}

class BitBtnWindow : public ChildWindow, public ButtonPeer, public BitBtnPeer {
 public:
  explicit BitBtnWindow(BitBtn& button) : ChildWindow(button), button_(button) {
    Create(L"BUTTON", 0, WS_TABSTOP | BS_OWNERDRAW, Wide(button_.Caption()));
    ApplyFont(button_.Font());
    GlyphChanged();
  }

  ~BitBtnWindow() override {
    if (bitmap_) DeleteObject(bitmap_);
  }

  void CaptionChanged() override { SetWindowTextW(hwnd_, Wide(button_.Caption()).c_str()); }

  void StyleChanged() override {
    ApplyFont(button_.Font());
    InvalidateRect(hwnd_, nullptr, TRUE);
  }

  void GlyphChanged() override {
    PicturePtr glyph = button_.ShownGlyph();
    HBITMAP made = nullptr;
    glyphSize_ = {0, 0};
    if (glyph && !glyph->Empty()) {
      const imaging::Picture shown = PictureAtScale(*glyph, Scaling());
      made = BitmapOver(shown, ButtonFace());
      glyphSize_ = {shown.width, shown.height};
    }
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

  bool DrawItem(DRAWITEMSTRUCT* item) override {
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    const bool pressed = item->itemState & ODS_SELECTED;
    const bool disabled = item->itemState & ODS_DISABLED;
    const bool focused = item->itemState & ODS_FOCUS;
    DrawFace(dc, r, pressed, disabled, focused);

    // Glyph, a gap, the caption: centred together, pushed in while pressed.
    std::wstring text = Wide(button_.Caption());
    const Scale scale = Scaling();
    HGDIOBJ oldFont = SelectObject(dc, FontFor(button_.Font(), scale.Dpi()));
    SIZE extent{0, 0};
    if (!text.empty()) GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    const int gap = bitmap_ && !text.empty() ? scale.ToDevice(4) : 0;
    const int glyphWidth = bitmap_ ? glyphSize_.cx : 0;
    int x = r.left + (r.right - r.left - glyphWidth - gap - extent.cx) / 2;
    const int shift = pressed ? 1 : 0;
    if (bitmap_) {
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, bitmap_);
      int y = r.top + (r.bottom - r.top - glyphSize_.cy) / 2;
      BitBlt(dc, x + shift, y + shift, glyphSize_.cx, glyphSize_.cy, source, 0, 0, SRCCOPY);
      SelectObject(source, old);
      DeleteDC(source);
      x += glyphWidth + gap;
    }
    if (!text.empty()) {
      RECT t{x + shift, r.top + shift, x + shift + extent.cx + 1, r.bottom + shift};
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    SelectObject(dc, oldFont);
    if (focused && !(item->itemState & ODS_NOFOCUSRECT)) {
      RECT f = r;
      InflateRect(&f, -scale.ToDevice(4), -scale.ToDevice(4));
      DrawFocusRect(dc, &f);
    }
    return true;
  }

 private:
  void DrawFace(HDC dc, RECT& r, bool pressed, bool disabled, bool focused) {
    // Themed like the program's other buttons: only common controls 6 give
    // a button window a theme of its own; the classic ones have none.
    const Theme& theme = Theme::Get();
    if (theme.ofWindow && theme.ofWindow(hwnd_)) {
      if (HTHEME data = theme.open(hwnd_, L"BUTTON")) {
        int state = pressed    ? PBS_PRESSED
                    : disabled ? PBS_DISABLED
                    : button_.Default() || focused ? PBS_DEFAULTED
                                                   : PBS_NORMAL;
        theme.draw(data, dc, BP_PUSHBUTTON, state, &r, nullptr);
        theme.close(data);
        return;
      }
    }
    // The classic default button: a dark line around the raised face.
    if (button_.Default() || focused) {
      FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      InflateRect(&r, -1, -1);
    }
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0));
  }

  BitBtn& button_;
  HBITMAP bitmap_ = nullptr;
  SIZE glyphSize_{0, 0};
};

const bool registered = RegisterPeer<BitBtn, BitBtnWindow>();

}  // namespace

}  // namespace orvella::ui::win32

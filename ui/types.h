#pragma once
// Plain values shared by the components and their native peers.

#include <algorithm>
#include <cstdint>
#include <string>

namespace orvella::ui {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(Point, Point) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(Point p) const { return p.x >= left && p.x < Right() && p.y >= top && p.y < Bottom(); }
  Rect Intersect(const Rect& o) const {
    int l = std::max(left, o.left), t = std::max(top, o.top);
    int r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{};
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  Rect Union(const Rect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    int l = std::min(left, o.left), t = std::min(top, o.top);
    return {l, t, std::max(Right(), o.Right()) - l, std::max(Bottom(), o.Bottom()) - t};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  // The opaque pixel of this colour in the surfaces' BGRA format.
  std::uint32_t Pixel() const { return 0xFF000000u | (r << 16) | (g << 8) | b; }
  friend bool operator==(Color, Color) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

enum class Cursor { Default, Arrow, HandPoint };

enum class MouseButton { Left, Right, Middle };

// Mouse buttons and modifier keys held during a mouse event.
enum ShiftFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};
using ShiftState = unsigned;

struct Font {
  // A literal: faces are named in layout tables, and a plain pointer keeps
  // the layouts' designated initialisers free of string temporaries.
  const char* face = "MS Sans Serif";
  int points = 8;
  bool bold = false;
  Color color = kBlack;
};

// Docking: a top-docked control takes the full width at the top of what the
// earlier docked ones left; a client-aligned one fills the rest.
enum class Align { None, Top, Bottom, Client };

// Which edges of its parent a control keeps its distance to when the parent
// changes size. Left and right together stretch it.
enum AnchorFlag : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using Anchors = unsigned;
inline constexpr Anchors kDefaultAnchors = akLeft | akTop;
inline constexpr Anchors kAllAnchors = akLeft | akTop | akRight | akBottom;

// Keys that forms and controls bind by name. Characters arrive as their
// Windows-1251 code.
enum class Key { None, Enter, Escape, Tab, Apps, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Delete,
                 A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Other,
                 Left, Up, Right, Down, Space, PageUp, PageDown, Backspace, Home };

// A Latin letter's key, as Ctrl shortcuts name them: Letter('S').
constexpr Key Letter(char c) { return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A')); }

// A key with the modifiers held for it (ssCtrl, ssShift, ssAlt), as menu
// items show and match them. A bare Key converts to one without modifiers.
struct ShortCut {
  Key key = Key::None;
  ShiftState shift = 0;
  constexpr ShortCut() = default;
  constexpr ShortCut(Key k, ShiftState s = 0) : key(k), shift(s) {}
  bool operator==(const ShortCut&) const = default;
};

// Key codes of a key press event (the form library's Char): Enter and Esc
// are 13 and 27.
inline constexpr char kEnterChar = 13;
inline constexpr char kEscapeChar = 27;

enum class TextAlign { Left, Center };

// Window geometry and system colours: the real system's values under Windows,
// these fixed ones in tests, so that sizing arithmetic is the same in both.
struct Metrics {
  int screenWidth = 1280;
  int screenHeight = 1024;
  int captionHeight = 19;  // title bar
  int menuHeight = 19;
  int fixedFrame = 3;      // border of a single-border window
  int sizeFrame = 4;       // border of a sizeable window
  int tabHeight = 21;      // a page control's tab row above its sheets
  int tabFrame = 4;        // a page control's border around its sheets
  Color buttonFace{240, 240, 240};
  // The screen less the taskbar and docked bars; empty means the whole
  // screen (WorkArea gives the one to use).
  Rect workArea{};
  Rect WorkArea() const { return workArea.width > 0 && workArea.height > 0 ? workArea : Rect{0, 0, screenWidth, screenHeight}; }
};

}  // namespace orvella::ui

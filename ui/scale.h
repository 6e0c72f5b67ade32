#pragma once
// Design units and device pixels. Layouts, fonts and everything the
// components hold are in design units: pixels at 96 DPI, as the window
// designs give them. A native window shows them at its monitor's DPI.
//
// Places are scaled by their edges, never by their sizes: a control that
// ends where its neighbour begins still ends there at every scale, so
// rounding opens no gap and makes no overlap.

#include "ui/types.h"

namespace orvella::ui {

inline constexpr int kDesignDpi = 96;

class Scale {
 public:
  constexpr Scale() = default;
  // A DPI below 96/4 or above 96*8 is no monitor's: taken as 96.
  constexpr explicit Scale(int dpi) : dpi_(dpi >= kDesignDpi / 4 && dpi <= kDesignDpi * 8 ? dpi : kDesignDpi) {}

  constexpr int Dpi() const { return dpi_; }
  constexpr bool Identity() const { return dpi_ == kDesignDpi; }

  // A coordinate, rounded to the nearest pixel (halves away from minus
  // infinity), so that every edge rounds the same way wherever it lies.
  constexpr int ToDevice(int design) const { return RoundedDiv(static_cast<long long>(design) * dpi_, kDesignDpi); }
  constexpr int ToDesign(int device) const { return RoundedDiv(static_cast<long long>(device) * kDesignDpi, dpi_); }
  // A length measured on the device (a text's width), in design units
  // rounded up: what it is given back must hold it whole.
  constexpr int ToDesignCeil(int device) const {
    return CeilDiv(static_cast<long long>(device) * kDesignDpi, dpi_);
  }

  constexpr Point ToDevice(Point p) const { return {ToDevice(p.x), ToDevice(p.y)}; }
  constexpr Point ToDesign(Point p) const { return {ToDesign(p.x), ToDesign(p.y)}; }
  constexpr Rect ToDevice(const Rect& r) const { return FromEdges(ToDevice(r.left), ToDevice(r.top), ToDevice(r.left + r.width), ToDevice(r.top + r.height)); }
  constexpr Rect ToDesign(const Rect& r) const { return FromEdges(ToDesign(r.left), ToDesign(r.top), ToDesign(r.left + r.width), ToDesign(r.top + r.height)); }

  // A font's cell height in device pixels for its point size (negative, as
  // the system takes it: the character height without the leading).
  constexpr int FontHeight(int points) const { return -RoundedDiv(static_cast<long long>(points) * dpi_, 72); }

  friend constexpr bool operator==(Scale, Scale) = default;

 private:
  static constexpr int FloorDiv(long long a, long long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }
  static constexpr int RoundedDiv(long long a, long long b) { return FloorDiv(2 * a + b, 2 * b); }
  static constexpr int CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }
  static constexpr Rect FromEdges(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }

  int dpi_ = kDesignDpi;
};

}  // namespace orvella::ui

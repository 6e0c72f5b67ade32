#include "ui/control.h"

#include "ui/application.h"
#include "ui/form.h"

namespace orvella::ui {

void Control::SetBounds(const Rect& bounds) {
  if (bounds == bounds_) return;
  Rect old = bounds_;
  bounds_ = bounds;
  Changed(Change::Bounds, old);
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed(Change::Visible, bounds_);
}

void Control::SetCursor(ui::Cursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Changed(Change::Style, bounds_);
}

void Control::Dispatch(const std::function<void()>& handler) {
  if (form_) {
    form_->App().Dispatch(handler);
  } else {
    handler();
  }
}

void Control::DoClick() {
  if (onClick) onClick(*this);
}

void Control::Click() {
  Dispatch([this] { DoClick(); });
}

void Control::MouseMove(ShiftState shift, int x, int y) {
  if (onMouseMove) Dispatch([&] { onMouseMove(*this, shift, x, y); });
}

void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (onMouseDown) Dispatch([&] { onMouseDown(*this, button, shift, x, y); });
}

void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (onMouseUp) Dispatch([&] { onMouseUp(*this, button, shift, x, y); });
}

void WinControl::Changed(Change what, const Rect&) {
  if (peer_) peer_->Changed(what);
}

}  // namespace orvella::ui

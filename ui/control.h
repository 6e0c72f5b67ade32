#pragma once
// The base of every component: a name from the window's design, a place, and
// the state that the program reads and writes. Setters change the state and
// tell the native peer (windowed controls) or the surface (pictures); they
// raise no events.

#include <functional>
#include <memory>
#include <string>

#include "ui/types.h"

namespace orvella::ui {

class Form;
class Control;

using NotifyEvent = std::function<void(Control& sender)>;
using MouseMoveEvent = std::function<void(Control& sender, ShiftState shift, int x, int y)>;
using MouseEvent = std::function<void(Control& sender, MouseButton button, ShiftState shift, int x, int y)>;

enum class Change { Bounds, Visible, Text, Style, Picture, Order };

class Control {
 public:
  explicit Control(std::string name) : name_(std::move(name)) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }

  const Rect& Bounds() const { return bounds_; }
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }
  void SetBounds(const Rect& bounds);
  void SetLeft(int left) { SetBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
  void SetTop(int top) { SetBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
  void SetWidth(int width) { SetBounds({bounds_.left, bounds_.top, width, bounds_.height}); }
  void SetHeight(int height) { SetBounds({bounds_.left, bounds_.top, bounds_.width, height}); }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  ui::Cursor Cursor() const { return cursor_; }
  void SetCursor(ui::Cursor cursor);

  // A client-aligned control fills its parent's client area whatever its
  // own bounds say.
  ui::Align Align() const { return align_; }
  void SetAlign(ui::Align align) { align_ = align; }

  // The form this control belongs to; its application shows errors that
  // escape the control's event handlers.
  Form* OwnerForm() const { return form_; }
  void SetOwnerForm(Form* form) { form_ = form; }

  // Events. A click is the left button pressed and released on the control.
  NotifyEvent onClick;
  MouseMoveEvent onMouseMove;
  MouseEvent onMouseDown;
  MouseEvent onMouseUp;

  // Raise the events as the user's actions do: through the application's
  // default error handler.
  void Click();
  void MouseMove(ShiftState shift, int x, int y);
  void MouseDown(MouseButton button, ShiftState shift, int x, int y);
  void MouseUp(MouseButton button, ShiftState shift, int x, int y);

 protected:
  // Called after a state change; oldBounds is the place before it.
  virtual void Changed(Change /*what*/, const Rect& /*oldBounds*/) {}
  virtual void DoClick();
  void Dispatch(const std::function<void()>& handler);

 private:
  std::string name_;
  Rect bounds_;
  bool visible_ = true;
  int tag_ = 0;
  ui::Cursor cursor_ = ui::Cursor::Default;
  ui::Align align_ = ui::Align::None;
  Form* form_ = nullptr;
};

// What a windowed control's native peer is told; it reads the rest from the
// control's state.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Changed(Change what) = 0;
  // Asks for a repaint of part of the control (surfaces).
  virtual void Invalidate(const Rect& /*area*/) {}
};

// A control with a window of its own once its form is realised.
class WinControl : public Control {
 public:
  using Control::Control;

  ControlPeer* Peer() const { return peer_.get(); }
  void SetPeer(std::unique_ptr<ControlPeer> peer) { peer_ = std::move(peer); }
  void DropPeer() { peer_.reset(); }


 protected:
  void Changed(Change what, const Rect& oldBounds) override;

 private:
  std::unique_ptr<ControlPeer> peer_;
};

}  // namespace orvella::ui

#pragma once
// The base of every component: a name from the window's design, a parent, a
// place, and the state that the program reads and writes.
//
// Setters change the state and tell the native peer (windowed controls) or
// the surface (pictures); they raise no events unless the kind's header says
// the form library does. A change the user makes in a native window comes
// back through WinControl::ChangeFromUser: the state is updated without
// echoing to the window, then the kind's event is raised once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "ui/peer.h"
#include "ui/types.h"

namespace orvella::ui {

class Application;
class Backend;
class Control;
class Form;
class PopupMenu;

using NotifyEvent = std::function<void(Control& sender)>;
using MouseMoveEvent = std::function<void(Control& sender, ShiftState shift, int x, int y)>;
using MouseEvent = std::function<void(Control& sender, MouseButton button, ShiftState shift, int x, int y)>;
// The handler may change the key; setting it to 0 swallows it.
using KeyPressEvent = std::function<void(Control& sender, char& key)>;
// A key pressed on the control's own window, before the window acts on it
// (Delete, Apps, F1..F12, letters); setting key to Key::None swallows it.
using KeyDownEvent = std::function<void(Control& sender, Key& key, ShiftState shift)>;
// mousePos is in the control's coordinates, {-1, -1} when the keyboard asked;
// a handler that sets handled keeps the popup menu from showing.
using ContextPopupEvent = std::function<void(Control& sender, Point mousePos, bool& handled)>;

class Control {
 public:
  explicit Control(std::string name) : name_(std::move(name)) {}
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }

  // Relative to the parent's client area.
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
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  // The tooltip; empty shows none.
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);

  ui::Cursor Cursor() const { return cursor_; }
  void SetCursor(ui::Cursor cursor);

  ui::Align Align() const { return align_; }
  void SetAlign(ui::Align align);
  ui::Anchors Anchors() const { return anchors_; }
  void SetAnchors(ui::Anchors anchors) { anchors_ = anchors; }

  // The menu a right click or the menu key opens over this control.
  ui::PopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(ui::PopupMenu* menu) { popupMenu_ = menu; }

  // The container (or, for a picture, the surface) this control lies in.
  Control* Parent() const { return parent_; }
  // The form this control belongs to (a form is its own); its application
  // shows the errors that escape the control's event handlers.
  Form* OwnerForm() const;
  // A point of this control's area in screen coordinates.
  virtual Point ClientToScreen(Point p) const;

  // Events. A click is the left button pressed and released on the control.
  NotifyEvent onClick;
  NotifyEvent onDblClick;
  MouseMoveEvent onMouseMove;
  MouseEvent onMouseDown;
  MouseEvent onMouseUp;
  KeyPressEvent onKeyPress;
  KeyDownEvent onKeyDown;
  ContextPopupEvent onContextPopup;

  // Raise the events as the user's actions do: through the application's
  // default error handler.
  void Click();
  void DblClick();
  void MouseMove(ShiftState shift, int x, int y);
  void MouseDown(MouseButton button, ShiftState shift, int x, int y);
  void MouseUp(MouseButton button, ShiftState shift, int x, int y);
  // Returns the key as the handler left it (0: swallowed).
  char KeyPress(char key);
  // Returns the key as the handler left it (Key::None: swallowed).
  Key KeyDown(Key key, ShiftState shift);
  // A right click at p, or the menu key ({-1, -1}): onContextPopup, then the
  // popup menu at the pointer (or the control's top left corner).
  void ContextPopup(Point p);

  // Runs a handler through the application's default error handler.
  void Dispatch(const std::function<void()>& handler);

 protected:
  // May adjust a proposed place, or refuse it by returning false.
  virtual bool AcceptBounds(Rect& /*proposed*/) { return true; }
  virtual void BoundsChanged(const Rect& /*oldBounds*/) {}
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}
  virtual void HintChanged() {}
  virtual void CursorChanged() {}
  virtual void DoClick();

 private:
  friend class Container;
  friend class Surface;
  friend class Menu;
  friend class MenuItem;

  std::string name_;
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  int tag_ = 0;
  std::string hint_;
  ui::Cursor cursor_ = ui::Cursor::Default;
  ui::Align align_ = ui::Align::None;
  ui::Anchors anchors_ = kDefaultAnchors;
  ui::PopupMenu* popupMenu_ = nullptr;
  Control* parent_ = nullptr;
};

// A text's width without a window to measure it: 7 pixels a character,
// 8 bold, at 8 points. It errs wide for the dialogs' sans-serif, so that a
// list sized by it does not cut its entries.
int EstimatedTextWidth(std::string_view text, const ui::Font& font);

// A control with a native window of its own once its container is realised.
class WinControl : public Control {
 public:
  using Control::Control;
  ~WinControl() override;

  ControlPeer* Peer() const { return peer_.get(); }
  // The peer as the kind's own interface, or nullptr.
  template <class P>
  P* PeerAs() const {
    return dynamic_cast<P*>(peer_.get());
  }
  bool Realised() const { return peer_ != nullptr; }
  // The kind whose peer factory makes this control's window: its own type,
  // unless a kind's program-made subclasses share one (forms).
  virtual std::type_index PeerKind() const { return typeid(*this); }
  // Makes the native windows of this control and everything in it.
  void Realise(Backend& backend);
  // Lets the native windows go, children first.
  void Unrealise();
  // Gives this control the keyboard focus.
  void SetFocus();
  // The text's width in pixels in font: measured by the window once there is
  // one, else EstimatedTextWidth.
  int TextWidth(std::string_view text, const ui::Font& font) const;

  // Files dropped from the shell onto the control (or onto a control in it
  // that takes none itself) reach onDropFiles, as full paths in the order
  // the shell gives them. Off until set.
  bool AcceptFiles() const { return acceptFiles_; }
  void SetAcceptFiles(bool on);
  // What the peer calls for a drop; the handler runs through the default
  // error handler.
  void UserDropFiles(const std::vector<std::string>& paths);
  std::function<void(Control&, const std::vector<std::string>&)> onDropFiles;

 protected:
  // The one path of the user's changes: apply() updates the state while the
  // peer is not told (the window already shows it), then raise() runs once,
  // through the default error handler. Either may be empty.
  void ChangeFromUser(const std::function<void()>& apply, const std::function<void()>& raise);
  bool ChangingFromUser() const { return fromUser_; }
  // Calls tell(peer) when the control has a peer of the kind's interface and
  // the change did not come from that peer.
  template <class P, class F>
  void ToPeer(F&& tell) {
    if (fromUser_) return;
    if (P* p = PeerAs<P>()) tell(*p);
  }

  virtual void RealiseChildren(Backend& /*backend*/) {}
  virtual void UnrealiseChildren() {}

  void BoundsChanged(const Rect& oldBounds) override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void HintChanged() override;
  void CursorChanged() override;

 private:
  std::unique_ptr<ControlPeer> peer_;
  bool fromUser_ = false;
  bool acceptFiles_ = false;
};

class Surface;

// A control that holds others: the form, a tab sheet, a group box. It owns
// them; pictures among them lie on its picture surface. Children keep their
// anchored distances when it changes size, and docked ones are laid out in
// list order.
class Container : public WinControl {
 public:
  using WinControl::WinControl;
  ~Container() override;

  // Takes the control; in a realised container it gets its window at once.
  template <class T>
  T& Add(std::unique_ptr<T> control) {
    T& ref = *control;
    AddControl(std::unique_ptr<Control>(control.release()));
    return ref;
  }
  Control& AddControl(std::unique_ptr<Control> control);
  // Destroys a child made at run time.
  void RemoveControl(Control& control);
  const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }
  // This container's child of that name, searched through nested containers.
  Control* FindDescendant(std::string_view name) const;

  // The client-filling surface of this container's pictures, bottom-most
  // among its children; made on first use.
  Surface& PictureSurface();
  bool HasPictureSurface() const { return surface_ != nullptr; }

  // Where children are placed, in this control's coordinates.
  virtual Rect ClientRect() const { return {0, 0, Width(), Height()}; }
  // Lays docked children out again.
  void Realign();

 protected:
  // Applies anchors after the client area changed from oldClient.
  void ClientResized(const Rect& oldClient);
  void BoundsChanged(const Rect& oldBounds) override;
  void RealiseChildren(Backend& backend) override;
  void UnrealiseChildren() override;
  // The client rectangle a given outer size gives.
  virtual Rect ClientRectFor(const Rect& bounds) const { return {0, 0, bounds.width, bounds.height}; }
  // A child has just joined (before its window is made), or is about to
  // leave: containers that arrange their children (page controls) hook here.
  virtual void ChildAdded(Control& /*child*/) {}
  virtual void ChildRemoving(Control& /*child*/) {}

 private:
  Backend* RealisingBackend() const;

  std::vector<std::unique_ptr<Control>> children_;
  Surface* surface_ = nullptr;
};

}  // namespace orvella::ui

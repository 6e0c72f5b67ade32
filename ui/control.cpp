/*
 * Holds the state that controls share and carries changes and events between the program, the tree
 * of controls and the native windows. Setters such as SetVisible store a new value and then call a
 * virtual hook, which WinControl forwards to its peer unless the change came from the user. Events
 * climb to the owning form, whose application runs the handlers. A container owns its children in
 * one list, whose order decides docking; windows are made along it and let go against it.
 */
#include "ui/control.h"

#include <algorithm>
#include <optional>

#include "common/error.h"
#include "common/scoped_value.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/menu.h"
#include "ui/surface.h"

namespace orvella::ui {

Control::~Control() = default;

void Control::SetBounds(const Rect& bounds) {
  // A copy, because AcceptBounds may rewrite the proposal.
  Rect proposed = bounds;
  if (proposed == bounds_) return;
  if (!AcceptBounds(proposed)) {
    // A refused size keeps the old one; a move still happens.
    proposed.width = bounds_.width;
    proposed.height = bounds_.height;
  }
  // Compared again because a refusal or an adjustment may have brought the proposal back to the
  // present place; then no hook runs.
  if (proposed == bounds_) return;
  Rect old = bounds_;
  bounds_ = proposed;
  BoundsChanged(old);
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibleChanged();
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  EnabledChanged();
}

void Control::SetHint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  HintChanged();
}

void Control::SetCursor(ui::Cursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  CursorChanged();
}

void Control::SetAlign(ui::Align align) {
  align_ = align;
  // A control without a parent yet fails both casts, so nothing is laid out here; AddControl docks
  // it when it joins.
  if (auto* container = dynamic_cast<Container*>(parent_)) container->Realign();
  if (auto* surface = dynamic_cast<Surface*>(parent_)) surface->Realign();
}

Form* Control::OwnerForm() const {
  // The walk starts at the control itself, so a form finds itself; a control outside any form gets
  // nullptr.
  for (const Control* c = this; c; c = c->parent_) {
    if (auto* form = dynamic_cast<const Form*>(c)) return const_cast<Form*>(form);
  }
  return nullptr;
}

Point Control::ClientToScreen(Point p) const {
  if (!parent_) return p;
  // The point is carried up in design units; the form's window alone knows
  // the scale at which it is shown.
  Point q{Left() + p.x, Top() + p.y};
  // For a child at (10, 20) in a container whose client area starts at (2, 15), the point (3, 4)
  // becomes (13, 24) and then (15, 39) before the parent carries it on. Form overrides this method
  // and ends the climb.
  if (auto* container = dynamic_cast<const Container*>(parent_)) {
    Rect client = container->ClientRect();
    q.x += client.left;
    q.y += client.top;
  }
  return parent_->ClientToScreen(q);
}

void Control::Dispatch(const std::function<void()>& handler) {
  if (Form* form = OwnerForm()) {
    form->App().Dispatch(handler);
  } else {
    // Outside a form there is no application to catch errors, so an exception from the handler
    // reaches the caller.
    handler();
  }
}

void Control::DoClick() {
  if (onClick) onClick(*this);
}

void Control::Click() {
  // DoClick is virtual and runs even without an onClick handler, so a kind can act on the click
  // within the same error handling.
  Dispatch([this] { DoClick(); });
}

void Control::DblClick() {
  if (onDblClick) Dispatch([this] { onDblClick(*this); });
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

char Control::KeyPress(char key) {
  // The handler gets this very key by reference, so what it leaves there is what the caller gets
  // back.
  if (onKeyPress) Dispatch([&] { onKeyPress(*this, key); });
  return key;
}

Key Control::KeyDown(Key key, ShiftState shift) {
  if (onKeyDown) Dispatch([&] { onKeyDown(*this, key, shift); });
  return key;
}

void Control::ContextPopup(Point p) {
  bool handled = false;
  if (onContextPopup) Dispatch([&] { onContextPopup(*this, p, handled); });
  if (handled) return;
  const bool fromKeyboard = p.x == -1 && p.y == -1;
  // The parent's ContextPopup runs in full, so its own onContextPopup is raised too and can end
  // the climb. The keyboard's {-1, -1} goes up unchanged: shifted by a control at (10, 20) it
  // would become (9, 19) and pass for a mouse position.
  if (!popupMenu_) {
    // As in the form library: a control without a menu of its own shows the
    // one of the control it lies in.
    if (parent_) parent_->ContextPopup(fromKeyboard ? p : Point{p.x + Left(), p.y + Top()});
    return;
  }
  popupMenu_->PopupFor(*this, ClientToScreen(fromKeyboard ? Point{0, 0} : p));
}

WinControl::~WinControl() = default;

void WinControl::Realise(Backend& backend) {
  // A window already made is kept, so a repeated call only makes those still lacking below. The
  // parent's window comes first.
  if (!peer_) peer_ = backend.CreatePeer(*this);
  RealiseChildren(backend);
}

void WinControl::Unrealise() {
  UnrealiseChildren();
  peer_.reset();
}

void WinControl::SetAcceptFiles(bool on) {
  if (acceptFiles_ == on) return;
  acceptFiles_ = on;
  if (peer_) peer_->AcceptFilesChanged();
}

void WinControl::UserDropFiles(const std::vector<std::string>& paths) {
  if (onDropFiles) Dispatch([&] { onDropFiles(*this, paths); });
}

void WinControl::SetFocus() {
  if (peer_) peer_->Focus();
  // The form is told even when there is no window, so it keeps track of the focus either way; a
  // form does not record itself.
  if (Form* form = OwnerForm(); form && form != this) form->FocusMovedTo(this);
}

int EstimatedTextWidth(std::string_view text, const ui::Font& font) {
  const int perCharacter = font.bold ? 8 : 7;
  // Multiplied before dividing, to lose less in whole numbers: ten plain characters at 10 points
  // give 10 * 7 * 10 / 8 = 87 pixels. Sizes below 1 point count as 1.
  return static_cast<int>(text.size()) * perCharacter * std::max(font.points, 1) / 8;
}

int WinControl::TextWidth(std::string_view text, const ui::Font& font) const {
  if (peer_) {
    if (std::optional<int> measured = peer_->TextWidth(text, font)) return *measured;
  }
  return EstimatedTextWidth(text, font);
}

void WinControl::ChangeFromUser(const std::function<void()>& apply, const std::function<void()>& raise) {
  // The inner block ends the hold on fromUser_ before the event is raised, so changes the handler
  // makes do reach the window.
  if (apply) {
    ScopedValue fromUser(fromUser_, true);
    apply();
  }
  if (raise) Dispatch(raise);
}

void WinControl::BoundsChanged(const Rect&) {
  if (peer_ && !fromUser_) peer_->BoundsChanged();
}

void WinControl::VisibleChanged() {
  if (peer_ && !fromUser_) peer_->VisibleChanged();
}

void WinControl::EnabledChanged() {
  if (peer_ && !fromUser_) peer_->EnabledChanged();
}

void WinControl::HintChanged() {
  if (peer_ && !fromUser_) peer_->HintChanged();
}

void WinControl::CursorChanged() {
  if (peer_ && !fromUser_) peer_->CursorChanged();
}

Container::~Container() {
  // Last made, first gone; pictures leave their surface before it goes.
  while (!children_.empty()) {
    // Taken out of the list before it is destroyed, so that nothing walking children_ meanwhile
    // meets a half-destroyed control.
    std::unique_ptr<Control> last = std::move(children_.back());
    children_.pop_back();
    if (last.get() == surface_) surface_ = nullptr;
    last.reset();
  }
}

Backend* Container::RealisingBackend() const {
  // A container without a window makes none for new children; they get theirs when Realise reaches
  // it.
  if (!Realised()) return nullptr;
  Form* form = OwnerForm();
  return form ? form->App().GetBackend() : nullptr;
}

Control& Container::AddControl(std::unique_ptr<Control> control) {
  Control& ref = *control;
  // Set before anything else, since layout and the search for the owner form go through parent_.
  ref.parent_ = this;
  children_.push_back(std::move(control));
  if (auto* image = dynamic_cast<Image*>(&ref)) {
    PictureSurface().Insert(*image);
  } else if (ref.Align() != Align::None) {
    Realign();
  }
  ChildAdded(ref);
  // The window is made last, when docking and ChildAdded have already settled the child's place.
  if (auto* windowed = dynamic_cast<WinControl*>(&ref)) {
    if (Backend* backend = RealisingBackend()) windowed->Realise(*backend);
  }
  return ref;
}

void Container::RemoveControl(Control& control) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &control; });
  // Only direct children are removed; a control from a nested container is ignored.
  if (it == children_.end()) return;
  ChildRemoving(control);
  // Held until the end of the function, so the control is destroyed only after the form's focus
  // and surface_ have let go of it.
  std::unique_ptr<Control> gone = std::move(*it);
  children_.erase(it);
  if (Form* form = OwnerForm(); form && form->ActiveControl() == gone.get()) form->FocusMovedTo(nullptr);
  if (gone.get() == surface_) surface_ = nullptr;
}

Control* Container::FindDescendant(std::string_view name) const {
  // Direct children are tried before anything deeper, so a near control wins over a nested one of
  // the same name.
  for (const auto& c : children_) {
    if (c->Name() == name) return c.get();
  }
  for (const auto& c : children_) {
    if (auto* inner = dynamic_cast<const Container*>(c.get())) {
      if (Control* found = inner->FindDescendant(name)) return found;
    } else if (auto* surface = dynamic_cast<const Surface*>(c.get())) {
      // Pictures on a surface of their own are not a container's children.
      for (Image* image : surface->Images()) {
        if (image->Name() == name) return image;
      }
    }
  }
  return nullptr;
}

Surface& Container::PictureSurface() {
  if (!surface_) {
    // Wired up by hand instead of through AddControl, which would append it at the end of the list
    // and call ChildAdded for it.
    auto surface = std::make_unique<Surface>(Name() + "Surface");
    surface->align_ = Align::Client;
    surface->parent_ = this;
    // Under the pictures: the colour the form paints its other controls on.
    if (Form* form = OwnerForm()) surface->SetBackground(form->BackgroundColor());
    surface_ = surface.get();
    // Bottom-most: the other windowed controls lie over the pictures.
    children_.insert(children_.begin(), std::move(surface));
    Realign();
    if (Backend* backend = RealisingBackend()) surface_->Realise(*backend);
  }
  return *surface_;
}

void Container::Realign() {
  // Children are placed in client coordinates, whatever the client area's origin.
  const Rect client = ClientRect();
  // In a 200 x 100 client area, a top strip 20 high gets {0, 0, 200, 20}, a bottom strip 10 high
  // gets {0, 90, 200, 10}, and {0, 20, 200, 70} is left. Heights are read again after SetBounds,
  // which may have adjusted them.
  Rect rest{0, 0, client.width, client.height};
  for (auto& c : children_) {
    switch (c->Align()) {
      case Align::Top:
        c->SetBounds({rest.left, rest.top, rest.width, c->Height()});
        rest.top += c->Height();
        rest.height -= c->Height();
        break;
      case Align::Bottom:
        c->SetBounds({rest.left, rest.Bottom() - c->Height(), rest.width, c->Height()});
        rest.height -= c->Height();
        break;
      case Align::None:
      case Align::Client:
        break;
    }
  }
  // A second pass, because the remainder is known only once all strips are placed, wherever the
  // client-aligned child stands in the list.
  for (auto& c : children_) {
    if (c->Align() == Align::Client) c->SetBounds({rest.left, rest.top, std::max(0, rest.width), std::max(0, rest.height)});
  }
}

void Container::ClientResized(const Rect& oldClient) {
  // Places of a form still being built are its design places.
  Form* form = OwnerForm();
  if (!form || form->Loading()) {
    Realign();
    return;
  }
  Rect now = ClientRect();
  int dw = now.width - oldClient.width, dh = now.height - oldClient.height;
  if (dw == 0 && dh == 0) return;
  for (auto& c : children_) {
    if (c->Align() != Align::None) continue;
    Rect b = c->Bounds();
    ui::Anchors a = c->Anchors();
    // When the width grows from 200 to 230, a child anchored left and right widens by 30, one
    // anchored right alone moves by 30, and one anchored to neither moves by 15. Heights follow
    // the same rule.
    if (a & akRight) {
      if (a & akLeft) b.width = std::max(0, b.width + dw);
      else b.left += dw;
    } else if (!(a & akLeft)) {
      b.left += dw / 2;  // neither edge: it keeps its place in the middle
    }
    if (a & akBottom) {
      if (a & akTop) b.height = std::max(0, b.height + dh);
      else b.top += dh;
    } else if (!(a & akTop)) {
      b.top += dh / 2;
    }
    c->SetBounds(b);
  }
  Realign();
}

void Container::BoundsChanged(const Rect& oldBounds) {
  WinControl::BoundsChanged(oldBounds);
  ClientResized(ClientRectFor(oldBounds));
}

void Container::RealiseChildren(Backend& backend) {
  for (auto& c : children_) {
    if (auto* windowed = dynamic_cast<WinControl*>(c.get())) windowed->Realise(backend);
  }
}

void Container::UnrealiseChildren() {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (auto* windowed = dynamic_cast<WinControl*>(it->get())) windowed->Unrealise();
  }
}

}  // namespace orvella::ui

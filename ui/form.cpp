/*
 * Builds a window from its table of design rows and runs it from creation through showing and
 * closing to destruction. The constructor registers the form and builds its controls; Created then
 * ends loading and raises onCreate, and Destroyed raises onDestroy and lets the windows go. Size
 * changes by the program are put to AcceptBounds, while the window's own arrive through
 * BoundsFromPeer already settled. The form keeps its state without a native window too, and
 * ShowModal can then take its result from the application's onModal.
 */
#include "ui/form.h"

#include <algorithm>
#include <cmath>

#include "common/error.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/menu.h"
#include "ui/surface.h"

namespace orvella::ui {

Form::Form(Application& app, std::string name, std::span<const ControlLayout> layout)
    : Container(std::move(name)), app_(app) {
  // Controls start out visible, but a form stays hidden until Show or ShowModal.
  SetVisible(false);
  app_.Register(*this);
  Build(layout);
}

Form::~Form() {
  // The program's part of the form is gone already: no OnDestroy here.
  activeControl_ = nullptr;
  // Done while the children still exist; Container's destructor destroys them afterwards.
  Unrealise();
  app_.Forget(*this);
}

Button* Form::FindButton(const std::function<bool(const Button&)>& wanted) const {
  // A container's own buttons are tried in list order before those nested in it. Nested containers
  // come off the end of the list, so of two group boxes the later one is searched first.
  std::vector<const Container*> pending{this};
  while (!pending.empty()) {
    const Container* c = pending.back();
    pending.pop_back();
    for (const auto& child : c->Children()) {
      if (auto* button = dynamic_cast<Button*>(child.get())) {
        if (button->Visible() && button->Enabled() && wanted(*button)) return button;
      } else if (auto* inner = dynamic_cast<const Container*>(child.get())) {
        pending.push_back(inner);
      }
    }
  }
  return nullptr;
}

void Form::Build(std::span<const ControlLayout> layout) {
  for (const ControlLayout& row : layout) {
    std::unique_ptr<Control> control = row.make(row.name);
    control->SetBounds(row.place);
    control->SetAnchors(row.common.anchors);
    control->SetCursor(row.common.cursor);
    control->SetVisible(row.common.visible);
    control->SetEnabled(row.common.enabled);
    control->SetTag(row.common.tag);
    control->SetHint(row.common.hint);
    control->SetAlign(row.common.align);
    // The parent is looked up among the controls already added, so its row must come before those
    // of its children; otherwise FindControl throws.
    Control* parent = row.common.parent ? &FindControl(row.common.parent) : this;
    if (auto* container = dynamic_cast<Container*>(parent)) {
      container->AddControl(std::move(control));
    } else if (auto* surface = dynamic_cast<Surface*>(parent)) {
      auto* image = dynamic_cast<Image*>(control.get());
      if (!image) throw Error("На поверхности " + surface->Name() + " лежат только картинки.");
      // Released only after the cast has succeeded, so that the throw above still frees the
      // control.
      control.release();
      surface->Add(std::unique_ptr<Image>(image));
    } else {
      throw Error("В " + parent->Name() + " нельзя поместить элемент " + row.name + ".");
    }
  }
}

Control& Form::FindControl(std::string_view name) const {
  if (Control* found = FindDescendant(name)) return *found;
  throw Error("В окне " + Name() + " нет элемента " + std::string(name) + ".");
}

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (FormPeer* w = Window()) w->CaptionChanged();
}

void Form::SetBorderStyle(ui::BorderStyle style) {
  // Read before the style changes, because ClientOffset depends on it. Setting them again
  // afterwards resizes the outer window around the same client area.
  int cw = ClientWidth(), ch = ClientHeight();
  borderStyle_ = style;
  SetClientWidth(cw);
  SetClientHeight(ch);
  if (FormPeer* w = Window()) w->StyleChanged();
}

void Form::SetCaptionButtons(bool shown) {
  captionButtons_ = shown;
  if (FormPeer* w = Window()) w->StyleChanged();
}

void Form::SetMaximizeBox(bool shown) {
  maximizeBox_ = shown;
  if (FormPeer* w = Window()) w->StyleChanged();
}

Color Form::BackgroundColor() const { return color_ ? *color_ : app_.SystemMetrics().buttonFace; }

void Form::SetBackgroundColor(std::optional<Color> color) {
  color_ = color;
  // Asked first, since PictureSurface() would make a surface for a form that has no pictures.
  if (HasPictureSurface()) PictureSurface().SetBackground(BackgroundColor());
  if (FormPeer* w = Window()) w->StyleChanged();
}

void Form::SetMenu(MainMenu* menu) {
  int cw = ClientWidth(), ch = ClientHeight();
  menu_ = menu;
  if (menu_) menu_->AttachTo(this);
  // The client area keeps its size; the window grows by the menu bar.
  SetClientWidth(cw);
  SetClientHeight(ch);
  if (FormPeer* w = Window()) w->MenuChanged();
}

void Form::SetMinSize(int width, int height) {
  minWidth_ = width;
  minHeight_ = height;
  SetBounds(Bounds());
  // A form already below the new minimum grows at once: at 300 wide with a minimum of 400, it asks
  // for 400.
  if (Width() < minWidth_ || Height() < minHeight_) {
    SetBounds({Left(), Top(), std::max(Width(), minWidth_), std::max(Height(), minHeight_)});
  }
}

Point Form::ClientOffset() const {
  const Metrics& m = app_.SystemMetrics();
  Point o{0, 0};
  switch (borderStyle_) {
    case ui::BorderStyle::None:
      break;
    case ui::BorderStyle::Single:
      o = {m.fixedFrame, m.fixedFrame + m.captionHeight};
      break;
    case ui::BorderStyle::Sizeable:
      o = {m.sizeFrame, m.sizeFrame + m.captionHeight};
      break;
  }
  if (menu_) o.y += m.menuHeight;
  return o;
}

Rect Form::ClientRectFor(const Rect& bounds) const {
  // With a frame of 4, a caption of 20 and a menu of 18, the offset is (4, 42), and a 300 x 200
  // window leaves 292 x 154.
  Point o = ClientOffset();
  // The bottom frame is as thick as the side ones.
  return {0, 0, bounds.width - 2 * o.x, bounds.height - o.y - o.x};
}

int Form::ClientWidth() const { return ClientRectFor(Bounds()).width; }

int Form::ClientHeight() const { return ClientRectFor(Bounds()).height; }

void Form::SetClientWidth(int width) { SetWidth(width + 2 * ClientOffset().x); }

void Form::SetClientHeight(int height) {
  // The inverse of ClientRectFor: 154 + 42 + 4 gives 200 again.
  Point o = ClientOffset();
  SetHeight(height + o.y + o.x);
}

namespace {

// Rounds to the nearest pixel, halves away from zero: 5 at a scale of 1.5 becomes 8, where a plain
// cast would give 7.
int Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }

// Every control's place, parents before their children, pictures and
// client-aligned controls left out (their surface and container place them).
void CollectPlaces(Container& container, std::vector<std::pair<Control*, Rect>>& places) {
  for (const auto& child : container.Children()) {
    // HasPictureSurface must be tested first: PictureSurface() would otherwise insert a new
    // surface into the very list being walked.
    if (container.HasPictureSurface() && child.get() == &container.PictureSurface()) continue;
    if (dynamic_cast<Image*>(child.get())) continue;
    if (child->Align() != Align::Client) places.emplace_back(child.get(), child->Bounds());
    // The children of a client-aligned container are still collected, though its own place is not.
    if (auto* inner = dynamic_cast<Container*>(child.get())) CollectPlaces(*inner, places);
  }
}

}  // namespace

void Form::ScaleLayout(double scale) {
  // Written as a negation so that NaN is turned away along with zero and negative scales.
  if (!(scale > 0) || scale == 1) return;
  // All places are read before anything moves: a container's anchors would
  // move its children as it grows.
  std::vector<std::pair<Control*, Rect>> places;
  CollectPlaces(*this, places);
  SetClientWidth(Scaled(ClientWidth(), scale));
  SetClientHeight(Scaled(ClientHeight(), scale));
  // Parents come first in the list. Resizing one moves its anchored children, and each child's own
  // entry then puts it where the scaled design wants it.
  for (const auto& [control, place] : places) {
    control->SetBounds({Scaled(place.left, scale), Scaled(place.top, scale), Scaled(place.width, scale),
                        Scaled(place.height, scale)});
  }
  Realign();
  for (const auto& [control, place] : places) {
    if (auto* inner = dynamic_cast<Container*>(control)) {
      inner->Realign();
      if (inner->HasPictureSurface()) inner->PictureSurface().SetScale(scale);
    }
  }
  if (HasPictureSurface()) PictureSurface().SetScale(scale);
}

Point Form::ClientToScreen(Point p) const {
  // The window knows its real position and scale; without one the answer is worked out from the
  // form's bounds and the system's frame sizes.
  if (FormPeer* w = Window()) return w->ClientToScreen(p);
  Point o = ClientOffset();
  return {Left() + o.x + p.x, Top() + o.y + p.y};
}

bool Form::ProposeSize(int& width, int& height) {
  // The minimum is applied before the handler is asked, so onCanResize sees the raised size and
  // has the last word on it.
  width = std::max(width, minWidth_);
  height = std::max(height, minHeight_);
  bool resize = true;
  if (onCanResize) app_.Dispatch([&] { onCanResize(*this, width, height, resize); });
  return resize;
}

bool Form::AcceptBounds(Rect& proposed) {
  if (ChangingFromUser()) return true;  // the window asked before it changed
  // A plain move is accepted without asking onCanResize.
  if (proposed.width == Width() && proposed.height == Height()) return true;
  return ProposeSize(proposed.width, proposed.height);
}

void Form::BoundsChanged(const Rect& oldBounds) {
  // Anchors and docking are applied first, so an onResize handler finds the children in their new
  // places.
  Container::BoundsChanged(oldBounds);
  if (ChangingFromUser()) return;  // BoundsFromPeer raises it
  if ((oldBounds.width != Width() || oldBounds.height != Height()) && onResize) {
    app_.Dispatch([this] { onResize(*this); });
  }
}

void Form::BoundsFromPeer(const Rect& bounds) {
  // Worked out before SetBounds overwrites the old size. A move alone raises no onResize.
  bool resized = bounds.width != Width() || bounds.height != Height();
  ChangeFromUser([&] { SetBounds(bounds); },
                 resized && onResize ? std::function<void()>([this] { onResize(*this); }) : nullptr);
}

void Form::Place() {
  const Metrics& m = app_.SystemMetrics();
  Rect r = Bounds();
  Form* main = app_.MainForm();
  switch (position_) {
    case FormPosition::Designed:
      return;
    case FormPosition::MainFormCenter:
      // A 300 wide form over a main form at 100 and 800 wide gets left = 100 + 250 = 350. The main
      // form itself, or a form shown when there is none, is centred on the screen instead.
      if (main && main != this) {
        r.left = main->Left() + (main->Width() - r.width) / 2;
        r.top = main->Top() + (main->Height() - r.height) / 2;
        break;
      }
      [[fallthrough]];
    case FormPosition::ScreenCenter:
      r.left = (m.screenWidth - r.width) / 2;
      r.top = (m.screenHeight - r.height) / 2;
      break;
  }
  // A window larger than the screen, or centred over a main form near its edge, keeps its top left
  // corner at zero or beyond.
  r.left = std::max(0, r.left);
  r.top = std::max(0, r.top);
  SetBounds(r);
}

void Form::Show() {
  if (showing_) return;
  // Cleared before onShow, so that only a Hide made during the handler counts. Place runs after it
  // and so centres the size the handler has left.
  closedWhileShowing_ = false;
  if (onShow) app_.Dispatch([this] { onShow(*this); });
  // OnShow closed the window: it does not come up.
  if (closedWhileShowing_) return;
  Place();
  showing_ = true;
  SetVisible(true);
  if (FormPeer* w = Window()) w->Show();
}

void Form::Hide() {
  // Set even when the form is not showing: during onShow showing_ is still false, and this flag is
  // how Show learns of the close.
  closedWhileShowing_ = true;
  if (!showing_) return;
  showing_ = false;
  SetVisible(false);
  if (FormPeer* w = Window()) w->Hide();
}

void Form::Close() {
  bool canClose = true;
  if (onCloseQuery) {
    // A handler that fails keeps the window, after its error box.
    bool asked = false;
    app_.Dispatch([&] {
      onCloseQuery(*this, canClose);
      asked = true;
    });
    if (!asked) canClose = false;
  }
  if (!canClose) return;
  // A modal form is not hidden here. Only its result is settled, a result already chosen being
  // kept, and ShowModal hides the form when it finishes.
  if (modal_) {
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return;
  }
  Hide();
  if (app_.MainForm() == this) app_.Terminate();
}

int Form::ShowModal() {
  if (modal_ || showing_) throw Error("Видимое окно нельзя показать модально.");
  // Makes the windows if the form has none yet, but not again once Destroyed has run.
  if (Backend* backend = app_.GetBackend(); backend && !Realised() && !destroyed_) Realise(*backend);
  modal_ = true;
  // Reset before onShow, so a result left from an earlier showing cannot pass for this one's.
  modalResult_ = mrNone;
  if (onShow) app_.Dispatch([this] { onShow(*this); });
  Place();
  showing_ = true;
  SetVisible(true);
  // The answer when there is neither a window nor an onModal handler.
  int result = mrCancel;
  try {
    if (FormPeer* w = Window()) {
      w->Show();
      w->RunModal();
      result = modalResult_;
    } else if (app_.onModal) {
      result = app_.onModal(*this);
      // A result set on the form during the call wins over the value onModal returns.
      if (modalResult_ != mrNone) result = modalResult_;
    }
  } catch (...) {
    // After an exception the form is hidden and no longer modal, so a later ShowModal is not
    // refused; the error goes on to the caller.
    modal_ = false;
    Hide();
    throw;
  }
  modal_ = false;
  Hide();
  modalResult_ = result;
  return result;
}

bool Form::DialogKey(char key) {
  WinControl* focused = activeControl_;
  Control& target = focused ? static_cast<Control&>(*focused) : *this;
  // The focused control, or the form when none has the focus, sees the key before any button does,
  // and its handler can swallow or replace it.
  key = target.KeyPress(key);
  if (key == 0) return true;
  auto* button = dynamic_cast<Button*>(focused);
  if (key == kEnterChar) {
    // Enter presses the focused button ahead of the default one; a focused button that is hidden
    // or disabled leaves it to the default button.
    if (button && button->Visible() && button->Enabled()) {
      button->Click();
      return true;
    }
    if (Button* def = FindButton([](const Button& b) { return b.Default(); })) {
      def->Click();
      return true;
    }
  } else if (key == kEscapeChar) {
    if (Button* cancel = FindButton([](const Button& b) { return b.Cancel(); })) {
      cancel->Click();
      return true;
    }
  }
  // Tells the caller that the key was not used here.
  return false;
}

void Form::Created() {
  // Cleared before onCreate, so that a resize made in the handler already moves the children by
  // their anchors.
  loading_ = false;
  if (onCreate) app_.Dispatch([this] { onCreate(*this); });
}

void Form::Destroyed() {
  if (destroyed_) return;
  // Set before the handler runs, so a nested call does nothing. The windows still exist during
  // onDestroy and go only afterwards.
  destroyed_ = true;
  if (onDestroy) app_.Dispatch([this] { onDestroy(*this); });
  activeControl_ = nullptr;
  Unrealise();
}

}  // namespace orvella::ui

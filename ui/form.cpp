#include "ui/form.h"

#include <algorithm>

#include "common/error.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/static_text.h"
#include "ui/surface.h"

namespace orvella::ui {

Form::Form(Application& app, std::string name, std::span<const ControlLayout> layout)
    : Control(std::move(name)), app_(app) {
  SetOwnerForm(this);
  SetVisible(false);
  Build(layout);
}

Form::~Form() {
  // Pictures leave their surface before it goes.
  graphics_.clear();
  controls_.clear();
}

void Form::Build(std::span<const ControlLayout> layout) {
  for (const ControlLayout& row : layout) {
    switch (row.kind) {
      case ControlKind::Image: {
        auto image = std::make_unique<Image>(row.name);
        image->SetBounds(row.place);
        image->SetAlign(row.align);
        image->SetAutoSize(row.autoSize);
        image->SetTransparent(row.transparent);
        image->SetCursor(row.cursor);
        Image& ref = *image;
        Adopt(std::move(image));
        PictureSurface().Insert(ref);
        break;
      }
      case ControlKind::StaticText: {
        auto text = std::make_unique<StaticText>(row.name);
        text->SetBounds(row.place);
        text->SetCaption(row.text);
        text->SetFont(row.font);
        text->SetBackground(row.color);
        text->SetAlignment(row.textAlign);
        text->SetSunken(row.sunken);
        text->SetCursor(row.cursor);
        Adopt(std::move(text));
        break;
      }
      case ControlKind::Button: {
        auto button = std::make_unique<Button>(row.name);
        button->SetBounds(row.place);
        button->SetCaption(row.text);
        button->SetFont(row.font);
        button->SetModalResult(row.modalResult);
        button->SetDefault(row.isDefault);
        button->SetCursor(row.cursor);
        Adopt(std::move(button));
        break;
      }
    }
  }
}

Control& Form::Adopt(std::unique_ptr<Control> control) {
  control->SetOwnerForm(this);
  Control& ref = *control;
  if (auto* windowed = dynamic_cast<WinControl*>(control.get())) {
    control.release();
    controls_.emplace_back(windowed);
  } else {
    graphics_.push_back(std::move(control));
  }
  return ref;
}

Control& Form::FindControl(std::string_view name) const {
  for (const auto& c : controls_) {
    if (c->Name() == name) return *c;
  }
  for (const auto& c : graphics_) {
    if (c->Name() == name) return *c;
  }
  throw Error("Form " + Name() + " has no control " + std::string(name));
}

Surface& Form::PictureSurface() {
  if (!surface_) {
    auto surface = std::make_unique<Surface>(Name() + "Surface");
    surface->SetAlign(Align::Client);
    surface->SetOwnerForm(this);
    surface->SetBackground(BackgroundColor());
    surface_ = surface.get();
    // Bottom-most: other windowed controls lie over the pictures.
    controls_.insert(controls_.begin(), std::move(surface));
    FitClientControls();
  }
  return *surface_;
}

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Changed(Change::Text, Bounds());
}

void Form::SetBorderStyle(ui::BorderStyle style) {
  int cw = ClientWidth(), ch = ClientHeight();
  borderStyle_ = style;
  SetClientWidth(cw);
  SetClientHeight(ch);
  Changed(Change::Style, Bounds());
}

void Form::SetCaptionButtons(bool shown) {
  captionButtons_ = shown;
  Changed(Change::Style, Bounds());
}

Color Form::BackgroundColor() const { return color_ ? *color_ : app_.SystemMetrics().buttonFace; }

void Form::SetBackgroundColor(std::optional<Color> color) {
  color_ = color;
  if (surface_) surface_->SetBackground(BackgroundColor());
  Changed(Change::Style, Bounds());
}

Point Form::ClientOffset() const {
  const Metrics& m = app_.SystemMetrics();
  switch (borderStyle_) {
    case ui::BorderStyle::None:
      return {0, 0};
    case ui::BorderStyle::Single:
      return {m.fixedFrame, m.fixedFrame + m.captionHeight};
    case ui::BorderStyle::Sizeable:
      return {m.sizeFrame, m.sizeFrame + m.captionHeight};
  }
  return {0, 0};
}

int Form::ClientWidth() const { return Width() - 2 * ClientOffset().x; }

int Form::ClientHeight() const {
  Point o = ClientOffset();
  return Height() - o.y - o.x;  // the bottom frame is as thick as the side ones
}

void Form::SetClientWidth(int width) { SetWidth(width + 2 * ClientOffset().x); }

void Form::SetClientHeight(int height) {
  Point o = ClientOffset();
  SetHeight(height + o.y + o.x);
}

Point Form::ClientToScreen(Point p) const {
  if (peer_) return peer_->ClientToScreen(p);
  Point o = ClientOffset();
  return {Left() + o.x + p.x, Top() + o.y + p.y};
}

void Form::FitClientControls() {
  Rect client{0, 0, ClientWidth(), ClientHeight()};
  for (auto& c : controls_) {
    if (c->Align() == Align::Client) c->SetBounds(client);
  }
}

void Form::Changed(Change what, const Rect&) {
  if (what == Change::Bounds) FitClientControls();
  if (peer_) peer_->Changed(what);
}

void Form::BoundsFromPeer(const Rect& bounds) {
  std::unique_ptr<FormPeer> peer = std::move(peer_);  // the window already is there
  SetBounds(bounds);
  peer_ = std::move(peer);
}

void Form::Place() {
  const Metrics& m = app_.SystemMetrics();
  Rect r = Bounds();
  switch (position_) {
    case FormPosition::Designed:
      return;
    case FormPosition::ScreenCenter:
      r.left = (m.screenWidth - r.width) / 2;
      r.top = (m.screenHeight - r.height) / 2;
      break;
    case FormPosition::MainFormCenter: {
      Form* main = app_.MainForm();
      if (!main || main == this) {
        r.left = (m.screenWidth - r.width) / 2;
        r.top = (m.screenHeight - r.height) / 2;
      } else {
        r.left = main->Left() + (main->Width() - r.width) / 2;
        r.top = main->Top() + (main->Height() - r.height) / 2;
      }
      break;
    }
  }
  r.left = std::max(0, r.left);
  r.top = std::max(0, r.top);
  SetBounds(r);
}

void Form::Show() {
  if (showing_) return;
  if (!shownOnce_) {
    shownOnce_ = true;
    closedWhileShowing_ = false;
    if (onShow) app_.Dispatch([this] { onShow(*this); });
    // OnShow closed the window: it never comes up.
    if (closedWhileShowing_) return;
    Place();
  }
  showing_ = true;
  SetVisible(true);
  if (peer_) peer_->Show();
}

void Form::Hide() {
  closedWhileShowing_ = true;
  if (!showing_) return;
  showing_ = false;
  SetVisible(false);
  if (peer_) peer_->Hide();
}

void Form::Close() {
  bool canClose = true;
  if (onCloseQuery) onCloseQuery(*this, canClose);
  if (!canClose) return;
  if (modal_) {
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return;
  }
  Hide();
  if (app_.MainForm() == this) app_.Terminate();
}

int Form::ShowModal() {
  if (modal_ || showing_) throw Error("Cannot make a visible window modal");
  modal_ = true;
  modalResult_ = mrNone;
  bool first = !shownOnce_;
  shownOnce_ = true;
  if (first && onShow) app_.Dispatch([this] { onShow(*this); });
  Place();
  showing_ = true;
  SetVisible(true);
  int result = mrCancel;
  try {
    if (peer_) {
      peer_->Show();
      peer_->RunModal();
      result = modalResult_;
    } else if (app_.onModal) {
      result = app_.onModal(*this);
      if (modalResult_ != mrNone) result = modalResult_;
    }
  } catch (...) {
    modal_ = false;
    Hide();
    throw;
  }
  modal_ = false;
  Hide();
  modalResult_ = result;
  return result;
}

void Form::Created() {
  if (onCreate) app_.Dispatch([this] { onCreate(*this); });
}

void Form::Destroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  if (onDestroy) app_.Dispatch([this] { onDestroy(*this); });
  for (auto& c : controls_) c->DropPeer();
  peer_.reset();
}

}  // namespace orvella::ui

#include "editor/design/design_editor.h"

#include <algorithm>
#include <utility>

#include "platform/dialogs.h"
#include "ui/application.h"
#include "ui/surface.h"

namespace orvella::editor {

namespace {

constexpr int kCopyOffset = 10;

}  // namespace

DesignEditor::DesignEditor(ui::Application& app, Design& design, platform::Dialogs& dialogs, DesignControls controls,
                           std::function<void()> refresh)
    : app_(app),
      design_(design),
      dialogs_(dialogs),
      pages_(controls.pages),
      sheet_(controls.sheet),
      background_(controls.background),
      logo_(controls.logo),
      popup_(controls.popup),
      refresh_(std::move(refresh)) {}

void DesignEditor::ButtonRemoved(int slot) {
  // A new button in the slot is not selected for it.
  std::erase(selected_, slot);
}

void DesignEditor::Reset() {
  dragStart_.reset();
  dragOthers_.clear();
}

ui::Rect DesignEditor::CurrentFrame() const {
  const int slot = CurrentSlot();
  if (slot < 0) return {};
  const TImg& s = design_[slot];
  return s.ActiveImage->Bounds().Union(s.InactiveImage->Bounds());
}

void DesignEditor::SetCurrentSlot(int slot) {
  ui::Surface& design = sheet_.PictureSurface();
  design.Invalidate(CurrentFrame());
  // One of the selected buttons keeps the others with it; any other button
  // stands alone.
  const bool inGroup = slot >= 0 && std::find(selected_.begin(), selected_.end(), slot) != selected_.end();
  if (slot >= 0 && slot == currentSlot_) {
    // Already current: the group stays.
  } else if (inGroup) {
    selected_.erase(std::find(selected_.begin(), selected_.end(), slot));
    if (CurrentSlot() >= 0) selected_.push_back(currentSlot_);
  } else if (!selected_.empty()) {
    selected_.clear();
    design.Invalidate(design.ClientRect());
  }
  currentSlot_ = slot;
  design.Invalidate(CurrentFrame());
  refresh_();
}

void DesignEditor::ShowGuides(std::vector<SnapGuide> guides) {
  if (guides == guides_) return;
  guides_ = std::move(guides);
  sheet_.PictureSurface().Invalidate(sheet_.PictureSurface().ClientRect());
}

void DesignEditor::DrawDesignOverlay(std::uint32_t* buffer, int width, const ui::Rect& area) const {
  // Guides: dashed magenta lines across the design.
  for (const SnapGuide& g : guides_) {
    for (int i = g.vertical ? area.top : area.left; i < (g.vertical ? area.Bottom() : area.Right()); ++i) {
      const int x = g.vertical ? g.at : i, y = g.vertical ? i : g.at;
      if (area.Contains({x, y}) && (i / 3) % 2 == 0) buffer[static_cast<std::size_t>(y) * width + x] = 0xFFFF00FFu;
    }
  }
  for (int slot : selected_) {
    const TImg& s = design_[slot];
    if (s.InUse() && s.ActiveImage) FrameSlot(buffer, width, area, s.ActiveImage->Bounds().Union(s.InactiveImage->Bounds()));
  }
  FrameSlot(buffer, width, area, CurrentFrame());
  FrameSlot(buffer, width, area, band_);
}

void DesignEditor::FrameSlot(std::uint32_t* buffer, int width, const ui::Rect& area, const ui::Rect& frame) const {
  if (frame.Empty()) return;
  // Black and white dots: seen on any background.
  auto dot = [&](int x, int y) {
    if (!area.Contains({x, y})) return;
    buffer[static_cast<std::size_t>(y) * width + x] = ((x + y) & 1) ? 0xFFFFFFFFu : 0xFF000000u;
  };
  for (int x = frame.left; x < frame.Right(); ++x) {
    dot(x, frame.top);
    dot(x, frame.Bottom() - 1);
  }
  for (int y = frame.top; y < frame.Bottom(); ++y) {
    dot(frame.left, y);
    dot(frame.Right() - 1, y);
  }
}

void DesignEditor::MoveCurrentBy(int dx, int dy) {
  if (CurrentSlot() < 0) return;
  // The selected buttons together, each kept on the background; one step.
  UndoStep step{.kind = StepKind::KeyMove};
  for (int slot : SelectedSlots()) {
    const ui::Image& active = *design_[slot].ActiveImage;
    const std::optional<ProjectButton> before = design_.ButtonState(slot);
    const ui::Point place = ClampToBackground({active.Left() + dx, active.Top() + dy}, active.Width(),
                                              active.Height(), background_.Width(), background_.Height());
    ProjectButton after = *before;
    after.left = place.x;
    after.top = place.y;
    // At the edge already: no change of that one.
    if (after != *before) step.buttons.push_back({slot, before, after});
  }
  if (!step.buttons.empty()) design_.ApplyChange(std::move(step));
}

void DesignEditor::KeyDown(ui::Key& key, ui::ShiftState shift) {
  if (pages_.ActivePage() != &sheet_) return;
  if ((shift & ui::ssCtrl) && !(shift & (ui::ssAlt | ui::ssShift))) {
    // Used only when there is something to copy or paste.
    if (key == ui::Letter('D') && CurrentSlot() >= 0) {
      DuplicateCurrent();
    } else if (key == ui::Letter('C') && CurrentSlot() >= 0) {
      CopyCurrent();
    } else if (key == ui::Letter('V') && !copied_.empty()) {
      PasteCopied();
    } else {
      return;
    }
    key = ui::Key::None;
    return;
  }
  if (shift & (ui::ssCtrl | ui::ssAlt)) return;
  const int current = CurrentSlot();
  const int step = (shift & ui::ssShift) ? 10 : 1;
  switch (key) {
    case ui::Key::Left:
    case ui::Key::Right:
    case ui::Key::Up:
    case ui::Key::Down:
      // With no current button the arrows are the tabs' own.
      if (current < 0) return;
      MoveCurrentBy(key == ui::Key::Left ? -step : key == ui::Key::Right ? step : 0,
                    key == ui::Key::Up ? -step : key == ui::Key::Down ? step : 0);
      break;
    case ui::Key::Delete:
      if (current < 0) return;
      PopupSlot = current;
      DeletePopupButton();
      break;
    case ui::Key::Enter:
      if (current < 0) return;
      PopupSlot = current;
      onProperties(current);
      break;
    case ui::Key::Tab: {
      const Stacking order = design_.CurrentStacking();
      if (order.empty()) return;
      auto at = std::find_if(order.begin(), order.end(), [&](const auto& e) { return e.first == current; });
      const int n = static_cast<int>(order.size());
      int index = 0;
      if (shift & ui::ssShift) {
        index = at == order.end() ? n - 1 : (static_cast<int>(at - order.begin()) + n - 1) % n;
      } else {
        index = at == order.end() ? 0 : (static_cast<int>(at - order.begin()) + 1) % n;
      }
      SetCurrentSlot(order[index].first);
      break;
    }
    default:
      return;
  }
  key = ui::Key::None;
}

std::vector<int> DesignEditor::SelectedSlots() const {
  std::vector<int> slots;
  if (CurrentSlot() < 0) return slots;
  slots.push_back(CurrentSlot());
  for (int slot : selected_) {
    if (design_[slot].InUse() && slot != CurrentSlot()) slots.push_back(slot);
  }
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  return slots;
}

void DesignEditor::ToggleSelected(int slot) {
  if (!design_[slot].InUse()) return;
  std::vector<int> group = SelectedSlots();
  if (std::find(group.begin(), group.end(), slot) != group.end()) {
    group.erase(std::find(group.begin(), group.end(), slot));
  } else {
    group.push_back(slot);
  }
  sheet_.PictureSurface().Invalidate(sheet_.PictureSurface().ClientRect());
  // The one added last is current; taking out the current one passes it on.
  selected_.clear();
  currentSlot_ = group.empty() ? -1 : group.back();
  if (!group.empty()) group.pop_back();
  selected_ = std::move(group);
  refresh_();
}

void DesignEditor::SelectInBand(ui::Rect band, bool add) {
  std::vector<int> group = add ? SelectedSlots() : std::vector<int>{};
  for (const auto& [slot, rank] : design_.CurrentStacking()) {
    const TImg& s = design_[slot];
    if (!s.ActiveImage->Bounds().Intersect(band).Empty() &&
        std::find(group.begin(), group.end(), slot) == group.end())
      group.push_back(slot);
  }
  sheet_.PictureSurface().Invalidate(sheet_.PictureSurface().ClientRect());
  // The front-most one touched is current (stacking runs back to front).
  selected_.clear();
  currentSlot_ = group.empty() ? (add ? currentSlot_ : -1) : group.back();
  if (!group.empty()) group.pop_back();
  selected_ = std::move(group);
  refresh_();
}

void DesignEditor::BackgroundMouseDown(ui::ShiftState shift, int x, int y) {
  if (shift & ui::ssDouble) return;
  bandStart_ = ui::Point{x, y};
  band_ = {};
}

void DesignEditor::BackgroundMouseMove(ui::ShiftState shift, int x, int y) {
  if (!bandStart_ || !(shift & ui::ssLeft)) return;
  ui::Surface& design = sheet_.PictureSurface();
  design.Invalidate(band_);
  const int left = std::min(bandStart_->x, x), top = std::min(bandStart_->y, y);
  band_ = {left, top, std::max(bandStart_->x, x) - left + 1, std::max(bandStart_->y, y) - top + 1};
  design.Invalidate(band_);
}

void DesignEditor::BackgroundMouseUp(ui::ShiftState shift) {
  if (!bandStart_) return;
  bandStart_.reset();
  // A click without a band leaves the selection as it is.
  if (band_.Empty() || (band_.width <= 1 && band_.height <= 1)) {
    band_ = {};
    return;
  }
  const ui::Rect band = std::exchange(band_, ui::Rect{});
  SelectInBand(band, (shift & ui::ssShift) != 0);
}

void DesignEditor::AlignSelection(AlignKind kind) {
  const std::vector<int> slots = SelectedSlots();
  std::vector<ui::Rect> rects;
  for (int slot : slots) rects.push_back(design_[slot].ActiveImage->Bounds());
  const std::vector<ui::Point> places = AlignButtons(rects, kind);
  UndoStep step{.kind = StepKind::Other, .name = "выравнивание кнопок"};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::optional<ProjectButton> before = design_.ButtonState(slots[i]);
    ProjectButton after = *before;
    after.left = places[i].x;
    after.top = places[i].y;
    if (after != *before) step.buttons.push_back({slots[i], before, after});
  }
  if (!step.buttons.empty()) design_.ApplyChange(std::move(step));
}

std::vector<int> DesignEditor::AddNewButtons(const std::vector<ProjectButton>& buttons, const std::string& name) {
  if (buttons.empty()) return {};
  std::vector<int> slots;
  for (int i = 0; i < MaxButtons && slots.size() < buttons.size(); ++i) {
    if (!design_[i].InUse()) slots.push_back(i);
  }
  if (slots.size() < buttons.size()) {
    dialogs_.Message(app_.Title(), FullTableMessage(),
                              platform::MessageIcon::None, platform::MessageButtons::Ok);
    return {};
  }
  // The Rank rule once per new button: the last one in front.
  const auto n = static_cast<std::int32_t>(buttons.size());
  UndoStep step{.kind = StepKind::Other, .stackingBefore = design_.CurrentStacking()};
  Stacking after;
  for (const auto& [slot, rank] : *step.stackingBefore) after.emplace_back(slot, rank + n);
  for (std::int32_t i = 0; i < n; ++i) {
    step.buttons.push_back({slots[i], std::nullopt, buttons[i]});
    after.emplace_back(slots[i], n - i);
  }
  step.stackingAfter = std::move(after);
  step.name = name;
  design_.ApplyChange(std::move(step));
  SetCurrentSlot(slots.back());
  return slots;
}

void DesignEditor::DuplicateCurrent() {
  const int slot = CurrentSlot();
  if (slot < 0) return;
  ProjectButton copy = *design_.ButtonState(slot);
  const ui::Image& active = *design_[slot].ActiveImage;
  const ui::Point place = ClampToBackground({copy.left + kCopyOffset, copy.top + kCopyOffset}, active.Width(),
                                            active.Height(), background_.Width(), background_.Height());
  copy.left = place.x;
  copy.top = place.y;
  AddNewButtons({copy}, "копия кнопки");
}

void DesignEditor::CopyCurrent() {
  const int slot = CurrentSlot();
  if (slot < 0) return;
  const ui::Image& active = *design_[slot].ActiveImage;
  copied_ = {{*design_.ButtonState(slot), active.Width(), active.Height()}};
  pasteCount_ = 0;
  refresh_();
}

void DesignEditor::PasteCopied() {
  if (copied_.empty()) return;
  const int offset = kCopyOffset * (pasteCount_ + 1);
  std::vector<ProjectButton> copies;
  for (const CopiedButton& c : copied_) {
    // The size the button had on the design: a pasted copy lies on the background too.
    ProjectButton b = c.button;
    const ui::Point place =
        ClampToBackground({b.left + offset, b.top + offset}, c.width, c.height, background_.Width(), background_.Height());
    b.left = place.x;
    b.top = place.y;
    copies.push_back(std::move(b));
  }
  // The next paste goes further only when this one made its buttons.
  if (!AddNewButtons(copies, "вставка кнопок").empty()) ++pasteCount_;
}

void DesignEditor::ButtonDoubleClick(ui::Control& sender) {
  const int slot = sender.Tag();
  if (!design_[slot].InUse()) return;
  // The first click of the two flipped the button: back as it was.
  if (!Dragging) design_.Flip(slot);
  PopupSlot = slot;
  onProperties(slot);
}

void DesignEditor::WireButtonPicture(ui::Image& image) {
  image.SetPopupMenu(&popup_);
  image.onClick = [this](ui::Control& c) { ButtonClick(c); };
  image.onMouseMove = [this](ui::Control& c, ui::ShiftState shift, int x, int y) { ButtonMouseMove(c, shift, x, y); };
  image.onMouseUp = [this](ui::Control&, ui::MouseButton button, ui::ShiftState, int, int) {
    if (button != ui::MouseButton::Left) return;
    // The click, when there was one, came before: a Shift+press released
    // anywhere else must not swallow the next plain click.
    shiftDown_ = false;
    FinishDrag();
  };
  image.onMouseDown = [this](ui::Control& c, ui::MouseButton button, ui::ShiftState shift, int, int) {
    if (button != ui::MouseButton::Left) return;
    if (shift & ui::ssDouble) {
      ButtonDoubleClick(c);
    } else if (shift & ui::ssShift) {
      ToggleSelected(c.Tag());
      shiftDown_ = true;
    }
  };
}

void DesignEditor::ButtonClick(ui::Control& sender) {
  // A Shift+click selected; it does not flip.
  if (std::exchange(shiftDown_, false)) return;
  if (Dragging) return;
  if (!design_[sender.Tag()].InUse()) return;
  SetCurrentSlot(sender.Tag());
  design_.Flip(sender.Tag());
}

void DesignEditor::ButtonMouseMove(ui::Control& sender, ui::ShiftState shift, int x, int y) {
  if (shift & ui::ssLeft) {
    if (!Dragging) {
      // The move that starts a drag neither moves nor modifies.
      Dragging = true;
      DragStartX = x;
      DragStartY = y;
      if (std::optional<ProjectButton> held = design_.ButtonState(sender.Tag())) dragStart_.emplace(sender.Tag(), *held);
      // The dragged button is current first: a button outside the selection
      // leaves it and moves alone, one of the selection takes the others.
      if (design_[sender.Tag()].InUse()) SetCurrentSlot(sender.Tag());
      dragOthers_.clear();
      for (int other : SelectedSlots()) {
        if (other != sender.Tag()) dragOthers_.emplace_back(other, *design_.ButtonState(other));
      }
      return;
    }
    const TImg& slot = design_[sender.Tag()];
    SetCurrentSlot(sender.Tag());
    if (slot.InUse()) {
      const ui::Image& active = *slot.ActiveImage;
      const int areaWidth = background_.Width(), areaHeight = background_.Height();
      ui::Point place = ClampToBackground({active.Left() - DragStartX + x, active.Top() - DragStartY + y},
                                          active.Width(), active.Height(), areaWidth, areaHeight);
      // Snapped to the other buttons and the background unless Alt is held;
      // kept on the background all the same.
      std::vector<ui::Rect> others;
      for (int i = 0; i < MaxButtons; ++i) {
        if (i != sender.Tag() && design_[i].InUse()) others.push_back(design_[i].ActiveImage->Bounds());
      }
      SnapResult snapped = Snap(place, active.Width(), active.Height(), others, {0, 0, areaWidth, areaHeight},
                                (shift & ui::ssAlt) != 0);
      place = ClampToBackground(snapped.place, active.Width(), active.Height(), areaWidth, areaHeight);
      ShowGuides(std::move(snapped.guides));
      const int dx = place.x - active.Left(), dy = place.y - active.Top();
      design_.MoveShown(sender.Tag(), place);
      // The other selected buttons go the same way, each kept on the background.
      for (const auto& [other, was] : dragOthers_) {
        const TImg& o = design_[other];
        if (!o.InUse()) continue;
        const ui::Image& a = *o.ActiveImage;
        design_.MoveShown(other, ClampToBackground({a.Left() + dx, a.Top() + dy}, a.Width(), a.Height(), areaWidth,
                                                   areaHeight));
      }
    }
  } else {
    FinishDrag();
    Dragging = false;
  }
  // A pointer crossing a button changes nothing: the drag's step marks the
  // document when the button moved.
}

void DesignEditor::FinishDrag() {
  ShowGuides({});
  if (!dragStart_) return;
  auto [slot, before] = std::move(*dragStart_);
  dragStart_.reset();
  // Released where it started, or gone meanwhile: no step.
  UndoStep step{.kind = StepKind::Move};
  std::optional<ProjectButton> now = design_.ButtonState(slot);
  if (now && *now != before) step.buttons.push_back({slot, before, now});
  for (auto& [other, was] : std::exchange(dragOthers_, {})) {
    if (std::optional<ProjectButton> o = design_.ButtonState(other); o && *o != was) step.buttons.push_back({other, was, o});
  }
  if (!step.buttons.empty()) design_.RecordChange(std::move(step));
}

void DesignEditor::PopupOpened() {
  ui::Control* over = popup_.PopupComponent();
  if (!over) return;
  PopupSlot = over->Tag();
  SetCurrentSlot(PopupSlot);
}

void DesignEditor::FlipPopupButton() {
  const TImg& slot = design_[PopupSlot];
  if (slot.InUse() && slot.ActiveImage) ButtonClick(*slot.ActiveImage);
}

void DesignEditor::PopupButtonToFront() {
  const int slot = PopupSlot;
  if (!design_[slot].InUse()) return;
  // Already in front: the ranks of the others grow, the picture stays, and
  // no step is recorded.
  design_.ApplyChange({.kind = StepKind::ToFront, .stackingBefore = design_.CurrentStacking(), .stackingAfter = design_.StackingWithFront(slot)});
  SetCurrentSlot(slot);
}

void DesignEditor::DeletePopupButton() {
  const int slot = PopupSlot;
  const std::optional<ProjectButton> before = design_.ButtonState(slot);
  if (!before) return;
  Stacking stackingAfter = design_.CurrentStacking();
  std::erase_if(stackingAfter, [slot](const auto& e) { return e.first == slot; });
  design_.ApplyChange({.kind = StepKind::Delete,
               .buttons = {{slot, before, std::nullopt}},
               .stackingBefore = design_.CurrentStacking(),
               .stackingAfter = std::move(stackingAfter)});
}

void DesignEditor::ContextPopup(ui::Point mousePos, bool& handled) {
  const bool fromKeyboard = mousePos.x == -1 && mousePos.y == -1;
  if (!fromKeyboard || pages_.ActivePage() != &sheet_) return;
  handled = true;
  ui::Surface& design = sheet_.PictureSurface();
  ui::Image* target = nullptr;
  if (std::optional<ui::Point> cursor = app_.CursorPos()) {
    // The pointer is in screen pixels; above 100% the design area is shown
    // larger than the picture's pixels that ImageAt speaks.
    const ui::Point origin = sheet_.ClientToScreen({0, 0});
    const ui::Point shown{cursor->x - origin.x, cursor->y - origin.y};
    if (shown.x >= 0 && shown.y >= 0 && shown.x < design.Width() && shown.y < design.Height())
      target = design.ImageAt(design.ToDesign(shown));
  }
  // The background and the logo under the pointer give way to the button
  // last worked on.
  if ((!target || target == &background_ || target == &logo_) && currentSlot_ >= 0 && design_[currentSlot_].InUse()) {
    const TImg& slot = design_[currentSlot_];
    target = slot.ActiveImage->Visible() ? slot.ActiveImage.get() : slot.InactiveImage.get();
  }
  if (!target || target == &logo_) target = &background_;
  target->ContextPopup({-1, -1});
}

void DesignEditor::StepThroughHistory(bool forward) {
  dragStart_.reset();
  int slot = -1;
  if (!design_.StepThroughHistory(forward, slot)) return;
  if (slot >= 0) SetCurrentSlot(slot);
  refresh_();
}


}  // namespace orvella::editor

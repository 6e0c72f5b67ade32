// Several buttons selected at once on the design tab: Shift+click, a band
// dragged on the background, and lining them up.

#include <algorithm>

#include "editor/logic/button_layout.h"
#include "editor/logic/design_geometry.h"
#include "editor/main_window.h"
#include "ui/surface.h"

namespace orvella::editor {

// The current button and the others selected with it, as ascending slot numbers without repeats;
// slots in selected_ that are no longer in use are left out. With no current button the result is
// empty, whatever selected_ holds.
std::vector<int> TMainForm::SelectedSlots() const {
  std::vector<int> slots;
  if (CurrentSlot() < 0) return slots;
  slots.push_back(CurrentSlot());
  for (int slot : selected_) {
    if (buttonTable[slot].InUse() && slot != CurrentSlot()) slots.push_back(slot);
  }
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  return slots;
}

// Rebuilds the group and splits it again into one current slot and the rest. With 2 and 5
// selected, adding 7 makes 7 current and leaves 2 and 5 in selected_; taking 7 out again makes 5
// current, because the group comes sorted by slot.
void TMainForm::ToggleSelected(int slot) {
  if (!buttonTable[slot].InUse()) return;
  std::vector<int> group = SelectedSlots();
  if (std::find(group.begin(), group.end(), slot) != group.end()) {
    group.erase(std::find(group.begin(), group.end(), slot));
  } else {
    group.push_back(slot);
  }
  // Several frames may appear or vanish at once, so the whole design is repainted.
  tshEdit.PictureSurface().Invalidate(tshEdit.PictureSurface().ClientRect());
  // The one added last is current; taking out the current one passes it on.
  selected_.clear();
  currentSlot_ = group.empty() ? -1 : group.back();
  if (!group.empty()) group.pop_back();
  selected_ = std::move(group);
  RefreshCommands();
}

// Touching the band is enough, and the active picture's bounds decide. With a stacking of 4, 1, 6
// from back to front and a band over 4 and 1, slot 1 becomes current and 4 stays in selected_.
void TMainForm::SelectInBand(ui::Rect band, bool add) {
  std::vector<int> group = add ? SelectedSlots() : std::vector<int>{};
  for (const auto& [slot, rank] : CurrentStacking()) {
    const TImg& s = buttonTable[slot];
    if (!s.ActiveImage->Bounds().Intersect(band).Empty() &&
        std::find(group.begin(), group.end(), slot) == group.end())
      group.push_back(slot);
  }
  tshEdit.PictureSurface().Invalidate(tshEdit.PictureSurface().ClientRect());
  // The front-most one touched is current (stacking runs back to front).
  selected_.clear();
  // An empty group clears the current button, unless the band was adding to the selection.
  currentSlot_ = group.empty() ? (add ? currentSlot_ : -1) : group.back();
  if (!group.empty()) group.pop_back();
  selected_ = std::move(group);
  RefreshCommands();
}

void TMainForm::BackgroundMouseDown(ui::ShiftState shift, int x, int y) {
  if (shift & ui::ssDouble) return;
  bandStart_ = ui::Point{x, y};
  band_ = {};
}

void TMainForm::BackgroundMouseMove(ui::ShiftState shift, int x, int y) {
  if (!bandStart_ || !(shift & ui::ssLeft)) return;
  ui::Surface& design = tshEdit.PictureSurface();
  design.Invalidate(band_);
  const int left = std::min(bandStart_->x, x), top = std::min(bandStart_->y, y);
  // Both end points belong to the band, hence the + 1: from (50, 40) to (20, 60) it is 31 wide and
  // 21 high, starting at (20, 40).
  band_ = {left, top, std::max(bandStart_->x, x) - left + 1, std::max(bandStart_->y, y) - top + 1};
  design.Invalidate(band_);
}

void TMainForm::BackgroundMouseUp(ui::ShiftState shift) {
  if (!bandStart_) return;
  bandStart_.reset();
  // A click without a band leaves the selection as it is.
  if (band_.Empty() || (band_.width <= 1 && band_.height <= 1)) {
    band_ = {};
    return;
  }
  // The band is emptied before the selection repaints the design, so its frame is not drawn again.
  const ui::Rect band = std::exchange(band_, ui::Rect{});
  SelectInBand(band, (shift & ui::ssShift) != 0);
}

// AlignButtons answers in the order of the rectangles, so places[i] belongs to slots[i]. Buttons
// already in place are left out, and if none moves there is no step.
void TMainForm::AlignSelection(AlignKind kind) {
  const std::vector<int> slots = SelectedSlots();
  std::vector<ui::Rect> rects;
  for (int slot : slots) rects.push_back(buttonTable[slot].ActiveImage->Bounds());
  const std::vector<ui::Point> places = AlignButtons(rects, kind);
  UndoStep step{.kind = StepKind::Other, .name = "выравнивание кнопок"};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::optional<ProjectButton> before = ButtonState(slots[i]);
    ProjectButton after = *before;
    after.left = places[i].x;
    after.top = places[i].y;
    if (after != *before) step.buttons.push_back({slots[i], before, after});
  }
  if (!step.buttons.empty()) ApplyChange(std::move(step));
}

}  // namespace orvella::editor

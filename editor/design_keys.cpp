// The design tab's keyboard and its current button, framed on the design
// only: the frame is drawn over the composed buffer, never into a picture.

#include <algorithm>

#include "editor/logic/design_geometry.h"
#include "editor/main_window.h"
#include "ui/surface.h"

namespace orvella::editor {

ui::Rect TMainForm::CurrentFrame() const {
  const int slot = CurrentSlot();
  if (slot < 0) return {};
  const TImg& s = buttonTable[slot];
  return s.ActiveImage->Bounds().Union(s.InactiveImage->Bounds());
}

void TMainForm::SetCurrentSlot(int slot) {
  ui::Surface& design = tshEdit.PictureSurface();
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
  RefreshCommands();
}

void TMainForm::ShowGuides(std::vector<SnapGuide> guides) {
  if (guides == guides_) return;
  guides_ = std::move(guides);
  tshEdit.PictureSurface().Invalidate(tshEdit.PictureSurface().ClientRect());
}

void TMainForm::DrawDesignOverlay(std::uint32_t* buffer, int width, const ui::Rect& area) const {
  // Guides: dashed magenta lines across the design.
  for (const SnapGuide& g : guides_) {
    for (int i = g.vertical ? area.top : area.left; i < (g.vertical ? area.Bottom() : area.Right()); ++i) {
      const int x = g.vertical ? g.at : i, y = g.vertical ? i : g.at;
      if (area.Contains({x, y}) && (i / 3) % 2 == 0) buffer[static_cast<std::size_t>(y) * width + x] = 0xFFFF00FFu;
    }
  }
  for (int slot : selected_) {
    const TImg& s = buttonTable[slot];
    if (s.InUse() && s.ActiveImage) FrameSlot(buffer, width, area, s.ActiveImage->Bounds().Union(s.InactiveImage->Bounds()));
  }
  FrameSlot(buffer, width, area, CurrentFrame());
  FrameSlot(buffer, width, area, band_);
}

void TMainForm::FrameSlot(std::uint32_t* buffer, int width, const ui::Rect& area, const ui::Rect& frame) const {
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

void TMainForm::MoveCurrentBy(int dx, int dy) {
  if (CurrentSlot() < 0) return;
  // The selected buttons together, each kept on the background; one step.
  UndoStep step{.kind = StepKind::KeyMove};
  for (int slot : SelectedSlots()) {
    const ui::Image& active = *buttonTable[slot].ActiveImage;
    const std::optional<ProjectButton> before = ButtonState(slot);
    const ui::Point place = ClampToBackground({active.Left() + dx, active.Top() + dy}, active.Width(),
                                              active.Height(), iBG.Width(), iBG.Height());
    ProjectButton after = *before;
    after.left = place.x;
    after.top = place.y;
    // At the edge already: no change of that one.
    if (after != *before) step.buttons.push_back({slot, before, after});
  }
  if (!step.buttons.empty()) ApplyChange(std::move(step));
}

void TMainForm::DesignKeyDown(ui::Control&, ui::Key& key, ui::ShiftState shift) {
  if (pcMain.ActivePage() != &tshEdit) return;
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
      pmImg_DeleteClick(*this);
      break;
    case ui::Key::Enter:
      if (current < 0) return;
      PopupSlot = current;
      pmImg_PropertiesClick(*this);
      break;
    case ui::Key::Tab: {
      const Stacking order = CurrentStacking();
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

}  // namespace orvella::editor

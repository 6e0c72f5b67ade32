// Copies of buttons on the design tab, and the double click that opens a
// button's properties.

#include "editor/logic/design_geometry.h"
#include "editor/main_window.h"
#include "platform/dialogs.h"
#include "ui/application.h"

namespace orvella::editor {

namespace {

constexpr int kCopyOffset = 10;

}  // namespace

std::vector<int> TMainForm::AddNewButtons(const std::vector<ProjectButton>& buttons, const std::string& name) {
  if (buttons.empty()) return {};
  std::vector<int> slots;
  for (int i = 0; i < MaxButtons && slots.size() < buttons.size(); ++i) {
    if (!buttonTable[i].InUse()) slots.push_back(i);
  }
  if (slots.size() < buttons.size()) {
    services_.dialogs.Message(App().Title(), FullTableMessage(),
                              platform::MessageIcon::None, platform::MessageButtons::Ok);
    return {};
  }
  // The Rank rule once per new button: the last one in front.
  const auto n = static_cast<std::int32_t>(buttons.size());
  UndoStep step{.kind = StepKind::Other, .stackingBefore = CurrentStacking()};
  Stacking after;
  for (const auto& [slot, rank] : *step.stackingBefore) after.emplace_back(slot, rank + n);
  for (std::int32_t i = 0; i < n; ++i) {
    step.buttons.push_back({slots[i], std::nullopt, buttons[i]});
    after.emplace_back(slots[i], n - i);
  }
  step.stackingAfter = std::move(after);
  step.name = name;
  ApplyChange(std::move(step));
  SetCurrentSlot(slots.back());
  return slots;
}

void TMainForm::DuplicateCurrent() {
  const int slot = CurrentSlot();
  if (slot < 0) return;
  ProjectButton copy = *ButtonState(slot);
  const ui::Image& active = *buttonTable[slot].ActiveImage;
  const ui::Point place = ClampToBackground({copy.left + kCopyOffset, copy.top + kCopyOffset}, active.Width(),
                                            active.Height(), iBG.Width(), iBG.Height());
  copy.left = place.x;
  copy.top = place.y;
  AddNewButtons({copy}, "копия кнопки");
}

void TMainForm::CopyCurrent() {
  const int slot = CurrentSlot();
  if (slot < 0) return;
  const ui::Image& active = *buttonTable[slot].ActiveImage;
  copied_ = {{*ButtonState(slot), active.Width(), active.Height()}};
  pasteCount_ = 0;
  RefreshCommands();
}

void TMainForm::PasteCopied() {
  if (copied_.empty()) return;
  const int offset = kCopyOffset * (pasteCount_ + 1);
  std::vector<ProjectButton> copies;
  for (const CopiedButton& c : copied_) {
    // The size the button had on the design: a pasted copy lies on the background too.
    ProjectButton b = c.button;
    const ui::Point place =
        ClampToBackground({b.left + offset, b.top + offset}, c.width, c.height, iBG.Width(), iBG.Height());
    b.left = place.x;
    b.top = place.y;
    copies.push_back(std::move(b));
  }
  // The next paste goes further only when this one made its buttons.
  if (!AddNewButtons(copies, "вставка кнопок").empty()) ++pasteCount_;
}

void TMainForm::ImgDblClick(ui::Control& sender) {
  const int slot = sender.Tag();
  if (!buttonTable[slot].InUse()) return;
  // The first click of the two flipped the button: back as it was.
  if (!Dragging) {
    TImg& s = buttonTable[slot];
    s.ActiveImage->SetVisible(!s.ActiveImage->Visible());
    s.InactiveImage->SetVisible(!s.InactiveImage->Visible());
  }
  PopupSlot = slot;
  pmImg_PropertiesClick(sender);
}

}  // namespace orvella::editor

// Copies of buttons on the design tab, and the double click that opens a
// button's properties.

#include "editor/design_geometry.h"
#include "editor/main_window.h"
#include "platform/dialogs.h"
#include "ui/application.h"

namespace orvella::editor {

namespace {

constexpr int kCopyOffset = 10;

}  // namespace

void TMainForm::AddCopies(const std::vector<ProjectButton>& buttons, StepKind kind) {
  if (buttons.empty()) return;
  int free = 0;
  for (int i = 0; i < MaxButtons; ++i) free += buttonTable[i].InUse() ? 0 : 1;
  if (free < static_cast<int>(buttons.size())) {
    services_.dialogs.Message(App().Title(), "Невозможно создать кнопку, их не может быть больше 71.",
                              platform::MessageIcon::None, platform::MessageButtons::Ok);
    return;
  }
  UndoStep step{.kind = kind, .stackingBefore = CurrentStacking()};
  int made = -1;
  for (const ProjectButton& b : buttons) {
    const int slot = AddButtonAt(b, -1);
    if (slot < 0) continue;
    step.buttons.push_back({slot, std::nullopt, ButtonState(slot)});
    made = slot;
  }
  step.stackingAfter = CurrentStacking();
  if (made < 0) return;
  SetCurrentSlot(made);
  RecordStep(std::move(step));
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
  AddCopies({copy}, StepKind::Duplicate);
}

void TMainForm::CopyCurrent() {
  const int slot = CurrentSlot();
  if (slot < 0) return;
  copied_ = {*ButtonState(slot)};
  pasteCount_ = 0;
}

void TMainForm::PasteCopied() {
  if (copied_.empty()) return;
  ++pasteCount_;
  std::vector<ProjectButton> copies = copied_;
  for (ProjectButton& b : copies) {
    // The size as the picture gives it: a pasted copy lies on the background too.
    ui::PicturePtr picture = pictures_.Load(b.activePicture);
    const ui::Point place = ClampToBackground({b.left + kCopyOffset * pasteCount_, b.top + kCopyOffset * pasteCount_},
                                              picture->width, picture->height, iBG.Width(), iBG.Height());
    b.left = place.x;
    b.top = place.y;
  }
  AddCopies(copies, StepKind::Paste);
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

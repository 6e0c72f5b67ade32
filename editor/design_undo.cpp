// Undo and redo on the design tab: the main window's side of the history,
// which reads the design's state and puts one back through the tab's own
// operations.

#include <algorithm>
#include <string>

#include "common/error.h"
#include "editor/main_window.h"
#include "ui/surface.h"

namespace orvella::editor {

namespace {

class FormTarget : public UndoTarget {
 public:
  explicit FormTarget(TMainForm& form) : form_(form) {}
  void SetBackground(const BackgroundState& background) override { form_.RestoreBackground(background); }
  void SetButton(int slot, const std::optional<ProjectButton>& button) override { form_.RestoreButton(slot, button); }
  void SetStacking(const Stacking& stacking) override { form_.RestoreStacking(stacking); }

 private:
  TMainForm& form_;
};

// The one button a step is about, while it is on the design.
int StepSlot(const UndoStep& step) { return step.buttons.size() == 1 ? step.buttons[0].slot : -1; }

}  // namespace

std::optional<ProjectButton> TMainForm::ButtonState(int slot) const {
  const TImg& s = buttonTable[slot];
  if (!s.InUse() || !s.ActiveImage) return std::nullopt;
  return ProjectButton{s.ActiveImage->Left(), s.ActiveImage->Top(), s.ActivePicture, s.InactivePicture,
                       s.ExecFile,           s.ExecWith,          s.ExecWithFile};
}

Stacking TMainForm::CurrentStacking() const {
  Stacking stacking;
  for (int i = 0; i < MaxButtons; ++i) {
    if (buttonTable[i].InUse()) stacking.emplace_back(i, buttonTable[i].Rank);
  }
  std::stable_sort(stacking.begin(), stacking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return stacking;
}

BackgroundState TMainForm::CurrentBackground() const {
  std::string line = BackgroundFile.empty()
                         ? std::to_string(tshEdit.Height()) + " " + std::to_string(tshEdit.Width())
                         : BackgroundFile;
  return {std::move(line), keptBackgroundLine_};
}

void TMainForm::RestoreBackground(const BackgroundState& background) {
  if (background.line != CurrentBackground().line) LoadBG(background.line);
  keptBackgroundLine_ = background.kept;
}

void TMainForm::RestoreButton(int slot, const std::optional<ProjectButton>& button) {
  if (!button) {
    DeleteImg(slot);
  } else if (buttonTable[slot].InUse()) {
    SetButtonData(slot, *button);
  } else if (AddButtonAt(*button, slot) < 0) {
    // A picture that has gone since: AddButton said which.
    throw Error("Шаг не выполнен: кнопку не удалось создать снова.");
  }
}

void TMainForm::RestoreStacking(const Stacking& stacking) {
  // Back-most first: each one raised ends under the ones after it.
  for (const auto& [slot, rank] : stacking) {
    if (buttonTable[slot].InUse()) buttonTable.BringToFront(slot, tshEdit.PictureSurface(), &iLogo);
  }
  for (const auto& [slot, rank] : stacking) {
    if (buttonTable[slot].InUse()) buttonTable[slot].Rank = rank;
  }
}

void TMainForm::RecordStep(UndoStep step) {
  history_.Record(std::move(step));
  ShowHistory();
}

void TMainForm::ShowHistory() {
  ui::MenuItem& undo = MainMenu.Find("edit_undo");
  ui::MenuItem& redo = MainMenu.Find("edit_redo");
  undo.SetEnabled(history_.CanUndo());
  redo.SetEnabled(history_.CanRedo());
  undo.SetCaption(history_.CanUndo() ? std::string("&Отменить: ") + StepName(history_.NextUndo().kind)
                                     : std::string("&Отменить"));
  redo.SetCaption(history_.CanRedo() ? std::string("&Повторить: ") + StepName(history_.NextRedo().kind)
                                     : std::string("&Повторить"));
}

void TMainForm::edit_undoClick(ui::Control&) { StepThroughHistory(false); }

void TMainForm::edit_redoClick(ui::Control&) { StepThroughHistory(true); }

void TMainForm::StepThroughHistory(bool forward) {
  if (forward ? !history_.CanRedo() : !history_.CanUndo()) return;
  dragStart_.reset();
  const int slot = StepSlot(forward ? history_.NextRedo() : history_.NextUndo());
  FormTarget target(*this);
  try {
    if (forward) {
      history_.Redo(target);
    } else {
      history_.Undo(target);
    }
  } catch (...) {
    // Part of the step may have been applied already.
    Modified = true;
    ShowHistory();
    throw;
  }
  Modified = true;
  if (slot >= 0 && buttonTable[slot].InUse()) SetCurrentSlot(slot);
  ShowHistory();
}

}  // namespace orvella::editor

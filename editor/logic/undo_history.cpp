/*
 * Keeps the list of design steps and walks it both ways. position_ counts the steps now in effect:
 * those before it can be undone, those from it on redone. Record drops the redoable steps and adds
 * or merges the new one; Undo and Redo hand one step to the target, which by default goes through
 * ApplyParts.
 */
#include "editor/logic/undo_history.h"

namespace orvella::editor {

const char* StepName(StepKind kind) {
  switch (kind) {
    case StepKind::AddButton:
      return "добавление кнопки";
    case StepKind::Properties:
      return "свойства кнопки";
    case StepKind::Move:
    case StepKind::KeyMove:
      return "перемещение кнопки";
    case StepKind::ToFront:
      return "перенос кнопки на первый план";
    case StepKind::Delete:
      return "удаление кнопки";
    case StepKind::Background:
      return "выбор фона";
    case StepKind::Other:
      return "изменение";
  }
  return "";
}

std::string StepTitle(const UndoStep& step) { return step.name.empty() ? StepName(step.kind) : step.name; }

namespace {

bool JoinsKeyMove(const UndoStep& last, const UndoStep& next) {
  return last.kind == StepKind::KeyMove && next.kind == StepKind::KeyMove && last.buttons.size() == 1 &&
         next.buttons.size() == 1 && last.buttons[0].slot == next.buttons[0].slot && last.page == next.page;
}

}  // namespace

// The background first: a smaller one pulls buttons in, and the buttons'
// own states then put them where the step had them.
void ApplyParts(const UndoStep& step, UndoTarget& target, bool after) {
  const auto& background = after ? step.backgroundAfter : step.backgroundBefore;
  if (background) target.SetBackground(*background);
  for (const ButtonChange& change : step.buttons) target.SetButton(change.slot, after ? change.after : change.before);
  const auto& stacking = after ? step.stackingAfter : step.stackingBefore;
  if (stacking) target.SetStacking(*stacking);
}

void UndoHistory::Record(UndoStep step) {
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(position_), steps_.end());
  if (mergeOpen_ && !steps_.empty() && JoinsKeyMove(steps_.back(), step)) {
    // Only the end state is replaced: key moves from 10 to 11 and from 11 to 12 become one step
    // from 10 to 12, undone at once.
    steps_.back().buttons[0].after = std::move(step.buttons[0].after);
  } else {
    steps_.push_back(std::move(step));
    // The front step is the oldest; position_ is set from the new size afterwards, so it needs no
    // correction of its own.
    if (steps_.size() > kMaxSteps) steps_.pop_front();
  }
  position_ = steps_.size();
  mergeOpen_ = true;
}

void UndoHistory::Clear() {
  steps_.clear();
  position_ = 0;
  mergeOpen_ = false;
}

bool UndoHistory::Undo(UndoTarget& target) {
  if (!CanUndo()) return false;
  mergeOpen_ = false;
  // The position moves only after Apply returns, so a throw leaves the same step next in line.
  target.Apply(steps_[position_ - 1], false);
  --position_;
  return true;
}

bool UndoHistory::Redo(UndoTarget& target) {
  if (!CanRedo()) return false;
  mergeOpen_ = false;
  target.Apply(steps_[position_], true);
  ++position_;
  return true;
}

}  // namespace orvella::editor

#pragma once
// The design's undo and redo: each step is what one command changed, as
// data (the buttons' slots before and after, the stacking before and after,
// the background before and after). The history knows nothing of windows:
// it hands the state to reach to a target, which the main window implements
// with its own operations.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/project_file.h"

namespace orvella::editor {

// Other: a command of its own, named by its step's name.
enum class StepKind { AddButton, Properties, Move, KeyMove, ToFront, Delete, Background, Other };

// What a kind of step is called after "Отменить: " and "Повторить: ".
const char* StepName(StepKind kind);

// The buttons' stacking: (slot, rank) back-most first.
using Stacking = std::vector<std::pair<int, std::int32_t>>;

// The background as LoadBG takes it, plus the line an Open could not show
// (Save writes it back while it is kept).
struct BackgroundState {
  std::string line;
  std::optional<std::string> kept;
  bool operator==(const BackgroundState&) const = default;
};

// One slot before and after; nothing is a free slot.
struct ButtonChange {
  int slot = -1;
  std::optional<ProjectButton> before = {};
  std::optional<ProjectButton> after = {};
};

// A picture file the step writes anew in place (a made button drawn again):
// its bytes before and after.
struct FileRewrite {
  std::string path;
  std::string before;
  std::string after;
};

// Every page of the project, and which is shown: the state a change of the
// pages (added, removed, renamed, moved, their backgrounds) goes between.
// slots[i] are the slots page i's buttons hold while it is shown, in the
// order of its buttons, so the steps made on it find them again.
struct PagesState {
  std::vector<ProjectPage> pages;
  std::vector<std::vector<int>> slots;
  int shown = 0;
  bool operator==(const PagesState&) const = default;
};

struct UndoStep {
  StepKind kind = StepKind::Move;
  std::vector<ButtonChange> buttons = {};
  std::optional<Stacking> stackingBefore = {};
  std::optional<Stacking> stackingAfter = {};
  std::optional<BackgroundState> backgroundBefore = {};
  std::optional<BackgroundState> backgroundAfter = {};
  // Written before the buttons change, so they show the files' new pictures.
  std::vector<FileRewrite> files = {};
  // Said after "Отменить: "; empty: the kind's name.
  std::string name = {};
  // The page (from 0) the step was made on: undo and redo show it first.
  std::optional<int> page = {};
  // A change of the pages: the whole before and after, and nothing else.
  std::optional<PagesState> pagesBefore = {};
  std::optional<PagesState> pagesAfter = {};
};

// The step's name as the undo and redo items show it.
std::string StepTitle(const UndoStep& step);

class UndoTarget;
// The step's parts in order: the background, the buttons, the stacking.
void ApplyParts(const UndoStep& step, UndoTarget& target, bool after);

// What a step is applied to. Each call makes one part of the design exactly
// as given; a call that fails throws and the history stays where it was.
// Apply takes a whole step; a target that must obtain things first (the
// editor's pictures) does so there, so a step is all or nothing.
class UndoTarget {
 public:
  virtual ~UndoTarget() = default;
  virtual void Apply(const UndoStep& step, bool after) { ApplyParts(step, *this, after); }
  virtual void SetBackground(const BackgroundState& background) = 0;
  virtual void SetButton(int slot, const std::optional<ProjectButton>& button) = 0;
  virtual void SetStacking(const Stacking& stacking) = 0;
};

class UndoHistory {
 public:
  static constexpr std::size_t kMaxSteps = 1000;

  // A new change: the redo steps go; the oldest step goes beyond the limit.
  // A key move of the button the last recorded step key-moved joins that
  // step, unless an undo or redo came between.
  void Record(UndoStep step);
  void Clear();

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < steps_.size(); }
  // The step the next Undo or Redo would apply; only while it can.
  const UndoStep& NextUndo() const { return steps_[position_ - 1]; }
  const UndoStep& NextRedo() const { return steps_[position_]; }

  // Puts the state before (Undo) or after (Redo) the step back; false when
  // there is nothing to do.
  bool Undo(UndoTarget& target);
  bool Redo(UndoTarget& target);

  std::size_t Size() const { return steps_.size(); }
  std::size_t Position() const { return position_; }

 private:
  std::deque<UndoStep> steps_;
  std::size_t position_ = 0;
  bool mergeOpen_ = false;
};

}  // namespace orvella::editor

// Undo and redo on the design tab: the main window's side of the history,
// which reads the design's state and puts one back through the tab's own
// operations.

#include <algorithm>
#include <memory>
#include <string>

#include "common/error.h"
#include "editor/main_window.h"
#include "editor/logic/placeholder.h"
#include "platform/files.h"
#include "ui/application.h"
#include "ui/surface.h"

namespace orvella::editor {

namespace {

// Lets the history act on the window. A whole step goes to the member function handed in, while
// the setters each put back one part. It holds a reference to the form and lives only for one undo
// or redo.
class FormTarget : public UndoTarget {
 public:
  explicit FormTarget(TMainForm& form, void (TMainForm::*apply)(const UndoStep&, bool))
      : form_(form), apply_(apply) {}
  void Apply(const UndoStep& step, bool after) override { (form_.*apply_)(step, after); }
  void SetBackground(const BackgroundState& background) override { form_.RestoreBackground(background); }
  void SetButton(int slot, const std::optional<ProjectButton>& button) override { form_.RestoreButton(slot, button); }
  void SetStacking(const Stacking& stacking) override { form_.RestoreStacking(stacking); }

 private:
  TMainForm& form_;
  void (TMainForm::*apply_)(const UndoStep&, bool);
};

// The one button a step is about, while it is on the design.
int StepSlot(const UndoStep& step) { return step.buttons.size() == 1 ? step.buttons[0].slot : -1; }

// Compares the order of slots and ignores ranks: (3, rank 5), (1, rank 2) equals (3, rank 2), (1,
// rank 1). Stackings of different length are never equal.
bool SameOrder(const Stacking& a, const Stacking& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.first == y.first; });
}

}  // namespace

// The place is read from the active image itself, so it is where the button really stands after
// any clamping. nullopt stands for an empty slot, which is also how a step writes "no button
// before" or "no button after".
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
  // A higher rank lies further back: slots 0, 1, 2 with ranks 3, 1, 2 come out as 0, 2, 1. Equal
  // ranks stay in slot order.
  std::stable_sort(stacking.begin(), stacking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return stacking;
}

BackgroundState TMainForm::CurrentBackground() const {
  const BackgroundPicture& b = Document.Background();
  return {BackgroundLine(b.file, tshEdit.Height(), tshEdit.Width()), b.keptLine};
}

// Only computes the stacking; the design is not changed. With slot 0 at rank 2 and slot 1 at rank
// 1, raising 0 gives slot 1 rank 2 and slot 0 rank 1.
Stacking TMainForm::StackingWithFront(int slot) const {
  Stacking stacking;
  for (const auto& [s, rank] : CurrentStacking()) {
    if (s != slot) stacking.emplace_back(s, rank + 1);
  }
  stacking.emplace_back(slot, 1);
  return stacking;
}

// The picture is loaded only when its line differs. The kept line is set in either case, since two
// states can differ in that alone.
void TMainForm::RestoreBackground(const BackgroundState& background) {
  if (background.line != CurrentBackground().line) LoadBG(background.line);
  Document.KeepBackgroundLine(background.kept);
}

// Finds the pictures for a button without touching the slot, so ApplyStep can call it before it
// changes the design. A file that is absent or does not decode is no failure: both pictures become
// a placeholder and missing names the file. Pass reuse as false when the bytes behind an unchanged
// path are new.
TMainForm::ButtonPictures TMainForm::ObtainPictures(int slot, const ProjectButton& button, bool reuse) {
  // A slot outside the table is allowed and simply has nothing to reuse.
  const TImg* s = reuse && slot >= 0 && slot < MaxButtons && buttonTable[slot].InUse() ? &buttonTable[slot] : nullptr;
  // The same files: the pictures the slot shows, placeholder or not.
  if (s && s->ActiveImage && s->InactiveImage && s->ActivePicture == button.activePicture &&
      s->InactivePicture == button.inactivePicture) {
    return {s->ActiveImage->Picture(), s->InactiveImage->Picture(), placeholders_[slot]};
  }
  ButtonPictures p;
  auto obtain = [&](const std::string& path) -> ui::PicturePtr {
    if (!services_.files.FileExists(path)) {
      if (p.missing.empty()) p.missing = path;
      return nullptr;
    }
    try {
      return pictures_.Load(path);
    } catch (const Error&) {
      // The first failing file is kept, so when both fail the placeholder names the active one.
      if (p.missing.empty()) p.missing = path;
      return nullptr;
    }
  };
  p.active = obtain(button.activePicture);
  p.inactive = obtain(button.inactivePicture);
  if (p.missing.empty()) return p;
  // One frame for both pictures, as large as the one that decodes.
  const ui::PicturePtr sized = p.active ? p.active : p.inactive;
  std::optional<ui::TextMask> name =
      App().RenderText({platform::ExtractFileName(p.missing)}, ui::TextStyle{.face = "Tahoma", .points = 8});
  // If only one picture decodes at 120 by 40, the placeholder is asked for in that size; if
  // neither does, 0 by 0 is passed.
  auto placeholder = std::make_shared<const imaging::Picture>(
      PlaceholderPicture(sized ? sized->width : 0, sized ? sized->height : 0, name));
  p.active = placeholder;
  p.inactive = placeholder;
  return p;
}

// Updates a slot in use through its existing images, and has the table create the button
// otherwise. Both pictures must be non-null, as their sizes are read here; ObtainPictures sees to
// that with its placeholder.
void TMainForm::PlaceButton(int slot, const ProjectButton& button, const ButtonPictures& pictures) {
  if (buttonTable[slot].InUse()) {
    TImg& s = buttonTable[slot];
    s.ActivePicture = button.activePicture;
    s.InactivePicture = button.inactivePicture;
    s.ExecFile = button.execFile;
    s.ExecWith = button.execWith;
    s.ExecWithFile = button.execWithFile;
    const int left = ClampPosition(button.left), top = ClampPosition(button.top);
    // Both images share one top left corner, but each takes the size of its own picture.
    for (auto [image, picture] : {std::pair{s.ActiveImage.get(), pictures.active}, {s.InactiveImage.get(), pictures.inactive}}) {
      image->SetBounds({left, top, picture->width, picture->height});
      image->SetPicture(picture);
    }
  } else {
    ButtonTable::Host host{services_.files,
                           services_.dialogs,
                           pictures_,
                           tshEdit.PictureSurface(),
                           &iLogo,
                           nullptr,
                           [this](ui::Image& image) { WireButtonPicture(image); }};
    slot = buttonTable.Place(button, pictures.active, pictures.inactive, host, slot);
    // Without a slot there is no entry in placeholders_ to write.
    if (slot < 0) return;
  }
  placeholders_[slot] = pictures.missing;
}

void TMainForm::RestoreButton(int slot, const std::optional<ProjectButton>& button) {
  if (!button) {
    DeleteImg(slot);
    return;
  }
  PlaceButton(slot, *button, ObtainPictures(slot, *button));
}

void TMainForm::RestoreStacking(const Stacking& stacking) {
  // Back-most first: each one raised ends under the ones after it.
  for (const auto& [slot, rank] : stacking) {
    if (buttonTable[slot].InUse()) buttonTable.BringToFront(slot, tshEdit.PictureSurface(), &iLogo);
  }
  // The raises settle what covers what; this second pass then writes the exact ranks of the
  // stacking over whatever they left.
  for (const auto& [slot, rank] : stacking) {
    if (buttonTable[slot].InUse()) buttonTable[slot].Rank = rank;
  }
}

// Carries a step out forwards (after is true) or backwards, for new changes as well as for undo
// and redo. Keep the two halves apart: a throw while pictures are being obtained must find the
// buttons and the background still as they were.
void TMainForm::ApplyStep(const UndoStep& step, bool after) {
  // Everything that can fail comes first: the background's picture decoded
  // (LoadBG then takes it from the cache), files rewritten, each button's
  // pictures obtained.
  const auto& background = after ? step.backgroundAfter : step.backgroundBefore;
  if (background && background->line != CurrentBackground().line && services_.files.FileExists(background->line))
    pictures_.Load(background->line);
  // Files come before the pictures, so that a redrawn button is loaded from its new bytes.
  RewriteFiles(step.files, after);
  std::vector<std::optional<ButtonPictures>> obtained;
  for (const ButtonChange& change : step.buttons) {
    const std::optional<ProjectButton>& button = after ? change.after : change.before;
    // A rewritten file keeps its path, so comparing paths would wrongly reuse the picture the slot
    // shows.
    const bool rewritten = button && std::any_of(step.files.begin(), step.files.end(), [&](const FileRewrite& f) {
      return f.path == button->activePicture || f.path == button->inactivePicture;
    });
    obtained.push_back(button ? std::optional(ObtainPictures(change.slot, *button, !rewritten)) : std::nullopt);
  }
  // Then the design changes, in the order ApplyParts gives.
  if (background) RestoreBackground(*background);
  // obtained runs parallel to step.buttons; an empty entry means the button does not exist on that
  // side of the step.
  for (std::size_t i = 0; i < step.buttons.size(); ++i) {
    const int slot = step.buttons[i].slot;
    if (!obtained[i]) {
      DeleteImg(slot);
    } else {
      PlaceButton(slot, after ? *step.buttons[i].after : *step.buttons[i].before, *obtained[i]);
    }
  }
  // Last, because a stacking can rank buttons placed just above, and RestoreStacking skips slots
  // not in use.
  const auto& stacking = after ? step.stackingAfter : step.stackingBefore;
  if (stacking) RestoreStacking(*stacking);
}

// Whether anything changes is worked out before the step is applied; afterwards the design would
// already equal the step's after side. The step is applied either way, but recorded only if it
// changed something, and a throw from ApplyStep leaves the history untouched.
void TMainForm::ApplyChange(UndoStep step) {
  bool changes = step.backgroundAfter && *step.backgroundAfter != CurrentBackground();
  for (const ButtonChange& c : step.buttons) changes = changes || ButtonState(c.slot) != c.after;
  for (const FileRewrite& f : step.files) changes = changes || f.before != f.after;
  changes = changes || (step.stackingAfter && !SameOrder(*step.stackingAfter, CurrentStacking()));
  ApplyStep(step, true);
  // A raise of the front-most button only renumbers: no step.
  if (changes) RecordChange(std::move(step));
}

// Expects a step already carried out: it is stored, not applied.
void TMainForm::RecordChange(UndoStep step) {
  history_.Record(std::move(step));
  Document.DesignChanged();
  RefreshCommands();
}

void TMainForm::edit_undoClick(ui::Control&) { StepThroughHistory(false); }

void TMainForm::edit_redoClick(ui::Control&) { StepThroughHistory(true); }

void TMainForm::StepThroughHistory(bool forward) {
  if (forward ? !history_.CanRedo() : !history_.CanUndo()) return;
  dragStart_.reset();
  // Read before the step is made, since the history then points to a different one.
  const int slot = StepSlot(forward ? history_.NextRedo() : history_.NextUndo());
  FormTarget target(*this, &TMainForm::ApplyStep);
  // All or nothing: a step that cannot be made throws before it changes
  // anything, and stays to be tried again.
  if (forward) {
    history_.Redo(target);
  } else {
    history_.Undo(target);
  }
  // Undo and redo do not pass through RecordChange, so the document is told here.
  Document.DesignChanged();
  // The slot can be empty now, as after undoing an added button. A step about several buttons
  // leaves the current one alone.
  if (slot >= 0 && buttonTable[slot].InUse()) SetCurrentSlot(slot);
  RefreshCommands();
}

}  // namespace orvella::editor

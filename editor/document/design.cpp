/*
 * Keeps the design being edited: the buttons in their slots, their stacking, the background, the
 * pages and the undo history. An edit comes as an UndoStep to ApplyChange, which carries it out
 * through ApplyStep and records it; StepThroughHistory runs the same ApplyStep for undo and redo.
 * The shown page lives in table_ and the document, while its entry in pages_ may be stale, so
 * CurrentPages has to be used to read it. pages_, slots_ and shown_ belong together, with one slot
 * list for each page. placeholders_ holds, by slot, the path of a picture that could not be
 * loaded.
 */
#include "editor/document/design.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "common/error.h"
#include "editor/logic/placeholder.h"
#include "imaging/picture.h"
#include "platform/files.h"
#include "ui/application.h"
#include "ui/surface.h"

namespace orvella::editor {

namespace {

// Connects the history to a Design. A whole step goes through the function it was given, here
// ApplyStep, while the separate setters pass single parts to the Restore methods. It holds a
// reference only and is made for one undo or redo.
class DesignTarget : public UndoTarget {
 public:
  DesignTarget(Design& design, std::function<void(const UndoStep&, bool)> apply)
      : design_(design), apply_(std::move(apply)) {}
  void Apply(const UndoStep& step, bool after) override { apply_(step, after); }
  void SetBackground(const BackgroundState& background) override { design_.RestoreBackground(background); }
  void SetButton(int slot, const std::optional<ProjectButton>& button) override { design_.RestoreButton(slot, button); }
  void SetStacking(const Stacking& stacking) override { design_.RestoreStacking(stacking); }

 private:
  Design& design_;
  std::function<void(const UndoStep&, bool)> apply_;
};

// The one button a step is about, while it is on the design.
int StepSlot(const UndoStep& step) { return step.buttons.size() == 1 ? step.buttons[0].slot : -1; }

// Compares the slots and leaves the ranks out: slots 3 and 5 with ranks 2 and 1 equal slots 3 and
// 5 with ranks 7 and 1. ApplyChange needs this to see that a raise changed nothing.
bool SameOrder(const Stacking& a, const Stacking& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.first == y.first; });
}

}  // namespace

Design::Design(ui::Application& app, platform::Files& files, platform::Dialogs& dialogs, ui::PictureCache& pictures,
               ui::Surface& surface, ui::Image& logo, DocumentState& document, DesignView& view)
    : app_(app),
      files_(files),
      dialogs_(dialogs),
      pictures_(pictures),
      surface_(surface),
      logo_(logo),
      document_(document),
      view_(view) {}

ButtonTable::Host Design::Host() {
  return {files_, dialogs_, pictures_, surface_, &logo_, nullptr,
          [this](ui::Image& image) { view_.ButtonPictureMade(image); }};
}

std::optional<ProjectButton> Design::ButtonState(int slot) const {
  const TImg& s = table_[slot];
  if (!s.InUse() || !s.ActiveImage) return std::nullopt;
  return ProjectButton{s.ActiveImage->Left(), s.ActiveImage->Top(), s.ActivePicture, s.InactivePicture,
                       s.ExecFile,           s.ExecWith,          s.ExecWithFile};
}

// Back-most first: the highest rank comes at the start and the front button at the end. Equal
// ranks keep the order of their slots, because the sort is stable.
Stacking Design::CurrentStacking() const {
  Stacking stacking;
  for (int i = 0; i < MaxButtons; ++i) {
    if (table_[i].InUse()) stacking.emplace_back(i, table_[i].Rank);
  }
  std::stable_sort(stacking.begin(), stacking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return stacking;
}

std::vector<ProjectButton> Design::Buttons() const {
  std::vector<ProjectButton> buttons;
  for (const auto& [slot, rank] : CurrentStacking()) buttons.push_back(*ButtonState(slot));
  return buttons;
}

BackgroundState Design::CurrentBackground() const {
  const BackgroundPicture& b = document_.Background();
  return {BackgroundLine(b.file, view_.DesignHeight(), view_.DesignWidth()), b.keptLine};
}

// Only works out the stacking and does not apply it. With slot 4 at rank 2 and slot 7 at rank 1,
// raising 4 gives slot 7 rank 2 and slot 4 rank 1, with 4 last as the front one.
Stacking Design::StackingWithFront(int slot) const {
  Stacking stacking;
  for (const auto& [s, rank] : CurrentStacking()) {
    if (s != slot) stacking.emplace_back(s, rank + 1);
  }
  stacking.emplace_back(slot, 1);
  return stacking;
}

void Design::LoadBackground(const std::string& line) {
  if (line == document_.Background().file) return;
  // Shown first, because the width and height read next have to be those of the new background.
  view_.ShowBackground(line);
  // A smaller background pulls the buttons past its edges in.
  const int width = view_.DesignWidth(), height = view_.DesignHeight();
  for (int i = 0; i < MaxButtons; ++i) {
    TImg& slot = table_[i];
    if (!slot.InUse() || !slot.ActiveImage || !slot.InactiveImage) continue;
    ui::Image& active = *slot.ActiveImage;
    // Judges by the left edge alone, so a button that merely sticks out stays. At width 800 a
    // button 100 wide at 900 moves to 700, its right edge on the border. Both of its pictures move
    // together.
    if (width < active.Left()) {
      const int left = width - active.Width();
      active.SetLeft(left);
      slot.InactiveImage->SetLeft(left);
    }
    if (height < active.Top()) {
      const int top = height - active.Height();
      active.SetTop(top);
      slot.InactiveImage->SetTop(top);
    }
  }
  document_.DesignChanged();
}

void Design::RestoreBackground(const BackgroundState& background) {
  if (background.line != CurrentBackground().line) LoadBackground(background.line);
  document_.KeepBackgroundLine(background.kept);
}

// Gets the two pictures without changing the design, so ApplyStep can call it before it commits to
// anything. Both pictures in the result are set, by a placeholder if need be, and missing names
// the first path that failed. A slot of -1 or reuse false keeps it from taking what a slot shows.
Design::ButtonPictures Design::ObtainPictures(int slot, const ProjectButton& button, bool reuse) {
  const TImg* s = reuse && slot >= 0 && slot < MaxButtons && table_[slot].InUse() ? &table_[slot] : nullptr;
  // The same files: the pictures the slot shows, placeholder or not.
  if (s && s->ActiveImage && s->InactiveImage && s->ActivePicture == button.activePicture &&
      s->InactivePicture == button.inactivePicture) {
    return {s->ActiveImage->Picture(), s->InactiveImage->Picture(), placeholders_[slot]};
  }
  ButtonPictures p;
  auto obtain = [&](const std::string& path) -> ui::PicturePtr {
    if (!files_.FileExists(path)) {
      if (p.missing.empty()) p.missing = path;
      return nullptr;
    }
    try {
      return pictures_.Load(path);
    } catch (const Error&) {
      if (p.missing.empty()) p.missing = path;
      return nullptr;
    }
  };
  p.active = obtain(button.activePicture);
  p.inactive = obtain(button.inactivePicture);
  if (p.missing.empty()) return p;
  // One frame for both pictures, as large as the one that decodes.
  const ui::PicturePtr sized = p.active ? p.active : p.inactive;
  // The name of the missing file is written on the placeholder. If neither picture decodes, the
  // size passed below is 0 by 0 and the choice is left to PlaceholderPicture.
  std::optional<ui::TextMask> name =
      app_.RenderText({platform::ExtractFileName(p.missing)}, ui::TextStyle{.face = "Tahoma", .points = 8});
  auto placeholder = std::make_shared<const imaging::Picture>(
      PlaceholderPicture(sized ? sized->width : 0, sized ? sized->height : 0, name));
  p.active = placeholder;
  p.inactive = placeholder;
  return p;
}

// Updates a slot in use in place, keeping its controls, and otherwise has the table create the
// button. Both pictures must be set, since their sizes are read; ObtainPictures sees to that.
void Design::PlaceButton(int slot, const ProjectButton& button, const ButtonPictures& pictures) {
  if (table_[slot].InUse()) {
    TImg& s = table_[slot];
    s.ActivePicture = button.activePicture;
    s.InactivePicture = button.inactivePicture;
    s.ExecFile = button.execFile;
    s.ExecWith = button.execWith;
    s.ExecWithFile = button.execWithFile;
    const int left = ClampPosition(button.left), top = ClampPosition(button.top);
    for (auto [image, picture] : {std::pair{s.ActiveImage.get(), pictures.active}, {s.InactiveImage.get(), pictures.inactive}}) {
      image->SetBounds({left, top, picture->width, picture->height});
      image->SetPicture(picture);
    }
  } else {
    ButtonTable::Host host = Host();
    slot = table_.Place(button, pictures.active, pictures.inactive, host, slot);
    if (slot < 0) return;
  }
  // Written on both paths, and empty when the pictures loaded. This clears an old entry, which
  // ObtainPictures would otherwise hand on when it reuses the slot's pictures.
  placeholders_[slot] = pictures.missing;
}

void Design::RestoreButton(int slot, const std::optional<ProjectButton>& button) {
  if (!button) {
    Delete(slot);
    return;
  }
  PlaceButton(slot, *button, ObtainPictures(slot, *button));
}

void Design::RestoreStacking(const Stacking& stacking) {
  // Back-most first: each one raised ends under the ones after it.
  for (const auto& [slot, rank] : stacking) {
    if (table_[slot].InUse()) table_.BringToFront(slot, surface_, &logo_);
  }
  // The ranks are written after the raises, in a loop of their own, so that the recorded numbers
  // stand whatever the raising left in them.
  for (const auto& [slot, rank] : stacking) {
    if (table_[slot].InUse()) table_[slot].Rank = rank;
  }
}

// Carries a step out forward when after is true and backward when it is false. A step with pages
// replaces the whole set and is done; any other works on the slots of one page.
void Design::ApplyStep(const UndoStep& step, bool after) {
  if (const auto& pages = after ? step.pagesAfter : step.pagesBefore) {
    pages_ = pages->pages;
    slots_ = pages->slots;
    shown_ = std::clamp(pages->shown, 0, PageCount() - 1);
    LoadPage(pages_[shown_], slots_[shown_]);
    return;
  }
  // Slot numbers mean something only on their own page, so the page the step was made on is shown
  // first.
  if (step.page && *step.page != shown_) ShowPage(*step.page);
  // Everything that can fail comes first: the background's picture decoded
  // (the view then takes it from the cache), files rewritten, each button's
  // pictures obtained.
  const auto& background = after ? step.backgroundAfter : step.backgroundBefore;
  if (background && background->line != CurrentBackground().line && files_.FileExists(background->line))
    pictures_.Load(background->line);
  RewriteFiles(step.files, after);
  std::vector<std::optional<ButtonPictures>> obtained;
  for (const ButtonChange& change : step.buttons) {
    const std::optional<ProjectButton>& button = after ? change.after : change.before;
    // A rewritten file keeps its path, so comparing paths would reuse the old picture still on the
    // screen. Such a button gets its pictures anew from the cache RewriteFiles has just filled.
    const bool rewritten = button && std::any_of(step.files.begin(), step.files.end(), [&](const FileRewrite& f) {
      return f.path == button->activePicture || f.path == button->inactivePicture;
    });
    obtained.push_back(button ? std::optional(ObtainPictures(change.slot, *button, !rewritten)) : std::nullopt);
  }
  // Then the design changes, in the order ApplyParts gives.
  if (background) RestoreBackground(*background);
  for (std::size_t i = 0; i < step.buttons.size(); ++i) {
    const int slot = step.buttons[i].slot;
    if (!obtained[i]) {
      Delete(slot);
    } else {
      PlaceButton(slot, after ? *step.buttons[i].after : *step.buttons[i].before, *obtained[i]);
    }
  }
  const auto& stacking = after ? step.stackingAfter : step.stackingBefore;
  // Comes last, because a slot that is not in use is skipped: buttons the step brings back must be
  // in place before they are stacked.
  if (stacking) RestoreStacking(*stacking);
}

void Design::ApplyChange(UndoStep step) {
  // Compared before ApplyStep runs, since afterwards the current state would equal the step's in
  // any case.
  bool changes = step.backgroundAfter && *step.backgroundAfter != CurrentBackground();
  for (const ButtonChange& c : step.buttons) changes = changes || ButtonState(c.slot) != c.after;
  for (const FileRewrite& f : step.files) changes = changes || f.before != f.after;
  changes = changes || (step.stackingAfter && !SameOrder(*step.stackingAfter, CurrentStacking()));
  changes = changes || (step.pagesAfter && *step.pagesAfter != CurrentPages());
  ApplyStep(step, true);
  // A raise of the front-most button only renumbers: no step.
  if (changes) RecordChange(std::move(step));
}

void Design::RecordChange(UndoStep step) {
  // Ties the step to the page it was made on, so that ApplyStep can return to it. Steps that carry
  // the whole set of pages need no such mark.
  if (!step.pagesAfter && !step.page) step.page = shown_;
  history_.Record(std::move(step));
  document_.DesignChanged();
  view_.DesignShown();
}

bool Design::StepThroughHistory(bool forward, int& slot) {
  slot = -1;
  if (forward ? !history_.CanRedo() : !history_.CanUndo()) return false;
  // Read before the step is made, because undo and redo move the history on and the next step is
  // then another one.
  slot = StepSlot(forward ? history_.NextRedo() : history_.NextUndo());
  DesignTarget target(*this, [this](const UndoStep& step, bool after) { ApplyStep(step, after); });
  // All or nothing: a step that cannot be made throws before it changes
  // anything, and stays to be tried again.
  if (forward) {
    history_.Redo(target);
  } else {
    history_.Undo(target);
  }
  document_.DesignChanged();
  // A step that took its button away leaves nothing to select, so the caller gets -1, the same as
  // for a step about several buttons.
  if (slot >= 0 && !table_[slot].InUse()) slot = -1;
  return true;
}

// Writes the new bytes, or the old ones when after is false, and puts each decoded picture into
// the cache under its path. On an Error the files already written get the opposite bytes back and
// the error goes on to the caller.
void Design::RewriteFiles(const std::vector<FileRewrite>& rewrites, bool after) {
  auto bytesOf = [](const std::string& s) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  std::vector<const FileRewrite*> written;
  try {
    for (const FileRewrite& f : rewrites) {
      const std::string& bytes = after ? f.after : f.before;
      // Decoded first: bytes that make no picture are not written.
      auto picture = std::make_shared<const imaging::Picture>(imaging::DecodePicture(f.path, bytesOf(bytes)));
      files_.WriteAll(f.path, bytes);
      // Noted only once the write has returned, so that the way back touches just the files that
      // were replaced.
      written.push_back(&f);
      pictures_.Put(f.path, std::move(picture));
    }
  } catch (const Error&) {
    // Half a button is no button: the files written go back as they were.
    for (const FileRewrite* f : written) {
      const std::string& bytes = after ? f->before : f->after;
      try {
        files_.WriteAll(f->path, bytes);
        pictures_.Put(f->path, std::make_shared<const imaging::Picture>(imaging::DecodePicture(f->path, bytesOf(bytes))));
      } catch (const Error&) {
        // The first failure is the one the user is told of.
      }
    }
    throw;
  }
}

int Design::Add(const ProjectButton& button, int wanted) {
  ButtonTable::Host host = Host();
  const int slot = table_.Add(button, host, wanted);
  if (slot < 0) return slot;
  placeholders_[slot].clear();
  // Adding always marks the design changed (an Open clears it after).
  document_.DesignChanged();
  return slot;
}

// Takes a button even if its pictures are missing: it gets a placeholder and the missing path is
// returned. A full table also returns an empty text, so the caller tells it from success by slot
// being -1.
std::string Design::AddOpened(const ProjectButton& button, int& slot) {
  slot = table_.FirstFree();
  if (slot < 0) return {};
  const ButtonPictures pictures = ObtainPictures(-1, button);
  PlaceButton(slot, button, pictures);
  document_.DesignChanged();
  return pictures.missing;
}

void Design::Delete(int slot) {
  table_.Delete(slot);
  placeholders_.at(slot).clear();
  view_.ButtonRemoved(slot);
}

// The history goes too, as its steps name slots and pages that no longer exist. One empty page is
// left, so that shown_ = 0 stays a valid index.
void Design::Clear() {
  for (int i = 0; i < MaxButtons; ++i) Delete(i);
  history_.Clear();
  pages_.assign(1, {});
  slots_.assign(1, {});
  shown_ = 0;
}

void Design::Flip(int slot) {
  TImg& s = table_[slot];
  if (!s.InUse()) return;
  s.ActiveImage->SetVisible(!s.ActiveImage->Visible());
  s.InactiveImage->SetVisible(!s.InactiveImage->Visible());
}

// Moves both pictures on the screen and nothing more: the place is not clamped, no step is
// recorded and the document is not marked changed.
void Design::MoveShown(int slot, ui::Point place) {
  TImg& s = table_[slot];
  if (!s.InUse()) return;
  for (ui::Image* image : {s.ActiveImage.get(), s.InactiveImage.get()})
    image->SetBounds({place.x, place.y, image->Width(), image->Height()});
}

// Copies the stored pages and fills the shown one in from the live controls. Buttons and slots
// come from the same stacking, back-most first, so entry i of one list belongs to entry i of the
// other.
PagesState Design::CurrentPages() const {
  PagesState state{pages_, slots_, shown_};
  ProjectPage& page = state.pages[shown_];
  const BackgroundState background = CurrentBackground();
  // The kept line wins: it names the picture the page should have, while the other describes only
  // the area shown in its place.
  page.background = background.kept ? *background.kept : background.line;
  page.buttons = Buttons();
  std::vector<int>& slots = state.slots[shown_];
  slots.clear();
  for (const auto& [slot, rank] : CurrentStacking()) slots.push_back(slot);
  return state;
}

// Keeps the first page as it is now and replaces the rest. The added pages get empty slot lists,
// so LoadPage gives their buttons free slots when they are first shown.
void Design::SetOtherPages(std::string firstName, std::vector<ProjectPage> others) {
  const PagesState now = CurrentPages();
  pages_.assign(1, now.pages[0]);
  slots_.assign(1, now.slots[0]);
  pages_[0].name = std::move(firstName);
  for (ProjectPage& page : others) {
    slots_.emplace_back();
    pages_.push_back(std::move(page));
  }
  shown_ = 0;
}

void Design::ShowPage(int index) {
  if (index == shown_ || index < 0 || index >= PageCount()) return;
  // Taken before shown_ changes: it saves the live edits of the page being left into its own
  // entry, which LoadPage is about to clear off the screen.
  PagesState now = CurrentPages();
  pages_ = std::move(now.pages);
  slots_ = std::move(now.slots);
  shown_ = index;
  LoadPage(pages_[shown_], slots_[shown_]);
}

void Design::ChangePages(PagesState after, std::string name) {
  UndoStep step;
  step.kind = StepKind::Other;
  step.name = std::move(name);
  step.pagesBefore = CurrentPages();
  step.pagesAfter = std::move(after);
  ApplyChange(std::move(step));
}

void Design::ShowPageBackground(const std::string& line) {
  document_.KeepBackgroundLine(std::nullopt);
  bool shown = SplitBackgroundLine(line).isSize || line.empty();
  if (!shown && files_.FileExists(line)) {
    try {
      // Loaded as a trial, so that a file that does not decode is found before the view is asked
      // to show it.
      pictures_.Load(line);
      shown = true;
    } catch (const Error&) {
    }
  }
  if (shown) {
    view_.ShowBackground(line);
    return;
  }
  // A picture that is gone or does not decode: the area keeps its size and
  // the line is kept for Save and the disc, as after an Open.
  view_.ShowBackground(BackgroundLine("", view_.DesignHeight(), view_.DesignWidth()));
  document_.KeepBackgroundLine(line);
}

// Replaces what is on the screen with the given page. It neither records a step nor marks the
// document changed.
void Design::LoadPage(const ProjectPage& page, const std::vector<int>& slots) {
  for (int i = 0; i < MaxButtons; ++i) {
    if (table_[i].InUse()) Delete(i);
  }
  ShowPageBackground(page.background);
  for (std::size_t i = 0; i < page.buttons.size(); ++i) {
    // The buttons go back into their former slots, because recorded steps name them by slot. With
    // no slot known, or one out of range or taken, the first free one is used; when none is free,
    // the remaining buttons are not placed.
    int slot = i < slots.size() ? slots[i] : -1;
    if (slot < 0 || slot >= MaxButtons || table_[slot].InUse()) slot = table_.FirstFree();
    if (slot < 0) break;
    PlaceButton(slot, page.buttons[i], ObtainPictures(-1, page.buttons[i]));
  }
  view_.DesignShown();
}

}  // namespace orvella::editor

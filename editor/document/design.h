#pragma once
// The menu's design: the button table, the placeholders that stand for
// pictures that are gone, and the undo history. Design is their one writer
// and the one place that marks the design changed: every change goes
// through ApplyChange or RecordChange, or through the history.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/project_file.h"
#include "editor/document/document_state.h"
#include "editor/logic/undo_history.h"
#include "forms/button_table.h"
#include "ui/image.h"

namespace orvella {
namespace platform {
class Dialogs;
class Files;
}  // namespace platform
namespace ui {
class Application;
class Surface;
}  // namespace ui

namespace editor {

// What the design tells the window it lies in.
class DesignView {
 public:
  virtual ~DesignView() = default;
  // Shows a background line (a picture or a size) and sizes the window to
  // it; throws before anything changes when the picture does not decode.
  virtual void ShowBackground(const std::string& line) = 0;
  // The design area's size: a background that is a size follows it.
  virtual int DesignWidth() const = 0;
  virtual int DesignHeight() const = 0;
  // A new button's picture, to be given the design tab's handlers.
  virtual void ButtonPictureMade(ui::Image& image) = 0;
  // A slot was emptied.
  virtual void ButtonRemoved(int slot) = 0;
  // The design or its history changed: the commands follow.
  virtual void DesignShown() = 0;
};

class Design {
 public:
  Design(ui::Application& app, platform::Files& files, platform::Dialogs& dialogs, ui::PictureCache& pictures,
         ui::Surface& surface, ui::Image& logo, DocumentState& document, DesignView& view);

  const ButtonTable& Table() const { return table_; }
  const TImg& operator[](int slot) const { return table_[slot]; }
  const UndoHistory& History() const { return history_; }

  // A slot's button as the project file would hold it; nothing for a free slot.
  std::optional<ProjectButton> ButtonState(int slot) const;
  // The buttons in use, back-most first, with their ranks.
  Stacking CurrentStacking() const;
  BackgroundState CurrentBackground() const;
  // The stacking after slot goes in front of all others (rank 1, the other
  // buttons' ranks one more), from the current stacking.
  Stacking StackingWithFront(int slot) const;
  // The buttons as the project file lists them: back-most first.
  std::vector<ProjectButton> Buttons() const;
  // The picture file a slot's placeholder stands for: the first of its two
  // that is gone or does not decode; "" for a slot that shows its pictures
  // (or is free).
  const std::string& PlaceholderFile(int slot) const { return placeholders_.at(slot); }

  // ---- The one way the design changes ----
  // Every change of the design, made by the mouse, the keys, the popup, the
  // menus, the dialogs or the history, is an UndoStep: for each slot it
  // touches, the button before and after (nothing: a free slot), and the
  // stacking and the background before and after when it changes them;
  // its name (or its kind's) follows "Отменить: " and "Повторить: ".
  //
  // ApplyChange makes the step's after-state: it first obtains all that
  // state needs (each picture decoded, or reused from the slot when its file
  // is unchanged, or a placeholder when the file is gone or does not
  // decode), and only then changes the design; it records the step and
  // marks the document changed. A step whose after-state is the design as
  // it is records and marks nothing. It throws Error only before anything
  // changed.
  void ApplyChange(UndoStep step);
  // A change already made on the design while the user watched (a drag, a
  // background with the buttons it pulled in): recorded and marked as
  // ApplyChange does.
  void RecordChange(UndoStep step);
  // The next step undone or redone, all or nothing as ApplyChange; false
  // when there is none. The slot of a one-button step, else -1, goes to slot.
  bool StepThroughHistory(bool forward, int& slot);

  // What the history applies: each makes its part exactly as given.
  void RestoreBackground(const BackgroundState& background);
  void RestoreButton(int slot, const std::optional<ProjectButton>& button);
  void RestoreStacking(const Stacking& stacking);

  // The background shown from a line; the buttons it leaves outside are
  // pulled in. Marks the design changed (an Open clears it after).
  void LoadBackground(const std::string& line);
  // A button made as it is given, in a free slot (-1: the lowest), in front;
  // marks the design changed. Returns the slot or one of ButtonTable's
  // failure codes.
  int Add(const ProjectButton& button, int slot = -1);
  // A button of an opened file, in the lowest free slot: a picture that is
  // gone or does not decode makes it a placeholder. Returns the file the
  // placeholder stands for ("" for none); slot is -1 when the table is full.
  std::string AddOpened(const ProjectButton& button, int& slot);
  // The slot emptied, without a step.
  void Delete(int slot);
  // Every button gone and the history emptied, as an Open starts.
  void Clear();
  // Shows the other of a button's two pictures.
  void Flip(int slot);
  // A button's pictures moved while the user watches (a drag); recorded
  // after through RecordChange.
  void MoveShown(int slot, ui::Point place);

  // ---- Pages ----
  // The design shows one page; the others are kept as data. Every step is
  // made on the page it names, which undo and redo show first.
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int ShownPage() const { return shown_; }
  // A page's name as kept ("" for its default).
  const std::string& PageNameAt(int index) const { return pages_.at(index).name; }
  // Every page, the shown one as it is now.
  PagesState CurrentPages() const;
  // After an Open showed the first page: its name and the pages after it.
  void SetOtherPages(std::string firstName, std::vector<ProjectPage> others);
  // Another page shown, its buttons in the slots they had: no change of the
  // design.
  void ShowPage(int index);
  // The pages made as given (added, removed, renamed, moved, backgrounds)
  // and the page shown, as one step named name.
  void ChangePages(PagesState after, std::string name);

 private:
  // A button's pictures, obtained before anything changes: the slot's own
  // when the file is the same, else decoded, else a placeholder (and the
  // file it stands for).
  struct ButtonPictures {
    ui::PicturePtr active;
    ui::PicturePtr inactive;
    std::string missing;
  };
  // reuse = false: the files were written anew, the slot's pictures are old.
  ButtonPictures ObtainPictures(int slot, const ProjectButton& button, bool reuse = true);
  // The step's files with their after (or before) bytes, each decoded into
  // the picture cache; all or none: a failed write puts back what was written.
  void RewriteFiles(const std::vector<FileRewrite>& files, bool after);
  // The step's before (after = false) or after state, all or nothing.
  void ApplyStep(const UndoStep& step, bool after);
  // A button put into a slot with pictures already obtained: its data and
  // place in a slot in use, or a new button in a free one (stacking: in front).
  void PlaceButton(int slot, const ProjectButton& button, const ButtonPictures& pictures);
  ButtonTable::Host Host();
  // The page's buttons in their slots over its background, in place of the
  // page shown; a picture that is gone shows as it does after an Open, but
  // without a message.
  void LoadPage(const ProjectPage& page, const std::vector<int>& slots);
  void ShowPageBackground(const std::string& line);

  ui::Application& app_;
  platform::Files& files_;
  platform::Dialogs& dialogs_;
  ui::PictureCache& pictures_;
  ui::Surface& surface_;
  ui::Image& logo_;
  DocumentState& document_;
  DesignView& view_;
  ButtonTable table_{kEditorUse};
  // Per slot, the file its placeholder stands for; "" for none.
  std::array<std::string, MaxButtons> placeholders_;
  UndoHistory history_;
  // The pages; the shown one's entry is as it was when last left.
  std::vector<ProjectPage> pages_{1};
  std::vector<std::vector<int>> slots_{1};
  int shown_ = 0;
};

}  // namespace editor
}  // namespace orvella

#pragma once
// Whether the project file on disk is what the user sees, and whether the
// burn may trust it: the one owner of the editor's document state. Save,
// close, Open and the burn each ask their own question here, so the answers
// never drift apart.
//
//   Modified        the design (buttons, background) changed since the last
//                   completed Open or Save. Set only by the design's command
//                   path (TMainForm::ApplyChange, RecordChange, undo and
//                   redo), through DesignChanged; no handler sets it itself,
//                   and a pointer merely crossing a button is no change.
//   other changes   the bank or the disc label changed, or an Open could not
//                   show all that its file held (a background that does not
//                   decode, a bank merged with entries the file lacks); the
//                   close question and the Open question ask about these too.
//   open failed     the last Open of WorkFile stopped before the end: the
//                   next Save asks for a name, so that file is replaced only
//                   through the dialog's question, and the burn refuses.
//   untitled        the project has no file of its own yet (Untitled).
//   background      the picture shown (its file and size) or none, and the
//                   line an Open could not show: Save writes that line back
//                   and the disc gets it while it is kept (Background).
//
// The burn's refusals are worked out from these in one place, BurnStops
// (burn_check.h), which the preparation and the check list both read.

#include <functional>
#include <optional>
#include <string>

#include "common/project_file.h"

namespace orvella::editor {

// The design's background as the document knows it.
struct BackgroundPicture {
  // The picture shown; empty while the background is only a size.
  std::string file;
  // Its size, while file is set.
  int width = 0;
  int height = 0;
  // The background line of the opened file while its picture could not be
  // shown and no other background has been chosen.
  std::optional<std::string> keptLine;

  // The picture file the disc menu names: the kept line's, else the shown one.
  const std::string& DiscFile() const { return keptLine ? *keptLine : file; }
  // The line Save writes; the size form uses the design area's size.
  std::string SaveLine(int areaHeight, int areaWidth) const {
    return keptLine ? *keptLine : BackgroundLine(file, areaHeight, areaWidth);
  }
};

class DocumentState {
 public:
  DocumentState() = default;
  DocumentState(const DocumentState&) = delete;
  DocumentState& operator=(const DocumentState&) = delete;

  // The design changed since the last Open or Save; read-only: see DesignChanged.
  const bool& Modified = modified_;

  // Told whenever NeedsCloseQuestion changes (the window's title shows it).
  std::function<void()> onCloseQuestionChange;

  // The design changed: the command path's mark.
  void DesignChanged() { Set(true, otherChanges_); }
  // The bank or the label changed.
  void MarkOtherChange() { Set(modified_, true); }
  bool OtherChanges() const { return otherChanges_; }
  // A command that took its bank changes back (a cancelled text button)
  // leaves the mark as it found it.
  void RestoreOtherChanges(bool found) { Set(modified_, found); }

  // An Open has emptied the design and names its file: until it completes,
  // that file counts as not read.
  void OpenStarted() { openFailed_ = true; }
  // The Open read the whole file. everythingShown: the design shows or keeps
  // every part the file held; bankAsListed: the bank holds exactly the
  // file's entries.
  void OpenCompleted(bool everythingShown, bool bankAsListed) {
    openFailed_ = false;
    Set(false, !everythingShown || !bankAsListed);
  }
  // A name was chosen in the save dialog: the project is no longer untitled.
  void NameChosen() {
    openFailed_ = false;
    untitledProject_ = false;
  }
  // A name was chosen but nothing was written under it: whatever that file
  // holds is not what the user sees.
  void NothingWrittenUnderNewName() { Set(true, otherChanges_); }
  // The file holds what the user sees.
  void Saved() { Set(false, false); }
  // The state of a fresh start: untitled, unchanged, no background picture.
  void Clear() {
    Set(false, false);
    openFailed_ = false;
    untitledProject_ = true;
    background_ = {};
  }

  // Close and Open ask before they drop what the user sees.
  bool NeedsCloseQuestion() const { return modified_ || otherChanges_; }
  // untitledFile: WorkFile is the untitled project's file.
  bool NeedsNameOnSave(bool untitledFile) const { return Untitled(untitledFile) || openFailed_; }
  bool OpenFailed() const { return openFailed_; }

  // True until a name is chosen in the save dialog; Open leaves it alone,
  // Clear sets it again. Read-only: read through Untitled.
  const bool& UntitledProject = untitledProject_;
  // The project has no file of its own: WorkFile is the untitled project's
  // file (untitledFile) and no name was chosen. Save asks for a name then,
  // and whatever is written for the project goes where the user keeps files.
  bool Untitled(bool untitledFile) const { return untitledFile && untitledProject_; }

  const BackgroundPicture& Background() const { return background_; }
  // A picture (or, with an empty file, a size) is now the background; a
  // line kept from an Open goes.
  void ShowBackground(std::string file, int width, int height) {
    background_.file = std::move(file);
    background_.width = width;
    background_.height = height;
    background_.keptLine.reset();
  }
  void KeepBackgroundLine(std::optional<std::string> line) { background_.keptLine = std::move(line); }

 private:
  void Set(bool modified, bool otherChanges) {
    const bool asked = NeedsCloseQuestion();
    modified_ = modified;
    otherChanges_ = otherChanges;
    if (asked != NeedsCloseQuestion() && onCloseQuestionChange) onCloseQuestionChange();
  }

  bool modified_ = false;
  bool otherChanges_ = false;
  bool openFailed_ = false;
  bool untitledProject_ = true;
  BackgroundPicture background_;
};

}  // namespace orvella::editor

#pragma once
// Whether the project file on disk is what the user sees, and whether the
// burn may trust it. Save, close and the burn each ask their own question
// here, so the three answers never drift apart.
//
//   Modified        the design (buttons, background) changed since the last
//                   completed Open or Save; the flag the burn refuses on.
//   other changes   the bank or the disc label changed, or an Open could not
//                   show all that its file held (a picture that does not
//                   decode, a bank merged with entries the file lacks); the
//                   close question asks about these too.
//   open failed     the last Open of WorkFile stopped before the end: the
//                   next Save asks for a name, so that file is replaced only
//                   through the dialog's question, and the burn refuses.

namespace orvella::editor {

class DocumentState {
 public:
  bool Modified = false;

  void MarkOtherChange() { otherChanges_ = true; }
  bool OtherChanges() const { return otherChanges_; }

  // An Open has emptied the design and names its file: until it completes,
  // that file counts as not read.
  void OpenStarted() { openFailed_ = true; }
  // The Open read the whole file. everythingShown: every picture it named
  // was shown; bankAsListed: the bank holds exactly the file's entries.
  void OpenCompleted(bool everythingShown, bool bankAsListed) {
    openFailed_ = false;
    Modified = false;
    otherChanges_ = !everythingShown || !bankAsListed;
  }
  // A name was chosen in the save dialog.
  void NameChosen() { openFailed_ = false; }
  // The file holds what the user sees.
  void Saved() {
    Modified = false;
    otherChanges_ = false;
  }
  // The state of a fresh start.
  void Clear() {
    Modified = false;
    otherChanges_ = false;
    openFailed_ = false;
  }

  bool NeedsCloseQuestion() const { return Modified || otherChanges_; }
  // untitled: WorkFile is the untitled project's file and no name was chosen.
  bool NeedsNameOnSave(bool untitled) const { return untitled || openFailed_; }
  bool OpenFailed() const { return openFailed_; }

 private:
  bool otherChanges_ = false;
  bool openFailed_ = false;
};

}  // namespace orvella::editor

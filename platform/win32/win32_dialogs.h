#pragma once
// Message boxes and the common open and save dialogs, owned by the active
// window of the calling thread.

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

struct tagOFNW;

namespace orvella::platform {

// Shows one open (or save) dialog: true for OK; otherwise error is what
// CommDlgExtendedError() says (0 for a cancel). The system's by default.
using ShowFileDialog = std::function<bool(tagOFNW& dialog, bool save, unsigned long& error)>;

class Win32Dialogs : public Dialogs {
 public:
  // nameBuffer: characters first offered for the chosen names; a selection
  // that needs more shows the dialog again with as much as it asked for.
  explicit Win32Dialogs(std::size_t nameBuffer = 1 << 16, ShowFileDialog show = {});

  MessageAnswer Message(const std::string& title, const std::string& text, MessageIcon icon,
                        MessageButtons buttons) override;
  // A chosen path that Windows-1251 cannot hold comes in its short form;
  // both throw Error when it has none that can, or when the dialog itself
  // fails.
  std::optional<std::vector<std::string>> OpenFiles(FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(FileDialogOptions& options) override;
  // The shell's progress window (IProgressDialog), which runs on a thread
  // of its own and so answers while the caller works.
  std::unique_ptr<ProgressWindow> ShowProgress(const std::string& title, const std::string& text) override;

  // How often the last file dialog was shown (more than once when its
  // buffer was too small for the selection).
  int LastShowings() const { return showings_; }

 private:
  std::optional<std::wstring> Run(FileDialogOptions& options, bool save);

  std::size_t nameBuffer_;
  ShowFileDialog show_;
  int showings_ = 0;
};

// The OPENFILENAME flags of the options (OFN_EXPLORER always; the current
// directory is never changed).
unsigned long DialogFlags(const FileDialogOptions& options, bool save);

// "Pictures|*.jpg;*.png|All|*.*" as the dialogs want it: every part ended
// by NUL, the list by one more. An unpaired last description is dropped.
std::wstring DialogFilter(const std::string& filter);
// The chosen names an OFN_EXPLORER dialog leaves in its buffer: a full path,
// or with several files the folder and then the names, each ended by NUL
// and the whole by one more. Gives full paths.
std::vector<std::wstring> SplitDialogNames(const wchar_t* buffer, std::size_t size);

}  // namespace orvella::platform

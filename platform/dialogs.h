#pragma once
// Message boxes and the open and save dialogs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvella::platform {

enum class MessageIcon { None, Error, Warning, Information };
// YesNoDefaultNo: Enter (and a hasty click) answers No, for a question
// whose Yes loses something.
enum class MessageButtons { Ok, YesNo, YesNoDefaultNo };
enum class MessageAnswer { Ok, Yes, No };

// An open or save dialog as the form library keeps one: prepared, shown,
// and shown again later with what the last use left in it.
struct FileDialogOptions {
  std::string title;
  // Pairs as the form library writes them: "Pictures|*.jpg;*.png|All|*.*".
  std::string filter;
  // The filter shown first, from 1. In and out: a dialog closed with OK
  // leaves here the filter the user chose last; a cancel leaves it alone.
  int filterIndex = 1;
  std::string initialFolder;
  std::string fileName;
  // Added to a name typed without an extension; a leading dot is ignored.
  std::string defaultExt;
  bool multiSelect = false;
  bool fileMustExist = false;
  bool pathMustExist = false;
  bool overwritePrompt = false;
  bool hideReadOnly = true;  // the "read only" check box
  bool resizable = true;
};

// A progress window with a cancel button, up while the object lives.
class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  virtual void Update(std::uint64_t done, std::uint64_t total) = 0;
  // The user asked to stop.
  virtual bool Cancelled() = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box over the active window; a CR in text breaks lines.
  virtual MessageAnswer Message(const std::string& title, const std::string& text,
                                MessageIcon icon, MessageButtons buttons) = 0;
  // Chosen files as full paths (several with multiSelect, in the dialog's
  // order); nothing when cancelled. OK updates options.filterIndex.
  virtual std::optional<std::vector<std::string>> OpenFiles(FileDialogOptions& options) = 0;
  virtual std::optional<std::string> SaveFile(FileDialogOptions& options) = 0;
  // A progress window over the active window, which takes no input while it
  // is up. By default none is shown and nothing is ever cancelled.
  virtual std::unique_ptr<ProgressWindow> ShowProgress(const std::string& title, const std::string& text);
};

}  // namespace orvella::platform

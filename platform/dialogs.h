#pragma once
// Message boxes and the open and save dialogs.

#include <optional>
#include <string>
#include <vector>

namespace orvella::platform {

enum class MessageIcon { None, Error, Warning, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct FileDialogOptions {
  std::string title;
  // Pairs as the form library writes them: "Pictures|*.jpg;*.png|All|*.*".
  std::string filter;
  int filterIndex = 1;
  std::string initialFolder;
  std::string fileName;
  std::string defaultExt;
  bool multiSelect = false;
  bool fileMustExist = false;
  bool overwritePrompt = false;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box over the active window; a CR in text breaks lines.
  virtual MessageAnswer Message(const std::string& title, const std::string& text,
                                MessageIcon icon, MessageButtons buttons) = 0;
  // Chosen files (several with multiSelect); nothing when cancelled.
  virtual std::optional<std::vector<std::string>> OpenFiles(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogOptions& options) = 0;
};

}  // namespace orvella::platform

#pragma once
// Dialogs for the unit tests: each call is recorded and answered from the
// front of its queue. With the queue empty a message box answers as when
// the user closes it (Ok, or No for Yes/No) and a file dialog is cancelled.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace orvella::platform {

struct MessageCall {
  std::string title;
  std::string text;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
};

struct FileDialogCall {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  FileDialogOptions options;
};

class ScriptedDialogs : public Dialogs {
 public:
  MessageAnswer Message(const std::string& title, const std::string& text, MessageIcon icon,
                        MessageButtons buttons) override;
  std::optional<std::vector<std::string>> OpenFiles(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override;

  // Answers, taken from the front; nullopt scripts a cancel.
  std::deque<MessageAnswer> messageAnswers;
  std::deque<std::optional<std::vector<std::string>>> openAnswers;
  std::deque<std::optional<std::string>> saveAnswers;

  // What was asked, in order.
  std::vector<MessageCall> messages;
  std::vector<FileDialogCall> fileDialogs;
};

}  // namespace orvella::platform

#pragma once
// Dialogs for the unit tests: each call is recorded and answered from the
// front of its queue. With the queue empty a message box answers as when
// the user closes it (Ok, or No for Yes/No) and a file dialog is cancelled.
// A file dialog closed with OK takes its filter index from filterIndexAnswers
// when one is scripted, else keeps the one it opened with.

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
  FileDialogOptions options;  // as they were when it opened
};

class ScriptedDialogs : public Dialogs {
 public:
  MessageAnswer Message(const std::string& title, const std::string& text, MessageIcon icon,
                        MessageButtons buttons) override;
  std::optional<std::vector<std::string>> OpenFiles(FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(FileDialogOptions& options) override;
  // Records the window and every update; cancelled once it has had
  // cancelProgressAfter updates (never while that is negative).
  std::unique_ptr<ProgressWindow> ShowProgress(const std::string& title, const std::string& text) override;

  // Answers, taken from the front; nullopt scripts a cancel.
  std::deque<MessageAnswer> messageAnswers;
  std::deque<std::optional<std::vector<std::string>>> openAnswers;
  std::deque<std::optional<std::string>> saveAnswers;
  // The filter the user picks in the next file dialog closed with OK.
  std::deque<int> filterIndexAnswers;

  int cancelProgressAfter = -1;

  // What was asked, in order.
  std::vector<MessageCall> messages;
  std::vector<FileDialogCall> fileDialogs;
  struct ProgressCall {
    std::string title;
    std::string text;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> updates;  // done, total
    bool open = true;  // false once the window has gone
  };
  std::vector<ProgressCall> progress;

 private:
  void ChooseFilter(FileDialogOptions& options);
};

}  // namespace orvella::platform

/*
 * Logs each dialog call and answers it from queues that the test fills beforehand. The two file
 * dialogs share one path: log the options, take an answer, then apply a scripted filter index if
 * the answer was not a cancel. Progress windows write back into the dialogs object that made them,
 * so that object must outlive them.
 */
#include "platform/fakes/scripted_dialogs.h"

#include <utility>

namespace orvella::platform {

namespace {

// An empty queue and a queued nullopt both come back as a cancel; only the second shortens the
// queue.
template <typename T>
std::optional<T> Next(std::deque<std::optional<T>>& answers) {
  std::optional<T> answer;
  if (answers.empty()) return answer;
  answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

MessageAnswer ScriptedDialogs::Message(const std::string& title, const std::string& text,
                                       MessageIcon icon, MessageButtons buttons) {
  messages.push_back({title, text, icon, buttons});
  // Closing a Yes/No box without choosing counts as No.
  if (messageAnswers.empty())
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
  MessageAnswer answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

// Called only after an accepted dialog, so a cancelled one leaves its index in the queue for the
// next.
void ScriptedDialogs::ChooseFilter(FileDialogOptions& options) {
  if (filterIndexAnswers.empty()) return;
  options.filterIndex = filterIndexAnswers.front();
  filterIndexAnswers.pop_front();
}

std::optional<std::vector<std::string>> ScriptedDialogs::OpenFiles(FileDialogOptions& options) {
  // The options are copied before ChooseFilter can change them, so the log holds the filter index
  // the dialog opened with.
  fileDialogs.push_back({FileDialogCall::Kind::Open, options});
  auto answer = Next(openAnswers);
  if (answer) ChooseFilter(options);
  return answer;
}

std::optional<std::string> ScriptedDialogs::SaveFile(FileDialogOptions& options) {
  fileDialogs.push_back({FileDialogCall::Kind::Save, options});
  auto answer = Next(saveAnswers);
  if (answer) ChooseFilter(options);
  return answer;
}

}  // namespace orvella::platform

namespace orvella::platform {

namespace {

// Refers to its record by index because a later ShowProgress may reallocate the vector and move
// the records. The record must stay in place until the window is destroyed, since the destructor
// writes to it.
class RecordedProgress : public ProgressWindow {
 public:
  RecordedProgress(ScriptedDialogs& dialogs, std::size_t index) : dialogs_(dialogs), index_(index) {}
  ~RecordedProgress() override { dialogs_.progress[index_].open = false; }
  void Update(std::uint64_t done, std::uint64_t total) override {
    dialogs_.progress[index_].updates.emplace_back(done, total);
  }
  bool Cancelled() override {
    // With 2, this turns true after the second Update; with 0 it is true before the first.
    return dialogs_.cancelProgressAfter >= 0 &&
           dialogs_.progress[index_].updates.size() >= static_cast<std::size_t>(dialogs_.cancelProgressAfter);
  }

 private:
  ScriptedDialogs& dialogs_;
  std::size_t index_;
};

}  // namespace

std::unique_ptr<ProgressWindow> ScriptedDialogs::ShowProgress(const std::string& title, const std::string& text) {
  // The record goes in first, so that size() - 1 is its own index: 0 for the first window.
  progress.push_back({title, text, {}, true});
  return std::make_unique<RecordedProgress>(*this, progress.size() - 1);
}

}  // namespace orvella::platform

#include "platform/fakes/scripted_dialogs.h"

#include <utility>

namespace orvella::platform {

namespace {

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
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  MessageAnswer answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

void ScriptedDialogs::ChooseFilter(FileDialogOptions& options) {
  if (filterIndexAnswers.empty()) return;
  options.filterIndex = filterIndexAnswers.front();
  filterIndexAnswers.pop_front();
}

std::optional<std::vector<std::string>> ScriptedDialogs::OpenFiles(FileDialogOptions& options) {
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

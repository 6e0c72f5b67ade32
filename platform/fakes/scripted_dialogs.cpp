#include "platform/fakes/scripted_dialogs.h"

#include <utility>

namespace orvella::platform {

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

std::optional<std::vector<std::string>> ScriptedDialogs::OpenFiles(
    const FileDialogOptions& options) {
  fileDialogs.push_back({FileDialogCall::Kind::Open, options});
  std::optional<std::vector<std::string>> answer;
  if (openAnswers.empty()) return answer;
  if (openAnswers.front()) answer.emplace(std::move(*openAnswers.front()));
  openAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogOptions& options) {
  fileDialogs.push_back({FileDialogCall::Kind::Save, options});
  std::optional<std::string> answer;
  if (saveAnswers.empty()) return answer;
  answer = std::move(saveAnswers.front());
  saveAnswers.pop_front();
  return answer;
}

}  // namespace orvella::platform

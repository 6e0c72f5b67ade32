/*
 * Logs each request before settling its result, so failed and cancelled ones are recorded too.
 * Open and ChooseFolder answer from scripted members, while CopyFiles works on the MemoryFiles
 * when it has one.
 */
#include "platform/fakes/recording_shell.h"

#include "common/error.h"
#include "platform/fakes/memory_files.h"

namespace orvella::platform {

bool RecordingShell::Open(const std::string& verb, const std::string& file,
                          const std::string& parameters, const std::string& folder,
                          ShowCommand show, Owner owner) {
  opens.push_back({verb, file, parameters, folder, show, owner});
  return openSucceeds;
}

bool RecordingShell::CopyFiles(const std::vector<std::string>& files, const std::string& folder) {
  copies.push_back({files, folder});
  if (!copySucceeds) return false;
  if (!files_) return true;
  // Every source is checked before the folder is created, so one missing file leaves the target
  // untouched.
  for (const auto& file : files) {
    if (!files_->FileExists(file)) return false;
  }
  std::string target = folder;
  // Without the separator "C:\Out" and "a.txt" would join as "C:\Outa.txt".
  if (!target.empty() && target.back() != '\\') target += '\\';
  // Like the shell, a failure part way leaves the files already copied.
  try {
    files_->CreateFolder(folder);
    for (const auto& file : files) files_->WriteAll(target + ExtractFileName(file), files_->ReadAll(file));
  } catch (const Error&) {
    return false;
  }
  return true;
}

std::optional<std::string> RecordingShell::ChooseFolder(const std::string& title) {
  folderTitles.push_back(title);
  // A queued nullopt also cancels, but it uses up its place in the script.
  if (folderAnswers.empty()) return std::nullopt;
  auto answer = folderAnswers.front();
  folderAnswers.pop_front();
  return answer;
}

}  // namespace orvella::platform

#pragma once
// A shell for the unit tests: it records what it is asked, copies inside a
// MemoryFiles, and answers the folder chooser from a script.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace orvella::platform {

class MemoryFiles;

struct OpenCall {
  std::string verb;
  std::string file;
  std::string parameters;
  std::string folder;
  ShowCommand show = ShowCommand::Normal;
  Owner owner = Owner::None;
};

struct CopyCall {
  std::vector<std::string> files;
  std::string folder;
};

class RecordingShell : public Shell {
 public:
  // Without files, CopyFiles only records.
  explicit RecordingShell(MemoryFiles* files = nullptr) : files_(files) {}

  bool Open(const std::string& verb, const std::string& file, const std::string& parameters,
            const std::string& folder, ShowCommand show, Owner owner = Owner::None) override;
  // As the shell does: a missing source copies nothing and fails; the
  // folder is created when missing; files of the same name are replaced.
  bool CopyFiles(const std::vector<std::string>& files, const std::string& folder) override;
  // The next scripted answer; a cancel when the script is used up.
  std::optional<std::string> ChooseFolder(const std::string& title) override;

  std::vector<OpenCall> opens;
  std::vector<CopyCall> copies;
  std::vector<std::string> folderTitles;

  bool openSucceeds = true;
  bool copySucceeds = true;
  std::deque<std::optional<std::string>> folderAnswers;

 private:
  MemoryFiles* files_;
};

}  // namespace orvella::platform

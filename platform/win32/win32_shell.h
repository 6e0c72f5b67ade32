#pragma once
// The Windows shell: ShellExecuteW, SHFileOperationW, SHBrowseForFolderW.

#include "platform/shell.h"

namespace orvella::platform {

class Win32Shell : public Shell {
 public:
  // Initialises COM on this thread (single-threaded apartment) for the
  // shell's sake, when nobody has yet; use the object on this thread only.
  Win32Shell();
  ~Win32Shell() override;
  Win32Shell(const Win32Shell&) = delete;
  Win32Shell& operator=(const Win32Shell&) = delete;

  bool Open(const std::string& verb, const std::string& file, const std::string& parameters,
            const std::string& folder, ShowCommand show, Owner owner = Owner::None) override;
  bool CopyFiles(const std::vector<std::string>& files, const std::string& folder) override;
  // The chosen folder's short form when Windows-1251 cannot hold its path;
  // throws Error when that cannot be held either.
  std::optional<std::string> ChooseFolder(const std::string& title) override;

 private:
  bool uninitialize_ = false;
};

}  // namespace orvella::platform

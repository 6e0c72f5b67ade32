#pragma once
// The real file system through the W functions.

#include "platform/files.h"

namespace orvella::platform {

class Win32Files : public Files {
 public:
  bool FileExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  std::int64_t FileLength(const std::string& path) override;
  FileStamp Stamp(const std::string& path) override;
  std::string ReadAll(const std::string& path) override;
  // Writes a short-named "~orvXXXX.tmp" in the target's folder, flushes it,
  // then moves it over the target (MoveFileEx, replace existing, write
  // through); any target path the system takes can be written.
  void WriteAll(const std::string& path, std::string_view bytes) override;
  void CreateFolder(const std::string& path) override;
  std::string ProgramPath() override;
  std::string CurrentDirectory() override;
  void ChangeDirectory(const std::string& path) override;
  std::string TemporaryFolder() override;
  void RemoveTree(const std::string& path) noexcept override;
  std::vector<std::string> ListFiles(const std::string& folder) override;
  std::vector<std::string> ListFolders(const std::string& folder) override;
  bool RemoveFile(const std::string& path) noexcept override;
};

}  // namespace orvella::platform

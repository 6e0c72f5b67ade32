#pragma once
// The real file system through the W functions.

#include <string>

#include "platform/files.h"

namespace orvella::platform {

// A file written beside its target under a short temporary name
// ("~orvXXXX.tmp") and moved over the target (MoveFileEx, replace existing,
// write through) by Commit only; gone without Commit, the temporary file is
// deleted and the target stays as it was. Errors throw Error naming the target.
class FileReplacement {
 public:
  explicit FileReplacement(const std::string& target);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();
  void Write(const char* bytes, std::size_t size);
  void Commit();

 private:
  [[noreturn]] void Fail(unsigned long code);
  std::string target_;
  std::wstring full_;
  std::wstring temp_;
  void* handle_;
};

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
  std::string DocumentsFolder() override;
  std::string VideosFolder() override;
  void RemoveTree(const std::string& path) noexcept override;
  std::vector<std::string> ListFiles(const std::string& folder) override;
  std::vector<std::string> ListFolders(const std::string& folder) override;
  std::vector<FolderItem> ListFolderUtf8(const std::string& folder) override;
  bool RemoveFile(const std::string& path) noexcept override;
};

}  // namespace orvella::platform

#pragma once
// An in-memory file system for the unit tests. Paths are Windows paths:
// "\" or "/" separate, letter case does not matter (Cyrillic included),
// relative paths are taken from the current directory, "." and ".." are
// resolved. A file's folder must exist before the file is written, as on
// Windows; the test helpers create missing folders themselves.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace orvella::platform {

class MemoryFiles : public Files {
 public:
  // Drive C:\ exists; the program is C:\Orvella\OrvellaStudio.exe (its folder
  // exists); the current directory is C:\.
  MemoryFiles();

  bool FileExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  // A path that fails on read still has a length, as a locked file does.
  std::int64_t FileLength(const std::string& path) override;
  // Every write of a file gives it a later time.
  FileStamp Stamp(const std::string& path) override;
  std::string ReadAll(const std::string& path) override;
  // All or nothing: a failing write leaves the old content.
  void WriteAll(const std::string& path, std::string_view bytes) override;
  void CreateFolder(const std::string& path) override;
  std::string ProgramPath() override { return programPath_; }
  std::string CurrentDirectory() override { return currentDirectory_; }
  // C:\Temp\, made when first asked for.
  std::string TemporaryFolder() override;
  // C:\Users\Пользователь\Documents\, made when first asked for.
  std::string DocumentsFolder() override;
  std::string VideosFolder() override;
  void RemoveTree(const std::string& path) noexcept override;
  std::vector<std::string> ListFiles(const std::string& folder) override;
  std::vector<std::string> ListFolders(const std::string& folder) override;
  // The same files and folders, their names and the folder's in UTF-8.
  std::vector<FolderItem> ListFolderUtf8(const std::string& folder) override;
  // Fails on a held file, as RemoveTree leaves it (and its folders).
  bool RemoveFile(const std::string& path) noexcept override;

  // --- for tests
  // Adds or replaces a file, creating missing folders (and the drive).
  void AddFile(const std::string& path, std::string_view bytes);
  // A file that claims a length without holding it (a film of several GiB);
  // it reads as empty. Writing the file again drops the claim.
  void AddFileWithLength(const std::string& path, std::int64_t length);
  // Adds a folder with its missing parents; "D:\" adds a drive.
  void AddFolder(const std::string& path);
  // Removes a file, or a folder with everything in it.
  void Remove(const std::string& path);
  // Writes to the path, and to anything below it when it is a folder, throw
  // as on a full or read-only disk; creating such a folder throws too.
  void FailWrites(const std::string& path);
  // Reading the file throws, as when another program locks it; listing the
  // folders of a folder so marked throws too.
  void FailReads(const std::string& path);
  // Measuring the file throws, as when its attributes cannot be read.
  void FailLength(const std::string& path);
  // The file is held open by a running program, as a player holds its own
  // file: it reads, but it cannot be deleted.
  void Hold(const std::string& path);
  // Both also add the folder (program's folder, the directory) when missing.
  void SetProgramPath(const std::string& path);
  void ChangeDirectory(const std::string& path) override;
  void SetCurrentDirectory(const std::string& path);

  // The full path the way this file system resolves path.
  std::string FullPath(const std::string& path) const;
  // Every file, and every folder (ending in "\"), as first written; sorted
  // without regard to letter case.
  std::vector<std::string> Paths() const;
  // How many times WriteAll has written the file successfully.
  int WriteCount(const std::string& path) const;

 private:
  struct Entry {
    std::string path;  // full path, letter case as first written
    bool folder = false;
    std::string bytes;
    std::int64_t claimedLength = -1;  // -1: the length of bytes
    int writes = 0;
    std::int64_t modified = 0;
  };

  const Entry* Find(const std::string& path) const;
  bool WriteFails(const std::string& key) const;
  // Creates full (a resolved path) and its parents; the message names what
  // the caller asked for when something is in the way.
  void MakeFolders(const std::string& full, const std::string& asked, bool checkFailures);

  std::map<std::string, Entry> entries_;  // by folded full path, no trailing "\"
  std::int64_t clock_ = 0;
  std::set<std::string> failWrites_;
  std::set<std::string> failReads_;
  std::set<std::string> failLengths_;
  std::set<std::string> held_;
  std::string programPath_;
  std::string currentDirectory_;
};

}  // namespace orvella::platform

#pragma once
// The file system as the programs see it. Paths are full Windows paths in
// Windows-1251; file names compare without regard to letter case.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvella::platform {

// What tells one content of a file from the next without reading it.
struct FileStamp {
  std::int64_t length = 0;
  std::int64_t modified = 0;  // the last write, in the system's own units
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A file or folder found in a folder, under its own name in UTF-8.
struct FolderItem {
  std::string name;
  bool folder = false;
  std::uint64_t size = 0;  // a file's length
  friend bool operator==(const FolderItem&, const FolderItem&) = default;
};

class Files {
 public:
  virtual ~Files() = default;

  // True for an existing file; a folder does not count.
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool FolderExists(const std::string& path) = 0;
  // Throws Error naming the file when it cannot be read.
  virtual std::int64_t FileLength(const std::string& path) = 0;
  // Length and time of the last write; throws as FileLength does.
  virtual FileStamp Stamp(const std::string& path) = 0;
  virtual std::string ReadAll(const std::string& path) = 0;
  // Writes a temporary file beside the target and replaces the target only
  // once the new content is complete. Throws Error naming the file; the old
  // file is then untouched.
  virtual void WriteAll(const std::string& path, std::string_view bytes) = 0;
  // Creates the folder (and its missing parents). Throws Error on failure.
  virtual void CreateFolder(const std::string& path) = 0;
  // Full path of the running program's own file.
  virtual std::string ProgramPath() = 0;
  // The current directory, ending in a backslash.
  virtual std::string CurrentDirectory() = 0;
  // Makes the folder current. Throws Error naming it when that fails.
  virtual void ChangeDirectory(const std::string& path) = 0;
  // The user's folder for temporary files, ending in a backslash.
  virtual std::string TemporaryFolder() = 0;
  // The user's documents folder (the known folder, wherever the user moved
  // it), ending in a backslash. Throws Error saying why when there is none.
  virtual std::string DocumentsFolder() = 0;
  // The user's videos folder, as DocumentsFolder.
  virtual std::string VideosFolder() = 0;
  // Deletes the folder with everything in it as far as it can: what is in
  // use stays. Never throws.
  virtual void RemoveTree(const std::string& path) noexcept = 0;
  // The files directly in the folder (no folders) as full paths, in the
  // order of their names without regard to letter case; a name that
  // Windows-1251 cannot hold comes as its short name. Throws Error naming
  // the folder when it cannot be read, or a name that has no such form.
  virtual std::vector<std::string> ListFiles(const std::string& folder) = 0;
  // The folders directly in the folder as full paths ending in a backslash,
  // in the order of their names without regard to letter case. A folder
  // whose name Windows-1251 cannot hold is left out. Throws Error naming the
  // folder when it cannot be read.
  virtual std::vector<std::string> ListFolders(const std::string& folder) = 0;
  // Everything directly in the folder, given as a UTF-8 path: files first,
  // then folders, each in the order of their names without regard to
  // letter case, under their real names whatever Windows-1251 holds (a disc
  // image keeps them). Throws Error naming the folder when it cannot be read.
  virtual std::vector<FolderItem> ListFolderUtf8(const std::string& folder) = 0;
  // Deletes the file; false when it is still there afterwards (a running
  // program's own file, one opened without sharing). Never throws.
  virtual bool RemoveFile(const std::string& path) noexcept = 0;
};

// The folder part of a path with its trailing backslash: "C:\a\b.exe" gives
// "C:\a\". Empty when the path holds no folder.
std::string ExtractFilePath(const std::string& path);
// The part after the last "\" or ":".
std::string ExtractFileName(const std::string& path);
// A path that names its drive ("C:\..." or "C:/...") or its server
// ("\\server\..."), as opposed to one taken from some folder.
bool IsFullPath(std::string_view path);
// The extension with its dot, as written: "a.JPG" gives ".JPG". Empty when
// the name has no dot.
std::string ExtractFileExt(const std::string& path);

// The path with every letter in lower case, as Windows compares file names:
// Latin and Windows-1251 Cyrillic letters (Ё and the other Slavic letters
// included). Other bytes stay as they are.
std::string FoldPathCase(std::string_view path);
// Whether two paths name the same file when compared as Windows does:
// without regard to letter case.
bool SamePath(std::string_view a, std::string_view b);

}  // namespace orvella::platform

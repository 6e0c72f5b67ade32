/*
 * Keeps a tree of files and folders in memory in place of a disk, with failures that a test can
 * arrange beforehand. Paths are resolved by FullPath and folded by KeyOf; the key finds an Entry
 * in entries_, which holds files and folders alike and remembers the spelling it was created with.
 * WriteAll and CreateFolder respect the paths given to FailWrites, while AddFile and AddFolder
 * ignore them to set the scene. clock_ is a counter that stands in for the time of modification.
 */
#include "platform/fakes/memory_files.h"

#include <algorithm>

#include "common/error.h"
#include "common/text.h"

namespace orvella::platform {

namespace {

// The reasons a Russian Windows gives, so that tests see messages of the
// same shape.
constexpr const char* kFileNotFound = "Не удается найти указанный файл.";
constexpr const char* kPathNotFound = "Не удается найти указанный путь.";
constexpr const char* kAccessDenied = "Отказано в доступе.";
constexpr const char* kInUse =
    "Процесс не может получить доступ к файлу, так как этот файл занят другим процессом.";

// The path is shown as the caller spelled it, not resolved, and a CR puts the reason on a line of
// its own.
[[noreturn]] void Fail(const char* what, const std::string& path, const char* reason) {
  throw Error(std::string(what) + " \"" + path + "\".\r" + reason);
}

// "C:" or "\\server\share": the part of a full path above every folder.
std::size_t RootLength(const std::string& p) {
  if (p.size() >= 2 && p[1] == ':') return 2;
  if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
    std::size_t server = p.find('\\', 2);
    if (server == std::string::npos) return p.size();
    // In "\\srv\pub\a" the two searches give 5 and 9, so the root is the first 9 characters,
    // "\\srv\pub".
    std::size_t share = p.find('\\', server + 1);
    return share == std::string::npos ? p.size() : share;
  }
  return 0;
}

// The key of a full path: folded, without the trailing backslash.
std::string KeyOf(const std::string& full) {
  std::string key = FoldPathCase(full);
  if (!key.empty() && key.back() == '\\') key.pop_back();
  return key;
}

// An empty key counts as a root as well, both lengths being 0.
bool IsRootKey(const std::string& key) { return RootLength(key) == key.size(); }

// An empty result means nothing lies above, which is where the climbs in MakeFolders and
// RemoveTree end.
std::string ParentKey(const std::string& key) {
  if (IsRootKey(key)) return {};
  return key.substr(0, key.rfind('\\'));
}

// The test for a backslash right after the prefix keeps "C:\ab" from passing as something below
// "C:\a". A key is not below itself.
bool IsBelow(const std::string& key, const std::string& folderKey) {
  return key.size() > folderKey.size() && key.compare(0, folderKey.size(), folderKey) == 0 &&
         key[folderKey.size()] == '\\';
}

}  // namespace

// All three paths are absolute, so none of them is resolved against currentDirectory_, which is
// set last.
MemoryFiles::MemoryFiles() {
  AddFolder("C:\\");
  SetProgramPath("C:\\Orvella\\OrvellaStudio.exe");
  SetCurrentDirectory("C:\\");
}

// A path that lacks a complete root is given one and passed through again; then the parts are
// resolved. With "C:\Work\" current, "..\a" becomes "C:\Work\..\a" and then "C:\a". Only a bare
// root comes back with a trailing backslash, and an empty path stays empty for callers to refuse.
std::string MemoryFiles::FullPath(const std::string& path) const {
  std::string p = path;
  std::replace(p.begin(), p.end(), '/', '\\');
  if (p.empty()) return {};
  std::size_t rootLength = RootLength(p);
  if (rootLength == 0) {
    // "\a" is on the current drive; "a" is in the current directory.
    if (p[0] == '\\') return FullPath(currentDirectory_.substr(0, RootLength(currentDirectory_)) + p);
    // Plain joining works because SetCurrentDirectory keeps a backslash at the end of
    // currentDirectory_.
    return FullPath(currentDirectory_ + p);
  }
  if (rootLength == 2 && (p.size() == 2 || p[2] != '\\')) {
    // "D:a": relative to the current directory when that is on drive D.
    std::string rest = p.substr(2);
    if (SamePath(currentDirectory_.substr(0, 2), p.substr(0, 2)))
      return FullPath(currentDirectory_ + rest);
    // No current directory is kept per drive, so on a drive other than the current one "D:a" means
    // "D:\a".
    return FullPath(p.substr(0, 2) + "\\" + rest);
  }

  std::vector<std::string> parts;
  std::size_t at = rootLength;
  while (at < p.size()) {
    std::size_t end = p.find('\\', at);
    if (end == std::string::npos) end = p.size();
    std::string part = p.substr(at, end - at);
    if (part == "..") {
      // A ".." at the root has nothing to remove and is ignored, so a path cannot climb out of its
      // drive or share.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string full = p.substr(0, rootLength);
  if (parts.empty()) return full + "\\";
  for (const auto& part : parts) full += "\\" + part;
  return full;
}

// The result points into entries_ and must not be used after that entry is removed.
const MemoryFiles::Entry* MemoryFiles::Find(const std::string& path) const {
  std::string full = FullPath(path);
  if (full.empty()) return nullptr;
  auto it = entries_.find(KeyOf(full));
  return it == entries_.end() ? nullptr : &it->second;
}

// A marked folder also fails writes to everything below it, at any depth.
bool MemoryFiles::WriteFails(const std::string& key) const {
  return std::any_of(failWrites_.begin(), failWrites_.end(), [&](const std::string& f) {
    return key == f || IsBelow(key, f);
  });
}

bool MemoryFiles::FileExists(const std::string& path) {
  const Entry* e = Find(path);
  return e && !e->folder;
}

bool MemoryFiles::FolderExists(const std::string& path) {
  const Entry* e = Find(path);
  return e && e->folder;
}

std::int64_t MemoryFiles::FileLength(const std::string& path) {
  const Entry* e = Find(path);
  if (!e || e->folder) Fail("Не удалось открыть файл", path, kFileNotFound);
  if (failLengths_.count(KeyOf(e->path))) Fail("Не удалось открыть файл", path, kAccessDenied);
  // A claimed length wins over the stored size, so a file can pose as a huge one while holding no
  // bytes; a negative value means none is claimed.
  if (e->claimedLength >= 0) return e->claimedLength;
  return static_cast<std::int64_t>(e->bytes.size());
}

FileStamp MemoryFiles::Stamp(const std::string& path) {
  // FileLength goes first because it throws for a missing path or a folder, which makes the
  // pointer from Find below certain to be non-null.
  std::int64_t length = FileLength(path);
  return {length, Find(path)->modified};
}

std::string MemoryFiles::ReadAll(const std::string& path) {
  const Entry* e = Find(path);
  if (!e) Fail("Не удалось открыть файл", path, kFileNotFound);
  if (e->folder) Fail("Не удалось открыть файл", path, kAccessDenied);
  // Matches this one path, unlike a write failure, which reaches below a folder.
  if (failReads_.count(KeyOf(e->path))) Fail("Не удалось открыть файл", path, kInUse);
  return e->bytes;
}

void MemoryFiles::WriteAll(const std::string& path, std::string_view bytes) {
  std::string full = FullPath(path);
  if (full.empty()) Fail("Не удалось создать файл", path, kPathNotFound);
  std::string key = KeyOf(full);
  std::string parent = ParentKey(key);
  auto folder = entries_.find(parent);
  if (parent.empty() || folder == entries_.end() || !folder->second.folder)
    Fail("Не удалось создать файл", path, kPathNotFound);
  auto it = entries_.find(key);
  if (it != entries_.end() && it->second.folder) Fail("Не удалось создать файл", path, kAccessDenied);
  if (WriteFails(key)) Fail("Не удалось создать файл", path, kAccessDenied);
  // This creates the entry when it is new, so every check stands above it: a refused write leaves
  // neither an empty file nor changed contents.
  Entry& e = entries_[key];
  // Overwriting under another letter case keeps the first spelling.
  if (e.path.empty()) e.path = full;
  e.bytes.assign(bytes.data(), bytes.size());
  e.claimedLength = -1;
  e.modified = ++clock_;
  ++e.writes;
}

// Climbs to the nearest existing folder and creates the missing ones on the way back, parents
// first. If a deeper folder fails, those already made above it stay. asked is the path that
// messages name; without checkFailures, write failures are ignored and new roots may be made.
void MemoryFiles::MakeFolders(const std::string& full, const std::string& asked,
                              bool checkFailures) {
  std::string key = KeyOf(full);
  auto it = entries_.find(key);
  // An existing folder counts as success even when writes to it are set to fail; a file of that
  // name is an error.
  if (it != entries_.end()) {
    if (!it->second.folder) Fail("Не удалось создать папку", asked, kAccessDenied);
    return;
  }
  std::string parent = ParentKey(key);
  if (parent.empty()) {
    // A drive or share of its own: only the test helpers make those.
    if (checkFailures) Fail("Не удалось создать папку", asked, kPathNotFound);
  } else {
    MakeFolders(full.substr(0, full.rfind('\\')), asked, checkFailures);
  }
  if (checkFailures && WriteFails(key)) Fail("Не удалось создать папку", asked, kAccessDenied);
  Entry& e = entries_[key];
  // Stored without the trailing backslash, a root as "C:"; ListFolders and Paths put it back.
  e.path = full.back() == '\\' ? full.substr(0, full.size() - 1) : full;
  e.folder = true;
}

void MemoryFiles::CreateFolder(const std::string& path) {
  std::string full = FullPath(path);
  if (full.empty()) Fail("Не удалось создать папку", path, kPathNotFound);
  MakeFolders(full, path, true);
}

void MemoryFiles::AddFolder(const std::string& path) {
  MakeFolders(FullPath(path), path, false);
}

// Makes missing parents, which WriteAll refuses to do, and leaves the write count alone, so
// WriteCount tells what the code under test wrote.
void MemoryFiles::AddFile(const std::string& path, std::string_view bytes) {
  std::string full = FullPath(path);
  std::string key = KeyOf(full);
  MakeFolders(full.substr(0, full.rfind('\\')), path, false);
  Entry& e = entries_[key];
  if (e.folder) Fail("Не удалось создать файл", path, kAccessDenied);
  if (e.path.empty()) e.path = full;
  e.bytes.assign(bytes.data(), bytes.size());
  e.claimedLength = -1;
  e.modified = ++clock_;
}

void MemoryFiles::AddFileWithLength(const std::string& path, std::int64_t length) {
  AddFile(path, {});
  // Set after AddFile, which resets the claimed length to -1.
  entries_[KeyOf(FullPath(path))].claimedLength = length;
}

// Takes held items too, and everything below the path. Failure marks are kept by path, so they
// apply again if the path is recreated.
void MemoryFiles::Remove(const std::string& path) {
  std::string key = KeyOf(FullPath(path));
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->first == key || IsBelow(it->first, key))
      it = entries_.erase(it);
    else
      ++it;
  }
}

// The folder is made on each call, so a caller can write there at once even after removing it.
std::string MemoryFiles::TemporaryFolder() {
  AddFolder("C:\\Temp\\");
  return "C:\\Temp\\";
}

std::string MemoryFiles::DocumentsFolder() {
  const std::string folder = "C:\\Users\\Пользователь\\Documents\\";
  AddFolder(folder);
  return folder;
}

std::string MemoryFiles::VideosFolder() {
  const std::string folder = "C:\\Users\\Пользователь\\Videos\\";
  AddFolder(folder);
  return folder;
}

void MemoryFiles::RemoveTree(const std::string& path) noexcept {
  const std::string key = KeyOf(FullPath(path));
  // What is held stays, and so do the folders above it.
  std::set<std::string> kept;
  for (const std::string& held : held_) {
    // With "C:\t\a\x" held, removing "C:\t" keeps x, a and t, while "C:\t\b" goes.
    for (std::string k = held; IsBelow(k, key) || k == key; k = ParentKey(k)) {
      // A held path that does not exist keeps nothing above it alive.
      if (!entries_.count(k)) break;
      kept.insert(k);
    }
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    if ((it->first == key || IsBelow(it->first, key)) && !kept.count(it->first))
      it = entries_.erase(it);
    else
      ++it;
  }
}

// True means no such file is left, so a missing one is a success; a folder or a held file gives
// false.
bool MemoryFiles::RemoveFile(const std::string& path) noexcept {
  const std::string key = KeyOf(FullPath(path));
  auto it = entries_.find(key);
  if (it == entries_.end()) return true;
  if (it->second.folder || held_.count(key)) return false;
  entries_.erase(it);
  return true;
}

std::vector<std::string> MemoryFiles::ListFolders(const std::string& folder) {
  const Entry* dir = Find(folder);
  if (dir && failReads_.count(KeyOf(dir->path))) Fail("Не удалось прочитать папку", folder, kAccessDenied);
  if (!dir || !dir->folder) Fail("Не удалось прочитать папку", folder, kPathNotFound);
  std::string key = KeyOf(FullPath(folder));
  std::vector<std::pair<std::string, std::string>> found;  // folded name, path
  for (const auto& [k, e] : entries_) {
    // Comparing the parent key leaves direct children only. A root has an empty parent key and is
    // not listed.
    if (!e.folder || ParentKey(k) != key) continue;
    std::string p = e.path;
    if (p.back() != '\\') p += '\\';
    found.emplace_back(k, p);
  }
  // All keys here share one parent, so sorting by key sorts by name without regard to case.
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

std::vector<std::string> MemoryFiles::ListFiles(const std::string& folder) {
  const Entry* dir = Find(folder);
  if (!dir || !dir->folder) Fail("Не удалось прочитать папку", folder, kPathNotFound);
  std::string key = KeyOf(FullPath(folder));
  std::vector<std::pair<std::string, std::string>> found;  // folded name, path
  for (const auto& [k, e] : entries_) {
    if (e.folder || ParentKey(k) != key) continue;
    found.emplace_back(FoldPathCase(ExtractFileName(e.path)), e.path);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

// Files come before folders, each group sorted by name. Sizes come from FileLength, so a claimed
// length shows here and a path given to FailLength makes the whole listing throw.
std::vector<FolderItem> MemoryFiles::ListFolderUtf8(const std::string& folder) {
  const std::string narrow = Cp1251FromUtf8(folder);
  std::vector<FolderItem> items;
  for (const std::string& path : ListFiles(narrow))
    items.push_back({Utf8FromCp1251(ExtractFileName(path)), false, static_cast<std::uint64_t>(FileLength(path))});
  // ListFolders ends its paths in a backslash, which has to go before the last name can be
  // extracted.
  for (const std::string& path : ListFolders(narrow))
    items.push_back({Utf8FromCp1251(ExtractFileName(path.substr(0, path.size() - 1))), true, 0});
  return items;
}

// The path is resolved when the mark is set, so later changes of directory do not move it, and it
// need not exist yet.
void MemoryFiles::FailWrites(const std::string& path) { failWrites_.insert(KeyOf(FullPath(path))); }

void MemoryFiles::FailReads(const std::string& path) { failReads_.insert(KeyOf(FullPath(path))); }

void MemoryFiles::FailLength(const std::string& path) { failLengths_.insert(KeyOf(FullPath(path))); }

// Holding stops RemoveFile and RemoveTree; it does not stop writes.
void MemoryFiles::Hold(const std::string& path) { held_.insert(KeyOf(FullPath(path))); }

void MemoryFiles::SetProgramPath(const std::string& path) {
  programPath_ = FullPath(path);
  AddFolder(ExtractFilePath(programPath_));
}

// Refuses a missing folder, where SetCurrentDirectory would create it.
void MemoryFiles::ChangeDirectory(const std::string& path) {
  if (!FolderExists(path)) Fail("Не удалось перейти в папку", path, kPathNotFound);
  SetCurrentDirectory(path);
}

void MemoryFiles::SetCurrentDirectory(const std::string& path) {
  std::string full = FullPath(path);
  AddFolder(full);
  if (full.back() != '\\') full += '\\';
  currentDirectory_ = full;
}

// Folders are told from files by their trailing backslash.
std::vector<std::string> MemoryFiles::Paths() const {
  std::vector<std::string> paths;
  for (const auto& [key, e] : entries_) {
    std::string p = e.path;
    if (e.folder && p.back() != '\\') p += '\\';
    paths.push_back(p);
  }
  return paths;
}

// The count belongs to the entry and is lost when the file is removed; a missing path gives 0.
int MemoryFiles::WriteCount(const std::string& path) const {
  const Entry* e = Find(path);
  return e ? e->writes : 0;
}

}  // namespace orvella::platform

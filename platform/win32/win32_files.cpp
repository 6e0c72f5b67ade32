/*
 * Serves file and folder requests through the Windows W functions, turning the callers' narrow
 * paths into wide ones on the way in and narrowing the results on the way out. Writing goes
 * through a temporary file: constructor, Write, then Commit, and before Commit's move the target
 * is untouched. Listings open a search, let EachFound step through it and close it, and sort what
 * it collected by case-folded name. A system call that fails has its error code read at once and
 * thrown with the path; the two removals are noexcept and do not report the cause.
 */
#include "platform/win32/win32_files.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "common/error.h"
#include "common/text.h"
#include "platform/win32/cp1251.h"
#include "platform/win32/folder_listing.h"
#include "platform/win32/system_error.h"

namespace orvella::platform {

namespace {

// Owns one handle whose empty value is INVALID_HANDLE_VALUE, as CreateFileW returns it; a function
// that reports failure with null does not fit here. Copying is off because two owners would close
// the same handle twice.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  // h_ is emptied before the close, so the destructor has nothing left to do after an explicit
  // Close, even one that failed. With no handle held it reports success.
  bool Close() {
    if (!valid()) return true;
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) != FALSE;
  }

 private:
  HANDLE h_;
};

// Hands the entry FindFirstFile gave and every further one to each. Only
// ERROR_NO_MORE_FILES ends a listing: a step that fails otherwise (a network
// folder gone mid-way) throws, so that a listing cut short never passes for
// the whole folder. The handle is closed however the listing ends.
template <class Each>
void EachFound(HANDLE handle, WIN32_FIND_DATAW& found, const std::string& folder, const FindSteps& steps,
               Each&& each) {
  // A local destructor closes the search on the normal return, on the throw below and on an
  // exception out of each, which the listings use to refuse a name.
  struct Closer {
    HANDLE handle;
    const FindSteps& steps;
    ~Closer() { steps.close(handle); }
  } closer{handle, steps};
  // found already holds the first entry on arrival, so each runs before next; stepping first would
  // lose that entry.
  for (;;) {
    each(found);
    if (steps.next(handle, &found)) continue;
    const DWORD code = GetLastError();
    if (code == ERROR_NO_MORE_FILES) return;
    ThrowSystemError("Не удалось прочитать до конца папку", folder, code);
  }
}

// Big reads and writes go in pieces: ReadFile and WriteFile take 32-bit sizes.
constexpr std::size_t kChunk = 16u << 20;

// INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so a caller must compare
// with it before testing a bit.
DWORD Attributes(const std::string& path) { return GetFileAttributesW(ToWide(path).c_str()); }

// The full form of a path; as written when the system cannot say.
std::wstring FullPathOf(const std::wstring& path) {
  // Without a buffer the call returns the size including the NUL, with one it returns the length
  // without it: "C:\a.txt" gives 9, then 8. So n >= size means the path grew between the two calls
  // and did not fit.
  DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  DWORD n = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (n == 0 || n >= size) return path;
  full.resize(n);
  return full;
}

// A full path past MAX_PATH is reached through the "\\?\" form, which the
// system takes as written.
std::wstring Reachable(const std::wstring& full) {
  // MAX_PATH (260) counts the NUL, so 259 characters still go plain. Beyond that
  // "\\server\share\f" becomes "\\?\UNC\server\share\f", its two leading backslashes dropped by
  // substr(2). The system no longer resolves "/" or ".." in this form, hence the need for a full
  // path.
  if (full.size() < MAX_PATH) return full;
  if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// A short name in the target's folder, "~orv" and four hex digits, an 8.3
// name of its own. Where even that passes MAX_PATH (a target with a shorter
// name deep down), Reachable still gets there.
std::wstring TempNameIn(const std::wstring& folder) {
  // Process id and tick count, mixed once per process, make two programs likely to start at
  // different numbers. The atomic counter gives threads different names until the four digits wrap
  // after 65536; a clash is still possible, and CREATE_NEW in the caller catches it.
  static const unsigned start = GetCurrentProcessId() * 2654435761u ^ GetTickCount();
  static std::atomic<unsigned> counter{0};
  wchar_t name[16];
  std::swprintf(name, 16, L"~orv%04x.tmp", (start + counter++) & 0xFFFFu);
  return folder + name;
}

}  // namespace

// A path whose attributes cannot be read counts as absent, whatever the reason.
bool Win32Files::FileExists(const std::string& path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Files::FolderExists(const std::string& path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Shares Stamp's errors: a missing file or a folder throws.
std::int64_t Win32Files::FileLength(const std::string& path) { return Stamp(path).length; }

FileStamp Win32Files::Stamp(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(ToWide(path).c_str(), GetFileExInfoStandard, &data))
    ThrowSystemError("Не удалось открыть файл", path, GetLastError());
  // A folder has attributes too and would pass with a length that means nothing, so it is refused
  // here by hand.
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    ThrowSystemError("Не удалось открыть файл", path, ERROR_ACCESS_DENIED);
  // Each value comes as two unsigned 32-bit halves: high 1 and low 5 make 4294967301. The high
  // half is widened before the shift, which would otherwise push its bits out.
  return {(static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
          (static_cast<std::int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime};
}

// The buffer is sized from the length at opening and cut to what was really read. Write sharing is
// not granted, so opening fails while another program holds the file open for writing.
std::string Win32Files::ReadAll(const std::string& path) {
  // Share delete: another program may still replace the file atomically.
  Handle file(CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) ThrowSystemError("Не удалось открыть файл", path, GetLastError());
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) ThrowSystemError("Не удалось прочитать файл", path, GetLastError());
  std::string bytes;
  // resize throws bad_alloc or length_error; both become an Error that names the file.
  try {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::exception&) {
    throw Error("Не удалось прочитать файл \"" + path + "\".\rОн слишком велик, чтобы уместиться в памяти.");
  }
  std::size_t done = 0;
  // ReadFile may deliver less than asked, so the position advances by got, not by want. A file of
  // 40 MB goes in pieces of 16, 16 and 8.
  while (done < bytes.size()) {
    DWORD want = static_cast<DWORD>(std::min(kChunk, bytes.size() - done));
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data() + done, want, &got, nullptr))
      ThrowSystemError("Не удалось прочитать файл", path, GetLastError());
    if (got == 0) break;  // shortened while we read
    done += got;
  }
  // Drops the zero bytes resize put at the end when the file ran out early.
  bytes.resize(done);
  return bytes;
}

// The full path is fixed here, so a later change of the current directory does not move the
// target. The temporary file lies in the target's own folder because Commit's move does not allow
// a copy to another volume.
FileReplacement::FileReplacement(const std::string& target)
    : target_(target), full_(FullPathOf(ToWide(target))), handle_(INVALID_HANDLE_VALUE) {
  // Keeps the trailing backslash: "C:\out\a.bin" gives "C:\out\". With no backslash npos + 1 wraps
  // to 0 and the folder is empty.
  const std::wstring folder = full_.substr(0, full_.find_last_of(L'\\') + 1);
  // CREATE_NEW: a file already there (another writer's, a leftover) is
  // never overwritten, a new name is taken instead.
  for (unsigned attempt = 0; attempt < 256 && handle_ == INVALID_HANDLE_VALUE; ++attempt) {
    temp_ = Reachable(TempNameIn(folder));
    handle_ = CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a name already taken is worth another try; any other error would repeat. Throwing from
    // the constructor skips the destructor, which is fine here: no file has been created yet.
    if (handle_ == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
      ThrowSystemError("Не удалось создать файл", target_, GetLastError());
  }
  if (handle_ == INVALID_HANDLE_VALUE) ThrowSystemError("Не удалось создать файл", target_, ERROR_FILE_EXISTS);
}

// An empty temp_ means nothing is left to undo; Commit and Fail both leave it so. Otherwise the
// handle is closed first, because the file was opened without sharing and cannot be deleted while
// open.
FileReplacement::~FileReplacement() {
  if (temp_.empty()) return;
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  DeleteFileW(temp_.c_str());
}

// The caller reads the code before the call, since CloseHandle and DeleteFileW may change the last
// error. Both members are emptied on the way, so the destructor finds nothing to do, and the
// object cannot be written to afterwards.
void FileReplacement::Fail(unsigned long code) {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
  DeleteFileW(std::exchange(temp_, std::wstring()).c_str());
  ThrowSystemError("Не удалось записать файл", target_, code);
}

// Calls append to one another; a size of 0 writes nothing.
void FileReplacement::Write(const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    DWORD want = static_cast<DWORD>(std::min(kChunk, size - done));
    DWORD wrote = 0;
    if (!WriteFile(handle_, bytes + done, want, &wrote, nullptr)) Fail(GetLastError());
    // Success with no bytes written would keep the loop going forever, so it is treated as a full
    // disk.
    if (wrote == 0) Fail(ERROR_DISK_FULL);
    done += wrote;
  }
}

// The order matters: the data is flushed before the target's name can point to it, and the handle
// is closed before the move because it shares nothing. A failure at any step deletes the temporary
// file and throws.
void FileReplacement::Commit() {
  if (!FlushFileBuffers(handle_)) Fail(GetLastError());
  // The handle is emptied before the result is known, so Fail does not close it a second time.
  if (!CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE))) Fail(GetLastError());
  if (!MoveFileExW(temp_.c_str(), Reachable(full_).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    Fail(GetLastError());
  // After the move the temporary name is free again, and another writer may take it; clearing it
  // keeps the destructor from deleting that file.
  temp_.clear();
}

// If Write or Commit throws, the temporary file is already gone. Empty bytes give an empty file.
void Win32Files::WriteAll(const std::string& path, std::string_view bytes) {
  FileReplacement file(path);
  file.Write(bytes.data(), bytes.size());
  file.Commit();
}

// A folder that already exists counts as success; a file of that name is an error.
void Win32Files::CreateFolder(const std::string& path) {
  std::wstring folder = ToWide(path);
  std::replace(folder.begin(), folder.end(), L'/', L'\\');
  while (folder.size() > 1 && folder.back() == L'\\') folder.pop_back();
  if (folder.empty()) ThrowSystemError("Не удалось создать папку", path, ERROR_PATH_NOT_FOUND);

  // From the deepest existing folder down; drives and shares exist or fail.
  std::vector<std::wstring> missing;
  // Climbs until something exists, noting what does not. For "C:\a\b\c" with only "C:\a" present,
  // missing holds "C:\a\b\c" and then "C:\a\b".
  for (std::wstring at = folder;;) {
    DWORD a = GetFileAttributesW(at.c_str());
    if (a != INVALID_FILE_ATTRIBUTES) {
      if (!(a & FILE_ATTRIBUTE_DIRECTORY)) ThrowSystemError("Не удалось создать папку", path, ERROR_ALREADY_EXISTS);
      break;
    }
    missing.push_back(at);
    std::size_t cut = at.find_last_of(L"\\:");
    // Nothing is left to climb to: a relative name without a separator, a leading backslash, or a
    // bare drive such as "C:".
    if (cut == std::wstring::npos || cut == 0 || at[cut] == L':') break;
    // In "\\server\share" the last backslash is at 8, and so is the first one after the leading
    // pair, so the climb ends at the share.
    if (at.compare(0, 2, L"\\\\") == 0 && at.find(L'\\', 2) >= cut) break;  // \\server
    at.resize(cut);
  }
  // Walked backwards, because CreateDirectoryW makes one level and needs the parent to be there.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (CreateDirectoryW(it->c_str(), nullptr)) continue;
    // Kept before GetFileAttributesW, which may change the last error.
    DWORD code = GetLastError();
    DWORD a = GetFileAttributesW(it->c_str());
    // Made by someone else meanwhile: fine.
    if (code == ERROR_ALREADY_EXISTS && a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY))
      continue;
    ThrowSystemError("Не удалось создать папку", path, code);
  }
}

std::string Win32Files::ProgramPath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    // When the buffer is too small the call fills it and returns its full size, so only n < size
    // proves the path is whole. The buffer then doubles: 260, 520, 1040.
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) ThrowSystemError("Не удалось узнать, где лежит файл программы", "", GetLastError());
    if (n < buffer.size()) {
      buffer.resize(n);
      return PathFromWide(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string Win32Files::CurrentDirectory() {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring buffer(size, L'\0');
  DWORD n = GetCurrentDirectoryW(size, buffer.data());
  if (n == 0 || n >= size) ThrowSystemError("Не удалось узнать текущую папку", "", GetLastError());
  buffer.resize(n);
  // A drive's root already ends in a backslash, other folders do not; callers get one in both
  // cases and can append a name directly.
  if (buffer.back() != L'\\') buffer += L'\\';
  return PathFromWide(buffer);
}

// The current directory belongs to the whole process, so this changes what relative paths mean on
// other threads as well.
void Win32Files::ChangeDirectory(const std::string& path) {
  if (!SetCurrentDirectoryW(ToWide(path).c_str())) {
    ThrowSystemError("Не удалось перейти в папку", path, GetLastError());
  }
}

std::string Win32Files::TemporaryFolder() {
  wchar_t buffer[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  // With too small a buffer the call returns the size it needs, so a larger n means the buffer
  // holds no usable path.
  if (n == 0 || n > MAX_PATH) ThrowSystemError("Не удалось найти папку временных файлов", "", GetLastError());
  std::wstring path(buffer, n);
  if (path.back() != L'\\') path += L'\\';
  if (auto narrow = TryPathFromWide(path)) return *narrow;
  throw Error("Папка временных файлов \"" + FromWideLossy(path) +
              "\" содержит символы, которых нет в кодировке Windows-1251.");
}

namespace {

// The folder is created if the user does not have it yet. name serves only the messages; the path
// comes back with a trailing backslash.
std::string KnownFolder(REFKNOWNFOLDERID id, const std::string& name) {
  PWSTR found = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &found);
  // Copied before the free below, which has to run after a failure as well and accepts null.
  std::wstring path = SUCCEEDED(result) && found ? std::wstring(found) : std::wstring();
  CoTaskMemFree(found);
  if (path.empty()) ThrowSystemError("Не удалось найти папку \"" + name + "\" пользователя", "", static_cast<DWORD>(result));
  if (path.back() != L'\\') path += L'\\';
  if (auto narrow = TryPathFromWide(path)) return *narrow;
  throw Error("Папка \"" + name + "\" \"" + FromWideLossy(path) +
              "\" содержит символы, которых нет в кодировке Windows-1251.");
}

}  // namespace

std::string Win32Files::DocumentsFolder() { return KnownFolder(FOLDERID_Documents, "Документы"); }

std::string Win32Files::VideosFolder() { return KnownFolder(FOLDERID_Videos, "Видео"); }

namespace {

// Goes depth first, since RemoveDirectoryW takes only an empty folder. Failures are passed over: a
// file in use stays, and so do the folders above it, while the rest still goes.
void RemoveTreeWide(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      // In a do-while, continue jumps to the condition, so FindNextFileW still moves on. Entering
      // "." would recurse into the same folder without end.
      if (name == L"." || name == L"..") continue;
      std::wstring path = folder + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTreeWide(path);
      } else {
        // DeleteFileW refuses a read-only file, so that bit is cleared first and the other
        // attributes are kept.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
          SetFileAttributesW(path.c_str(), found.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(h, &found));
    // The search is closed before the folder is removed, as an open search handle can keep it in
    // use.
    FindClose(h);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

// Gives no sign of what was left behind, and exceptions stop here. After trimming, three
// characters or fewer are refused: "C:\" but also a relative "tmp", while "C:\a" is removed.
void Win32Files::RemoveTree(const std::string& path) noexcept {
  try {
    std::wstring folder = ToWide(path);
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    // Never a drive's root, whatever a caller hands in.
    if (folder.size() <= 3) return;
    RemoveTreeWide(folder);
  } catch (...) {
  }
}

std::vector<std::string> Win32Files::ListFiles(const std::string& folder) {
  std::wstring wide = ToWide(folder);
  // An empty folder stays empty, so the pattern is "*" in the current directory and the results
  // carry no prefix.
  if (!wide.empty() && wide.back() != L'\\' && wide.back() != L'/') wide += L'\\';
  const std::string prefix = FromWide(wide);
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((wide + L"*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    // Means that nothing matched, as in the root of an empty drive, which has no "." entry. A
    // folder that does not exist gives another code and throws.
    if (code == ERROR_FILE_NOT_FOUND) return {};
    ThrowSystemError("Не удалось прочитать папку", folder, code);
  }
  std::vector<std::pair<std::string, std::string>> files;  // folded name, path
  EachFound(h, found, folder, FindSteps{}, [&](const WIN32_FIND_DATAW& entry) {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return;
    std::optional<std::string> name = TryFromWide(entry.cFileName);
    // Else the short name the file system gave it, which opens the same file.
    if (!name && entry.cAlternateFileName[0]) name = TryFromWide(entry.cAlternateFileName);
    // One file with neither name convertible fails the whole listing, so the caller never gets a
    // list with a file silently left out.
    if (!name) {
      throw Error("Имя файла \"" + FromWideLossy(wide + entry.cFileName) +
                  "\" содержит символы, которых нет в кодировке Windows-1251. Переименуйте файл.");
    }
    files.emplace_back(FoldPathCase(*name), prefix + *name);
  });
  // Pairs compare by folded name first and by path when those are equal, so the order does not
  // depend on the file system.
  std::sort(files.begin(), files.end());
  std::vector<std::string> out;
  for (auto& f : files) out.push_back(std::move(f.second));
  return out;
}

std::vector<std::string> Win32Files::ListFolders(const std::string& folder) {
  std::wstring wide = ToWide(folder);
  if (!wide.empty() && wide.back() != L'\\' && wide.back() != L'/') wide += L'\\';
  const std::string prefix = FromWide(wide);
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((wide + L"*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) return {};
    ThrowSystemError("Не удалось прочитать папку", folder, code);
  }
  std::vector<std::pair<std::string, std::string>> folders;  // folded name, path
  EachFound(h, found, folder, FindSteps{}, [&](const WIN32_FIND_DATAW& entry) {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    const std::wstring_view name = entry.cFileName;
    if (name == L"." || name == L"..") return;
    // Unlike a file in ListFiles, a folder whose name does not convert is left out without an
    // error. Paths end in a backslash, ready for a name to be appended.
    if (std::optional<std::string> narrow = TryFromWide(name))
      folders.emplace_back(FoldPathCase(*narrow), prefix + *narrow + "\\");
  });
  std::sort(folders.begin(), folders.end());
  std::vector<std::string> out;
  for (auto& f : folders) out.push_back(std::move(f.second));
  return out;
}

std::vector<FolderItem> Win32Files::ListFolderUtf8(const std::string& folder) {
  return ListFolderUtf8With(folder, FindSteps{});
}

// Takes and returns UTF-8, so names outside Windows-1251 are listed too; only the error messages
// are converted. The caller supplies the steps that advance and close the search.
std::vector<FolderItem> ListFolderUtf8With(const std::string& folder, const FindSteps& steps) {
  std::wstring wide = WideFromUtf8(folder);
  if (!wide.empty() && wide.back() != L'\\' && wide.back() != L'/') wide += L'\\';
  WIN32_FIND_DATAW found;
  // "*" is added before the path is made full, because Reachable may add a prefix after which "/"
  // and ".." are no longer resolved. FindExInfoBasic leaves out the short names, which are not
  // used here.
  HANDLE h = FindFirstFileExW(Reachable(FullPathOf(wide + L"*")).c_str(), FindExInfoBasic, &found,
                              FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) return {};
    ThrowSystemError("Не удалось прочитать папку", Cp1251FromUtf8(folder), code);
  }
  std::vector<std::pair<std::string, FolderItem>> items;  // files before folders, folded name, item
  EachFound(h, found, Cp1251FromUtf8(folder), steps, [&](const WIN32_FIND_DATAW& entry) {
    const std::wstring_view name = entry.cFileName;
    if (name == L"." || name == L"..") return;
    FolderItem item;
    item.name = Utf8FromWide(name);
    item.folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!item.folder) item.size = (static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
    // The leading digit puts files before folders: a file "z" sorts under "0" and a folder "a"
    // under "1", so "z" comes first. The key is a finished string before item is moved from.
    items.emplace_back((item.folder ? "1" : "0") + FoldUtf8Case(item.name), std::move(item));
  });
  // Compares keys only, so FolderItem needs no ordering of its own.
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<FolderItem> out;
  out.reserve(items.size());
  for (auto& item : items) out.push_back(std::move(item.second));
  return out;
}

// True means the path no longer answers, not that this call deleted it: a file already missing
// counts as removed.
bool Win32Files::RemoveFile(const std::string& path) noexcept {
  try {
    const std::wstring wide = ToWide(path);
    return DeleteFileW(wide.c_str()) || GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES;
  } catch (...) {
    return false;
  }
}

}  // namespace orvella::platform

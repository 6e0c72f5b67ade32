#include "platform/win32/win32_disc_image.h"

#include <windows.h>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "common/error.h"
#include "common/text.h"
#include "platform/win32/cp1251.h"
#include "platform/win32/system_error.h"
#include "platform/win32/win32_files.h"

namespace orvella::platform {

namespace {

constexpr int kOutputBlock = 1 << 20;

// What the library says, for a message that is read in Windows-1251.
std::string FromUtf8(const char* text) { return text ? Cp1251FromUtf8(text) : std::string(); }

// Freed unclosed (an error, a cancel), the archive must not close itself:
// that would write the whole image.
struct ArchiveFree {
  void operator()(archive* a) const {
    archive_write_fail(a);
    archive_write_free(a);
  }
};
struct EntryFree {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// Where the library's output goes: the replacement file, counted for the
// progress. Nothing may be thrown through the library.
struct Sink {
  FileReplacement* out = nullptr;
  const ImageProgress* progress = nullptr;
  std::uint64_t done = 0;
  std::uint64_t total = 0;
  bool cancelled = false;
  std::string error;
  ULONGLONG reported = 0;  // when progress was last told, 0: never
  std::uint64_t phaseStart = 0;  // done when the image itself began

  // Tells progress at most every kProgressEvery ms: each tell repaints the
  // shell's progress window through another thread, which under Wine cost
  // more than the work it reported. force: the first word of a phase.
  bool Tell(std::uint64_t at, bool force = false) {
    const ULONGLONG now = GetTickCount64();
    if (!force && reported != 0 && now - reported < kProgressEvery) return true;
    reported = now;
    if ((*progress)(std::min(at, total), total)) return true;
    cancelled = true;
    return false;
  }
  static constexpr ULONGLONG kProgressEvery = 100;
};

la_ssize_t WriteOut(archive*, void* data, const void* buffer, size_t length) {
  Sink& sink = *static_cast<Sink*>(data);
  if (sink.cancelled || !sink.error.empty()) return -1;
  try {
    sink.out->Write(static_cast<const char*>(buffer), length);
    const bool first = sink.done == sink.phaseStart;
    sink.done += length;
    if (!sink.Tell(sink.done, first)) return -1;
  } catch (const std::exception& e) {
    sink.error = e.what();
    return -1;
  }
  return static_cast<la_ssize_t>(length);
}

std::int64_t UnixTime(const FILETIME& t) {
  const std::int64_t ticks = (static_cast<std::int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  return (ticks - 116444736000000000LL) / 10000000;
}

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

}  // namespace

std::optional<std::uint64_t> Win32DiscImageWriter::FreeSpace(const std::string& folder) {
  ULARGE_INTEGER available;
  if (!GetDiskFreeSpaceExW(ToWide(folder).c_str(), &available, nullptr, nullptr)) return std::nullopt;
  return available.QuadPart;
}

bool Win32DiscImageWriter::Write(const ImagePlan& plan, const std::string& label, const std::string& path,
                                 const ImageProgress& progress) {
  auto failed = [&path](const std::string& detail) {
    throw Error("Не удалось записать образ диска \"" + path + "\".\r" + detail);
  };
  FileReplacement out(path);
  Sink sink;
  sink.out = &out;
  sink.progress = &progress;
  sink.total = plan.dataBytes + ImageSizeBound(plan);
  std::unique_ptr<archive, ArchiveFree> a(archive_write_new());
  if (!a) failed(ImageLibraryFailure(ENOMEM, ""));
  auto check = [&](int result) {
    if (result >= ARCHIVE_WARN) return;
    if (sink.cancelled) return;
    if (!sink.error.empty()) throw Error(sink.error);
    failed(ImageLibraryFailure(archive_errno(a.get()), FromUtf8(archive_error_string(a.get()))));
  };
  check(archive_write_set_format_iso9660(a.get()));
  check(archive_write_set_format_option(a.get(), "iso9660", "iso-level", "3"));
  check(archive_write_set_format_option(a.get(), "iso9660", "joliet", "1"));
  check(archive_write_set_format_option(a.get(), "iso9660", "rockridge", "useful"));
  if (const std::string volume = ImageLabel(label); !volume.empty())
    check(archive_write_set_format_option(a.get(), "iso9660", "volume-id", Utf8FromCp1251(volume).c_str()));
  // The image goes out in large writes (the library's default is 10 KiB a
  // write), and ends where its last sector does.
  check(archive_write_set_bytes_per_block(a.get(), kOutputBlock));
  check(archive_write_set_bytes_in_last_block(a.get(), 1));
  check(archive_write_open(a.get(), &sink, nullptr, WriteOut, nullptr));

  std::vector<char> buffer(1 << 20);
  std::uint64_t fed = 0;
  for (const ImageEntry& e : plan.entries) {
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    std::string name = e.path;
    std::replace(name.begin(), name.end(), '\\', '/');
    archive_entry_set_pathname_utf8(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), e.folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), e.folder ? 0755 : 0644);
    if (e.folder) {
      check(archive_write_header(a.get(), entry.get()));
      continue;
    }
    const std::string shown = Cp1251FromUtf8(e.source);
    Handle file(CreateFileW(WideFromUtf8(e.source).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) ThrowSystemError("Не удалось открыть файл", shown, GetLastError());
    FILETIME written;
    if (GetFileTime(file.get(), nullptr, nullptr, &written)) archive_entry_set_mtime(entry.get(), UnixTime(written), 0);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(e.size));
    check(archive_write_header(a.get(), entry.get()));
    if (sink.cancelled) break;
    // The size measured when planning is what the image holds: a file that
    // has grown since is cut, one that has shrunk is padded with zeros.
    for (std::uint64_t left = e.size; left > 0;) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(buffer.size(), left));
      if (!ReadFile(file.get(), buffer.data(), want, &got, nullptr))
        ThrowSystemError("Не удалось прочитать файл", shown, GetLastError());
      if (got == 0) break;
      la_ssize_t put = archive_write_data(a.get(), buffer.data(), got);
      if (put < 0) check(static_cast<int>(put));
      left -= got;
      fed += got;
      if (!sink.Tell(fed)) break;
    }
    if (sink.cancelled) break;
  }
  if (sink.cancelled) return false;
  // The library copied the data to a temporary file; the image is written now.
  sink.done = sink.phaseStart = fed;
  check(archive_write_close(a.get()));
  if (sink.cancelled) return false;
  a.reset();
  out.Commit();
  progress(sink.total, sink.total);
  return true;
}

}  // namespace orvella::platform

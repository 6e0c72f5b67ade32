// disc_image_maker.exe OUTDIR: makes a small burn folder with Cyrillic
// names, names Windows-1251 cannot hold (a Polish folder, a Kazakh file), a
// name of exactly 64 characters and an AutoRun.inf in OUTDIR\Диск,
// then its images through the real writer, for disc_image.sh to read back
// with xorriso:
// in OUTDIR\Образы:
//   image.iso   labelled "Летний диск 2026" (16 characters)
//   cut.iso     labelled "Летний диск 2026 года; ч.2", kept as its first 16
//   marks.iso   labelled "Диск;2*3", the refused marks as "_"
//   dash.iso    labelled "Путешествие—Крым", kept as "Путешествие—Кры"
//               (32 bytes of UTF-8 at most)
// A cancelled image and one whose folder is missing leave no file, and an
// image written over an older file replaces it only when complete. Prints
// "fail ..." for what went wrong and exits with their number.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/error.h"
#include "common/text.h"
#include "platform/disc_image.h"
#include "platform/win32/cp1251.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_disc_image.h"
#include "platform/win32/win32_files.h"

namespace {

using namespace orvella;

int failures = 0;
void Fail(const std::string& what) {
  std::printf("fail %s\n", what.c_str());
  ++failures;
}

// Writes a file whose name the programs' own text cannot hold.
void WriteWide(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD wrote = 0;
  if (h == INVALID_HANDLE_VALUE || !WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) ||
      wrote != bytes.size())
    Fail("cannot write a file of a wide name");
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::printf("usage: disc_image_maker OUTDIR\n");
    return 2;
  }
  platform::Win32Files files;
  platform::Win32DiscImageWriter writer;
  const std::string disc = platform::PathFromWide(argv[1]) + "\\Диск\\";
  const std::string out = platform::PathFromWide(argv[1]) + "\\Образы\\";
  try {
    files.CreateFolder(disc + "Data\\Вложенная папка");
    files.CreateFolder(out);
    files.WriteAll(disc + "AutoRun.inf",
                   "[autorun]\r\nopen=Orvella.exe\r\nicon=Orvella.exe\r\nlabel=\"Летний диск 2026\"\r\n");
    files.WriteAll(disc + "Orvella.exe", "MZ not really a player");
    files.WriteAll(disc + "Orvella.ini", "412 572\r\n\r\n\r\n");
    files.WriteAll(disc + "Data\\Ёлка №1 — «тест».txt", "ёлка\r\n");
    // Exactly 64 characters: what Joliet keeps whole.
    files.WriteAll(disc + "Data\\" + std::string(30, 'x') + "Длинное имя ровно в шестьдесят.txt", "64");
    std::string bytes;
    for (int i = 0; i < 3 * 2048 + 7; ++i) bytes += static_cast<char>(i * 7 % 256);
    files.WriteAll(disc + "Data\\Вложенная папка\\байты.bin", bytes);
    files.WriteAll(disc + "Data\\пустой.txt", "");
    // "Zdjęcia z wakacji\plaża.txt" and "Әлия туралы.txt".
    const std::wstring wide = platform::ToWide(disc);
    if (!CreateDirectoryW((wide + L"Data\\Zdj\u0119cia z wakacji").c_str(), nullptr)) Fail("cannot make the Polish folder");
    WriteWide(wide + L"Data\\Zdj\u0119cia z wakacji\\pla\u017Ca.txt", "morze\r\n");
    WriteWide(wide + L"\u04D8\u043B\u0438\u044F \u0442\u0443\u0440\u0430\u043B\u044B.txt", "\xD3\x98\xD0\xBB\xD0\xB8\xD1\x8F");

    const platform::ImagePlan plan = platform::PlanImage(files, disc);
    if (!platform::ImageNameFindings(plan).empty()) Fail("the folder breaks the image's rules");
    std::uint64_t last = 0, calls = 0, total = 0;
    auto counting = [&](std::uint64_t done, std::uint64_t all) {
      if (done < last) Fail("progress went back");
      last = done;
      total = all;
      ++calls;
      return true;
    };
    files.WriteAll(out + "image.iso", "an older image");
    if (!writer.Write(plan, "Летний диск 2026", out + "image.iso", counting)) Fail("image.iso was cancelled");
    if (calls < 2 || last != total) Fail("progress did not end at its total");
    const std::int64_t size = files.FileLength(out + "image.iso");
    if (size % 2048 != 0 || size < 20 * 2048) Fail("image.iso is " + std::to_string(size) + " bytes");
    if (static_cast<std::uint64_t>(size) > platform::ImageSizeBound(plan))
      Fail("image.iso is larger than the bound: " + std::to_string(size));
    auto all = [](std::uint64_t, std::uint64_t) { return true; };
    {
      // The shell's progress window around a real image: up, updated, gone,
      // never cancelled by itself.
      platform::Win32Dialogs dialogs;
      std::unique_ptr<platform::ProgressWindow> progress = dialogs.ShowProgress("Сохранение образа диска", "cut.iso");
      bool cancelled = false;
      writer.Write(plan, "Летний диск 2026 года; ч.2", out + "cut.iso", [&](std::uint64_t done, std::uint64_t total) {
        progress->Update(done, total);
        cancelled = cancelled || progress->Cancelled();
        return true;
      });
      if (cancelled) Fail("the progress window cancelled by itself");
    }
    writer.Write(plan, "Диск;2*3", out + "marks.iso", all);
    // 16 characters in 33 bytes of UTF-8: more than the library takes.
    writer.Write(plan, "Путешествие—Крым", out + "dash.iso", all);

    // A cancel while the data is copied, and one while the image is written.
    for (std::uint64_t at : {std::uint64_t(1), plan.dataBytes + 1}) {
      files.WriteAll(out + "cancelled.iso", "an older image");
      bool refused = false;
      bool made = writer.Write(plan, "x", out + "cancelled.iso", [&](std::uint64_t done, std::uint64_t) {
        // A cancel stops the work at once: nothing more is copied or written.
        if (refused) Fail("the writer went on after a cancel at " + std::to_string(at));
        refused = done >= at;
        return !refused;
      });
      if (made) Fail("a cancel at " + std::to_string(at) + " made the image");
      if (files.ReadAll(out + "cancelled.iso") != "an older image")
        Fail("a cancel at " + std::to_string(at) + " touched the older file");
    }
    if (files.ListFiles(out).size() != 5) Fail("a temporary file was left in " + out);

    // A file gone since planning: an error naming it, no image.
    platform::ImagePlan gone = plan;
    gone.entries.push_back({Utf8FromCp1251("Data\\пропал.txt"), Utf8FromCp1251(disc + "Data\\пропал.txt"), 3, false});
    try {
      writer.Write(gone, "x", out + "gone.iso", all);
      Fail("an image was made of a missing file");
    } catch (const Error& e) {
      if (std::string(e.what()).find("пропал.txt") == std::string::npos) Fail("the error does not name the file");
    }
    if (files.FileExists(out + "gone.iso")) Fail("gone.iso was left");
    if (files.ListFiles(out).size() != 5) Fail("a temporary file was left after the failure");
  } catch (const std::exception& e) {
    Fail(std::string("error: ") + e.what());
  }
  return failures;
}

// image_driver.exe PROJECT TARGET EDITOR [IMAGE]: the editor's main window
// with the real files, shell, progress window and disc image writer, as
// burn_driver.exe runs it, for bench/image_wine.sh. Without IMAGE it
// prepares the burn folder TARGET from PROJECT ("Копировать файлы в папку");
// with IMAGE it only presses "Сохранить образ диска..." on the prepared
// folder and answers the save dialog with IMAGE, then prints the times from
// that OK:
//   checked  to the start of the writing (the plan and its checks)
//   data     to the end of the copy of the files' data
//   image    to the end of the writing (the image itself)
//   message  to the final message (not shown: the run would wait for it)
// in milliseconds, one "time NAME MS" line each, and how often the writer
// told its progress and the time that took. ORVELLA_BENCH_NO_PROGRESS=1
// leaves the progress window out. Every message is printed; the exit code is the number
// of those that were not plain information.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/main_window.h"
#include "platform/win32/cp1251.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_disc_image.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell.h"
#include "ui/application.h"
#include "ui/win32/backend.h"

namespace {

using namespace orvella;

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double ok = 0;  // when the save dialog's OK came back

void Time(const char* name) { std::printf("time\t%s\t%.0f\n", name, Now() - ok); }

class AnsweringShell : public platform::Shell {
 public:
  explicit AnsweringShell(std::string folder) : folder_(std::move(folder)) {}
  bool Open(const std::string&, const std::string&, const std::string&, const std::string&, platform::ShowCommand,
            platform::Owner = platform::Owner::None) override {
    return true;
  }
  bool CopyFiles(const std::vector<std::string>& files, const std::string& folder) override {
    return real_.CopyFiles(files, folder);
  }
  std::optional<std::string> ChooseFolder(const std::string&) override { return folder_; }

 private:
  platform::Win32Shell real_;
  std::string folder_;
};

class TimingDialogs : public platform::Win32Dialogs {
 public:
  int count = 0;
  std::optional<std::string> image;
  platform::MessageAnswer Message(const std::string& title, const std::string& text, platform::MessageIcon icon,
                                  platform::MessageButtons) override {
    if (image) Time("message");
    if (icon != platform::MessageIcon::Information) ++count;
    std::printf("message\t%s\t%s\n", title.c_str(), text.c_str());
    return platform::MessageAnswer::No;
  }
  std::optional<std::string> SaveFile(platform::FileDialogOptions&) override {
    ok = Now();
    return image;
  }
  // ORVELLA_BENCH_NO_PROGRESS=1: no progress window, to see what it costs.
  std::unique_ptr<platform::ProgressWindow> ShowProgress(const std::string& title, const std::string& text) override {
    if (GetEnvironmentVariableW(L"ORVELLA_BENCH_NO_PROGRESS", nullptr, 0) > 0)
      return platform::Dialogs::ShowProgress(title, text);
    return platform::Win32Dialogs::ShowProgress(title, text);
  }
};

// The real writer, its phases timed.
class TimingWriter : public platform::DiscImageWriter {
 public:
  std::optional<std::uint64_t> FreeSpace(const std::string& folder) override { return real_.FreeSpace(folder); }
  bool Write(const platform::ImagePlan& plan, const std::string& label, const std::string& path,
             const platform::ImageProgress& progress) override {
    Time("checked");
    bool dataDone = false;
    long tells = 0;
    double inProgress = 0;
    const bool made = real_.Write(plan, label, path, [&](std::uint64_t done, std::uint64_t total) {
      ++tells;
      if (!dataDone && done > plan.dataBytes) {
        dataDone = true;
        Time("data");
      }
      const double start = Now();
      const bool goOn = progress(done, total);
      inProgress += Now() - start;
      return goOn;
    });
    Time("image");
    std::printf("progress told\t%ld\t%.0f ms\n", tells, inProgress);
    return made;
  }

 private:
  platform::Win32DiscImageWriter real_;
};

std::string_view CarriedPlayer(HMODULE editor) {
  HRSRC found = FindResourceW(editor, L"PLAYER", RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(editor, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  return bytes ? std::string_view(static_cast<const char*>(bytes), SizeofResource(editor, found)) : std::string_view();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc != 4 && argc != 5) {
    std::printf("usage: image_driver PROJECT TARGET EDITOR [IMAGE]\n");
    return 100;
  }
  const std::string project = platform::TryFromWide(argv[1]).value_or("");
  const std::string target = platform::TryFromWide(argv[2]).value_or("");
  TimingDialogs dialogs;
  if (argc == 5) dialogs.image = platform::TryFromWide(argv[4]).value_or("");
  HMODULE editor = LoadLibraryExW(argv[3], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  LocalFree(argv);
  if (!editor) {
    std::printf("cannot load the editor's resources\n");
    return 100;
  }
  platform::Win32Files files;
  AnsweringShell shell(target);
  TimingWriter images;
  platform::Win32Registry registry;
  {
    ui::Win32Backend backend;
    ui::Application app(dialogs, &backend);
    app.SetTitle("Orvella");
    editor::Services services{files, shell, registry, dialogs, {' ', ','}, {project}, CarriedPlayer(editor),
                              &images};
    editor::TMainForm main(app, std::move(services));
    app.CreateForm(main);
    main.Show();
    main.pcMain.SetActivePage(&main.tshRecord);
    main.sbBrowseDir.Click();
    if (dialogs.image)
      main.bImage.Click();
    else
      main.bDOk.Click();
  }
  std::fflush(stdout);
  return dialogs.count;
}

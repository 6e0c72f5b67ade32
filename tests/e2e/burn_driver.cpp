// burn_driver.exe PROJECT TARGET EDITOR [IMAGE]: prepares a burn folder as the
// editor does, with the real files, shell copy and windows, answering only
// the folder chooser (which cannot be driven reliably under Wine): the
// editor's main window opens PROJECT as from its command line, the folder
// TARGET is "chosen" with the burn tab's browse button and "Копировать
// файлы в папку" is pressed. The player written is the one EDITOR
// (OrvellaStudio.exe) carries. With IMAGE, "Сохранить образ диска..." is
// pressed next and its save dialog answered with IMAGE.
//
// Every message box is printed to standard output instead of shown, and
// answered No; the exit code is the number of them that were not plain
// information.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/main_window.h"
#include "imaging/win32/metafile.h"
#include "platform/win32/cp1251.h"
#include "platform/win32/win32_disc_image.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell.h"
#include "ui/application.h"
#include "ui/win32/backend.h"

namespace {

using namespace orvella;

class AnsweringShell : public platform::Shell {
 public:
  explicit AnsweringShell(std::string folder) : folder_(std::move(folder)) {}
  bool Open(const std::string& verb, const std::string& file, const std::string& parameters,
            const std::string& folder, platform::ShowCommand show,
            platform::Owner owner = platform::Owner::None) override {
    std::printf("shell open\t%s\t%s\n", verb.c_str(), file.c_str());
    return real_.Open(verb, file, parameters, folder, show, owner);
  }
  bool CopyFiles(const std::vector<std::string>& files, const std::string& folder) override {
    return real_.CopyFiles(files, folder);
  }
  std::optional<std::string> ChooseFolder(const std::string&) override { return folder_; }

 private:
  platform::Win32Shell real_;
  std::string folder_;
};

class PrintingDialogs : public platform::Dialogs {
 public:
  int count = 0;
  std::optional<std::string> image;
  platform::MessageAnswer Message(const std::string& title, const std::string& text, platform::MessageIcon icon,
                                  platform::MessageButtons) override {
    if (icon != platform::MessageIcon::Information) ++count;
    std::printf("message\t%s\t%s\n", title.c_str(), text.c_str());
    return platform::MessageAnswer::No;
  }
  std::optional<std::vector<std::string>> OpenFiles(platform::FileDialogOptions&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(platform::FileDialogOptions& options) override {
    std::printf("save dialog\t%s\t%s\n", options.title.c_str(), options.fileName.c_str());
    return image;
  }
};

// The player the editor's file carries, as the editor itself finds it.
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
    std::printf("usage: burn_driver PROJECT TARGET EDITOR [IMAGE]\n");
    return 100;
  }
  std::string project = platform::TryFromWide(argv[1]).value_or("");
  std::string target = platform::TryFromWide(argv[2]).value_or("");
  PrintingDialogs dialogs;
  if (argc == 5) dialogs.image = platform::TryFromWide(argv[4]).value_or("");
  HMODULE editor = LoadLibraryExW(argv[3], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  LocalFree(argv);
  if (!editor) {
    std::printf("cannot load the editor's resources\n");
    return 100;
  }

  imaging::win32::InstallMetafileDecoder();
  platform::Win32Files files;
  AnsweringShell shell(target);
  platform::Win32DiscImageWriter images;
  platform::Win32Registry registry;
  {
    ui::Win32Backend backend;
    ui::Application app(dialogs, &backend);
    app.SetTitle("Orvella");
    editor::Services services{files, shell, registry, dialogs, {' ', ','}, {project}, CarriedPlayer(editor),
                              &images};
    editor::TMainForm main(app, std::move(services));
    app.CreateForm(main);
    main.Show();  // opens the project, as from the command line
    main.pcMain.SetActivePage(&main.tshRecord);
    main.sbBrowseDir.Click();
    std::printf("target\t%s\n", main.lePath.Text().c_str());
    main.bDOk.Click();
    if (dialogs.image) {
      std::printf("image enabled\t%d\n", main.bImage.Enabled() ? 1 : 0);
      main.bImage.Click();
    }
  }
  std::fflush(stdout);
  return dialogs.count;
}

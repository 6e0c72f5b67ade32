// Orvella.exe: the disc menu. Started by the disc's autorun entry or by the
// user; reads orvella.ini beside itself and writes nothing.

#include <windows.h>
#include <shellapi.h>

#include <exception>
#include <string>

#include "common/disc_folder_files.h"
#include "forms/about_box.h"
#include "imaging/win32/metafile.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_shell.h"
#include "player/player_window.h"
#include "resources/resources.h"
#include "ui/application.h"
#include "ui/win32/backend.h"

namespace {

// Whether the editor's preview started us: a disc's autorun never passes
// the switch.
bool StartedByPreview() {
  const std::wstring wanted(orvella::kPreviewSwitch.begin(), orvella::kPreviewSwitch.end());
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  bool found = false;
  for (int i = 1; argv && i < count && !found; ++i) found = lstrcmpiW(argv[i], wanted.c_str()) == 0;
  if (argv) LocalFree(argv);
  return found;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  orvella::imaging::win32::InstallMetafileDecoder();
  orvella::platform::Win32Files files;
  orvella::platform::Win32Shell shell;
  orvella::platform::Win32Dialogs dialogs;
  try {
    orvella::ui::Win32Backend backend;
    orvella::ui::Application app(dialogs, &backend);
    app.SetTitleFromProgram(files.ProgramPath());
    orvella::TMainForm mainForm(app, files, shell, dialogs);
    // Only the editor's preview passes the switch.
    mainForm.FullPathsAsWritten = mainForm.Preview = StartedByPreview();
    app.CreateForm(mainForm);
    orvella::TAboutForm aboutForm(app, shell, "Button1", orvella::resources::PlayerAboutJpeg());
    app.CreateForm(aboutForm);
    mainForm.AboutForm = &aboutForm;
    app.Run();
  } catch (const std::exception& e) {
    dialogs.Message("Orvella", orvella::ui::ExceptionMessage(e), orvella::platform::MessageIcon::Error, orvella::platform::MessageButtons::Ok);
    return 1;
  }
  return 0;
}

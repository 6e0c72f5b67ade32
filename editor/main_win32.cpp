// OrvellaStudio.exe: the editor. One optional argument, the path of a
// project file to open when the main window first shows.

#include <windows.h>
#include <shellapi.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "editor/dialogs/burn_check_form.h"
#include "editor/dialogs/button_dialog.h"
#include "editor/main_window.h"
#include "editor/dialogs/picture_chooser.h"
#include "editor/dialogs/file_buttons_form.h"
#include "editor/dialogs/page_name_form.h"
#include "editor/dialogs/still_form.h"
#include "editor/dialogs/text_button_form.h"
#include "forms/about_box.h"
#include "imaging/win32/metafile.h"
#include "platform/win32/cp1251.h"
#include "platform/win32/win32_disc_image.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell.h"
#include "resources/editor_resources.h"
#include "ui/application.h"
#include "ui/win32/backend.h"

namespace {

// One character of the user's regional settings; one with no Windows-1251
// form of its own (or longer than one) becomes the no-break space.
char LocaleChar(LCTYPE what, char fallback) {
  wchar_t text[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, text, 8) <= 1) return fallback;
  std::optional<std::string> narrow = orvella::platform::TryFromWide(text);
  return narrow && narrow->size() == 1 ? (*narrow)[0] : '\xA0';
}

// The arguments after the program's own name. A path that Windows-1251
// cannot hold comes in its short form; one without such a form is told
// and stays empty, naming no file.
std::vector<std::string> Arguments(orvella::platform::Dialogs& dialogs, const std::string& title) {
  std::vector<std::string> out;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; argv && i < count; ++i) {
    try {
      out.push_back(orvella::platform::PathFromWide(argv[i]));
    } catch (const std::exception& e) {
      dialogs.Message(title, e.what(), orvella::platform::MessageIcon::Error, orvella::platform::MessageButtons::Ok);
      out.push_back("");
    }
  }
  if (argv) LocalFree(argv);
  return out;
}

// The player program the editor carries (resource PLAYER); empty when the
// resource is missing. Resources stay mapped as long as the program runs.
std::string_view PlayerImage() {
  HRSRC found = FindResourceW(nullptr, L"PLAYER", RT_RCDATA);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), SizeofResource(nullptr, found)};
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  orvella::imaging::win32::InstallMetafileDecoder();
  orvella::platform::Win32Files files;
  orvella::platform::Win32Shell shell;
  orvella::platform::Win32Dialogs dialogs;
  orvella::platform::Win32Registry registry;
  orvella::platform::Win32DiscImageWriter images;
  try {
    orvella::ui::Win32Backend backend;
    orvella::ui::Application app(dialogs, &backend);
    app.SetTitle("Orvella");
    orvella::editor::Services services{files, shell, registry, dialogs,
                                       {LocaleChar(LOCALE_STHOUSAND, ' '), LocaleChar(LOCALE_SDECIMAL, ',')},
                                       Arguments(dialogs, app.Title()), PlayerImage(), &images};
    // Created once, in this order; the main window's FormCreate runs before
    // the others exist.
    orvella::editor::TMainForm mainForm(app, std::move(services));
    app.CreateForm(mainForm);
    orvella::editor::TButtonForm buttonForm(app, files, shell,
                                            [&mainForm] { return mainForm.bank().Paths(); });
    app.CreateForm(buttonForm);
    orvella::TAboutForm aboutForm(app, shell, "bOk", orvella::resources::StudioAboutJpeg());
    app.CreateForm(aboutForm);
    orvella::editor::TPicSelectForm picSelectForm(app, buttonForm, files);
    app.CreateForm(picSelectForm);
    buttonForm.pictures = &mainForm.Pictures();
    picSelectForm.pictures = &mainForm.Pictures();
    mainForm.ButtonForm = &buttonForm;
    mainForm.AboutForm = &aboutForm;
    mainForm.PicSelectForm = &picSelectForm;
    orvella::editor::TBurnCheckForm burnCheckForm(app);
    app.CreateForm(burnCheckForm);
    mainForm.BurnCheckForm = &burnCheckForm;
    orvella::editor::TTextButtonForm textButtonForm(app);
    app.CreateForm(textButtonForm);
    mainForm.TextButtonForm = &textButtonForm;
    orvella::editor::TFileButtonsForm fileButtonsForm(app);
    app.CreateForm(fileButtonsForm);
    mainForm.FileButtonsForm = &fileButtonsForm;
    orvella::editor::TStillForm stillForm(app);
    app.CreateForm(stillForm);
    mainForm.StillForm = &stillForm;
    orvella::editor::TPageNameForm pageNameForm(app);
    app.CreateForm(pageNameForm);
    mainForm.PageNameForm = &pageNameForm;
    app.Run();
  } catch (const std::exception& e) {
    dialogs.Message("Orvella", orvella::ui::ExceptionMessage(e), orvella::platform::MessageIcon::Error, orvella::platform::MessageButtons::Ok);
    return 1;
  }
  return 0;
}

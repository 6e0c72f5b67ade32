// The main window's side of text buttons: the pictures the dialog drew
// become files beside the project, bank entries and a new button.

#include <string>

#include "editor/main_window.h"
#include "editor/text_button.h"
#include "editor/text_button_form.h"
#include "imaging/encode.h"
#include "imaging/picture.h"
#include "platform/files.h"
#include "ui/application.h"

namespace orvella::editor {

void TMainForm::edit_textbtnClick(ui::Control&) {
  if (buttonTable.Full()) {
    services_.dialogs.Message(App().Title(), "Невозможно создать кнопку, их не может быть больше 71.",
                              platform::MessageIcon::None, platform::MessageButtons::Ok);
    return;
  }
  if (!TextButtonForm) return;
  TTextButtonForm& d = *TextButtonForm;
  d.Prepare();
  if (d.ShowModal() != ui::mrOk || !d.Result) return;
  const TTextButtonForm::Made& made = *d.Result;
  // Both encoded before anything is written: a failure leaves no file.
  const std::string activeBytes = imaging::EncodePng(made.active);
  const std::string inactiveBytes = imaging::EncodePng(made.inactive);
  platform::Files& files = services_.files;
  // An untitled project's file is beside the editor.
  const std::string folder = TextButtonFolder(WorkFile);
  if (!files.FolderExists(folder)) files.CreateFolder(folder);
  const TextButtonFiles names =
      TextButtonFileNames(folder, TextButtonStem(made.settings.lines), [&files](const std::string& path) {
        return files.FileExists(path) || files.FolderExists(path);
      });
  files.WriteAll(names.active, activeBytes);
  try {
    files.WriteAll(names.inactive, inactiveBytes);
  } catch (...) {
    // Half a button is no button.
    files.RemoveFile(names.active);
    throw;
  }
  AddFiles({names.active, names.inactive});
  AddButtonThroughDialog(names.active, names.inactive);
}

}  // namespace orvella::editor

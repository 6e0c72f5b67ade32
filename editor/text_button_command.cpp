// The main window's side of text buttons: the pictures the dialogs drew
// become files beside the project, bank entries and new buttons.

#include <algorithm>
#include <memory>
#include <string>

#include "editor/dialogs/button_dialog.h"
#include "editor/logic/button_layout.h"
#include "editor/dialogs/file_buttons_form.h"
#include "editor/main_window.h"
#include "editor/logic/text_button.h"
#include "editor/dialogs/text_button_form.h"
#include "imaging/encode.h"
#include "imaging/picture.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "ui/application.h"

namespace orvella::editor {

std::string TMainForm::TextButtonsFolder() {
  // Never the editor's own folder: under Program Files it cannot be written.
  if (Untitled()) return services_.files.DocumentsFolder() + "Orvella\\" + kTextButtonFolder + "\\";
  return TextButtonFolder(WorkFile);
}

void TMainForm::RemoveBankRows(const std::vector<std::string>& paths) {
  for (int i = BankCount() - 1; i >= 0; --i) {
    const std::string& row = BankPath(i);
    if (std::any_of(paths.begin(), paths.end(), [&row](const std::string& p) { return platform::SamePath(p, row); }))
      lvFileBank.Items().Delete(i);
  }
  ReBuildList();
}

void TMainForm::edit_textbtnClick(ui::Control&) {
  if (buttonTable.Full()) {
    services_.dialogs.Message(App().Title(), FullTableMessage(),
                              platform::MessageIcon::None, platform::MessageButtons::Ok);
    return;
  }
  if (!TextButtonForm) return;
  TTextButtonForm& d = *TextButtonForm;
  TTextButtonForm::Context context{BankPaths(*this), {}, iBG.Picture(), TextButtonsFolder()};
  for (int i = 0; i < MaxButtons; ++i) {
    if (buttonTable[i].InUse()) context.opened.push_back(buttonTable[i].ExecFile);
  }
  d.Prepare(context);
  if (d.ShowModal() != ui::mrOk || !d.Result) return;
  const TTextButtonForm::Made& made = *d.Result;
  // Both encoded before anything is written: a failure leaves no file.
  const std::vector<TextButtonFiles> names =
      WriteTextButtons(services_.files, context.folder, context.bank,
                       {{TextButtonStem(made.settings.lines), imaging::EncodePng(made.active),
                         imaging::EncodePng(made.inactive)}});
  const std::vector<std::string> written{names[0].active, names[0].inactive};
  const bool bankChanged = BankChanged();
  AddFiles(written);
  // Below the last button made, never over another one.
  std::vector<ui::Rect> others;
  std::optional<ui::Rect> last;
  std::int32_t front = 0;
  for (int i = 0; i < MaxButtons; ++i) {
    const TImg& slot = buttonTable[i];
    if (!slot.InUse() || !slot.ActiveImage) continue;
    others.push_back(slot.ActiveImage->Bounds());
    if (!last || slot.Rank < front) {
      last = slot.ActiveImage->Bounds();
      front = slot.Rank;
    }
  }
  const std::optional<ui::Point> place =
      FirstFreePlace({made.active.width, made.active.height}, others, last, iBG.Width(), iBG.Height());
  const ButtonPreset preset{place.value_or(ui::Point{0, 0}), made.execFile};
  bool added = false;
  try {
    added = AddButtonThroughDialog(names[0].active, names[0].inactive, &preset);
  } catch (...) {
    RemoveBankRows(written);
    Document.RestoreOtherChanges(bankChanged);
    for (const std::string& path : written) services_.files.RemoveFile(path);
    throw;
  }
  if (added) return;
  // Cancelled: the pictures were only ever for this button, and the bank is
  // as it was.
  RemoveBankRows(written);
  Document.RestoreOtherChanges(bankChanged);
  for (const std::string& path : written) services_.files.RemoveFile(path);
}

void TMainForm::edit_filebtnsClick(ui::Control&) {
  if (!FileButtonsForm) return;
  TFileButtonsForm& d = *FileButtonsForm;
  TFileButtonsForm::Context context;
  context.bank = BankPaths(*this);
  for (int i = 0; i < MaxButtons; ++i) {
    const TImg& slot = buttonTable[i];
    if (!slot.InUse()) {
      ++context.freeSlots;
    } else if (slot.ExecFile == kExitCommand) {
      context.hasExit = true;
    } else {
      context.opened.push_back(slot.ExecFile);
    }
  }
  // The buttons go on the picture; with none, on the design area.
  context.background = iBG.Picture();
  context.backgroundWidth = context.background ? context.background->width : iBG.Width();
  context.backgroundHeight = context.background ? context.background->height : iBG.Height();
  context.folder = TextButtonsFolder();
  context.look = services_.registry.ReadSetting(kFileButtonsLookSetting);
  d.Prepare(context);
  if (d.ShowModal() != ui::mrOk || !d.Result) return;
  const std::vector<TFileButtonsForm::Planned>& planned = *d.Result;
  // Every picture encoded before anything is written.
  std::vector<TextButtonPngs> pngs;
  for (const TFileButtonsForm::Planned& p : planned) pngs.push_back(PngsOf(p));
  const std::vector<TextButtonFiles> names = WriteTextButtons(services_.files, context.folder, context.bank, pngs);
  std::vector<std::string> written;
  for (const TextButtonFiles& n : names) {
    written.push_back(n.active);
    written.push_back(n.inactive);
  }
  AddFiles(written);
  // The pictures as drawn: the buttons need not read back what was just written.
  for (std::size_t i = 0; i < planned.size(); ++i) {
    pictures_.Put(names[i].active, std::make_shared<const imaging::Picture>(planned[i].active));
    pictures_.Put(names[i].inactive, std::make_shared<const imaging::Picture>(planned[i].inactive));
  }
  std::vector<ProjectButton> buttons;
  for (std::size_t i = 0; i < planned.size(); ++i) {
    buttons.push_back({planned[i].place.x, planned[i].place.y, names[i].active, names[i].inactive,
                       planned[i].execFile, false, ""});
  }
  AddNewButtons(buttons, "кнопки для файлов");
  // Where the new buttons are.
  pcMain.SetActivePage(&tshEdit);
  RefreshCommands();
  services_.registry.WriteSetting(kFileButtonsLookSetting, d.LookSetting());
}

}  // namespace orvella::editor

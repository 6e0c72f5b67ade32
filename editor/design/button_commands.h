#pragma once
// The design tab's commands through dialogs: a new button, a button's
// properties, the background, a button drawn from text and buttons for the
// bank's files. Each ends in one step of the Design.

#include <functional>
#include <optional>
#include <vector>
#include <string>

#include "editor/bank/file_bank.h"
#include "editor/design/design_editor.h"
#include "editor/document/design.h"
#include "editor/document/document_state.h"
#include "editor/document/services.h"
#include "editor/logic/button_recipe.h"
#include "imaging/picture.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/page_control.h"

namespace orvella::editor {

class TButtonForm;
class TPicSelectForm;
class TTextButtonForm;
class TFileButtonsForm;
class TStillForm;

// The dialogs the commands open; made after the main window, so held by
// reference to the window's pointers.
struct DesignDialogs {
  TButtonForm*& button;
  TPicSelectForm*& pictures;
  TTextButtonForm*& text;
  TFileButtonsForm*& files;
  TStillForm*& still;
};

class ButtonCommands {
 public:
  // window: read for the room its frame leaves on the screen. buttonsFolder:
  // where text buttons are written. refresh: the window's commands.
  ButtonCommands(ui::Application& app, const ui::Form& window, Design& design, DesignEditor& editor, FileBank& bank,
                 DocumentState& document, Services& services, ui::PictureCache& pictures, DesignControls controls,
                 DesignDialogs dialogs, std::function<std::string()> buttonsFolder, std::function<void()> refresh);

  // "Добавить кнопку": the properties dialog, then one step.
  void AddButton();
  // A button's properties: the dialog, then one step.
  void Properties(int slot);
  // "Выбрать фон...": the picture chooser, the fitted copy's offer, one step
  // with the buttons the background pulled in.
  void ChooseBackground();
  // A chosen background larger than the work area: asks whether to use a
  // fitted JPEG copy beside it (added to the bank, in the original's place
  // when nothing else of the project uses the original). Returns the file
  // to use.
  std::string OfferFittedCopy(const std::string& file);
  // The project as Save would write it: what the fitted copy's offer looks
  // through for other uses of the original.
  std::function<ProjectData()> project;
  // "Создать кнопку из текста...": the two pictures the dialog draws are
  // written as PNG files to the buttons' folder (never over a file that is
  // there), go to the bank, and the add command goes on with them.
  void TextButton();
  // "Создать кнопки для файлов...": a text button for each file the dialog
  // ticks (and one to leave the menu), written as text buttons are, added
  // to the bank, and laid out on the design as one step.
  void FileButtons();
  // "Изменить надпись и вид...": the text button dialog (or the film's still
  // dialog) on the recipe the button's pictures carry; OK draws both again
  // (in place when no other button or the background uses the files, else
  // under new free names) and sets what the button opens, one step.
  void Recipe(int slot);
  // The recipe both pictures of a slot carry; nothing when they lack one or differ.
  std::optional<ButtonRecipe> SlotRecipe(int slot);
  // The pages' names for the properties dialog, page 1 first.
  std::vector<std::string> PageNames() const;

 private:
  // What a text button's properties dialog opens on instead of the add
  // command's exit button at 0, 0.
  struct ButtonPreset {
    ui::Point place;
    std::string execFile;
  };
  // The add command after its check of a full table: the dialog prepared
  // with these pictures (empty: none), then one undoable step. False when
  // no button was made.
  bool AddButtonThroughDialog(const std::string& activePicture, const std::string& inactivePicture,
                              const ButtonPreset* preset = nullptr);
  // The properties dialog ready to draw its pictures again from their recipe.
  void PrepareRemake(TButtonForm& d);
  // What the properties dialog drew again from a recipe, made the button's
  // (nothing when it drew nothing): see WriteRemadePictures.
  std::vector<FileRewrite> WriteRemade(int slot, ProjectButton& button);
  // Pictures drawn again for the button in slot (-1: a new one), with the
  // recipe in them: the rewrites of its two files when only it uses them and
  // the editor made them, else two new files, written, in the bank, and
  // named in button.
  std::vector<FileRewrite> WriteRemadePictures(int slot, ProjectButton& button, const ButtonRecipe& recipe,
                                               const imaging::Picture& active, const imaging::Picture& inactive);
  bool RewritableInPlace(int slot, const std::string& active, const std::string& inactive);

  ui::Application& app_;
  const ui::Form& window_;
  Design& design_;
  DesignEditor& editor_;
  FileBank& bank_;
  DocumentState& document_;
  Services& services_;
  ui::PictureCache& pictures_;
  ui::PageControl& pages_;
  ui::TabSheet& sheet_;
  ui::Image& background_;
  DesignDialogs dialogs_;
  std::function<std::string()> buttonsFolder_;
  std::function<void()> refresh_;
};

}  // namespace orvella::editor

#pragma once
// The button properties dialog ("Свойства кнопки..."): a button's position,
// its active and inactive pictures, and its function (leave the menu, or run
// one of the bank's files, optionally with one of the bank's programs).
//
// It is made once, after the main window, and every use shows the same
// window again: what a caller does not reset (the check box, the function
// box, the boxes' contents and selections, the previews and their hints,
// FExecFile, FExecWithFile) carries over. It never touches the button table;
// the visual editor's commands prepare it, show it and read it back after OK.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/dialogs/still_form.h"
#include "editor/dialogs/text_button_form.h"
#include "editor/logic/button_recipe.h"
#include "ui/bit_btn.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/labeled_edit.h"
#include "ui/static_text.h"
#include "ui/surface.h"

namespace orvella {

namespace platform {
class Files;
class Shell;
}  // namespace platform

namespace editor {

class TPicSelectForm;

// The bank's paths in list order, read when a picture is to be chosen.
using BankSource = std::function<std::vector<std::string>()>;

// What a drop-down list gets beyond its widest entry.
inline constexpr int kDropDownMargin = 25;

// The function box's entries.
inline constexpr int kFuncExit = 0;
inline constexpr int kFuncRunFile = 1;
inline constexpr int kFuncGoToPage = 2;
inline constexpr int kFuncBack = 3;
inline constexpr int kFuncMainMenu = 4;

class TButtonForm : public ui::Form {
 public:
  // Where previews get their pictures; nothing reads the file each time.
  ui::PictureCache* pictures = nullptr;

  TButtonForm(ui::Application& app, platform::Files& files, platform::Shell& shell, BankSource bank);

  ui::GroupBox& gbPosition;
  ui::LabeledEdit& ledLeft;
  ui::LabeledEdit& ledTop;
  ui::GroupBox& gbFunction;
  ui::ComboBox& cbFunc;
  ui::StaticText& lExecFile;
  ui::ComboBox& cbExec;
  ui::CheckBox& cbExecWith;
  ui::ComboBox& cbExecWithFile;
  ui::StaticText& lPage;
  ui::ComboBox& cbPage;
  ui::GroupBox& GroupBox1;
  ui::StaticText& lBActive;
  ui::StaticText& lBInactive;
  ui::Image& iBActive;
  ui::Image& iBInactive;
  ui::BitBtn& bBActiveChg;
  ui::BitBtn& bBInactiveChg;
  ui::BitBtn& bWWW_Buttons;
  ui::BitBtn& bWWW_Films;
  // "Изменить надпись и вид...": enabled while both pictures carry the same
  // recipe (the editor made them).
  ui::BitBtn& bRecipe;
  // "Кадр из фильма...": enabled while the button runs a file.
  ui::BitBtn& bStill;
  ui::BitBtn& bCancel;
  ui::BitBtn& bOk;

  std::string FActivePicture;
  std::string FInactivePicture;
  std::string FExecFile;
  std::string FExecWithFile;

  // The picture chooser, made after this window; its constructor sets this.
  TPicSelectForm* PicSelectForm = nullptr;
  // The text button dialog that remakes pictures from their recipe, and
  // what the caller opens it on.
  TTextButtonForm* TextButtonForm = nullptr;
  // The still dialog, for "Кадр из фильма..." and a still's recipe.
  TStillForm* StillForm = nullptr;
  TTextButtonForm::Context RecipeContext;

  // Pictures drawn again from a recipe in this use of the dialog, not yet
  // written: the caller writes them after OK (and drops them on Cancel).
  struct Remade {
    ButtonRecipe recipe;
    ui::PicturePtr active;
    ui::PicturePtr inactive;
  };
  std::optional<Remade> FRemade;

  // The recipe FActivePicture and FInactivePicture both carry (a remade
  // pair's own before it is written); nothing when they differ or lack one.
  std::optional<ButtonRecipe> PicturesRecipe() const;
  // The text button dialog on the pictures' recipe and the function chosen
  // here; OK keeps the pictures it drew in FRemade, shows them, and sets the
  // function to what it opens.
  void bRecipeClick(ui::Control& sender);
  // The still dialog on the file the button runs (on the pictures' own
  // still recipe when they have one of that film); OK keeps its pictures in
  // FRemade and shows them.
  void bStillClick(ui::Control& sender);

  // Empties both boxes and fills them from the bank in its order: every
  // entry into cbExec, the entries whose extension is ".EXE" in any letter
  // case into cbExecWithFile; each list opens as wide as its widest entry
  // (in the box's font, measured by its window once the dialog has one)
  // plus kDropDownMargin. Nothing is selected afterwards.
  void FillBoxes(const std::vector<std::string>& bankPaths);

  // The project's pages by name, page 1 first, for "Перейти на страницу".
  void FillPages(const std::vector<std::string>& names);
  // Sets the function box from a button's line when it is about pages
  // ("[page:N]", "[back]", "[main]"); false for any other line. A link to a
  // page the project lacks selects no page.
  bool ShowPageFunction(const std::string& execFile);
  // The line of the page function chosen; nothing for the other functions.
  std::optional<std::string> PageFunction() const;

  // Fills the chooser's list with the bank's pictures; false (after its
  // message) when there is none.
  bool InitPics();

  void FormShow(ui::Control& sender);
  void cbFuncChange(ui::Control& sender);
  void cbExecChange(ui::Control& sender);
  void cbExecWithFileChange(ui::Control& sender);
  void bBActiveChgClick(ui::Control& sender);
  void ledKeyPress(ui::Control& sender, char& key);
  void bWWW_ButtonsClick(ui::Control& sender);

 private:
  void EnableOk();
  // bRecipe follows the pictures, bStill the function.
  void EnableRecipe();
  // The still dialog on recipe; true when OK made pictures (in FRemade).
  bool ShowStill(const ButtonRecipe& recipe);

  platform::Files& files_;
  platform::Shell& shell_;
  BankSource bank_;
};

// The address of the download page a web button's Tag names: 0 ready-made
// buttons, 1 buttons for films, 2 backgrounds; any other Tag the page
// without a code.
std::string DownloadPageAddress(int tag);

}  // namespace editor
}  // namespace orvella

// Made buttons stay editable: their pictures carry the recipe they were
// drawn from, and the text button dialog draws them again from it.

#include <algorithm>
#include <memory>
#include <string>

#include "editor/dialogs/button_dialog.h"
#include "editor/dialogs/still_form.h"
#include "editor/dialogs/text_button_form.h"
#include "editor/logic/button_recipe.h"
#include "editor/logic/text_button.h"
#include "editor/design/button_commands.h"
#include "imaging/encode.h"
#include "imaging/picture.h"
#include "platform/files.h"

namespace orvella::editor {

// Gives a recipe only when it speaks for both pictures of the button. A slot out of range or not
// in use, a picture without a recipe, or two pictures with different recipes all give nullopt, and
// Recipe then opens no dialog.
std::optional<ButtonRecipe> ButtonCommands::SlotRecipe(int slot) {
  if (slot < 0 || slot >= MaxButtons || !design_[slot].InUse()) return std::nullopt;
  const TImg& s = design_[slot];
  std::optional<ButtonRecipe> active = RecipeOfFile(services_.files, s.ActivePicture);
  if (!active) return std::nullopt;
  std::optional<ButtonRecipe> inactive = RecipeOfFile(services_.files, s.InactivePicture);
  if (!inactive || !(*inactive == *active)) return std::nullopt;
  return active;
}

// True when both files may be overwritten: they are two different files, each carries a recipe,
// neither is the background, and no other slot in use shows either of them. The slot itself is
// skipped, as its own use of the files is the one being redrawn.
bool ButtonCommands::RewritableInPlace(int slot, const std::string& active, const std::string& inactive) {
  if (active.empty() || inactive.empty() || platform::SamePath(active, inactive)) return false;
  for (const std::string& path : {active, inactive}) {
    // A picture the user brought is never drawn over.
    if (!RecipeOfFile(services_.files, path)) return false;
    if (platform::SamePath(path, document_.Background().file)) return false;
    for (int i = 0; i < MaxButtons; ++i) {
      const TImg& other = design_[i];
      if (i == slot || !other.InUse()) continue;
      if (platform::SamePath(path, other.ActivePicture) || platform::SamePath(path, other.InactivePicture))
        return false;
    }
  }
  return true;
}

// Works in one of two ways. In place, nothing is written yet: the old and new bytes are returned
// for the caller's step, and the button's paths stay. Otherwise new files are written at once, the
// button is pointed at them, and the returned list is empty. The caller must therefore build its
// step after this call, from the changed button and the returned list.
std::vector<FileRewrite> ButtonCommands::WriteRemadePictures(int slot, ProjectButton& button, const ButtonRecipe& recipe,
                                                        const imaging::Picture& active,
                                                        const imaging::Picture& inactive) {
  // Both encoded before anything is written.
  std::string activePng = PngWithRecipe(imaging::EncodePng(active), recipe);
  std::string inactivePng = PngWithRecipe(imaging::EncodePng(inactive), recipe);
  platform::Files& files = services_.files;
  if (RewritableInPlace(slot, button.activePicture, button.inactivePicture)) {
    // The step writes them, and its undo writes the old bytes back.
    return {{button.activePicture, files.ReadAll(button.activePicture), std::move(activePng)},
            {button.inactivePicture, files.ReadAll(button.inactivePicture), std::move(inactivePng)}};
  }
  const std::vector<TextButtonFiles> names =
      WriteTextButtons(files, buttonsFolder_(), bank_.Paths(),
                       {{TextButtonStem(recipe.look.lines), std::move(activePng), std::move(inactivePng)}});
  bank_.AddFiles({names[0].active, names[0].inactive});
  // The pictures are copied, since the caller's are only borrowed, and stored under the new paths
  // before the step asks for those paths.
  pictures_.Put(names[0].active, std::make_shared<const imaging::Picture>(active));
  pictures_.Put(names[0].inactive, std::make_shared<const imaging::Picture>(inactive));
  button.activePicture = names[0].active;
  button.inactivePicture = names[0].inactive;
  // No rewrites: the new paths in the button are the whole change, and undoing it means going back
  // to the old paths.
  return {};
}

// Clears what an earlier showing of the dialog left behind, so that WriteRemade finds only what
// this one made.
void ButtonCommands::PrepareRemake(TButtonForm& d) {
  d.FRemade.reset();
  d.TextButtonForm = dialogs_.text;
  d.StillForm = dialogs_.still;
  d.RecipeContext = {bank_.Paths(), {}, background_.Picture(), ""};
}

// Takes the remade pictures out of the dialog, so a second call writes nothing. With no dialog, or
// nothing remade, the button stays untouched and the list is empty.
std::vector<FileRewrite> ButtonCommands::WriteRemade(int slot, ProjectButton& button) {
  if (!dialogs_.button || !dialogs_.button->FRemade) return {};
  const TButtonForm::Remade remade = *std::exchange(dialogs_.button->FRemade, std::nullopt);
  return WriteRemadePictures(slot, button, remade.recipe, *remade.active, *remade.inactive);
}

// Runs the dialog that fits the recipe's kind and turns its result into one step. Up to the modal
// OK only the current slot changes; a cancelled dialog writes no file and makes no step.
void ButtonCommands::Recipe(int slot) {
  const std::optional<ProjectButton> before = design_.ButtonState(slot);
  if (!before) return;
  const std::optional<ButtonRecipe> recipe = SlotRecipe(slot);
  if (!recipe) return;
  if (recipe->kind == RecipeKind::Still) {
    if (!dialogs_.still) return;
    TStillForm& still = *dialogs_.still;
    still.Prepare(*recipe);
    editor_.SetCurrentSlot(slot);
    if (still.ShowModal() != ui::mrOk || !still.Result) return;
    // Starts from the old state, so the place and the program fields are carried over and only the
    // picture paths can change.
    ProjectButton after = *before;
    std::vector<FileRewrite> rewrites =
        WriteRemadePictures(slot, after, still.Result->recipe, still.Result->active, still.Result->inactive);
    if (!design_[slot].InUse()) return;
    // Redrawn in place, before and after can be equal; then the files alone carry the change.
    design_.ApplyChange({.kind = StepKind::Other,
                 .buttons = {{slot, before, after}},
                 .files = std::move(rewrites),
                 .name = "кадр кнопки"});
    return;
  }
  if (!dialogs_.text) return;
  TTextButtonForm& d = *dialogs_.text;
  // Needed here only to tell the dialog which folder the pictures will be in. WriteRemadePictures
  // decides again for itself after the dialog closes.
  const bool inPlace = RewritableInPlace(slot, before->activePicture, before->inactivePicture);
  d.PrepareRecipe({bank_.Paths(), {}, background_.Picture(),
                   inPlace ? platform::ExtractFilePath(before->activePicture) : buttonsFolder_()},
                  *recipe, before->execFile);
  editor_.SetCurrentSlot(slot);
  if (d.ShowModal() != ui::mrOk || !d.Result) return;
  const TTextButtonForm::Made& made = *d.Result;
  ProjectButton after = *before;
  // What opens it with a program stays as the properties dialog set it.
  after.execFile = made.execFile;
  // Only the look comes from the dialog; the rest of the recipe, its kind included, is kept.
  ButtonRecipe remade = *recipe;
  remade.look = made.settings;
  std::vector<FileRewrite> rewrites = WriteRemadePictures(slot, after, remade, made.active, made.inactive);
  if (!design_[slot].InUse()) return;
  design_.ApplyChange({.kind = StepKind::Other,
               .buttons = {{slot, before, after}},
               .files = std::move(rewrites),
               .name = "надпись и вид кнопки"});
}

}  // namespace orvella::editor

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
#include "editor/main_window.h"
#include "imaging/encode.h"
#include "imaging/picture.h"
#include "platform/files.h"

namespace orvella::editor {

namespace {

// The span only views the string's memory, so the string must outlive every use of it. Both
// callers decode at once, while the bytes are still held by the rewrite.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

// A recipe counts only when both pictures of the button carry one and the two are equal; a single
// picture without it, or with a different one, gives nullopt. The range test comes first, so slot
// -1 or MaxButtons never indexes the table.
std::optional<ButtonRecipe> TMainForm::SlotRecipe(int slot) {
  if (slot < 0 || slot >= MaxButtons || !buttonTable[slot].InUse()) return std::nullopt;
  const TImg& s = buttonTable[slot];
  std::optional<ButtonRecipe> active = RecipeOfFile(services_.files, s.ActivePicture);
  if (!active) return std::nullopt;
  std::optional<ButtonRecipe> inactive = RecipeOfFile(services_.files, s.InactivePicture);
  if (!inactive || !(*inactive == *active)) return std::nullopt;
  return active;
}

// Tells whether new pictures may replace the old files under the same names. That needs two
// different files, each carrying a recipe, neither serving as the background nor as a picture of
// another button in the table, since overwriting a shared file would change its other user too.
bool TMainForm::RewritableInPlace(int slot, const std::string& active, const std::string& inactive) {
  if (active.empty() || inactive.empty() || platform::SamePath(active, inactive)) return false;
  for (const std::string& path : {active, inactive}) {
    // A picture the user brought is never drawn over.
    if (!RecipeOfFile(services_.files, path)) return false;
    if (platform::SamePath(path, BackgroundFile)) return false;
    for (int i = 0; i < MaxButtons; ++i) {
      const TImg& other = buttonTable[i];
      // The slot's own entry is skipped: it names these very files and would make every answer
      // false.
      if (i == slot || !other.InUse()) continue;
      if (platform::SamePath(path, other.ActivePicture) || platform::SamePath(path, other.InactivePicture))
        return false;
    }
  }
  return true;
}

// Has two outcomes. Files that can be rewritten are left untouched here and returned as old and
// new bytes for the caller's step, with the button's paths unchanged. Otherwise new files are
// written at once, the button is pointed at them, and the empty result means that the step has no
// files to write.
std::vector<FileRewrite> TMainForm::WriteRemadePictures(int slot, ProjectButton& button, const ButtonRecipe& recipe,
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
      WriteTextButtons(files, TextButtonsFolder(), BankPaths(*this),
                       {{TextButtonStem(recipe.look.lines), std::move(activePng), std::move(inactivePng)}});
  AddFiles({names[0].active, names[0].inactive});
  // The pictures are already in memory, so they go into the cache under their new paths and need
  // not be decoded from the files just written.
  pictures_.Put(names[0].active, std::make_shared<const imaging::Picture>(active));
  pictures_.Put(names[0].inactive, std::make_shared<const imaging::Picture>(inactive));
  button.activePicture = names[0].active;
  button.inactivePicture = names[0].inactive;
  return {};
}

// Writes one side of each rewrite: the new bytes when after is true, the old ones when it is
// false. If the second of two files raises an Error, the first gets its other side back and the
// Error goes on to the caller.
void TMainForm::RewriteFiles(const std::vector<FileRewrite>& rewrites, bool after) {
  std::vector<const FileRewrite*> written;
  try {
    for (const FileRewrite& f : rewrites) {
      const std::string& bytes = after ? f.after : f.before;
      // Decoded first: bytes that make no picture are not written.
      auto picture = std::make_shared<const imaging::Picture>(imaging::DecodePicture(f.path, Bytes(bytes)));
      services_.files.WriteAll(f.path, bytes);
      written.push_back(&f);
      pictures_.Put(f.path, std::move(picture));
    }
  } catch (const Error&) {
    // Half a button is no button: the files written go back as they were.
    for (const FileRewrite* f : written) {
      // The reverse of the choice above: a failed redo puts back before, a failed undo puts back
      // after.
      const std::string& bytes = after ? f->before : f->after;
      try {
        services_.files.WriteAll(f->path, bytes);
        pictures_.Put(f->path, std::make_shared<const imaging::Picture>(imaging::DecodePicture(f->path, Bytes(bytes))));
      } catch (const Error&) {
        // The first failure is the one the user is told of.
      }
    }
    throw;
  }
}

// Drops any remake left from an earlier use of the dialog, so WriteRemade cannot pick up a stale
// one, and lends it the forms and context for making a new one.
void TMainForm::PrepareRemake(TButtonForm& d) {
  d.FRemade.reset();
  d.TextButtonForm = TextButtonForm;
  d.StillForm = StillForm;
  d.RecipeContext = {BankPaths(*this), {}, iBG.Picture(), ""};
}

std::vector<FileRewrite> TMainForm::WriteRemade(int slot, ProjectButton& button) {
  if (!ButtonForm || !ButtonForm->FRemade) return {};
  // The exchange empties FRemade while taking it, so one remake is written once and a second call
  // returns no rewrites.
  const TButtonForm::Remade remade = *std::exchange(ButtonForm->FRemade, std::nullopt);
  return WriteRemadePictures(slot, button, remade.recipe, *remade.active, *remade.inactive);
}

void TMainForm::pmImg_RecipeClick(ui::Control&) {
  // PopupSlot refers to the design editor's own field; the local copy keeps one slot for the whole
  // command, dialog included.
  const int slot = PopupSlot;
  // Taken before any dialog opens: it is the base that after is copied from and the state the step
  // records as before.
  const std::optional<ProjectButton> before = ButtonState(slot);
  if (!before) return;
  const std::optional<ButtonRecipe> recipe = SlotRecipe(slot);
  if (!recipe) return;
  if (recipe->kind == RecipeKind::Still) {
    if (!StillForm) return;
    TStillForm& still = *StillForm;
    still.Prepare(*recipe);
    SetCurrentSlot(slot);
    if (still.ShowModal() != ui::mrOk || !still.Result) return;
    ProjectButton after = *before;
    std::vector<FileRewrite> rewrites =
        WriteRemadePictures(slot, after, still.Result->recipe, still.Result->active, still.Result->inactive);
    // Checked again because a modal dialog has run since the first check; an emptied slot gets no
    // step.
    if (!buttonTable[slot].InUse()) return;
    ApplyChange({.kind = StepKind::Other,
                 .buttons = {{slot, before, after}},
                 .files = std::move(rewrites),
                 .name = "кадр кнопки"});
    return;
  }
  if (!TextButtonForm) return;
  TTextButtonForm& d = *TextButtonForm;
  // Decided here only to give the dialog the right folder; WriteRemadePictures decides again when
  // it writes.
  const bool inPlace = RewritableInPlace(slot, before->activePicture, before->inactivePicture);
  d.PrepareRecipe({BankPaths(*this), {}, iBG.Picture(),
                   inPlace ? platform::ExtractFilePath(before->activePicture) : TextButtonsFolder()},
                  *recipe, before->execFile);
  SetCurrentSlot(slot);
  if (d.ShowModal() != ui::mrOk || !d.Result) return;
  const TTextButtonForm::Made& made = *d.Result;
  ProjectButton after = *before;
  // What opens it with a program stays as the properties dialog set it.
  after.execFile = made.execFile;
  // Only the look is replaced; the rest of the recipe is carried over from the old one.
  ButtonRecipe remade = *recipe;
  remade.look = made.settings;
  std::vector<FileRewrite> rewrites = WriteRemadePictures(slot, after, remade, made.active, made.inactive);
  if (!buttonTable[slot].InUse()) return;
  // When the files are rewritten in place, before and after name the same pictures, so the changed
  // image lives only in files.
  ApplyChange({.kind = StepKind::Other,
               .buttons = {{slot, before, after}},
               .files = std::move(rewrites),
               .name = "надпись и вид кнопки"});
}

}  // namespace orvella::editor

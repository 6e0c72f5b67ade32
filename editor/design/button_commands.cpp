/*
 * Runs the design tab's commands that need a dialog: the dialog is filled from the design and the
 * bank, shown modally, and its answer becomes one change that can be undone as a whole. New
 * picture files are written first, then listed in the bank, and only then named by buttons in the
 * design. The text button command goes on into the same dialog path as the plain add command,
 * while file buttons go to the design in one go. A cancelled dialog returns before the design is
 * touched. The dialogs live on between uses, so what an earlier use left in them has to be reset
 * here.
 */
#include "editor/design/button_commands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "common/text.h"
#include "editor/dialogs/button_dialog.h"
#include "editor/dialogs/file_buttons_form.h"
#include "editor/dialogs/picture_chooser.h"
#include "editor/dialogs/text_button_form.h"
#include "editor/logic/background_choices.h"
#include "editor/logic/button_layout.h"
#include "editor/logic/button_recipe.h"
#include "editor/logic/page_book.h"
#include "editor/logic/design_geometry.h"
#include "editor/logic/fitted_background.h"
#include "editor/logic/text_button.h"
#include "imaging/encode.h"
#include "imaging/picture.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "ui/application.h"

namespace orvella::editor {

// Apart from the two callbacks, which are moved in, what is kept here are references, so the
// window, the design, the bank and the rest must outlive this object. The project callback is not
// passed in; OfferFittedCopy tests it before calling it.
ButtonCommands::ButtonCommands(ui::Application& app, const ui::Form& window, Design& design, DesignEditor& editor,
                               FileBank& bank, DocumentState& document, Services& services,
                               ui::PictureCache& pictures, DesignControls controls, DesignDialogs dialogs,
                               std::function<std::string()> buttonsFolder, std::function<void()> refresh)
    : app_(app),
      window_(window),
      design_(design),
      editor_(editor),
      bank_(bank),
      document_(document),
      services_(services),
      pictures_(pictures),
      pages_(controls.pages),
      sheet_(controls.sheet),
      background_(controls.background),
      dialogs_(dialogs),
      buttonsFolder_(std::move(buttonsFolder)),
      refresh_(std::move(refresh)) {}

// Works in two halves: up to the fitted copy's offer only the bank and the picture cache can
// change, and after it the design changes and the step is put together from states taken before
// and after the load.
void ButtonCommands::ChooseBackground() {
  // The pictures drawn for buttons are left out.
  const std::vector<std::string> choices = BackgroundChoices(
      bank_.Paths(), [this](const std::string& path) { return RecipeOfFile(services_.files, path).has_value(); });
  // InitPics can refuse, and then the command ends without a dialog, as it does when the dialog
  // does not exist yet.
  if (!dialogs_.pictures || !dialogs_.pictures->InitPics(choices, true)) return;
  dialogs_.pictures->bWWW_Films.SetVisible(true);
  dialogs_.pictures->bOther.SetVisible(true);
  dialogs_.pictures->onChooseOther = [this] { return bank_.ChoosePicture(); };
  // The current background, when it is in the bank; else nothing. The mode
  // stays the button dialog's.
  dialogs_.pictures->preselectOnce = document_.Background().file;
  if (dialogs_.pictures->ShowModal() != ui::mrOk) return;
  const std::string picked = dialogs_.pictures->FSelectedFile;
  if (!bank_.Holds(picked)) {
    // "Другая картинка...": decoded first, so a file that is no picture
    // never joins the bank.
    pictures_.Load(picked);
    bank_.AddFiles({picked});
  }
  // A choice, even of the background shown now, replaces the line an Open
  // could not show.
  const std::string chosen = OfferFittedCopy(picked);
  // The old background has to be read before LoadBackground replaces it; the same goes for the
  // buttons copied below.
  UndoStep step{.kind = StepKind::Background, .backgroundBefore = design_.CurrentBackground()};
  std::vector<std::optional<ProjectButton>> buttonsBefore;
  for (int i = 0; i < MaxButtons; ++i) buttonsBefore.push_back(design_.ButtonState(i));
  document_.KeepBackgroundLine(std::nullopt);
  design_.LoadBackground(chosen);
  step.backgroundAfter = design_.CurrentBackground();
  // A smaller background pulls buttons in: they go back with it.
  for (int i = 0; i < MaxButtons; ++i) {
    // Only slots whose state differs go into the step, so undoing the background leaves the other
    // buttons alone.
    if (std::optional<ProjectButton> now = design_.ButtonState(i); now != buttonsBefore[i]) {
      step.buttons.push_back({i, buttonsBefore[i], now});
    }
  }
  // RecordChange, not ApplyChange: LoadBackground has already made the change and the step only
  // has to remember it. Choosing the background that is already there, with no button moved,
  // leaves no empty step to undo.
  if (step.backgroundAfter != step.backgroundBefore || !step.buttons.empty()) design_.RecordChange(std::move(step));
}

// Gives back the path it was given when the file does not exist, when no smaller size is needed,
// or when the user does not answer Yes. A different path comes back only after the copy has been
// written and added to the bank.
std::string ButtonCommands::OfferFittedCopy(const std::string& file) {
  platform::Files& files = services_.files;
  if (!files.FileExists(file)) return file;
  // Decoded once: LoadBG takes it from the cache.
  ui::PicturePtr picture = pictures_.Load(file);
  // The window less the tab sheet is what borders, menus and panels take up: a window of 1000x700
  // around a sheet of 900x600 leaves a frame of 100x100, which the picture cannot have.
  const ui::Rect work = app_.SystemMetrics().WorkArea();
  // Sized for the room the design area has, so the copy's window fits.
  const PictureSize frame{window_.Width() - sheet_.Width(), window_.Height() - sheet_.Height()};
  const std::optional<PictureSize> fitted =
      FittedBackgroundSize({picture->width, picture->height}, DesignRoom(frame, work));
  if (!fitted) return file;
  auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
  // Only a picture the bank holds can be replaced in it.
  const bool replaces = bank_.Holds(file) && !(project && UsedBesidesTheBackground(project(), file));
  if (services_.dialogs.Message(app_.Title(),
                                "Картинка " + file + " (" + size(picture->width, picture->height) +
                                    ") больше экрана (" + size(work.width, work.height) +
                                    "): окно редактора не поместится на нём.\rСделать уменьшенную копию " +
                                    size(fitted->width, fitted->height) + " и взять фоном её?" +
                                    (replaces ? "\rКопия заменит картинку в банке файлов: кнопки её не показывают, "
                                                "и на диск она не попадёт."
                                              : "") +
                                    "\r\"Нет\" - взять картинку как есть.",
                                platform::MessageIcon::Warning,
                                platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
    return file;
  // A folder counts as a taken name too, since a file cannot be written where a folder of that
  // name stands.
  const std::string copy = FittedCopyName(file, *fitted, [&files](const std::string& path) {
    return files.FileExists(path) || files.FolderExists(path);
  });
  // The background is drawn opaque: a BMP's key colour is plain colour here.
  imaging::Picture source = *picture;
  // Changed on a local copy: the cached picture may be in use elsewhere and must keep its key
  // colour.
  if (source.transparency == imaging::Transparency::ColorKey) source.transparency = imaging::Transparency::Opaque;
  // Written whole or not at all; a failure leaves the background as it was.
  files.WriteAll(copy, imaging::EncodeJpeg(imaging::ScaleDown(source, fitted->width, fitted->height),
                                           kFittedCopyQuality));
  // Added only after the write has succeeded, and the original's row goes last, so a failed write
  // leaves the bank with the original still in it.
  bank_.AddFiles({copy});
  if (replaces) bank_.RemoveRows({file});
  return copy;
}

void ButtonCommands::AddButton() {
  if (design_.Table().Full()) {
    services_.dialogs.Message(app_.Title(), FullTableMessage(),
                              platform::MessageIcon::None, platform::MessageButtons::Ok);
    return;
  }
  // Empty paths and no preset: the dialog opens without pictures, as an exit button at 0, 0.
  AddButtonThroughDialog("", "");
}

// Sets the dialog's fields by hand, shows it, then checks everything that can be refused before a
// file is written or a slot is filled. The result tells TextButton whether its new pictures are in
// use or have to be removed again.
bool ButtonCommands::AddButtonThroughDialog(const std::string& activePicture, const std::string& inactivePicture,
                                       const ButtonPreset* preset) {
  if (!dialogs_.button) return false;
  TButtonForm& d = *dialogs_.button;
  // The change handler is called directly after the index is set, here and below, so the dialog's
  // other controls follow the chosen function.
  d.cbFunc.SetItemIndex(kFuncExit);
  d.cbFuncChange(d.cbFunc);
  d.FillBoxes(bank_.Paths());
  d.FillPages(PageNames());
  d.iBActive.SetHint("");
  d.iBInactive.SetHint("");
  d.ledLeft.SetText("0");
  d.ledTop.SetText("0");
  d.iBActive.SetPicture(activePicture.empty() ? nullptr : pictures_.Load(activePicture));
  d.iBInactive.SetPicture(inactivePicture.empty() ? nullptr : pictures_.Load(inactivePicture));
  d.FActivePicture = activePicture;
  d.FInactivePicture = inactivePicture;
  d.FExecFile = kExitCommand;
  d.FExecWithFile.clear();
  if (preset) {
    // A program left ticked from the last use would run the film with nothing.
    d.cbExecWith.SetChecked(false);
    d.ledLeft.SetText(std::to_string(preset->place.x));
    d.ledTop.SetText(std::to_string(preset->place.y));
    // A preset that opens the exit command needs nothing more, since the dialog was set to exit
    // above.
    if (preset->execFile != kExitCommand) {
      d.cbFunc.SetItemIndex(kFuncRunFile);
      d.cbFuncChange(d.cbFunc);
      d.cbExec.SetItemIndex(d.cbExec.IndexOf(preset->execFile));
      // Set beside the list's index because this field, not the list's text, is what gets read
      // after OK.
      d.FExecFile = preset->execFile;
    }
  }
  PrepareRemake(d);
  // The check box keeps what the dialog's last use left.
  if (d.ShowModal() != ui::mrOk) return false;
  // Converted ahead of WriteRemade and the step, so text that is not a number stops the command
  // with nothing written or added.
  std::int32_t left = StrToInt(d.ledLeft.Text());
  std::int32_t top = StrToInt(d.ledTop.Text());
  // A page function wins; otherwise exit gives the exit command, and any other function gives the
  // file held in FExecFile.
  std::string exec = d.PageFunction().value_or(d.cbFunc.ItemIndex() == kFuncExit ? std::string(kExitCommand) : d.FExecFile);
  // AddButton's checks: a picture that is missing makes no button (pictures
  // the dialog drew are written below).
  for (const std::string& picture : {d.FActivePicture, d.FInactivePicture}) {
    if (!d.FRemade && !services_.files.FileExists(picture)) {
      services_.dialogs.Message("Error", MissingButtonPictureMessage(picture), platform::MessageIcon::Error,
                                platform::MessageButtons::Ok);
      return false;
    }
  }
  // Looked up after the dialog and before WriteRemade, so no picture is written for a button that
  // has no slot to go to.
  const int slot = design_.Table().FirstFree();
  if (slot < 0) return false;
  ProjectButton button{ClampPosition(left),  ClampPosition(top),     d.FActivePicture, d.FInactivePicture,
                       exec,                 d.cbExecWith.Checked(), d.FExecWithFile};
  // Must run before the step is built: it can put new picture names into button, and the step
  // stores button as it is then.
  std::vector<FileRewrite> rewrites = WriteRemade(slot, button);
  // No state before means the slot was empty, so undo empties it again. The stacking is given both
  // ways because the new button goes to the front.
  design_.ApplyChange({.kind = StepKind::AddButton,
               .buttons = {{slot, std::nullopt, button}},
               .stackingBefore = design_.CurrentStacking(),
               .stackingAfter = design_.StackingWithFront(slot),
               .files = rewrites});
  editor_.SetCurrentSlot(slot);
  return design_[slot].InUse();
}

// Shows the slot's present state in the dialog and turns OK into one step from the old state to
// the new. An empty slot is ignored.
void ButtonCommands::Properties(int index) {
  const TImg& slot = design_[index];
  if (!slot.InUse() || !dialogs_.button) return;
  TButtonForm& d = *dialogs_.button;
  d.ledLeft.SetText(std::to_string(slot.InactiveImage->Left()));
  d.ledTop.SetText(std::to_string(slot.InactiveImage->Top()));
  d.FActivePicture = slot.ActivePicture;
  d.FInactivePicture = slot.InactivePicture;
  // Exit is only the starting point; the branches below move on to a page function or a file when
  // the button opens one.
  d.cbFunc.SetItemIndex(kFuncExit);
  d.FillBoxes(bank_.Paths());
  d.FillPages(PageNames());
  d.cbExecWith.SetChecked(slot.ExecWith);
  if (slot.ExecFile == kExitCommand) {
    d.cbFuncChange(d.cbFunc);
  } else if (!d.ShowPageFunction(slot.ExecFile)) {
    // Reached when the button's target is neither the exit command nor something ShowPageFunction
    // recognises, so it is taken as a file.
    d.cbFunc.SetItemIndex(kFuncRunFile);
    d.cbFuncChange(d.cbFunc);
    d.cbExec.SetItemIndex(d.cbExec.IndexOf(slot.ExecFile));
    if (slot.ExecWith) d.cbExecWithFile.SetItemIndex(d.cbExecWithFile.IndexOf(slot.ExecWithFile));
  }
  // A placeholder's previews show what the design shows; new pictures make
  // it a normal button.
  d.iBActive.SetPicture(slot.ActiveImage->Picture());
  d.iBInactive.SetPicture(slot.InactiveImage->Picture());
  editor_.SetCurrentSlot(index);
  PrepareRemake(d);
  if (d.ShowModal() != ui::mrOk) return;
  // Converted before anything changes: bad text leaves the button as it was.
  ProjectButton after = *design_.ButtonState(index);
  // Edits a copy of the button's current state, so whatever the dialog does not set is carried
  // over unchanged.
  after.left = ClampPosition(StrToInt(d.ledLeft.Text()));
  after.top = ClampPosition(StrToInt(d.ledTop.Text()));
  after.activePicture = d.FActivePicture;
  after.inactivePicture = d.FInactivePicture;
  if (std::optional<std::string> page = d.PageFunction()) {
    // A page command runs no program, so the program fields are cleared and nothing stale is
    // stored with it.
    after.execFile = *page;
    after.execWith = false;
    after.execWithFile.clear();
  } else if (d.cbFunc.ItemIndex() == kFuncExit) {
    after.execFile = kExitCommand;
  } else {
    after.execFile = d.cbExec.Text();
    after.execWith = d.cbExecWith.Checked();
    // The program's name is kept only while its box is ticked; otherwise it is stored empty.
    after.execWithFile = after.execWith ? d.cbExecWithFile.Text() : std::string();
  }
  // The slot is tested again after the modal dialog, before WriteRemade can write pictures for it.
  if (!design_[index].InUse()) return;
  std::vector<FileRewrite> rewrites = WriteRemade(index, after);
  design_.ApplyChange(
      {.kind = StepKind::Properties, .buttons = {{index, design_.ButtonState(index), after}}, .files = rewrites});
}

// Draws and writes the two pictures first, then hands them to the add command's dialog with a free
// place and a target filled in. If that ends without a button, by cancel or by exception, the bank
// rows, the change flag and the files are all put back.
void ButtonCommands::TextButton() {
  if (design_.Table().Full()) {
    services_.dialogs.Message(app_.Title(), FullTableMessage(),
                              platform::MessageIcon::None, platform::MessageButtons::Ok);
    return;
  }
  if (!dialogs_.text) return;
  TTextButtonForm& d = *dialogs_.text;
  TTextButtonForm::Context context{bank_.Paths(), {}, background_.Picture(), buttonsFolder_()};
  for (int i = 0; i < MaxButtons; ++i) {
    if (design_[i].InUse()) context.opened.push_back(design_[i].ExecFile);
  }
  d.Prepare(context);
  // OK without a result counts as a cancel; nothing has been written yet.
  if (d.ShowModal() != ui::mrOk || !d.Result) return;
  const TTextButtonForm::Made& made = *d.Result;
  // Both encoded before anything is written: a failure leaves no file.
  const std::vector<TextButtonFiles> names =
      WriteTextButtons(services_.files, context.folder, context.bank,
                       {{TextButtonStem(made.settings.lines),
                         PngWithRecipe(imaging::EncodePng(made.active), {RecipeKind::Text, made.settings}),
                         PngWithRecipe(imaging::EncodePng(made.inactive), {RecipeKind::Text, made.settings})}});
  const std::vector<std::string> written{names[0].active, names[0].inactive};
  // Read before AddFiles, so that a cancel can restore the flag as it was before the new rows.
  const bool bankChanged = document_.OtherChanges();
  bank_.AddFiles(written);
  // Below the last button made, never over another one.
  std::vector<ui::Rect> others;
  std::optional<ui::Rect> last;
  std::int32_t front = 0;
  for (int i = 0; i < MaxButtons; ++i) {
    const TImg& slot = design_[i];
    if (!slot.InUse() || !slot.ActiveImage) continue;
    others.push_back(slot.ActiveImage->Bounds());
    // The button with the lowest rank is the front one, taken as the last made. With ranks 2, 0, 1
    // in slots 0, 1, 2, slot 0 is taken first because last is still empty, slot 1 replaces it as 0
    // < 2, and slot 2 does not as 1 is not below 0.
    if (!last || slot.Rank < front) {
      last = slot.ActiveImage->Bounds();
      front = slot.Rank;
    }
  }
  const std::optional<ui::Point> place =
      FirstFreePlace({made.active.width, made.active.height}, others, last, background_.Width(), background_.Height());
  // With no free place found, the button starts at 0, 0, even if it covers another one there.
  const ButtonPreset preset{place.value_or(ui::Point{0, 0}), made.execFile};
  bool added = false;
  try {
    added = AddButtonThroughDialog(names[0].active, names[0].inactive, &preset);
  } catch (...) {
    bank_.RemoveRows(written);
    document_.RestoreOtherChanges(bankChanged);
    for (const std::string& path : written) services_.files.RemoveFile(path);
    throw;
  }
  if (added) return;
  // Cancelled: the pictures were only ever for this button, and the bank is
  // as it was.
  bank_.RemoveRows(written);
  // After RemoveRows, so the flag ends at the value read before AddFiles whatever the removal did
  // to it.
  document_.RestoreOtherChanges(bankChanged);
  for (const std::string& path : written) services_.files.RemoveFile(path);
}

// Makes many buttons from one dialog. planned, names and buttons run in parallel: entry i of each
// belongs to the same button, so none of them may be sorted or filtered alone.
void ButtonCommands::FileButtons() {
  if (!dialogs_.files) return;
  TFileButtonsForm& d = *dialogs_.files;
  TFileButtonsForm::Context context;
  context.bank = bank_.Paths();
  for (int i = 0; i < MaxButtons; ++i) {
    const TImg& slot = design_[i];
    if (!slot.InUse()) {
      // An exit button is only flagged, so the opened list holds just the targets of the other
      // buttons.
      ++context.freeSlots;
    } else if (slot.ExecFile == kExitCommand) {
      context.hasExit = true;
    } else {
      context.opened.push_back(slot.ExecFile);
    }
  }
  // The buttons go on the picture; with none, on the design area.
  context.background = background_.Picture();
  context.backgroundWidth = context.background ? context.background->width : background_.Width();
  context.backgroundHeight = context.background ? context.background->height : background_.Height();
  context.folder = buttonsFolder_();
  context.look = services_.registry.ReadSetting(kFileButtonsLookSetting);
  context.shownPage = design_.ShownPage();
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
  bank_.AddFiles(written);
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
  // Planned pages count from the page shown: 0 is that page itself, 1 the first new page after it.
  const bool paged = std::any_of(planned.begin(), planned.end(), [](const auto& p) { return p.page > 0; });
  if (!paged) {
    editor_.AddNewButtons(buttons, "кнопки для файлов");
  } else {
    // The page shown gets its part; the new pages, with its background,
    // follow it; one step for all.
    PagesState state = design_.CurrentPages();
    const int shown = state.shown;
    int newPages = 0;
    for (const auto& p : planned) newPages = std::max(newPages, p.page);
    for (int page = 1; page <= newPages; ++page) {
      // Pages and slot lists are inserted together so their indexes keep matching. With page index
      // 1 shown and two new pages, the lists go in at 2 and 3, and the page that was at 2 ends up
      // at 4.
      state.pages = WithPageAdded(std::move(state.pages), shown + page - 1);
      state.slots.insert(state.slots.begin() + shown + page, std::vector<int>{});
    }
    std::vector<bool> used(MaxButtons, false);
    // Only the shown page already has buttons, so only there do taken slots have to be avoided.
    for (int slot : state.slots[shown]) used.at(slot) = true;
    for (std::size_t i = 0; i < planned.size(); ++i) {
      const int page = shown + planned[i].page;
      state.pages[page].buttons.push_back(buttons[i]);
      int slot = static_cast<int>(state.slots[page].size());
      if (planned[i].page == 0) {
        // Takes the lowest free slot: with 0, 1 and 3 used, the next buttons get 2 and 4. With
        // none left the index is MaxButtons and at() throws, before the design has been given
        // anything.
        slot = static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
        used.at(slot) = true;
      }
      // Pushed once for each button pushed above. On a new page the slot is the list's size before
      // the push, which numbers its buttons 0, 1, 2 and so on.
      state.slots[page].push_back(slot);
    }
    // The shown page counts as well, so two new pages are named as three in the step's text.
    design_.ChangePages(std::move(state), "кнопки для файлов на " + std::to_string(newPages + 1) + " страницах");
  }
  // Where the new buttons are.
  pages_.SetActivePage(&sheet_);
  refresh_();
  // Saved only once the buttons are made, and read back when the dialog is next prepared; a cancel
  // keeps the earlier look.
  services_.registry.WriteSetting(kFileButtonsLookSetting, d.LookSetting());
}

// PageName gets the number counted from 1, while the design counts its pages from 0.
std::vector<std::string> ButtonCommands::PageNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < design_.PageCount(); ++i) names.push_back(PageName(design_.PageNameAt(i), i + 1));
  return names;
}

}  // namespace orvella::editor

/*
 * Lets the user edit one button's pictures and function, keeping the choice in the form's own
 * fields for the caller to read after OK. The constructor binds its references to the controls
 * Layout() builds, by name, and attaches the handlers. Pictures come by two roads: a file from the
 * chooser goes into FActivePicture or FInactivePicture, while a pair drawn in the still or text
 * dialog goes into FRemade, which takes precedence until a file is chosen. Handlers that change
 * pictures end with EnableOk and EnableRecipe, which work out the buttons' states again from those
 * fields. The other dialogs are pointers set from outside, so they are tested before use.
 */
#include "editor/dialogs/button_dialog.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "common/error.h"
#include "common/page_links.h"
#include "common/text.h"
#include "editor/dialogs/pictures.h"
#include "editor/dialogs/picture_chooser.h"
#include "forms/about_box.h"
#include "editor/logic/button_layout.h"
#include "forms/button_table.h"
#include "imaging/picture.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "resources/editor_resources.h"
#include "ui/application.h"

namespace orvella::editor {

namespace {

const ui::Font kBold{.bold = true};

// The names are a contract with the constructor, which looks each control up by the same string
// and type, so a rename has to be made in both places. A child's place is relative to its parent:
// iBActive at 0,0 fills its frame.
std::vector<ui::ControlLayout> Layout() {
  using ui::Row;
  // The entries of cbFunc stand in the order of kFuncExit to kFuncMainMenu, since the handlers
  // compare its index with those constants. The file controls and the page controls share the same
  // spot (8,48 and 8,64); both sets start hidden because the box starts on exit, and cbFuncChange
  // shows one set at a time.
  return {
      Row<ui::GroupBox>("gbPosition", {8, 8, 201, 65}, {.caption = " Расположение ", .font = kBold}),
      Row<ui::LabeledEdit>("ledLeft", {8, 32, 89, 21}, {.label = "X", .text = "0"}, {.parent = "gbPosition"}),
      Row<ui::LabeledEdit>("ledTop", {104, 32, 89, 21}, {.label = "Y", .text = "0"}, {.parent = "gbPosition"}),
      Row<ui::GroupBox>("gbFunction", {8, 80, 201, 282}, {.caption = " Функция кнопки ", .font = kBold},
                        {.anchors = ui::akLeft | ui::akTop | ui::akBottom}),
      Row<ui::ComboBox>("cbFunc", {8, 16, 185, 21},
                        {.items = {"Выход из автозапуска", "Запуск файла", "Перейти на страницу", "Назад",
                                   "Главное меню"},
                         .itemIndex = kFuncExit},
                        {.parent = "gbFunction"}),
      Row<ui::StaticText>("lExecFile", {8, 48, 185, 13}, {.caption = "Запускаемый файл:"},
                          {.parent = "gbFunction", .visible = false}),
      Row<ui::ComboBox>("cbExec", {8, 64, 185, 21}, {}, {.parent = "gbFunction", .visible = false}),
      Row<ui::CheckBox>("cbExecWith", {8, 96, 185, 17}, {.caption = "Запуск с помощью:"},
                        {.parent = "gbFunction", .visible = false}),
      Row<ui::ComboBox>("cbExecWithFile", {8, 120, 185, 21}, {}, {.parent = "gbFunction", .visible = false}),
      Row<ui::StaticText>("lPage", {8, 48, 185, 13}, {.caption = "Страница:"},
                          {.parent = "gbFunction", .visible = false}),
      Row<ui::ComboBox>("cbPage", {8, 64, 185, 21}, {}, {.parent = "gbFunction", .visible = false}),
      Row<ui::GroupBox>("GroupBox1", {216, 8, 273, 321}, {.caption = " Изображения ", .font = kBold},
                        {.anchors = ui::kAllAnchors}),
      Row<ui::StaticText>("lBActive", {16, 24, 110, 13}, {.caption = "Активное", .font = kBold},
                          {.parent = "GroupBox1"}),
      Row<ui::StaticText>("lBInactive", {145, 24, 110, 13}, {.caption = "Неактивное", .font = kBold},
                          {.parent = "GroupBox1"}),
      // Each preview has a window of its own, so that the group box's frame
      // stays visible around them.
      Row<ui::Surface>("iBActiveFrame", {13, 40, 120, 100}, {}, {.parent = "GroupBox1"}),
      Row<ui::Image>("iBActive", {0, 0, 120, 100}, {.fit = ui::ImageFit::Shrink},
                     {.parent = "iBActiveFrame", .align = ui::Align::Client}),
      Row<ui::Surface>("iBInactiveFrame", {141, 40, 120, 100}, {}, {.parent = "GroupBox1"}),
      Row<ui::Image>("iBInactive", {0, 0, 120, 100}, {.fit = ui::ImageFit::Shrink},
                     {.parent = "iBInactiveFrame", .align = ui::Align::Client}),
      Row<ui::BitBtn>("bBActiveChg", {13, 152, 120, 25},
                      {.caption = "Изменить", .glyph = DialogGlyph("change")},
                      {.parent = "GroupBox1", .tag = 0}),
      Row<ui::BitBtn>("bBInactiveChg", {141, 152, 120, 25},
                      {.caption = "Изменить", .glyph = DialogGlyph("change")},
                      {.parent = "GroupBox1", .tag = 1}),
      Row<ui::BitBtn>("bWWW_Buttons", {13, 184, 248, 25},
                      {.caption = "Взять готовые кнопки на сайте...", .glyph = DialogGlyph("web")},
                      {.parent = "GroupBox1", .anchors = ui::akLeft | ui::akTop | ui::akRight, .tag = 0}),
      Row<ui::BitBtn>("bWWW_Films", {13, 216, 248, 25},
                      {.caption = "Взять готовые кнопки для фильмов...", .glyph = DialogGlyph("web")},
                      {.parent = "GroupBox1", .anchors = ui::akLeft | ui::akTop | ui::akRight, .tag = 1}),
      Row<ui::BitBtn>("bRecipe", {13, 248, 248, 25},
                      {.caption = "Изменить надпись и вид...", .glyph = DialogGlyph("change")},
                      {.parent = "GroupBox1", .anchors = ui::akLeft | ui::akTop | ui::akRight}),
      // Enter and Esc reach these two through ledKeyPress only: neither is
      // the default or the cancel button.
      Row<ui::BitBtn>("bStill", {13, 280, 248, 25},
                      {.caption = "Кадр из фильма...", .glyph = DialogGlyph("change")},
                      {.parent = "GroupBox1", .anchors = ui::akLeft | ui::akTop | ui::akRight}),
      Row<ui::BitBtn>("bCancel", {216, 338, 75, 25},
                      {.caption = "Отмена", .font = kBold, .modalResult = ui::mrCancel, .glyph = DialogGlyph("cancel")},
                      {.anchors = ui::akLeft | ui::akBottom}),
      Row<ui::BitBtn>("bOk", {414, 338, 75, 25},
                      {.caption = "Ок", .font = kBold, .modalResult = ui::mrOk, .glyph = DialogGlyph("ok")},
                      {.anchors = ui::akRight | ui::akBottom}),
  };
}

// A dot counts only after the last separator, so a dotted folder name is not taken for an
// extension: "C:\tools.exe\readme" is no program, "C:\SETUP.Exe" is. The last dot decides, so
// "setup.exe.txt" is none either.
bool IsProgram(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/:");
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  return SameTextIgnoringCase(std::string_view(path).substr(dot), ".EXE");
}

}  // namespace

// The tags come from the Layout() rows: bWWW_Buttons carries 0 and bWWW_Films 1, so the latter
// opens an address ending in "&ids=btf".
std::string DownloadPageAddress(int tag) {
  const char* code = "";
  switch (tag) {
    case 0: code = "btn"; break;
    case 1: code = "btf"; break;
    case 2: code = "bgs"; break;
    default: break;
  }
  return ProductPageAddress() + "&ids=" + code;
}

// The base class gets the layout first, so the controls exist when the Find calls run. files_ and
// shell_ are kept as references and must outlive the form; bank_ may be empty, which InitPics
// allows for.
TButtonForm::TButtonForm(ui::Application& app, platform::Files& files, platform::Shell& shell, BankSource bank)
    : ui::Form(app, "ButtonForm", Layout()),
      gbPosition(Find<ui::GroupBox>("gbPosition")),
      ledLeft(Find<ui::LabeledEdit>("ledLeft")),
      ledTop(Find<ui::LabeledEdit>("ledTop")),
      gbFunction(Find<ui::GroupBox>("gbFunction")),
      cbFunc(Find<ui::ComboBox>("cbFunc")),
      lExecFile(Find<ui::StaticText>("lExecFile")),
      cbExec(Find<ui::ComboBox>("cbExec")),
      cbExecWith(Find<ui::CheckBox>("cbExecWith")),
      cbExecWithFile(Find<ui::ComboBox>("cbExecWithFile")),
      lPage(Find<ui::StaticText>("lPage")),
      cbPage(Find<ui::ComboBox>("cbPage")),
      GroupBox1(Find<ui::GroupBox>("GroupBox1")),
      lBActive(Find<ui::StaticText>("lBActive")),
      lBInactive(Find<ui::StaticText>("lBInactive")),
      iBActive(Find<ui::Image>("iBActive")),
      iBInactive(Find<ui::Image>("iBInactive")),
      bBActiveChg(Find<ui::BitBtn>("bBActiveChg")),
      bBInactiveChg(Find<ui::BitBtn>("bBInactiveChg")),
      bWWW_Buttons(Find<ui::BitBtn>("bWWW_Buttons")),
      bWWW_Films(Find<ui::BitBtn>("bWWW_Films")),
      bRecipe(Find<ui::BitBtn>("bRecipe")),
      bStill(Find<ui::BitBtn>("bStill")),
      bCancel(Find<ui::BitBtn>("bCancel")),
      bOk(Find<ui::BitBtn>("bOk")),
      files_(files),
      shell_(shell),
      bank_(std::move(bank)) {
  SetCaption("Свойства кнопки...");
  SetBorderStyle(ui::BorderStyle::Single);
  SetCaptionButtons(false);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientWidth(496);
  // The designed 306, and rows for "Изменить надпись и вид..." and "Кадр из фильма...".
  SetClientHeight(370);

  onShow = [this](ui::Control& c) { FormShow(c); };
  onKeyPress = [this](ui::Control& c, char& key) { ledKeyPress(c, key); };
  cbFunc.onChange = [this](ui::Control& c) { cbFuncChange(c); };
  cbExec.onChange = [this](ui::Control& c) { cbExecChange(c); };
  cbExecWithFile.onChange = [this](ui::Control& c) { cbExecWithFileChange(c); };
  // A page choice is stored nowhere: PageFunction reads the box itself. Only the state of OK
  // depends on it at once.
  cbPage.onChange = [this](ui::Control&) { EnableOk(); };
  // Both buttons share one handler, which tells them apart by Tag: 0 for the active picture, 1 for
  // the inactive one.
  bBActiveChg.onClick = [this](ui::Control& c) { bBActiveChgClick(c); };
  bBInactiveChg.onClick = [this](ui::Control& c) { bBActiveChgClick(c); };
  bWWW_Buttons.onClick = [this](ui::Control& c) { bWWW_ButtonsClick(c); };
  bWWW_Films.onClick = [this](ui::Control& c) { bWWW_ButtonsClick(c); };
  bRecipe.onClick = [this](ui::Control& c) { bRecipeClick(c); };
  bStill.onClick = [this](ui::Control& c) { bStillClick(c); };
  // The casts give the three pointers one type, which the braced list needs to be iterated.
  for (ui::Control* c : {static_cast<ui::Control*>(&ledLeft), static_cast<ui::Control*>(&ledTop),
                         static_cast<ui::Control*>(&bOk)}) {
    c->onKeyPress = [this](ui::Control& sender, char& key) { ledKeyPress(sender, key); };
  }
}

// One pass both picks out the programs and measures the widths, each list in its own box's font. A
// program's path lands in both lists.
void TButtonForm::FillBoxes(const std::vector<std::string>& bankPaths) {
  // One fill each: entry by entry, a bank of thousands would be as many
  // native inserts with a repaint after each.
  std::vector<std::string> programs;
  int widestFile = 0;
  int widestProgram = 0;
  for (const std::string& path : bankPaths) {
    if (IsProgram(path)) {
      programs.push_back(path);
      widestProgram = std::max(widestProgram, cbExecWithFile.TextWidth(path, cbExecWithFile.Font()));
    }
    widestFile = std::max(widestFile, cbExec.TextWidth(path, cbExec.Font()));
  }
  cbExec.SetItems(bankPaths);
  cbExecWithFile.SetItems(std::move(programs));
  // The widths start at 0, so an empty list still opens kDropDownMargin wide; a widest entry of
  // 300 gives 325.
  cbExec.SetDropDownWidth(widestFile + kDropDownMargin);
  cbExecWithFile.SetDropDownWidth(widestProgram + kDropDownMargin);
}

// The bank is read again at each call, so the chooser lists what it holds at that moment.
// PicSelectForm is set by the chooser's own constructor, after this form is made, hence the check.
bool TButtonForm::InitPics() {
  if (!PicSelectForm) throw Error("Окно выбора картинки ещё не создано.");
  return PicSelectForm->InitPics(bank_ ? bank_() : std::vector<std::string>{});
}

// Worked out afresh from the picture fields and the two boxes, so it may be called at any moment
// and in any order. With both paths set, choosing "Перейти на страницу" while cbPage stands at -1
// turns OK off until a page is picked.
void TButtonForm::EnableOk() {
  // Pictures drawn here (a still of the film) count as chosen.
  // A page link wants its page.
  bOk.SetEnabled((FRemade || (!FActivePicture.empty() && !FInactivePicture.empty())) &&
                 (cbFunc.ItemIndex() != kFuncGoToPage || cbPage.ItemIndex() >= 0));
}

// The same window is shown many times, and callers fill the fields directly, so the states have to
// be worked out again at every showing. An empty path leaves the earlier hint in place.
void TButtonForm::FormShow(ui::Control&) {
  EnableOk();
  EnableRecipe();
  if (!FActivePicture.empty()) iBActive.SetHint(FActivePicture);
  if (!FInactivePicture.empty()) iBInactive.SetHint(FInactivePicture);
}

// Besides answering the box, this is called directly by ShowPageFunction and bRecipeClick after
// they set the index, so that the visible controls match the new function. Exit, back and main
// menu hide both sets.
void TButtonForm::cbFuncChange(ui::Control&) {
  const bool runFile = cbFunc.ItemIndex() == kFuncRunFile;
  lExecFile.SetVisible(runFile);
  cbExec.SetVisible(runFile);
  cbExecWith.SetVisible(runFile);
  cbExecWithFile.SetVisible(runFile);
  // The same condition stands in cbExecChange and EnableRecipe; a change to it has to be made in
  // all three.
  bStill.SetEnabled(StillForm && runFile && !cbExec.Text().empty());
  lPage.SetVisible(cbFunc.ItemIndex() == kFuncGoToPage);
  cbPage.SetVisible(cbFunc.ItemIndex() == kFuncGoToPage);
  EnableOk();
}

// The order of names is the numbering: index 0 is page 1, which ShowPageFunction and PageFunction
// rely on.
void TButtonForm::FillPages(const std::vector<std::string>& names) {
  // A long name shows whole in the open list, as the bank's paths do.
  int widest = 0;
  for (const std::string& name : names) widest = std::max(widest, cbPage.TextWidth(name, cbPage.Font()));
  cbPage.SetItems(names);
  // An index kept from the earlier list could point at a different page, so the selection is
  // dropped.
  cbPage.SetItemIndex(-1);
  cbPage.SetDropDownWidth(widest + kDropDownMargin);
}

// FillPages has to come first, because a link is checked against the number of pages in the box.
// When the line is not about pages the function box stays untouched and the caller sets it.
bool TButtonForm::ShowPageFunction(const std::string& execFile) {
  const PageAction action = ReadPageAction(execFile);
  switch (action.kind) {
    case PageAction::Kind::None:
      return false;
    case PageAction::Kind::Back:
      cbFunc.SetItemIndex(kFuncBack);
      break;
    case PageAction::Kind::MainMenu:
      cbFunc.SetItemIndex(kFuncMainMenu);
      break;
    case PageAction::Kind::GoTo:
    case PageAction::Kind::BadLink:
      // With five pages "[page:3]" selects index 2. With two pages the same link selects nothing,
      // and EnableOk then keeps OK off until the user picks a page.
      cbFunc.SetItemIndex(kFuncGoToPage);
      cbPage.SetItemIndex(action.kind == PageAction::Kind::GoTo && action.page <= cbPage.Count() ? action.page - 1
                                                                                                 : -1);
      break;
  }
  cbFuncChange(cbFunc);
  return true;
}

// The reverse of ShowPageFunction: index 0 gives the link to page 1. A page link without a chosen
// page also returns nothing, like the functions that are not about pages; EnableOk keeps OK off in
// that state.
std::optional<std::string> TButtonForm::PageFunction() const {
  switch (cbFunc.ItemIndex()) {
    case kFuncGoToPage:
      return cbPage.ItemIndex() >= 0 ? std::optional(PageLink(cbPage.ItemIndex() + 1)) : std::nullopt;
    case kFuncBack:
      return std::string(kBackCommand);
    case kFuncMainMenu:
      return std::string(kMainMenuCommand);
  }
  return std::nullopt;
}

// FExecFile mirrors the box for the caller. A film can be taken a still from only while a file is
// named, so bStill follows each change.
void TButtonForm::cbExecChange(ui::Control&) {
  FExecFile = cbExec.Text();
  bStill.SetEnabled(StillForm && cbFunc.ItemIndex() == kFuncRunFile && !cbExec.Text().empty());
}

void TButtonForm::cbExecWithFileChange(ui::Control&) { FExecWithFile = cbExecWithFile.Text(); }

// The chooser is one shared window, so its mode and its visible buttons are set before each use.
// If the bank has no pictures, InitPics returns false and nothing here changes.
void TButtonForm::bBActiveChgClick(ui::Control& sender) {
  EnableOk();
  if (!PicSelectForm) throw Error("Окно выбора картинки ещё не создано.");
  TPicSelectForm& chooser = *PicSelectForm;
  const bool active = sender.Tag() == 0;
  chooser.FMode = sender.Tag();
  chooser.bWWW_Films.SetVisible(false);
  chooser.bOther.SetVisible(false);
  if (!InitPics()) return;
  if (chooser.ShowModal() == ui::mrOk) {
    ui::Image& preview = active ? iBActive : iBInactive;
    std::string& picture = active ? FActivePicture : FInactivePicture;
    // The path is taken only once the preview has it: a picture that cannot
    // be loaded leaves the old path and hint.
    if (pictures) {
      preview.SetPicture(pictures->Load(chooser.FSelectedFile));
    } else {
      preview.LoadFromFile(files_, chooser.FSelectedFile);
    }
    picture = chooser.FSelectedFile;
    preview.SetHint(picture);
    if (FRemade) {
      // The remade pair is no pair any more: the other preview shows its file again.
      ui::Image& other = active ? iBInactive : iBActive;
      // The path fields were not touched when the pair was remade, so they still name the file the
      // other preview showed before.
      const std::string& otherFile = active ? FInactivePicture : FActivePicture;
      FRemade.reset();
      if (!otherFile.empty()) other.SetPicture(pictures ? pictures->Load(otherFile) : nullptr);
    }
  }
  EnableOk();
  EnableRecipe();
}

// The inactive picture is asked for its recipe only after the active one has given one. Replacing
// one picture of a pair with a file that has another recipe, or none, makes this return nothing
// and so turns bRecipe off.
std::optional<ButtonRecipe> TButtonForm::PicturesRecipe() const {
  if (FRemade) return FRemade->recipe;
  std::optional<ButtonRecipe> active = RecipeOfFile(files_, FActivePicture);
  if (!active) return std::nullopt;
  std::optional<ButtonRecipe> inactive = RecipeOfFile(files_, FInactivePicture);
  if (!inactive || !(*inactive == *active)) return std::nullopt;
  return active;
}

void TButtonForm::EnableRecipe() {
  const std::optional<ButtonRecipe> recipe = PicturesRecipe();
  // The recipe's kind decides which dialog would open, so that dialog is the one that must exist.
  bRecipe.SetEnabled(recipe && (recipe->kind == RecipeKind::Still ? StillForm != nullptr : TextButtonForm != nullptr));
  bStill.SetEnabled(StillForm && cbFunc.ItemIndex() == kFuncRunFile && !cbExec.Text().empty());
}

// The caller passes the recipe to start from, and the dialog returns the one the user settled on.
// Cancel, or OK without a result, leaves FRemade and the previews as they were.
bool TButtonForm::ShowStill(const ButtonRecipe& recipe) {
  if (!StillForm) return false;
  TStillForm& d = *StillForm;
  d.Prepare(recipe);
  if (d.ShowModal() != ui::mrOk || !d.Result) return false;
  // The pictures are copied out of the dialog's Result, so the previews and FRemade share one pair
  // that does not depend on that dialog's next use.
  FRemade = Remade{d.Result->recipe, std::make_shared<const imaging::Picture>(d.Result->active),
                   std::make_shared<const imaging::Picture>(d.Result->inactive)};
  iBActive.SetPicture(FRemade->active);
  iBInactive.SetPicture(FRemade->inactive);
  EnableOk();
  EnableRecipe();
  return true;
}

void TButtonForm::bStillClick(ui::Control&) {
  if (cbFunc.ItemIndex() != kFuncRunFile || cbExec.Text().empty()) return;
  const std::string film = cbExec.Text();
  std::optional<ButtonRecipe> recipe = PicturesRecipe();
  // A recipe is continued only if it is a still of the very film now in the box. If the pictures
  // show a frame of a.avi and the box names b.avi, a new recipe begins with a caption made from
  // b's name.
  if (!recipe || recipe->kind != RecipeKind::Still || !platform::SamePath(recipe->film, film)) {
    // No moment yet: the reader's own, past black frames.
    recipe = ButtonRecipe{RecipeKind::Still, DefaultStillLook(CaptionFromFileName(film)), film, -1};
  }
  ShowStill(*recipe);
}

// A still's recipe goes to ShowStill and leaves the function alone. A text recipe goes to the text
// button dialog, whose answer may also change what the button opens.
void TButtonForm::bRecipeClick(ui::Control&) {
  if (!TextButtonForm) return;
  const std::optional<ButtonRecipe> recipe = PicturesRecipe();
  if (!recipe) return;
  if (recipe->kind == RecipeKind::Still) {
    ShowStill(*recipe);
    return;
  }
  TTextButtonForm& d = *TextButtonForm;
  std::string opens = kExitCommand;
  if (cbFunc.ItemIndex() == kFuncRunFile && !cbExec.Text().empty()) opens = cbExec.Text();
  d.PrepareRecipe(RecipeContext, *recipe, opens);
  if (d.ShowModal() != ui::mrOk || !d.Result) return;
  const TTextButtonForm::Made& made = *d.Result;
  // Only the look is replaced; the rest of the recipe is carried over from the one the dialog was
  // opened on.
  ButtonRecipe remade = *recipe;
  remade.look = made.settings;
  FRemade = Remade{remade, std::make_shared<const imaging::Picture>(made.active),
                   std::make_shared<const imaging::Picture>(made.inactive)};
  iBActive.SetPicture(FRemade->active);
  iBInactive.SetPicture(FRemade->inactive);
  if (made.execFile == kExitCommand) {
    cbFunc.SetItemIndex(kFuncExit);
  } else {
    cbFunc.SetItemIndex(kFuncRunFile);
    // The box can select only an entry it has, so an unknown file is added first and its index is
    // then looked up again. FExecFile is set here too, to match the selection.
    if (cbExec.IndexOf(made.execFile) < 0) cbExec.Add(made.execFile);
    cbExec.SetItemIndex(cbExec.IndexOf(made.execFile));
    FExecFile = made.execFile;
  }
  // Visibility has to follow the index set above, for instance when the function goes from exit to
  // running a file.
  cbFuncChange(cbFunc);
  EnableOk();
  EnableRecipe();
}

// Setting key to 0 uses the key up. Enter with OK disabled is used up as well but closes nothing,
// so the dialog cannot be accepted without its pictures.
void TButtonForm::ledKeyPress(ui::Control&, char& key) {
  if (key == ui::kEnterChar) {
    key = 0;
    if (bOk.Enabled()) SetModalResult(ui::mrOk);
  } else if (key == ui::kEscapeChar) {
    key = 0;
    SetModalResult(ui::mrCancel);
  }
}

void TButtonForm::bWWW_ButtonsClick(ui::Control& sender) { OpenWebAddress(shell_, DownloadPageAddress(sender.Tag())); }

}  // namespace orvella::editor

/*
 * Fills a list with the bank's picture files, previews the selected one and leaves its path in
 * FSelectedFile. InitPics has to run before the window is shown, because FormShow looks for the
 * wanted picture in the list it filled. A click and a preselection both go through lbPicsClick,
 * which enables OK once a preview has loaded. The other-picture button bypasses the list: its file
 * goes straight into FSelectedFile and the window closes with OK.
 */
#include "editor/dialogs/picture_chooser.h"

#include <utility>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "common/error.h"
#include "common/text.h"
#include "editor/dialogs/button_dialog.h"
#include "editor/dialogs/pictures.h"
#include "imaging/picture.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "resources/editor_resources.h"
#include "ui/application.h"

namespace orvella::editor {

namespace {

const char kOtherPictureAdvice[] = "Картинку из любой папки возьмёт кнопка \"Другая картинка...\".";

const ui::Font kBold{.bold = true};

std::vector<ui::ControlLayout> Layout() {
  using ui::Row;
  return {
      Row<ui::GroupBox>("gbPics", {8, 8, 378, 293}, {.caption = " Список картинок в банке файлов "},
                        {.anchors = ui::kAllAnchors}),
      Row<ui::ListBox>("lbPics", {8, 15, 362, 270}, {.sorted = true}, {.parent = "gbPics", .anchors = ui::kAllAnchors}),
      Row<ui::GroupBox>("gbPreview", {394, 8, 266, 296}, {.caption = " Предпросмотр "},
                        {.anchors = ui::akTop | ui::akRight | ui::akBottom}),
      // The preview's own window, so that the group box's frame stays visible.
      Row<ui::Surface>("iPreviewFrame", {8, 16, 250, 272}, {}, {.parent = "gbPreview", .anchors = ui::kAllAnchors}),
      Row<ui::Image>("iPreview", {0, 0, 250, 272}, {.fit = ui::ImageFit::Fit},
                     {.parent = "iPreviewFrame", .align = ui::Align::Client}),
      // Wider than 248: glyph and caption take 255 pixels in Wine's fonts.
      Row<ui::BitBtn>("bWWW_Films", {8, 308, 260, 25},
                      {.caption = "Взять фоновые изображения с сайта...", .glyph = DialogGlyph("web")},
                      {.anchors = ui::akLeft | ui::akRight | ui::akBottom, .tag = 2}),
      // Between the web button and Cancel: the background's way to a picture
      // the bank does not hold yet.
      Row<ui::BitBtn>("bOther", {272, 311, 118, 25}, {.caption = "Другая картинка..."},
                      {.anchors = ui::akRight | ui::akBottom, .visible = false}),
      Row<ui::BitBtn>("bCancel", {394, 311, 75, 25},
                      {.caption = "Отмена", .font = kBold, .modalResult = ui::mrCancel, .glyph = DialogGlyph("cancel")},
                      {.anchors = ui::akRight | ui::akBottom}),
      Row<ui::BitBtn>("bOk", {585, 311, 75, 25},
                      {.caption = "Ok", .font = kBold, .modalResult = ui::mrOk, .glyph = DialogGlyph("ok")},
                      {.anchors = ui::akRight | ui::akBottom, .enabled = false}),
  };
}

}  // namespace

bool IsBankPicture(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/:");
  std::size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: in "C:\disc.v1\cover" the dot is at 7 and
  // the separator at 10, so the file has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string_view ext = std::string_view(path).substr(dot);
  // ext keeps its dot, so the known ones carry it too; a name that ends in a bare dot gives "."
  // and matches none.
  for (const char* known : {".JPG", ".PNG", ".JPEG", ".BMP"}) {
    if (SameTextIgnoringCase(ext, known)) return true;
  }
  return false;
}

TPicSelectForm::TPicSelectForm(ui::Application& app, TButtonForm& buttonForm, platform::Files& files)
    : ui::Form(app, "PicSelectForm", Layout()),
      gbPics(Find<ui::GroupBox>("gbPics")),
      lbPics(Find<ui::ListBox>("lbPics")),
      gbPreview(Find<ui::GroupBox>("gbPreview")),
      iPreview(Find<ui::Image>("iPreview")),
      bWWW_Films(Find<ui::BitBtn>("bWWW_Films")),
      bOther(Find<ui::BitBtn>("bOther")),
      bCancel(Find<ui::BitBtn>("bCancel")),
      bOk(Find<ui::BitBtn>("bOk")),
      buttonForm_(buttonForm),
      files_(files) {
  SetCaption("Выбор картинки...");
  SetBorderStyle(ui::BorderStyle::Sizeable);
  SetCaptionButtons(false);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetBounds({0, 0, 673, 369});

  onShow = [this](ui::Control& c) { FormShow(c); };
  lbPics.onClick = [this](ui::Control& c) { lbPicsClick(c); };
  bWWW_Films.onClick = [this](ui::Control& c) { bWWW_FilmsClick(c); };
  bOther.onClick = [this](ui::Control& c) { bOtherClick(c); };
  // The link runs both ways from here: buttonForm_ is kept by reference and read at showings, so
  // it has to live as long as this window is in use.
  buttonForm_.PicSelectForm = this;
}

bool TPicSelectForm::InitPics(const std::vector<std::string>& bankPaths, bool otherOffered) {
  lbPics.Clear();
  // A new fill forgets the earlier failures, so a picture that is still broken is reported once
  // more.
  reported_.clear();
  // Its result is what InitPics returns, so each early exit both tells the user and decides
  // whether the chooser opens.
  auto message = [this, otherOffered](const std::string& text) {
    App().Dialogs().Message(App().Title(), otherOffered ? text + "\r" + kOtherPictureAdvice : text,
                            platform::MessageIcon::None, platform::MessageButtons::Ok);
    return otherOffered;
  };
  if (bankPaths.empty()) return message("В банке файлов нет ни одного файла!");
  // One fill, sorted once if the list is.
  std::vector<std::string> pictures;
  // Chosen by extension alone and no file is opened: a damaged picture is listed too and comes to
  // light when lbPicsClick loads it.
  for (const std::string& path : bankPaths) {
    if (IsBankPicture(path)) pictures.push_back(path);
  }
  lbPics.SetItems(std::move(pictures));
  // The vector has been moved from, so the count is taken from the list.
  if (lbPics.Count() == 0) return message("В банке файлов нет ни одной картинки!");
  return true;
}


void TPicSelectForm::FormShow(ui::Control&) {
  // The window is reused, so the picture left from the last showing goes first.
  iPreview.SetPicture(nullptr);
  // The background command asks for its own picture, once; otherwise the
  // mode says which of the button dialog's pictures.
  const std::string wanted = preselectOnce ? *std::exchange(preselectOnce, std::nullopt)
                             : FMode == 0  ? buttonForm_.FActivePicture
                                           : buttonForm_.FInactivePicture;
  // The exchange has already emptied preselectOnce, so the next showing follows FMode again. A
  // value that was set but empty ends up below with nothing selected; it does not fall back to the
  // mode's picture.
  if (!wanted.empty()) {
    if (int i = lbPics.IndexOf(wanted); i >= 0) {
      lbPics.SetItemIndex(i);
      // Called directly so that the preview, FSelectedFile and OK follow the preselected row just
      // as they do after a click.
      lbPicsClick(lbPics);
      return;
    }
  }
  // Nothing to preselect, or the picture has left the bank since it was
  // chosen: OK waits for a pick, so that it never hands back an old choice.
  bOk.SetEnabled(false);
}

// Loads through the shared cache when one is set, otherwise from the file. The first Error for a
// path goes on to the caller and later ones are swallowed; paths are compared after case folding,
// so two spellings of one path count as the same file.
void TPicSelectForm::lbPicsClick(ui::Control&) {
  const int index = lbPics.ItemIndex();
  // No row is selected: the earlier choice and the preview stay as they are.
  if (index < 0) return;
  FSelectedFile = lbPics.Item(index);
  try {
    if (pictures) {
      iPreview.SetPicture(pictures->Load(FSelectedFile));
    } else {
      iPreview.LoadFromFile(files_, FSelectedFile);
    }
  } catch (const Error&) {
    // Said once per file: arrow keys cross a broken picture on their way.
    if (reported_.insert(platform::FoldPathCase(FSelectedFile)).second) throw;
    return;
  }
  bOk.SetEnabled(true);
}

void TPicSelectForm::bOtherClick(ui::Control&) {
  if (!onChooseOther) return;
  const std::optional<std::string> chosen = onChooseOther();
  // A cancelled choice leaves the window open and FSelectedFile untouched.
  if (!chosen) return;
  // Checked before FSelectedFile is set, so a refused file does not replace the earlier choice and
  // the window stays open.
  if (!IsBankPicture(*chosen))
    throw Error("Фоном может быть только картинка JPG, JPEG, PNG или BMP: " + *chosen);
  FSelectedFile = *chosen;
  // Closes as bOk would, but works while bOk is still disabled, as it is when the list is empty.
  SetModalResult(ui::mrOk);
}

void TPicSelectForm::bWWW_FilmsClick(ui::Control& sender) { buttonForm_.bWWW_ButtonsClick(sender); }

}  // namespace orvella::editor

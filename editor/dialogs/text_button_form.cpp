/*
 * Lets the user describe a button by its text, font, colours and shape, and draws its two pictures
 * from those fields. Prepare or PrepareRecipe has to run before a showing, since they clear Result
 * and fill the lists. Field edits go through FieldChange to UpdatePreview, which calls Make and
 * shows either the pictures or the problem; bOkClick stores the outcome of the same Make in
 * Result. bank_ and the list of cbOpens are kept in step, the list one entry longer because it
 * starts with the exit. derived_ remembers the caption taken from a file, so that a text the user
 * typed is not overwritten.
 */
#include "editor/dialogs/text_button_form.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "common/error.h"
#include "editor/logic/button_layout.h"
#include "editor/logic/media_files.h"
#include "editor/dialogs/pictures.h"
#include "forms/button_table.h"
#include "platform/files.h"
#include "ui/application.h"

namespace orvella::editor {

namespace {

const ui::Font kBold{.bold = true};
// Around and between the two previews; a picture larger than the frame
// shows its top left part, at its real size all the same.
constexpr int kPreviewGap = 12;

// The constructor looks these rows up by name and type, so a row renamed or given another type
// here needs the same change there. Rows with a parent are placed relative to that parent: both
// colour groups use the same inner coordinates.
std::vector<ui::ControlLayout> Layout() {
  using ui::Row;
  // The position of a name in this list is later used by ColorOf as an index into kButtonColors,
  // so the names have to come in the order of that table.
  const std::vector<std::string> colors = ButtonColorNames();
  auto colorBox = [&colors](const char* name, ui::Rect place, const char* chosen, const char* parent) {
    return Row<ui::ComboBox>(name, place, {.items = colors, .itemIndex = ButtonColorIndex(chosen), .dropDownCount = 16},
                             {.parent = parent});
  };
  return {
      Row<ui::LabeledEdit>("ledLine1", {8, 24, 240, 21}, {.label = "Текст, первая строка:", .text = "Фильм"}),
      Row<ui::LabeledEdit>("ledLine2", {8, 66, 240, 21}, {.label = "Вторая строка (может быть пустой):"}),
      Row<ui::StaticText>("lFace", {8, 96, 240, 13}, {.caption = "Шрифт:"}),
      Row<ui::ComboBox>("cbFace", {8, 110, 240, 21}, {.dropDownCount = 16}),
      Row<ui::LabeledEdit>("ledSize", {8, 154, 70, 21}, {.label = "Размер, пт:", .text = "16"}),
      Row<ui::CheckBox>("cbBold", {90, 156, 100, 17}, {.caption = "Жирный", .checked = true}),
      Row<ui::LabeledEdit>("ledRadius", {8, 196, 110, 21}, {.label = "Скругление углов:", .text = "10"}),
      Row<ui::LabeledEdit>("ledPadding", {130, 196, 118, 21}, {.label = "Поля вокруг текста:", .text = "10"}),
      Row<ui::GroupBox>("gbActive", {260, 8, 252, 100}, {.caption = " Активная (под указателем) ", .font = kBold}),
      Row<ui::StaticText>("lActiveText", {8, 22, 114, 13}, {.caption = "Текст:"}, {.parent = "gbActive"}),
      colorBox("cbActiveText", {8, 38, 114, 21}, "Жёлтый", "gbActive"),
      Row<ui::StaticText>("lActiveFill", {130, 22, 114, 13}, {.caption = "Фон:"}, {.parent = "gbActive"}),
      colorBox("cbActiveFill", {130, 38, 114, 21}, "Синий", "gbActive"),
      Row<ui::GroupBox>("gbInactive", {260, 116, 252, 100}, {.caption = " Неактивная ", .font = kBold}),
      Row<ui::StaticText>("lInactiveText", {8, 22, 114, 13}, {.caption = "Текст:"}, {.parent = "gbInactive"}),
      colorBox("cbInactiveText", {8, 38, 114, 21}, "Белый", "gbInactive"),
      Row<ui::StaticText>("lInactiveFill", {130, 22, 114, 13}, {.caption = "Фон:"}, {.parent = "gbInactive"}),
      colorBox("cbInactiveFill", {130, 38, 114, 21}, "Тёмно-синий", "gbInactive"),
      Row<ui::StaticText>("lOpens", {8, 228, 504, 13}, {.caption = "Открывает:"}),
      Row<ui::ComboBox>("cbOpens", {8, 244, 504, 21}, {.dropDownCount = 16}),
      Row<ui::GroupBox>("gbPreview", {8, 276, 504, 150},
                        {.caption = " Предпросмотр: активная и неактивная, в настоящем размере ", .font = kBold}),
      Row<ui::Surface>("pbPreview", {8, 18, 488, 124}, {.background = ui::Color{128, 128, 128}},
                       {.parent = "gbPreview"}),
      Row<ui::Image>("iPreviewBackground", {0, 0, 488, 124}, {}, {.parent = "pbPreview"}),
      Row<ui::Image>("iActivePreview", {kPreviewGap, kPreviewGap, 0, 0}, {.autoSize = true, .transparent = true},
                     {.parent = "pbPreview"}),
      Row<ui::Image>("iInactivePreview", {kPreviewGap, kPreviewGap, 0, 0}, {.autoSize = true, .transparent = true},
                     {.parent = "pbPreview"}),
      Row<ui::StaticText>("stFolder", {8, 432, 504, 26}, {.caption = "", .wordWrap = true}),
      Row<ui::StaticText>("stProblem", {8, 464, 316, 26}, {.caption = "", .wordWrap = true}),
      Row<ui::BitBtn>("bCancel", {336, 462, 80, 25},
                      {.caption = "Отмена", .font = kBold, .modalResult = ui::mrCancel, .cancel = true,
                       .glyph = DialogGlyph("cancel")}),
      Row<ui::BitBtn>("bOk", {432, 462, 80, 25},
                      {.caption = "Ок", .font = kBold, .isDefault = true, .glyph = DialogGlyph("ok")}),
  };
}

// Turns the selected position into a colour of kButtonColors. A box with nothing selected gives a
// negative index and throws; UpdatePreview shows that text under the previews, while OK lets it
// pass out of the handler.
ui::Color ColorOf(const ui::ComboBox& box) {
  const int index = box.ItemIndex();
  if (index < 0 || index >= static_cast<int>(std::size(kButtonColors))) throw Error("Выберите цвета кнопки.");
  return kButtonColors[index].color;
}

}  // namespace

TTextButtonForm::TTextButtonForm(ui::Application& app)
    : ui::Form(app, "TextButtonForm", Layout()),
      ledLine1(Find<ui::LabeledEdit>("ledLine1")),
      ledLine2(Find<ui::LabeledEdit>("ledLine2")),
      lFace(Find<ui::StaticText>("lFace")),
      cbFace(Find<ui::ComboBox>("cbFace")),
      ledSize(Find<ui::LabeledEdit>("ledSize")),
      cbBold(Find<ui::CheckBox>("cbBold")),
      ledRadius(Find<ui::LabeledEdit>("ledRadius")),
      ledPadding(Find<ui::LabeledEdit>("ledPadding")),
      gbActive(Find<ui::GroupBox>("gbActive")),
      cbActiveText(Find<ui::ComboBox>("cbActiveText")),
      cbActiveFill(Find<ui::ComboBox>("cbActiveFill")),
      gbInactive(Find<ui::GroupBox>("gbInactive")),
      cbInactiveText(Find<ui::ComboBox>("cbInactiveText")),
      cbInactiveFill(Find<ui::ComboBox>("cbInactiveFill")),
      cbOpens(Find<ui::ComboBox>("cbOpens")),
      gbPreview(Find<ui::GroupBox>("gbPreview")),
      iPreviewBackground(Find<ui::Image>("iPreviewBackground")),
      iActivePreview(Find<ui::Image>("iActivePreview")),
      iInactivePreview(Find<ui::Image>("iInactivePreview")),
      stFolder(Find<ui::StaticText>("stFolder")),
      stProblem(Find<ui::StaticText>("stProblem")),
      bCancel(Find<ui::BitBtn>("bCancel")),
      bOk(Find<ui::BitBtn>("bOk")) {
  SetCaption("Кнопка из текста");
  SetBorderStyle(ui::BorderStyle::Single);
  SetCaptionButtons(false);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientWidth(520);
  SetClientHeight(496);

  // One handler serves each field that changes the look of the pictures. cbOpens is wired apart,
  // because what the button opens touches the pictures only through the caption.
  auto change = [this](ui::Control& c) { FieldChange(c); };
  for (ui::LabeledEdit* edit : {&ledLine1, &ledLine2, &ledSize, &ledRadius, &ledPadding}) edit->onChange = change;
  for (ui::ComboBox* box : {&cbFace, &cbActiveText, &cbActiveFill, &cbInactiveText, &cbInactiveFill})
    box->onChange = change;
  cbBold.onClick = change;
  cbOpens.onChange = [this](ui::Control& c) { cbOpensChange(c); };
  bOk.onClick = [this](ui::Control& c) { bOkClick(c); };
}

// Resets what belongs to one particular button: the result, the bank, the two lines, the
// background and the folder. Size, bold, radius, padding and colours are not touched, so they keep
// the values of the previous showing.
void TTextButtonForm::Prepare(const Context& context) {
  Result.reset();
  bank_ = context.bank;
  // The exit takes position 0, so the bank file at index i sits at position i + 1 of the list. The
  // other methods subtract that 1 again before they index bank_.
  std::vector<std::string> opens{kExitFunction};
  opens.insert(opens.end(), bank_.begin(), bank_.end());
  cbOpens.SetItems(std::move(opens));
  int chosen = 0;
  // Stops at the first film or sound no button opens yet, since chosen leaves 0 as soon as one is
  // found. With a picture at index 0, a film already opened at 1 and a free sound at 2, chosen
  // becomes 3; with no free file it stays 0, the exit.
  for (std::size_t i = 0; i < bank_.size() && chosen == 0; ++i) {
    const bool opened = std::any_of(context.opened.begin(), context.opened.end(),
                                    [&](const std::string& o) { return platform::SamePath(o, bank_[i]); });
    if (IsFilmOrSound(bank_[i]) && !opened) chosen = static_cast<int>(i) + 1;
  }
  cbOpens.SetItemIndex(chosen);
  // The last button's text is not this one's.
  ledLine2.SetText("");
  // Kept beside the edit so that cbOpensChange can tell later whether the text is still the one
  // put here.
  derived_ = chosen > 0 ? CaptionFromFileName(bank_[chosen - 1]) : std::string();
  ledLine1.SetText(derived_);
  iPreviewBackground.SetPicture(context.background);
  stFolder.SetCaption(context.folder.empty() ? std::string()
                                             : "Картинки кнопки будут записаны в папку " + context.folder);
  // The faces are filled in once for the life of the form, so a face the user picked is still
  // selected at the next showing.
  if (!facesRead_) {
    facesRead_ = true;
    cbFace.SetItems(App().FontFaces());
    // An empty list gets -1, no selection. Otherwise the first face stands in until one of the
    // preferred ones is found.
    int chosen = cbFace.Count() > 0 ? 0 : -1;
    for (const char* face : kPreferredFaces) {
      if (int found = cbFace.IndexOf(face); found >= 0) {
        chosen = found;
        break;
      }
    }
    cbFace.SetItemIndex(chosen);
  }
  UpdatePreview();
}

// Hands the edits over as raw text; ReadTextButtonInput, called by Make, turns them into settings.
// The colours are resolved here already, so an unselected colour throws before the other fields
// are read.
TextButtonInput TTextButtonForm::Input() const {
  return {ledLine1.Text(),
          ledLine2.Text(),
          cbFace.Text(),
          ledSize.Text(),
          cbBold.Checked(),
          {ColorOf(cbActiveText), ColorOf(cbActiveFill)},
          {ColorOf(cbInactiveText), ColorOf(cbInactiveFill)},
          ledRadius.Text(),
          ledPadding.Text()};
}

// Runs Prepare first and then overwrites its choices, so the order matters: Prepare would
// otherwise reset the lines and the selection in cbOpens. The closing UpdatePreview replaces the
// preview Prepare drew from the interim values.
void TTextButtonForm::PrepareRecipe(const Context& context, const ButtonRecipe& recipe,
                                    const std::string& execFile) {
  Prepare(context);
  const TextButtonSettings& look = recipe.look;
  int opens = 0;
  if (execFile != kExitCommand) {
    auto found = std::find_if(bank_.begin(), bank_.end(),
                              [&execFile](const std::string& path) { return platform::SamePath(path, execFile); });
    if (found == bank_.end()) {
      // The button opens what the bank no longer holds: kept as it is.
      bank_.push_back(execFile);
      // Added to the list as well as to bank_, at the end of both, so that position minus 1 still
      // finds the file. The caller's context is not changed.
      cbOpens.Add(execFile);
      found = bank_.end() - 1;
    }
    opens = static_cast<int>(found - bank_.begin()) + 1;
  }
  cbOpens.SetItemIndex(opens);
  // Taken from the file and not from the recipe's text. If the recipe's line equals this caption,
  // a new pick in cbOpens replaces it; if it differs, it counts as typed and stays.
  derived_ = opens > 0 ? CaptionFromFileName(bank_[opens - 1]) : std::string();
  ledLine1.SetText(look.lines.empty() ? std::string() : look.lines[0]);
  ledLine2.SetText(look.lines.size() > 1 ? look.lines[1] : std::string());
  if (const int face = cbFace.IndexOf(look.style.face); face >= 0) cbFace.SetItemIndex(face);
  ledSize.SetText(std::to_string(look.style.points));
  cbBold.SetChecked(look.style.bold);
  ledRadius.SetText(std::to_string(look.radius));
  ledPadding.SetText(std::to_string(look.padding));
  // Picks the listed colour with the smallest sum of squared differences in red, green and blue.
  // One that differs by 3, 4 and 0 scores 9 + 16 + 0 = 25; an exact match scores 0. On a tie the
  // earlier entry wins, because only a smaller distance replaces the best.
  auto nearest = [](ui::Color c) {
    int best = 0, bestDistance = INT_MAX;
    for (std::size_t i = 0; i < std::size(kButtonColors); ++i) {
      const ui::Color k = kButtonColors[i].color;
      const int dr = k.r - c.r, dg = k.g - c.g, db = k.b - c.b;
      if (const int d = dr * dr + dg * dg + db * db; d < bestDistance) {
        best = static_cast<int>(i);
        bestDistance = d;
      }
    }
    return best;
  };
  cbActiveText.SetItemIndex(nearest(look.active.text));
  cbActiveFill.SetItemIndex(nearest(look.active.fill));
  cbInactiveText.SetItemIndex(nearest(look.inactive.text));
  cbInactiveFill.SetItemIndex(nearest(look.inactive.fill));
  UpdatePreview();
}

void TTextButtonForm::cbOpensChange(ui::Control&) {
  const int index = cbOpens.ItemIndex();
  // Position 0 is the exit, which has no file name to make a caption from: the text and derived_
  // both stay as they are.
  if (index <= 0 || index > static_cast<int>(bank_.size())) return;
  // Only a caption that came from the previous file follows the new one.
  const std::string typed = ledLine1.Text();
  // A filled second line marks the text as the user's own, even when the first line still equals
  // the caption. A first line of nothing but spaces counts as empty.
  const bool derived = ledLine2.Text().empty() && (typed.find_first_not_of(' ') == std::string::npos || typed == derived_);
  if (!derived) return;
  derived_ = CaptionFromFileName(bank_[index - 1]);
  ledLine1.SetText(derived_);
}

// Reads the controls afresh and changes nothing in the form, so both the preview and OK can call
// it. Unusable fields end in an Error instead of a partly filled result.
TTextButtonForm::Made TTextButtonForm::Make() const {
  const int opens = cbOpens.ItemIndex();
  Made made{ReadTextButtonInput(Input()), {}, {},
            opens > 0 && opens <= static_cast<int>(bank_.size()) ? bank_[opens - 1] : std::string(kExitCommand)};
  // The text is rendered once and the mask used for both pictures, so the two differ only in their
  // colours. A face that yields no visible text is refused here, before composing.
  std::optional<ui::TextMask> text = App().RenderText(made.settings.lines, made.settings.style);
  if (!text || text->Empty()) throw Error("Не удалось нарисовать текст шрифтом \"" + made.settings.style.face + "\".");
  made.active = ComposeTextButton(*text, made.settings.active, made.settings.radius, made.settings.padding);
  made.inactive = ComposeTextButton(*text, made.settings.inactive, made.settings.radius, made.settings.padding);
  return made;
}

void TTextButtonForm::UpdatePreview() {
  try {
    Made made = Make();
    iActivePreview.SetPicture(std::make_shared<const imaging::Picture>(std::move(made.active)));
    iInactivePreview.SetPicture(std::make_shared<const imaging::Picture>(std::move(made.inactive)));
    // Has to follow the active picture's SetPicture, because that control sizes itself to its
    // picture. An active picture 100 wide puts the inactive one at 12 * 2 + 100 = 124.
    iInactivePreview.SetLeft(kPreviewGap * 2 + iActivePreview.Width());
    stProblem.SetCaption("");
  } catch (const Error& problem) {
    // Both previews are emptied, so that no picture of earlier fields stands beside the message.
    iActivePreview.SetPicture(nullptr);
    iInactivePreview.SetPicture(nullptr);
    stProblem.SetCaption(problem.what());
  }
}

void TTextButtonForm::FieldChange(ui::Control&) { UpdatePreview(); }

void TTextButtonForm::bOkClick(ui::Control&) {
  // A problem ends here in the error box; the dialog stays open as it was.
  Result = Make();
  // bOk has no modalResult in its row, unlike bCancel, so the dialog closes with OK only from
  // here, after Make has succeeded and Result is filled.
  SetModalResult(ui::mrOk);
}

}  // namespace orvella::editor

#include "editor/dialogs/file_buttons_form.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

#include "common/error.h"
#include "common/text.h"
#include "editor/logic/media_files.h"
#include "editor/dialogs/pictures.h"
#include "editor/dialogs/text_button_form.h"
#include "forms/button_table.h"
#include "platform/files.h"
#include "ui/application.h"

namespace orvella::editor {

namespace {

const ui::Font kBold{.bold = true};
constexpr int kMaxSpacing = 200;
constexpr int kMostColumns = 8;

constexpr const char* kAreaNames[] = {"Весь фон", "Полоса сверху", "Полоса посередине", "Полоса снизу"};
constexpr const char* kAlignNames[] = {"По левому краю", "По центру", "По правому краю"};

std::vector<std::string> Names(std::span<const char* const> names) { return {names.begin(), names.end()}; }

std::vector<std::string> ColumnChoices() {
  std::vector<std::string> items{"Авто"};
  for (int i = 1; i <= kMostColumns; ++i) items.push_back(std::to_string(i));
  return items;
}

std::vector<ui::ControlLayout> Layout() {
  using ui::Row;
  const std::vector<std::string> colors = ButtonColorNames();
  auto colorBox = [&colors](const char* name, ui::Rect place, const char* chosen) {
    return Row<ui::ComboBox>(name, place, {.items = colors, .itemIndex = ButtonColorIndex(chosen), .dropDownCount = 16},
                             {.parent = "gbLook"});
  };
  return {
      Row<ui::StaticText>("lFiles", {8, 8, 330, 13},
                          {.caption = "Файлы (галочка - кнопка, F2 - подпись):"}),
      Row<ui::ListView>("lvFiles", {8, 24, 330, 190},
                        {.columns = {{"Подпись", 150}, {"Файл", 176, false, true}},
                         .checkBoxes = true,
                         .autoSizeColumn = 1}),
      Row<ui::GroupBox>("gbLook", {8, 220, 330, 174}, {.caption = " Вид кнопок ", .font = kBold}),
      Row<ui::StaticText>("lFace", {8, 18, 150, 13}, {.caption = "Шрифт:"}, {.parent = "gbLook"}),
      Row<ui::ComboBox>("cbFace", {8, 32, 150, 21}, {.dropDownCount = 16}, {.parent = "gbLook"}),
      Row<ui::LabeledEdit>("ledSize", {166, 32, 60, 21}, {.label = "Размер, пт:", .text = "16"}, {.parent = "gbLook"}),
      Row<ui::CheckBox>("cbBold", {236, 34, 86, 17}, {.caption = "Жирный", .checked = true}, {.parent = "gbLook"}),
      Row<ui::LabeledEdit>("ledRadius", {8, 74, 110, 21}, {.label = "Скругление углов:", .text = "10"},
                           {.parent = "gbLook"}),
      Row<ui::LabeledEdit>("ledPadding", {126, 74, 110, 21}, {.label = "Поля, точек:", .text = "8"},
                           {.parent = "gbLook"}),
      // A row for each picture, a column for text and fill: wide enough for
      // "Тёмно-зелёный" at every scale.
      Row<ui::StaticText>("lText", {96, 102, 110, 13}, {.caption = "Текст"}, {.parent = "gbLook"}),
      Row<ui::StaticText>("lFill", {212, 102, 110, 13}, {.caption = "Фон"}, {.parent = "gbLook"}),
      Row<ui::StaticText>("lActive", {8, 121, 84, 13}, {.caption = "Активная:"}, {.parent = "gbLook"}),
      colorBox("cbActiveText", {96, 118, 110, 21}, "Жёлтый"),
      colorBox("cbActiveFill", {212, 118, 110, 21}, "Синий"),
      Row<ui::StaticText>("lInactive", {8, 148, 84, 13}, {.caption = "Неактивная:"}, {.parent = "gbLook"}),
      colorBox("cbInactiveText", {96, 145, 110, 21}, "Белый"),
      colorBox("cbInactiveFill", {212, 145, 110, 21}, "Тёмно-синий"),
      Row<ui::GroupBox>("gbLayout", {8, 400, 330, 88}, {.caption = " Расположение ", .font = kBold}),
      Row<ui::StaticText>("lColumns", {8, 18, 70, 13}, {.caption = "Столбцы:"}, {.parent = "gbLayout"}),
      Row<ui::ComboBox>("cbColumns", {8, 32, 70, 21}, {.items = ColumnChoices(), .itemIndex = 0, .dropDownCount = 9},
                        {.parent = "gbLayout"}),
      Row<ui::StaticText>("lArea", {86, 18, 130, 13}, {.caption = "Область:"}, {.parent = "gbLayout"}),
      Row<ui::ComboBox>("cbArea", {86, 32, 130, 21}, {.items = Names(kAreaNames), .itemIndex = 0},
                        {.parent = "gbLayout"}),
      Row<ui::LabeledEdit>("ledSpacing", {224, 32, 98, 21}, {.label = "Промежуток:", .text = "10"},
                           {.parent = "gbLayout"}),
      Row<ui::StaticText>("lAlign", {8, 62, 96, 13}, {.caption = "Выравнивание:"}, {.parent = "gbLayout"}),
      Row<ui::ComboBox>("cbAlign", {106, 58, 130, 21}, {.items = Names(kAlignNames), .itemIndex = 1},
                        {.parent = "gbLayout"}),
      Row<ui::CheckBox>("cbExit", {8, 496, 330, 17}, {.caption = "Кнопка выхода из меню (\"Выход\")"}),
      Row<ui::GroupBox>("gbPreview", {346, 8, 406, 420}, {.caption = " Предпросмотр ", .font = kBold}),
      Row<ui::Surface>("pbPreview", {8, 18, 390, 394}, {.background = ui::Color{128, 128, 128}},
                       {.parent = "gbPreview"}),
      Row<ui::Image>("iPreview", {0, 0, 390, 394}, {.fit = ui::ImageFit::Fit}, {.parent = "pbPreview"}),
      // Four lines: a long folder or the advice when the buttons do not fit.
      Row<ui::StaticText>("stStatus", {346, 434, 406, 52}, {.caption = "", .wordWrap = true}),
      Row<ui::BitBtn>("bCancel", {578, 492, 80, 25},
                      {.caption = "Отмена", .font = kBold, .modalResult = ui::mrCancel, .cancel = true,
                       .glyph = DialogGlyph("cancel")}),
      Row<ui::BitBtn>("bOk", {672, 492, 80, 25},
                      {.caption = "Ок", .font = kBold, .isDefault = true, .glyph = DialogGlyph("ok")}),
  };
}

ui::Color ColorOf(const ui::ComboBox& box) {
  const int index = box.ItemIndex();
  if (index < 0 || index >= static_cast<int>(std::size(kButtonColors))) throw Error("Выберите цвета кнопок.");
  return kButtonColors[index].color;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The buttons' inactive pictures (as the player shows them first) over the
// background, at full size; the preview scales it down.
imaging::Picture ComposeDesign(const ui::PicturePtr& background, int width, int height,
                               const std::vector<TFileButtonsForm::Planned>& buttons) {
  imaging::Picture design;
  design.width = std::max(width, 1);
  design.height = std::max(height, 1);
  design.pixels.assign(static_cast<std::size_t>(design.width) * design.height, ui::Color{128, 128, 128}.Pixel());
  if (background) {
    for (int y = 0; y < std::min(design.height, background->height); ++y) {
      for (int x = 0; x < std::min(design.width, background->width); ++x)
        design.pixels[static_cast<std::size_t>(y) * design.width + x] =
            background->pixels[static_cast<std::size_t>(y) * background->width + x] | 0xFF000000u;
    }
  }
  for (const TFileButtonsForm::Planned& b : buttons) {
    const imaging::Picture& p = b.inactive;
    for (int y = 0; y < p.height; ++y) {
      const int dy = b.place.y + y;
      if (dy < 0 || dy >= design.height) continue;
      for (int x = 0; x < p.width; ++x) {
        const int dx = b.place.x + x;
        if (dx < 0 || dx >= design.width) continue;
        const std::uint32_t src = p.pixels[static_cast<std::size_t>(y) * p.width + x];
        std::uint32_t& dst = design.pixels[static_cast<std::size_t>(dy) * design.width + dx];
        const std::uint32_t keep = 255 - (src >> 24);
        std::uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
          const std::uint32_t c = ((src >> shift) & 0xFF) + (((dst >> shift) & 0xFF) * keep + 127) / 255;
          out |= std::min<std::uint32_t>(c, 255) << shift;
        }
        dst = out;
      }
    }
  }
  return design;
}

}  // namespace

TFileButtonsForm::TFileButtonsForm(ui::Application& app)
    : ui::Form(app, "FileButtonsForm", Layout()),
      lvFiles(Find<ui::ListView>("lvFiles")),
      cbFace(Find<ui::ComboBox>("cbFace")),
      ledSize(Find<ui::LabeledEdit>("ledSize")),
      cbBold(Find<ui::CheckBox>("cbBold")),
      ledRadius(Find<ui::LabeledEdit>("ledRadius")),
      ledPadding(Find<ui::LabeledEdit>("ledPadding")),
      cbActiveText(Find<ui::ComboBox>("cbActiveText")),
      cbActiveFill(Find<ui::ComboBox>("cbActiveFill")),
      cbInactiveText(Find<ui::ComboBox>("cbInactiveText")),
      cbInactiveFill(Find<ui::ComboBox>("cbInactiveFill")),
      cbColumns(Find<ui::ComboBox>("cbColumns")),
      cbArea(Find<ui::ComboBox>("cbArea")),
      ledSpacing(Find<ui::LabeledEdit>("ledSpacing")),
      cbAlign(Find<ui::ComboBox>("cbAlign")),
      cbExit(Find<ui::CheckBox>("cbExit")),
      iPreview(Find<ui::Image>("iPreview")),
      stStatus(Find<ui::StaticText>("stStatus")),
      bCancel(Find<ui::BitBtn>("bCancel")),
      bOk(Find<ui::BitBtn>("bOk")) {
  SetCaption("Кнопки для файлов");
  SetBorderStyle(ui::BorderStyle::Single);
  SetCaptionButtons(false);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientWidth(760);
  SetClientHeight(524);

  auto change = [this](ui::Control& c) { FieldChange(c); };
  for (ui::LabeledEdit* edit : {&ledSize, &ledRadius, &ledPadding, &ledSpacing}) edit->onChange = change;
  for (ui::ComboBox* box :
       {&cbFace, &cbActiveText, &cbActiveFill, &cbInactiveText, &cbInactiveFill, &cbColumns, &cbArea, &cbAlign})
    box->onChange = change;
  cbBold.onClick = change;
  cbExit.onClick = change;
  lvFiles.onCheck = [this](ui::Control& c, int) { FieldChange(c); };
  lvFiles.onEdited = [this](ui::Control&, int item, std::string& text) {
    // Shown at once: the list takes the text only after this handler.
    if (Trimmed(text).empty()) return;
    lvFiles.Items().SetCaption(item, text);
    UpdatePreview();
  };
  bOk.onClick = [this](ui::Control& c) { bOkClick(c); };
}

void TFileButtonsForm::Prepare(const Context& context) {
  Result.reset();
  context_ = context;
  if (!facesRead_) {
    facesRead_ = true;
    cbFace.SetItems(App().FontFaces());
    int chosen = cbFace.Count() > 0 ? 0 : -1;
    for (const char* face : kPreferredFaces) {
      if (int found = cbFace.IndexOf(face); found >= 0) {
        chosen = found;
        break;
      }
    }
    cbFace.SetItemIndex(chosen);
  }
  if (!context.look.empty()) ApplyLook(context.look);
  std::vector<ui::ListRow> rows;
  for (const std::string& path : context.bank) {
    const bool opened = std::any_of(context.opened.begin(), context.opened.end(),
                                    [&path](const std::string& o) { return platform::SamePath(o, path); });
    ui::ListRow row{CaptionFromFileName(path), {path}};
    row.checked = IsFilmOrSound(path) && !opened;
    rows.push_back(std::move(row));
  }
  lvFiles.Items().SetItems(std::move(rows));
  cbExit.SetChecked(!context.hasExit);
  UpdatePreview();
}

std::vector<TFileButtonsForm::Planned> TFileButtonsForm::Make() const {
  std::vector<Planned> planned;
  for (int i = 0; i < lvFiles.Count(); ++i) {
    if (!lvFiles.Checked(i)) continue;
    const ui::ListRow& row = lvFiles.Row(i);
    const std::string caption = Trimmed(row.caption);
    if (caption.empty()) throw Error("У файла " + row.subItems.at(0) + " нет подписи: введите её (F2).");
    planned.push_back({caption, row.subItems.at(0), {}, {}, {}});
  }
  if (cbExit.Checked()) planned.push_back({kExitCaption, kExitCommand, {}, {}, {}});
  if (planned.empty()) throw Error("Отметьте файлы, для которых нужны кнопки.");
  if (static_cast<int>(planned.size()) > context_.freeSlots) {
    throw Error("Кнопок отмечено " + std::to_string(planned.size()) + ", а места осталось для " +
                std::to_string(std::max(context_.freeSlots, 0)) + " (всего кнопок может быть не больше " +
                std::to_string(MaxButtons) + ").");
  }
  std::int32_t spacing = 0;
  if (!TryStrToInt(ledSpacing.Text(), spacing) || spacing < 0 || spacing > kMaxSpacing)
    throw Error("Промежуток - целое число от 0 до " + std::to_string(kMaxSpacing) + ".");
  TextButtonInput input{"", "", cbFace.Text(), ledSize.Text(), cbBold.Checked(),
                        {ColorOf(cbActiveText), ColorOf(cbActiveFill)},
                        {ColorOf(cbInactiveText), ColorOf(cbInactiveFill)},
                        ledRadius.Text(), ledPadding.Text()};
  GridRequest request;
  for (Planned& p : planned) {
    input.line1 = p.caption;
    const TextButtonSettings settings = ReadTextButtonInput(input);
    std::optional<ui::TextMask> text = App().RenderText(settings.lines, settings.style);
    if (!text || text->Empty()) throw Error("Не удалось нарисовать текст шрифтом \"" + settings.style.face + "\".");
    p.active = ComposeTextButton(*text, settings.active, settings.radius, settings.padding);
    p.inactive = ComposeTextButton(*text, settings.inactive, settings.radius, settings.padding);
    p.settings = settings;
    request.buttons.push_back({p.active.width, p.active.height});
  }
  request.columns = std::max(cbColumns.ItemIndex(), 0);
  request.area = static_cast<LayoutArea>(std::clamp(cbArea.ItemIndex(), 0, 3));
  request.spacing = spacing;
  request.align = static_cast<LayoutAlign>(std::clamp(cbAlign.ItemIndex(), 0, 2));
  request.backgroundWidth = context_.backgroundWidth;
  request.backgroundHeight = context_.backgroundHeight;
  const GridLayout layout = LayOutGrid(request);
  if (!layout.fits) {
    throw Error(std::string("Столько кнопок не помещается: ") + kAreaNames[static_cast<int>(request.area)] +
                " - " + std::to_string(context_.backgroundWidth) + "x" +
                std::to_string(AreaRect(request.area, context_.backgroundWidth, context_.backgroundHeight).height) +
                " точек. " + GridAdvice(request, planned.back().settings.padding));
  }
  for (std::size_t i = 0; i < planned.size(); ++i) planned[i].place = layout.places[i];
  return planned;
}

void TFileButtonsForm::UpdatePreview() {
  try {
    const std::vector<Planned> planned = Make();
    iPreview.SetPicture(std::make_shared<const imaging::Picture>(
        ComposeDesign(context_.background, context_.backgroundWidth, context_.backgroundHeight, planned)));
    stStatus.SetCaption("Кнопок: " + std::to_string(planned.size()) + " (свободных мест: " +
                        std::to_string(context_.freeSlots) + "). Картинки кнопок будут записаны в папку " +
                        context_.folder);
    bOk.SetEnabled(true);
  } catch (const Error& problem) {
    iPreview.SetPicture(std::make_shared<const imaging::Picture>(
        ComposeDesign(context_.background, context_.backgroundWidth, context_.backgroundHeight, {})));
    stStatus.SetCaption(problem.what());
    bOk.SetEnabled(false);
  }
}

void TFileButtonsForm::FieldChange(ui::Control&) { UpdatePreview(); }

void TFileButtonsForm::bOkClick(ui::Control&) {
  // A problem ends here in the error box; the dialog stays open as it was.
  Result = Make();
  SetModalResult(ui::mrOk);
}

std::string TFileButtonsForm::LookSetting() const {
  std::string setting = cbFace.Text();
  for (const std::string& part :
       {ledSize.Text(), std::string(cbBold.Checked() ? "1" : "0"), std::to_string(cbActiveText.ItemIndex()),
        std::to_string(cbActiveFill.ItemIndex()), std::to_string(cbInactiveText.ItemIndex()),
        std::to_string(cbInactiveFill.ItemIndex()), ledRadius.Text(), ledPadding.Text()})
    setting += "|" + part;
  return setting;
}

void TFileButtonsForm::ApplyLook(const std::string& setting) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t bar = setting.find('|'); ; bar = setting.find('|', start)) {
    parts.push_back(setting.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // Anything else is not ours (or from another version): the defaults stay.
  if (parts.size() != 9) return;
  if (const int face = cbFace.IndexOf(parts[0]); face >= 0) cbFace.SetItemIndex(face);
  ledSize.SetText(parts[1]);
  cbBold.SetChecked(parts[2] == "1");
  ui::ComboBox* boxes[] = {&cbActiveText, &cbActiveFill, &cbInactiveText, &cbInactiveFill};
  for (int i = 0; i < 4; ++i) {
    std::int32_t index = -1;
    if (TryStrToInt(parts[3 + i], index) && index >= 0 && index < static_cast<int>(std::size(kButtonColors)))
      boxes[i]->SetItemIndex(index);
  }
  ledRadius.SetText(parts[7]);
  ledPadding.SetText(parts[8]);
}

}  // namespace orvella::editor

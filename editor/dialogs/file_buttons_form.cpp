/*
 * Turns ticked files into menu buttons, as text or film stills, and lays them out on one page or
 * several. Prepare resets everything for a showing; each field change runs UpdatePreview, which
 * asks for missing stills, calls Plan(false) and shows the first page. OK calls Plan(true) through
 * Make and leaves the buttons in Result. Stills are made in the background and return to
 * StillMade, where generation_ decides whether they still count. The stills, fitted pictures,
 * captions, unlit buttons and scaled background are cached until the next Prepare. Invalid fields
 * throw Error, which the preview turns into status text.
 */
#include "editor/dialogs/file_buttons_form.h"

#include <algorithm>
#include <cstdlib>
#include <array>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

#include "common/error.h"
#include "common/page_links.h"
#include "common/text.h"
#include "editor/logic/media_files.h"
#include "editor/dialogs/pictures.h"
#include "editor/dialogs/text_button_form.h"
#include "forms/button_table.h"
#include "imaging/encode.h"
#include "platform/files.h"
#include "ui/application.h"

namespace orvella::editor {

namespace {

const ui::Font kBold{.bold = true};
constexpr int kMaxSpacing = 200;
constexpr int kMostColumns = 8;

// The order is fixed by LayoutArea and LayoutAlign: Plan casts the box's index straight to them,
// and its message about buttons that do not fit indexes kAreaNames by the enum. A further entry
// also needs the clamp there raised.
constexpr const char* kAreaNames[] = {"Весь фон", "Полоса сверху", "Полоса посередине", "Полоса снизу"};
constexpr const char* kAlignNames[] = {"По левому краю", "По центру", "По правому краю"};

// In the order of CaptionPlace, to which Plan casts the box's index.
constexpr const char* kCaptionPlaceNames[] = {"Под кадром", "Над кадром", "На кадре"};

std::vector<std::string> Names(std::span<const char* const> names) { return {names.begin(), names.end()}; }

// Entry 0 is the automatic choice, so kStillSizes[i] sits at entry i + 1 and Plan subtracts 1
// again.
std::vector<std::string> StillSizeChoices() {
  std::vector<std::string> items{"Авто"};
  for (std::size_t i = 0; i < std::size(kStillSizes); ++i) {
    items.push_back(std::to_string(kStillSizes[i].width) + "x" + std::to_string(kStillSizes[i].height) +
                    (static_cast<int>(i) < kAutoStillSizes ? "" : " (4:3)"));
  }
  return items;
}

// Why a ticked file gets a text button in the still kind.
constexpr const char* kSoundReason = "звук, кадра нет";
constexpr const char* kStoppedReason = "кадр не сделан: прервано";

// Entry 0 stands for no limit, so the numbers begin at index 1 of kPerPageChoices and box and
// table share their indexes, as PerPage expects.
std::vector<std::string> PerPageNames() {
  std::vector<std::string> items{"Все"};
  for (std::size_t i = 1; i < std::size(kPerPageChoices); ++i) items.push_back(std::to_string(kPerPageChoices[i]));
  return items;
}

// The index is itself the number of columns, with 0 for automatic; Plan hands it on unchanged.
std::vector<std::string> ColumnChoices() {
  std::vector<std::string> items{"Авто"};
  for (int i = 1; i <= kMostColumns; ++i) items.push_back(std::to_string(i));
  return items;
}

std::vector<ui::ControlLayout> Layout() {
  using ui::Row;
  const std::vector<std::string> colors = ButtonColorNames();
  // The first colours are found by name, so their place in the table does not matter here. The
  // names must match the table's exactly.
  auto colorBox = [&colors](const char* name, ui::Rect place, const char* chosen) {
    return Row<ui::ComboBox>(name, place, {.items = colors, .itemIndex = ButtonColorIndex(chosen), .dropDownCount = 16},
                             {.parent = "gbLook"});
  };
  // bOk has no modal result of its own, unlike bCancel: the dialog closes from bOkClick once Make
  // has succeeded, so a failing plan leaves it open.
  return {
      Row<ui::StaticText>("lFiles", {8, 8, 330, 13},
                          {.caption = "Файлы (галочка - кнопка, F2 - подпись):"}),
      Row<ui::ListView>("lvFiles", {8, 24, 330, 190},
                        {.columns = {{"Подпись", 120}, {"Файл", 96, false, true}, {"Кнопка", 110}},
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
      Row<ui::GroupBox>("gbLayout", {8, 400, 330, 116}, {.caption = " Расположение ", .font = kBold}),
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
      // More than a page holds (or than asked for) goes on new pages.
      Row<ui::StaticText>("lPerPage", {8, 90, 150, 13}, {.caption = "На странице не больше:"}, {.parent = "gbLayout"}),
      Row<ui::ComboBox>("cbPerPage", {160, 86, 60, 21},
                        {.items = PerPageNames(), .itemIndex = 0, .dropDownCount = 12}, {.parent = "gbLayout"}),
      Row<ui::CheckBox>("cbContents", {226, 88, 96, 17}, {.caption = "Оглавление"}, {.parent = "gbLayout"}),
      Row<ui::CheckBox>("cbExit", {8, 524, 330, 17}, {.caption = "Кнопка выхода из меню (\"Выход\")"}),
      Row<ui::StaticText>("lKind", {346, 8, 170, 13}, {.caption = "Кнопки:"}),
      Row<ui::ComboBox>("cbKind", {346, 22, 170, 21}, {.items = Names(kFileButtonKindNames), .itemIndex = 0}),
      Row<ui::StaticText>("lStillSize", {524, 8, 100, 13}, {.caption = "Размер кадра:"}),
      Row<ui::ComboBox>("cbStillSize", {524, 22, 100, 21},
                        {.items = StillSizeChoices(), .itemIndex = 0, .dropDownCount = 10}),
      Row<ui::StaticText>("lCaptionPlace", {632, 8, 120, 13}, {.caption = "Подпись:"}),
      Row<ui::ComboBox>("cbCaptionPlace", {632, 22, 120, 21}, {.items = Names(kCaptionPlaceNames), .itemIndex = 0}),
      Row<ui::GroupBox>("gbPreview", {346, 50, 406, 378}, {.caption = " Предпросмотр ", .font = kBold}),
      Row<ui::Surface>("pbPreview", {8, 18, 390, 352}, {.background = ui::Color{128, 128, 128}},
                       {.parent = "gbPreview"}),
      Row<ui::Image>("iPreview", {0, 0, 390, 352}, {.fit = ui::ImageFit::Fit}, {.parent = "pbPreview"}),
      // Up to six lines: a long folder, the pages, or the advice when the buttons do not fit.
      Row<ui::StaticText>("stStatus", {346, 434, 406, 80}, {.caption = "", .wordWrap = true}),
      Row<ui::StaticText>("stProgress", {346, 525, 136, 17}, {.caption = ""}),
      Row<ui::BitBtn>("bStop", {486, 520, 84, 25}, {.caption = "Прервать"}, {.visible = false}),
      Row<ui::BitBtn>("bCancel", {578, 520, 80, 25},
                      {.caption = "Отмена", .font = kBold, .modalResult = ui::mrCancel, .cancel = true,
                       .glyph = DialogGlyph("cancel")}),
      Row<ui::BitBtn>("bOk", {672, 520, 80, 25},
                      {.caption = "Ок", .font = kBold, .isDefault = true, .glyph = DialogGlyph("ok")}),
  };
}

// The box may have no selection (-1), and indexing the table with that would read outside it. The
// Error reaches the status text through UpdatePreview.
ui::Color ColorOf(const ui::ComboBox& box) {
  const int index = box.ItemIndex();
  if (index < 0 || index >= static_cast<int>(std::size(kButtonColors))) throw Error("Выберите цвета кнопок.");
  return kButtonColors[index].color;
}

// Strips blanks only, not tabs. For " Film " the first kept character is at 1 and the last at 4,
// so substr(1, 4) gives "Film". A text of blanks alone gives an empty one, which Plan refuses as a
// caption.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A picture laid over the design at place, by its alpha.
void Paste(imaging::Picture& design, const imaging::Picture& p, ui::Point place) {
  // Rows and columns outside the design are skipped, so a button hanging over an edge is clipped
  // instead of written past the buffer.
  for (int y = 0; y < p.height; ++y) {
    const int dy = place.y + y;
    if (dy < 0 || dy >= design.height) continue;
    for (int x = 0; x < p.width; ++x) {
      const int dx = place.x + x;
      if (dx < 0 || dx >= design.width) continue;
      const std::uint32_t src = p.pixels[static_cast<std::size_t>(y) * p.width + x];
      std::uint32_t& dst = design.pixels[static_cast<std::size_t>(dy) * design.width + dx];
      // The source colours are added as they are, so they must already be multiplied by their
      // alpha. With alpha 128, source channel 100 and ground channel 200, keep is 127, the ground
      // adds (200 * 127 + 127) / 255 = 100, and the result is 200.
      const std::uint32_t keep = 255 - (src >> 24);
      std::uint32_t out = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = ((src >> shift) & 0xFF) + (((dst >> shift) & 0xFF) * keep + 127) / 255;
        // The cap keeps a sum above 255 from spilling into the next channel.
        out |= std::min<std::uint32_t>(c, 255) << shift;
      }
      dst = out;
    }
  }
}

// The background at full size, grey where it does not reach.
imaging::Picture ComposeGround(const ui::PicturePtr& background, int width, int height) {
  // Both sides are at least 1, so there is a pixel to draw on even without a size. The background
  // is copied unscaled: 640x480 on an 800x600 design leaves a grey strip on the right and below.
  // Its alpha is forced to opaque.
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
      cbPerPage(Find<ui::ComboBox>("cbPerPage")),
      cbContents(Find<ui::CheckBox>("cbContents")),
      cbExit(Find<ui::CheckBox>("cbExit")),
      cbKind(Find<ui::ComboBox>("cbKind")),
      cbStillSize(Find<ui::ComboBox>("cbStillSize")),
      cbCaptionPlace(Find<ui::ComboBox>("cbCaptionPlace")),
      iPreview(Find<ui::Image>("iPreview")),
      stStatus(Find<ui::StaticText>("stStatus")),
      stProgress(Find<ui::StaticText>("stProgress")),
      bStop(Find<ui::BitBtn>("bStop")),
      bCancel(Find<ui::BitBtn>("bCancel")),
      bOk(Find<ui::BitBtn>("bOk")),
      makeStill([](const std::string& path, const video::StillOptions& options) {
        // Held in a member as a callable; AskForStills gives each job its own copy.
        return video::FilmStill(path, options);
      }) {
  SetCaption("Кнопки для файлов");
  SetBorderStyle(ui::BorderStyle::Single);
  SetCaptionButtons(false);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientWidth(760);
  SetClientHeight(552);

  // Every field shares one handler because nearly any of them can change the sizes, and with them
  // the whole layout. The plan is therefore made anew rather than patched.
  auto change = [this](ui::Control& c) { FieldChange(c); };
  for (ui::LabeledEdit* edit : {&ledSize, &ledRadius, &ledPadding, &ledSpacing}) edit->onChange = change;
  for (ui::ComboBox* box : {&cbFace, &cbActiveText, &cbActiveFill, &cbInactiveText, &cbInactiveFill, &cbColumns,
                            &cbArea, &cbAlign, &cbKind, &cbStillSize, &cbCaptionPlace, &cbPerPage})
    box->onChange = change;
  cbBold.onClick = change;
  cbExit.onClick = change;
  cbContents.onClick = change;
  lvFiles.onCheck = [this](ui::Control& c, int) { FieldChange(c); };
  lvFiles.onEdited = [this](ui::Control&, int item, std::string& text) {
    // Shown at once: the list takes the text only after this handler.
    if (Trimmed(text).empty()) return;
    // The row is changed before the redraw because Plan reads captions from the list, not from the
    // text being edited.
    lvFiles.Items().SetCaption(item, text);
    UpdatePreview();
  };
  bStop.onClick = [this](ui::Control& c) { bStopClick(c); };
  bOk.onClick = [this](ui::Control& c) { bOkClick(c); };
}

// To be called before each showing. It cancels the earlier showing's work, empties the caches, and
// then fills the list, the look and the exit box. The final UpdatePreview already starts the
// stills if that kind is chosen.
void TFileButtonsForm::Prepare(const Context& context) {
  Result.reset();
  context_ = context;
  // The stills of an earlier showing are of files that may have changed.
  if (stop_) stop_->store(true);
  // A new flag, not the old one set back to false: jobs still queued hold the old flag and must go
  // on seeing true.
  stop_ = std::make_shared<std::atomic<bool>>(false);
  // Results of jobs already past the flag check carry the old number and are dropped in StillMade.
  ++generation_;
  stills_.clear();
  asked_ = 0;
  fitted_.clear();
  captions_.clear();
  unlit_.clear();
  previewGround_.reset();
  previewPosted_ = false;
  // The fonts are read once, so on later showings the user's choice of face stays. The first
  // preferred face that is installed wins, then the first in the list; without any fonts nothing
  // is selected.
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
  // This has to follow the filling of cbFace, because the saved face is looked up there by name.
  if (!context.look.empty()) ApplyLook(context.look);
  std::vector<ui::ListRow> rows;
  for (const std::string& path : context.bank) {
    const bool opened = std::any_of(context.opened.begin(), context.opened.end(),
                                    [&path](const std::string& o) { return platform::SamePath(o, path); });
    // Sub-item 0 is the path, which the rest of the form uses as the key to the stills. Sub-item 1
    // is the state that ShowProgress writes.
    ui::ListRow row{CaptionFromFileName(path), {path, ""}};
    // Films and sounds start ticked unless a button already opens them, so a second use of the
    // dialog offers just the new ones. Other files are listed but unticked.
    row.checked = IsFilmOrSound(path) && !opened;
    rows.push_back(std::move(row));
  }
  lvFiles.Items().SetItems(std::move(rows));
  // A menu that already has a way out is not offered a second one by default.
  cbExit.SetChecked(!context.hasExit);
  UpdatePreview();
}

// No selection (-1) counts as text, like index 0.
FileButtonKind TFileButtonsForm::Kind() const {
  return cbKind.ItemIndex() == 1 ? FileButtonKind::Still : FileButtonKind::Text;
}

// Counts every still asked for in this showing. A file unticked meanwhile stays in the map and
// counts until its job ends.
int TFileButtonsForm::StillsPending() const {
  return static_cast<int>(std::count_if(stills_.begin(), stills_.end(), [](const auto& s) { return !s.second.done; }));
}

// Each answer that means a text button starts with "текст", and UpdatePreview counts rows by that
// beginning. Another wording here would change its count.
std::string TFileButtonsForm::RowState(int row) const {
  if (Kind() != FileButtonKind::Still || !lvFiles.Checked(row)) return "";
  const std::string& path = lvFiles.Row(row).subItems.at(0);
  if (IsSound(path)) return std::string("текст: ") + kSoundReason;
  const auto found = stills_.find(path);
  if (found == stills_.end() || !found->second.done) return "кадр делается...";
  if (found->second.still.Ok()) return "кадр";
  return "текст: " + found->second.still.reason;
}

// An entry in stills_ means the still was asked for, whether or not it is ready. So redraws do not
// queue a film twice, and one unticked and ticked again uses the still it has.
void TFileButtonsForm::AskForStills() {
  if (Kind() != FileButtonKind::Still) return;
  for (int i = 0; i < lvFiles.Count(); ++i) {
    if (!lvFiles.Checked(i)) continue;
    const std::string path = lvFiles.Row(i).subItems.at(0);
    if (IsSound(path) || stills_.count(path)) continue;
    stills_[path] = {};
    ++asked_;
    const int generation = generation_;
    // The worker's own copies: the dialog may be gone or showing again when
    // it ends.
    auto result = std::make_shared<video::Still>();
    // The job takes the flag of its own time; bStopClick and Prepare later put a different one
    // into stop_.
    auto stop = stop_;
    StillMaker maker = makeStill;
    // The first function works on its captured copies alone and does not use the form. The second
    // does, and passes on the generation at the time of asking so that StillMade can recognise a
    // late result.
    App().RunInBackground(
        [result, stop, maker, path] {
          if (stop->load()) return;
          // Each film is read once, at a large size with its proportions kept. Fitted cuts the
          // button sizes from this master, so another size in the box needs no second pass over
          // the film.
          video::StillOptions options;
          options.width = kMasterStillSide;
          options.height = kMasterStillSide;
          options.fit = video::Fit::Inside;
          *result = maker(path, options);
        },
        [this, generation, path, result] { StillMade(generation, path, std::move(*result)); });
  }
  ShowProgress();
}

void TFileButtonsForm::StillMade(int generation, const std::string& path, video::Still still) {
  // Stopped by bStopClick or overtaken by a new Prepare: this result belongs to entries that are
  // already settled or gone.
  if (generation != generation_) return;
  if (!Showing()) {
    // Closed meanwhile: the rest is not wanted either.
    if (stop_) stop_->store(true);
    return;
  }
  const auto found = stills_.find(path);
  if (found == stills_.end() || found->second.done) return;
  // A maker that reports no failure but gives no picture is recorded as a failure. The file then
  // gets a text button, and Fitted is not handed an empty picture.
  if (still.failure == video::StillFailure::None && still.picture.Empty()) {
    still.failure = video::StillFailure::NoPicture;
    still.reason = "кадр не получен";
  }
  found->second = {true, std::move(still)};
  // One redraw for the stills that end meanwhile: the first to end posts it.
  if (previewPosted_) return;
  previewPosted_ = true;
  // The flag is cleared before the redraw, so a still that ends later can post the next one. The
  // generation is checked again because the dialog may have been prepared anew between posting and
  // running.
  App().Post([this, generation] {
    previewPosted_ = false;
    if (generation == generation_ && Showing()) UpdatePreview();
  });
}

// Gives up the stills not yet made, so that the user can press OK without them. Their files become
// text buttons, and since their entries stay in stills_ they are not asked for again until the
// next Prepare.
void TFileButtonsForm::bStopClick(ui::Control&) {
  if (stop_) stop_->store(true);
  // A fresh flag lets files ticked after the stop still get their stills.
  stop_ = std::make_shared<std::atomic<bool>>(false);
  // Late results of the stopped jobs are dropped.
  ++generation_;
  // Marking the entries done brings StillsPending to 0, which is what enables OK again.
  for (auto& [path, entry] : stills_) {
    if (entry.done) continue;
    entry.done = true;
    entry.still = {};
    entry.still.failure = video::StillFailure::TimedOut;
    entry.still.reason = kStoppedReason;
  }
  UpdatePreview();
}

void TFileButtonsForm::ShowProgress() {
  const bool stills = Kind() == FileButtonKind::Still;
  const int pending = StillsPending();
  // Failed and stopped stills count as made, since they are no longer waited for. With five asked
  // for and two pending the text says 3 of 5.
  const int made = static_cast<int>(stills_.size()) - pending;
  if (!stills || stills_.empty()) {
    stProgress.SetCaption("");
  } else if (pending > 0) {
    stProgress.SetCaption("Кадры: " + std::to_string(made) + " из " + std::to_string(stills_.size()) + "...");
  } else {
    stProgress.SetCaption("Кадры готовы: " + std::to_string(made));
  }
  bStop.SetVisible(stills);
  bStop.SetEnabled(pending > 0);
  for (int i = 0; i < lvFiles.Count(); ++i) {
    std::string state = RowState(i);
    const std::vector<std::string>& sub = lvFiles.Row(i).subItems;
    // The cell is written only where its text differs, so the frequent calls while stills arrive
    // leave the other rows alone.
    if (sub.size() < 2 || sub[1] != state) lvFiles.Items().SetSubItem(i, 1, std::move(state));
  }
}

// The style and the width are part of the key because each of them can change the mask or its line
// break. sizesAt asks for the same captions at several still sizes, and Plan asks again when it
// draws them, so most calls end at the lookup.
const ui::TextMask& TFileButtonsForm::CaptionMask(const std::string& caption, const ui::TextStyle& style,
                                                  int width) const {
  const std::string key = style.face + "|" + std::to_string(style.points) + (style.bold ? "|b|" : "|r|") +
                          std::to_string(width) + "|" + caption;
  if (const auto found = captions_.find(key); found != captions_.end()) return found->second;
  auto render = [&](const std::vector<std::string>& lines) {
    std::optional<ui::TextMask> text = App().RenderText(lines, style);
    if (!text || text->Empty()) throw Error("Не удалось нарисовать текст шрифтом \"" + style.face + "\".");
    return std::move(*text);
  };
  ui::TextMask mask = render({caption});
  // Too wide for the still: two lines, broken at the blank nearest the middle.
  if (mask.width > width) {
    // Distances are compared doubled to avoid halves. "The Long Night" has 14 characters and
    // blanks at 3 and 8; |6 - 14| = 8 loses to |16 - 14| = 2, so it breaks into "The Long" and
    // "Night". On a tie the earlier blank stays.
    std::size_t best = std::string::npos;
    for (std::size_t at = caption.find(' '); at != std::string::npos; at = caption.find(' ', at + 1)) {
      if (best == std::string::npos || std::abs(static_cast<long>(2 * at) - static_cast<long>(caption.size())) <
                                           std::abs(static_cast<long>(2 * best) - static_cast<long>(caption.size())))
        best = at;
    }
    // A caption without a blank stays on one line even if it is too wide, and two lines are the
    // most it is given.
    if (best != std::string::npos) mask = render({caption.substr(0, best), caption.substr(best + 1)});
  }
  return captions_.emplace(key, std::move(mask)).first->second;
}

// Cuts the master still to the button's size and remembers it by size and path, so trying several
// sizes costs one fitting each.
const imaging::Picture& TFileButtonsForm::Fitted(const std::string& path, int width, int height) const {
  const std::string key = std::to_string(width) + "x" + std::to_string(height) + "|" + path;
  if (const auto found = fitted_.find(key); found != fitted_.end()) return found->second;
  const auto still = stills_.find(path);
  imaging::Picture fitted;
  if (still != stills_.end() && still->second.done && still->second.still.Ok()) {
    fitted = FitStill(still->second.still.picture, width, height);
  } else {
    // Still being made: a dark place of its size.
    fitted.width = width;
    fitted.height = height;
    fitted.pixels.assign(static_cast<std::size_t>(width) * height, 0xFF404040u);
    // Stored under a different key, so that the lookup above misses it and the real picture is
    // fitted as soon as the still is done.
    return fitted_.emplace("waiting|" + key, std::move(fitted)).first->second;
  }
  return fitted_.emplace(key, std::move(fitted)).first->second;
}

std::vector<TFileButtonsForm::Planned> TFileButtonsForm::Make() const { return Plan(true); }

// Keeps one picture for each path, the one of the latest look, and calls compose only when the
// look has changed. When one film's still arrives, the other buttons are reused as they are.
const imaging::Picture& TFileButtonsForm::UnlitStill(const std::string& path, const std::string& look,
                                                     const std::function<imaging::Picture()>& compose) const {
  auto& [madeIn, picture] = unlit_[path];
  if (madeIn != look || picture.Empty()) {
    picture = compose();
    madeIn = look;
  }
  return picture;
}

imaging::Picture TFileButtonsForm::ComposePreview(const std::vector<Planned>& buttons) const {
  // The buttons' unlit pictures (as the player shows them first) over the
  // background, drawn at the preview's own scale: the preview is redrawn as
  // each still ends, and a full-size design of a large background is
  // mostly thrown away by the scaling.
  const int width = std::max(context_.backgroundWidth, 1), height = std::max(context_.backgroundHeight, 1);
  // The tighter side decides, and small backgrounds are not enlarged. In a 390x352 preview a
  // 1560x1056 background gives 0.25 from the width and 0.33 from the height, so the scale is 0.25
  // and a button at 100,40 is drawn at 25,10.
  const double scale = std::min({1.0, static_cast<double>(std::max(iPreview.Width(), 1)) / width,
                                 static_cast<double>(std::max(iPreview.Height(), 1)) / height});
  // Rounded, and at least 1 so that a thin picture keeps a size that can be drawn.
  auto scaled = [scale](int v) { return std::max(1, static_cast<int>(v * scale + 0.5)); };
  // Kept until the next Prepare, which is also where context_ changes. It relies on the preview
  // keeping its size during a showing.
  if (!previewGround_) {
    imaging::Picture ground = ComposeGround(context_.background, width, height);
    previewGround_ = scale < 1 ? imaging::ScaleToFit(ground, scaled(width), scaled(height)) : std::move(ground);
  }
  // A copy, so the buttons are not painted into the cached ground.
  imaging::Picture design = *previewGround_;
  for (const Planned& b : buttons) {
    const ui::Point place{static_cast<int>(b.place.x * scale + 0.5), static_cast<int>(b.place.y * scale + 0.5)};
    if (scale < 1)
      Paste(design, imaging::ScaleToFit(b.inactive, scaled(b.inactive.width), scaled(b.inactive.height)), place);
    else
      Paste(design, b.inactive, place);
  }
  return design;
}

// Collects the ticked rows, draws the text buttons, picks a still size, lays out the grid, splits
// it into pages if needed, and composes the stills last. With final set, pending stills are an
// error and both pictures are drawn; otherwise dark places stand in for them and file and exit
// buttons get just the unlit picture. The first problem found is thrown as Error with a text for
// the user.
std::vector<TFileButtonsForm::Planned> TFileButtonsForm::Plan(bool final) const {
  std::vector<Planned> planned;
  for (int i = 0; i < lvFiles.Count(); ++i) {
    if (!lvFiles.Checked(i)) continue;
    const ui::ListRow& row = lvFiles.Row(i);
    const std::string caption = Trimmed(row.caption);
    if (caption.empty()) throw Error("У файла " + row.subItems.at(0) + " нет подписи: введите её (F2).");
    planned.push_back({caption, row.subItems.at(0), {}, {}, {}});
  }
  // The exit button goes in last, and the paging below depends on it: the files are the entries
  // before it, and planned.back() is the exit.
  if (cbExit.Checked()) planned.push_back({kExitCaption, kExitCommand, {}, {}, {}});
  if (planned.empty()) throw Error("Отметьте файлы, для которых нужны кнопки.");
  // The page shown takes what fits its free slots; the rest need pages.
  auto checkFreeSlots = [this](std::size_t count) {
    if (static_cast<int>(count) > context_.freeSlots) {
      throw Error("Кнопок отмечено " + std::to_string(count) + ", а места осталось для " +
                  std::to_string(std::max(context_.freeSlots, 0)) + " (всего кнопок может быть не больше " +
                  std::to_string(MaxButtons) + ").");
    }
  };
  // Both ends are allowed, so 0 sets the buttons edge to edge.
  std::int32_t spacing = 0;
  if (!TryStrToInt(ledSpacing.Text(), spacing) || spacing < 0 || spacing > kMaxSpacing)
    throw Error("Промежуток - целое число от 0 до " + std::to_string(kMaxSpacing) + ".");
  // The fields shared by all buttons are read once here; line1 is filled in for each button. The
  // numbers stay as text and are checked by ReadTextButtonInput.
  TextButtonInput input{"", "", cbFace.Text(), ledSize.Text(), cbBold.Checked(),
                        {ColorOf(cbActiveText), ColorOf(cbActiveFill)},
                        {ColorOf(cbInactiveText), ColorOf(cbInactiveFill)},
                        ledRadius.Text(), ledPadding.Text()};
  // Which buttons are stills: films whose still is made (or, in the
  // preview, still being made).
  const bool stillKind = Kind() == FileButtonKind::Still;
  // Runs parallel to planned by index, which holds because planned is neither extended nor sorted
  // until the stills are composed.
  std::vector<bool> still(planned.size(), false);
  if (stillKind) {
    const int pending = StillsPending();
    if (final && pending > 0)
      throw Error("Кадры из фильмов ещё делаются (осталось " + std::to_string(pending) +
                  "). Подождите или нажмите \"Прервать\": фильмы без кадра получат кнопки с текстом.");
    for (std::size_t i = 0; i < planned.size(); ++i) {
      const std::string& file = planned[i].execFile;
      // The exit button and sounds have no frame to show and remain text buttons in the still kind
      // too.
      if (file == kExitCommand || IsSound(file)) continue;
      const auto found = stills_.find(file);
      still[i] = found != stills_.end() && (!found->second.done || found->second.still.Ok());
    }
  }
  // The text buttons first: their sizes are the grid's too.
  TextButtonSettings settings;
  // Stills pass through the first half as well, since their settings go into the recipe. After the
  // loop settings holds the last button's values; everything but its lines is common to all, and
  // the code below uses only that common part.
  for (std::size_t i = 0; i < planned.size(); ++i) {
    input.line1 = planned[i].caption;
    settings = ReadTextButtonInput(input);
    planned[i].settings = settings;
    if (still[i]) continue;
    std::optional<ui::TextMask> text = App().RenderText(settings.lines, settings.style);
    if (!text || text->Empty()) throw Error("Не удалось нарисовать текст шрифтом \"" + settings.style.face + "\".");
    if (final) planned[i].active = ComposeTextButton(*text, settings.active, settings.radius, settings.padding);
    planned[i].inactive = ComposeTextButton(*text, settings.inactive, settings.radius, settings.padding);
  }
  GridRequest request;
  // No selection (-1) becomes 0, automatic. The clamps below do the same for the enums, which must
  // not be cast from an index outside their range.
  request.columns = std::max(cbColumns.ItemIndex(), 0);
  request.area = static_cast<LayoutArea>(std::clamp(cbArea.ItemIndex(), 0, 3));
  request.spacing = spacing;
  request.align = static_cast<LayoutAlign>(std::clamp(cbAlign.ItemIndex(), 0, 2));
  request.backgroundWidth = context_.backgroundWidth;
  request.backgroundHeight = context_.backgroundHeight;
  const StillButtonLook look{settings.active, settings.inactive, settings.radius, settings.padding,
                             static_cast<CaptionPlace>(std::clamp(cbCaptionPlace.ItemIndex(), 0, 2))};
  // The buttons' sizes at a still size; captions too wide wrap to two lines.
  auto sizesAt = [&](StillSize size) {
    // A caption above or below the picture adds a band of its height and two paddings; one laid
    // over the picture adds nothing. A 320x180 still with a text 20 high and padding 8 makes a
    // button of 320x216, and the caption has 304 for its width.
    std::vector<ButtonSize> sizes;
    for (std::size_t i = 0; i < planned.size(); ++i) {
      if (!still[i]) {
        sizes.push_back({planned[i].inactive.width, planned[i].inactive.height});
        continue;
      }
      const int band = CaptionMask(planned[i].caption, settings.style, size.width - 2 * look.padding).height +
                       2 * look.padding;
      sizes.push_back({size.width, size.height + (look.place == CaptionPlace::Over ? 0 : band)});
    }
    return sizes;
  };
  // Entry n means kStillSizes[n - 1]. The automatic entry gives -1, clamped to 0, and the loop
  // below then replaces the size if there is any still.
  StillSize size = kStillSizes[std::clamp(cbStillSize.ItemIndex() - 1, 0, static_cast<int>(std::size(kStillSizes)) - 1)];
  GridLayout layout;
  if (cbStillSize.ItemIndex() <= 0 && std::find(still.begin(), still.end(), true) != still.end()) {
    // Auto: the largest 16:9 size at which everything fits.
    for (int k = 0; k < kAutoStillSizes; ++k) {
      size = kStillSizes[k];
      request.buttons = sizesAt(size);
      layout = LayOutGrid(request);
      if (layout.fits) break;
    }
  } else {
    request.buttons = sizesAt(size);
    layout = LayOutGrid(request);
  }
  const int perPage = PerPage();
  const int files = static_cast<int>(planned.size()) - (cbExit.Checked() ? 1 : 0);
  std::vector<ui::Point> places = layout.places;
  std::vector<Planned> extra;  // the way between pages and the contents
  int pageCount = 1;
  // One page is enough only if the grid fits and the limit allows it: twelve files with a limit of
  // ten are split even when all twelve would fit.
  if (layout.fits && (perPage == 0 || files <= perPage)) {
    checkFreeSlots(planned.size());
  } else {
    // Pages: the files spread over them, the way out on the first.
    if (!layout.fits && cbStillSize.ItemIndex() <= 0 && std::find(still.begin(), still.end(), true) != still.end())
      size = kStillSizes[1];
    // The sizes are worked out again because an automatic size that did not fit has just been set
    // to kStillSizes[1]. If the grid did fit and only the limit was exceeded, the size found above
    // stays.
    request.buttons = sizesAt(size);
    // Cuts off the exit button's size: it does not take part in the grid here but goes into the
    // bottom row of the first page.
    request.buttons.resize(files);
    // Draws both pictures even for the preview, as the sizes are needed for the bottom row in any
    // case. It reuses input, so these buttons have the same look as the text buttons.
    auto navButton = [&](const std::string& caption, std::string execFile, int page) {
      Planned nav{caption, std::move(execFile), {}, {}, {}};
      input.line1 = caption;
      nav.settings = ReadTextButtonInput(input);
      std::optional<ui::TextMask> text = App().RenderText(nav.settings.lines, nav.settings.style);
      if (!text || text->Empty())
        throw Error("Не удалось нарисовать текст шрифтом \"" + nav.settings.style.face + "\".");
      nav.active = ComposeTextButton(*text, nav.settings.active, nav.settings.radius, nav.settings.padding);
      nav.inactive = ComposeTextButton(*text, nav.settings.inactive, nav.settings.radius, nav.settings.padding);
      nav.page = page;
      return nav;
    };
    // Each is drawn once and copied to the pages that need it. The next button has no target yet,
    // because that differs from page to page.
    const Planned back = navButton(kBackCaption, std::string(kBackCommand), 0);
    const Planned main = navButton(kMainMenuCaption, std::string(kMainMenuCommand), 0);
    const Planned next = navButton(kNextCaption, "", 0);
    // The bottom row is as high as its tallest button, and the exit button shares that row on the
    // first page.
    int navHeight = std::max({back.inactive.height, main.inactive.height, next.inactive.height});
    if (cbExit.Checked()) navHeight = std::max(navHeight, planned.back().inactive.height);
    // Three places on each page are kept back for the back, main menu and next buttons.
    PageSplitRequest split{request, perPage, MaxButtons - 3, navHeight};
    const PageSplit chunks = SplitIntoPages(split);
    if (!chunks.fits) {
      throw Error(std::string("Столько кнопок не помещается: ") +
                  kAreaNames[static_cast<int>(request.area)] + " - " + std::to_string(context_.backgroundWidth) +
                  "x" +
                  std::to_string(AreaRect(request.area, context_.backgroundWidth, context_.backgroundHeight).height) +
                  " точек. " + GridAdvice(request, settings.padding, stillKind));
    }
    // A list of contents for a single page would lead nowhere, so it needs at least two. It takes
    // page 0 and moves the files on by one: three groups of files give pages 1 to 3 and a
    // pageCount of 4.
    const bool contents = cbContents.Checked() && chunks.pages.size() > 1;
    const int firstFilmPage = contents ? 1 : 0;
    pageCount = static_cast<int>(chunks.pages.size()) + firstFilmPage;
    // A page's number in the project: the new pages follow the one shown.
    auto number = [this](int page) { return context_.shownPage + 1 + page; };
    // The places of the single grid no longer apply. The files' places come from the chunks, the
    // exit button's is set further down.
    places.assign(planned.size(), {});
    for (std::size_t c = 0; c < chunks.pages.size(); ++c) {
      const PageSplit::Page& chunk = chunks.pages[c];
      // chunk.first counts among the files alone, which equals the index in planned because the
      // files stand first there.
      for (int k = 0; k < chunk.count; ++k) {
        places[chunk.first + k] = chunk.places[k];
        planned[chunk.first + k].page = static_cast<int>(c) + firstFilmPage;
      }
    }
    const int bottomWidth = context_.backgroundWidth, bottomHeight = context_.backgroundHeight;
    for (int page = 0; page < pageCount; ++page) {
      const bool last = page == pageCount - 1;
      auto put = [&](Planned button, ui::Point place) {
        button.page = page;
        button.place = place;
        extra.push_back(std::move(button));
      };
      auto sizeOf = [](const Planned& b) { return ButtonSize{b.inactive.width, b.inactive.height}; };
      const NavPlaces at = PlaceNav(sizeOf(back), sizeOf(main), sizeOf(next), bottomWidth, bottomHeight, spacing);
      // The first page is the one the user comes from, so it gets no way back; the exit button
      // takes that place.
      if (page > 0) {
        put(back, at.back);
        put(main, at.main);
      }
      // The last page has nothing after it, and on a contents page the entries themselves lead on.
      if (!last && !(contents && page == 0)) {
        Planned forward = next;
        // With shownPage 0, the next button on page 1 gets number(2) = 0 + 1 + 2 = 3, the link to
        // the project's third page.
        forward.execFile = PageLink(number(page + 1));
        put(std::move(forward), at.next);
      }
    }
    if (cbExit.Checked()) {
      const Planned& exit = planned.back();
      // The exit button is placed as if it were the back button, in the corner that is free on the
      // first page.
      places.back() = PlaceNav(ButtonSize{exit.inactive.width, exit.inactive.height}, {}, {}, bottomWidth,
                               bottomHeight, spacing)
                          .back;
      planned.back().page = 0;
    }
    if (contents) {
      // The first page lists the film pages: "first - last" of each.
      std::vector<Planned> entries;
      // The entries use the same area, columns and spacing as the files, but on a background
      // shortened by the bottom row. With a height of 600, a row of 40 and spacing 10 they have
      // 550, so they stay clear of the exit button.
      GridRequest listed = request;
      listed.backgroundHeight = bottomHeight - navHeight - spacing;
      listed.buttons.clear();
      for (std::size_t c = 0; c < chunks.pages.size(); ++c) {
        const PageSplit::Page& chunk = chunks.pages[c];
        const std::string& first = planned[chunk.first].caption;
        const std::string& lastCaption = planned[chunk.first + chunk.count - 1].caption;
        // A page holding one file is listed by that caption alone, not as "A - A".
        const std::string caption = chunk.count == 1 ? first : first + " - " + lastCaption;
        // Page 0 is the contents, so group c is on page c + 1.
        entries.push_back(navButton(caption, PageLink(number(static_cast<int>(c) + 1)), 0));
        listed.buttons.push_back({entries.back().inactive.width, entries.back().inactive.height});
      }
      const GridLayout listLayout = LayOutGrid(listed);
      if (!listLayout.fits)
        throw Error("Оглавление из " + std::to_string(entries.size()) +
                    " кнопок не помещается на первой странице. Уменьшите шрифт или снимите \"Оглавление\".");
      for (std::size_t e = 0; e < entries.size(); ++e) {
        entries[e].place = listLayout.places[e];
        extra.push_back(std::move(entries[e]));
      }
    }
    // The free slots are those of the page shown, so only page 0 counts. Thirty files in pages of
    // ten, with an exit button and no contents, need twelve: ten files, exit and next.
    std::size_t onFirst = 0;
    for (const Planned& b : planned) onFirst += b.page == 0 ? 1 : 0;
    for (const Planned& b : extra) onFirst += b.page == 0 ? 1 : 0;
    checkFreeSlots(onFirst);
  }
  // Everything an unlit still button is made of, but the still itself.
  const std::string lookKey = std::to_string(size.width) + "x" + std::to_string(size.height) + "|" +
                              settings.style.face + "|" + std::to_string(settings.style.points) +
                              (settings.style.bold ? "b" : "r") + "|" + LookSetting();
  // A still that was being made is drawn again once it is.
  auto stillDone = [this, &planned](std::size_t i) {
    const auto found = stills_.find(planned[i].execFile);
    return found != stills_.end() && found->second.done ? 1 : 0;
  };
  for (std::size_t i = 0; i < planned.size(); ++i) {
    // places has one entry for each of planned here; the extra buttons already carry their own and
    // are added after this loop.
    planned[i].place = places[i];
    if (!still[i]) continue;
    const ui::TextMask& caption =
        CaptionMask(planned[i].caption, settings.style, size.width - 2 * look.padding);
    const imaging::Picture& picture = Fitted(planned[i].execFile, size.width, size.height);
    planned[i].kind = FileButtonKind::Still;
    planned[i].stillSize = size;
    planned[i].captionPlace = look.place;
    if (const auto found = stills_.find(planned[i].execFile); found != stills_.end())
      planned[i].moment = found->second.still.moment;
    // The final pictures are composed directly, both lit and unlit, and do not go through the
    // preview's cache.
    if (final) {
      planned[i].active = ComposeStillButton(picture, caption, look, true);
      planned[i].inactive = ComposeStillButton(picture, caption, look, false);
    } else {
      planned[i].inactive = UnlitStill(planned[i].execFile, lookKey + "|" + std::to_string(stillDone(i)) + "|" +
                                                                planned[i].caption,
                                       [&] { return ComposeStillButton(picture, caption, look, false); });
    }
  }
  // The first page's buttons first, then each new page's: the order they
  // are added in.
  for (Planned& b : extra) planned.push_back(std::move(b));
  // Stable, so within a page the files keep the order of the list and the navigation buttons come
  // after them.
  std::stable_sort(planned.begin(), planned.end(), [](const Planned& a, const Planned& b) { return a.page < b.page; });
  // Set only when the whole plan has succeeded; UpdatePreview reads it right after.
  pages_ = pageCount;
  return planned;
}

// 0 means no limit, for "Все" and for a box without a selection.
int TFileButtonsForm::PerPage() const {
  const int index = cbPerPage.ItemIndex();
  return index > 0 && index < static_cast<int>(std::size(kPerPageChoices)) ? kPerPageChoices[index] : 0;
}

void TFileButtonsForm::UpdatePreview() {
  // Before Plan, because a film with no entry in stills_ would be planned as a text button and the
  // layout would jump once its still was asked for.
  AskForStills();
  try {
    std::vector<Planned> planned = Plan(false);
    const std::size_t all = planned.size();
    // The preview is of the page shown; the new pages have the same look.
    planned.erase(std::remove_if(planned.begin(), planned.end(), [](const Planned& b) { return b.page > 0; }),
                  planned.end());
    // Every redraw makes a new picture instead of changing the one the control holds.
    iPreview.SetPicture(std::make_shared<const imaging::Picture>(ComposePreview(planned)));
    std::string status = "Кнопок: " + std::to_string(all) + " (свободных мест: " +
                         std::to_string(context_.freeSlots) + ").";
    if (pages_ > 1)
      status += " Страниц: " + std::to_string(pages_) + " (новых: " + std::to_string(pages_ - 1) +
                "), на просмотре первая.";
    if (Kind() == FileButtonKind::Still) {
      int texts = 0;
      // rfind from position 0 tests whether the state begins with the word, without searching the
      // rest.
      for (int i = 0; i < lvFiles.Count(); ++i) texts += RowState(i).rfind("текст", 0) == 0 ? 1 : 0;
      if (texts > 0)
        status += " С текстом вместо кадра: " + std::to_string(texts) + " (почему - в столбце \"Кнопка\").";
    }
    stStatus.SetCaption(status + " Картинки кнопок будут записаны в папку " + context_.folder);
    // Matches the check in Plan(true), which would refuse while stills are pending.
    bOk.SetEnabled(StillsPending() == 0 || Kind() != FileButtonKind::Still);
  } catch (const Error& problem) {
    // The background alone is shown, so that buttons from an earlier valid plan do not stand
    // beside the message.
    iPreview.SetPicture(std::make_shared<const imaging::Picture>(ComposePreview({})));
    stStatus.SetCaption(problem.what());
    bOk.SetEnabled(false);
  }
  // Runs after a failed plan too, because the stills go on arriving while a field is wrong.
  ShowProgress();
}

void TFileButtonsForm::FieldChange(ui::Control&) { UpdatePreview(); }

void TFileButtonsForm::bOkClick(ui::Control&) {
  // A problem ends here in the error box; the dialog stays open as it was.
  Result = Make();
  SetModalResult(ui::mrOk);
}

// Twelve parts joined by "|", in the order in which ApplyLook reads them by position. Colours and
// choices are saved as indexes, so moving entries in those lists changes what a saved look means.
// The grid's settings, such as columns and spacing, are not part of it. Plan also uses the text in
// its cache key.
std::string TFileButtonsForm::LookSetting() const {
  std::string setting = cbFace.Text();
  for (const std::string& part :
       {ledSize.Text(), std::string(cbBold.Checked() ? "1" : "0"), std::to_string(cbActiveText.ItemIndex()),
        std::to_string(cbActiveFill.ItemIndex()), std::to_string(cbInactiveText.ItemIndex()),
        std::to_string(cbInactiveFill.ItemIndex()), ledRadius.Text(), ledPadding.Text(),
        std::to_string(cbKind.ItemIndex()), std::to_string(cbStillSize.ItemIndex()),
        std::to_string(cbCaptionPlace.ItemIndex())})
    setting += "|" + part;
  return setting;
}

void TFileButtonsForm::ApplyLook(const std::string& setting) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Empty parts are kept, so "a||b" gives three and the positions stay right. The text after the
  // last bar is taken before the loop ends.
  for (std::size_t bar = setting.find('|'); ; bar = setting.find('|', start)) {
    parts.push_back(setting.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // Anything else is not ours (or from another version): the defaults stay.
  // Nine parts: saved before there were stills.
  if (parts.size() != 9 && parts.size() != 12) return;
  // A face that is not installed here leaves the current choice.
  if (const int face = cbFace.IndexOf(parts[0]); face >= 0) cbFace.SetItemIndex(face);
  ledSize.SetText(parts[1]);
  cbBold.SetChecked(parts[2] == "1");
  // A part that is no number or lies outside the box is skipped and the box keeps its selection.
  // The edit fields take their text unchecked, and Plan tests it as if it had been typed.
  auto choose = [](ui::ComboBox& box, const std::string& text) {
    std::int32_t index = -1;
    if (TryStrToInt(text, index) && index >= 0 && index < box.Count()) box.SetItemIndex(index);
  };
  ui::ComboBox* boxes[] = {&cbActiveText, &cbActiveFill, &cbInactiveText, &cbInactiveFill};
  // Parts 3 to 6, in the order LookSetting wrote the colours.
  for (int i = 0; i < 4; ++i) choose(*boxes[i], parts[3 + i]);
  ledRadius.SetText(parts[7]);
  ledPadding.SetText(parts[8]);
  // A look of nine parts leaves the kind, the still size and the caption's place as they are.
  if (parts.size() == 12) {
    choose(cbKind, parts[9]);
    choose(cbStillSize, parts[10]);
    choose(cbCaptionPlace, parts[11]);
  }
}

// Describes the button well enough to draw it again later: a text button by its settings, a still
// also by its film, moment, size and caption place. The size is the one used on the button, not
// the master's.
ButtonRecipe RecipeOf(const TFileButtonsForm::Planned& planned) {
  ButtonRecipe recipe{RecipeKind::Text, planned.settings};
  if (planned.kind == FileButtonKind::Still) {
    recipe.kind = RecipeKind::Still;
    recipe.film = planned.execFile;
    // Seconds to whole milliseconds, cut off rather than rounded: 12.3456 becomes 12345.
    recipe.momentMs = static_cast<std::int64_t>(planned.moment * 1000);
    recipe.stillWidth = planned.stillSize.width;
    recipe.stillHeight = planned.stillSize.height;
    recipe.place = planned.captionPlace;
  }
  return recipe;
}

// Expects a button from Make, since a preview plan leaves the active picture of a file's button
// empty. Both files carry the same recipe, which is what TButtonForm::PicturesRecipe looks for
// when it offers to change them.
TextButtonPngs PngsOf(const TFileButtonsForm::Planned& planned) {
  const ButtonRecipe recipe = RecipeOf(planned);
  return {TextButtonStem({planned.caption}), PngWithRecipe(imaging::EncodePng(planned.active), recipe),
          PngWithRecipe(imaging::EncodePng(planned.inactive), recipe)};
}

}  // namespace orvella::editor

/*
 * Lets the user pick a moment of a film and a caption, and makes a still button's two pictures
 * from them. Prepare takes a recipe and reads the first still; moving the slider reads another
 * through ReadStill, which keeps recipe_, still_, the message and the OK button in step. Make
 * composes the pictures from that state, and bOkClick leaves them in Result. Prepare has to come
 * before each showing, since it clears Result and sets the film.
 */
#include "editor/dialogs/still_form.h"

#include <cmath>
#include <memory>

#include "common/error.h"
#include "editor/dialogs/pictures.h"
#include "editor/logic/still_button.h"
#include "ui/application.h"
#include "video/still.h"

namespace orvella::editor {

namespace {

const ui::Font kBold{.bold = true};

std::vector<ui::ControlLayout> Layout() {
  using ui::Row;
  // Unlike bCancel, bOk has no modal result here: bOkClick closes the window itself, after Make
  // has succeeded.
  return {
      Row<ui::Surface>("pbStill", {8, 8, 344, 194}, {.background = ui::Color{128, 128, 128}}),
      Row<ui::Image>("iStill", {0, 0, 344, 194}, {.fit = ui::ImageFit::Fit}, {.parent = "pbStill"}),
      Row<ui::TrackBar>("tbMoment", {8, 208, 344, 28},
                        {.min = 0, .max = 0, .position = 0, .lineSize = kStillLineStep, .pageSize = kStillPageStep}),
      Row<ui::StaticText>("stTime", {8, 238, 344, 13}, {.caption = ""}),
      Row<ui::LabeledEdit>("ledCaption", {8, 272, 344, 21}, {.label = "Подпись:"}),
      Row<ui::StaticText>("stProblem", {8, 302, 176, 39}, {.caption = "", .wordWrap = true}),
      Row<ui::BitBtn>("bCancel", {192, 304, 75, 25},
                      {.caption = "Отмена", .font = kBold, .modalResult = ui::mrCancel, .cancel = true,
                       .glyph = DialogGlyph("cancel")}),
      Row<ui::BitBtn>("bOk", {277, 304, 75, 25},
                      {.caption = "Ок", .font = kBold, .isDefault = true, .glyph = DialogGlyph("ok")}),
  };
}

}  // namespace

TextButtonSettings DefaultStillLook(const std::string& caption) {
  return ReadTextButtonInput({caption.empty() ? std::string("Фильм") : caption, "", "Arial", "12", true,
                              {{255, 220, 0}, {10, 30, 90}}, {{255, 255, 255}, {10, 30, 90}}, "0", "0"});
}

TStillForm::TStillForm(ui::Application& app)
    : ui::Form(app, "StillForm", Layout()),
      iStill(Find<ui::Image>("iStill")),
      tbMoment(Find<ui::TrackBar>("tbMoment")),
      stTime(Find<ui::StaticText>("stTime")),
      ledCaption(Find<ui::LabeledEdit>("ledCaption")),
      stProblem(Find<ui::StaticText>("stProblem")),
      bCancel(Find<ui::BitBtn>("bCancel")),
      bOk(Find<ui::BitBtn>("bOk")) {
  SetCaption("Кадр из фильма");
  SetBorderStyle(ui::BorderStyle::Single);
  SetCaptionButtons(false);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientWidth(360);
  SetClientHeight(344);
  tbMoment.onChange = [this](ui::Control& c) { tbMomentChange(c); };
  bOk.onClick = [this](ui::Control& c) { bOkClick(c); };
}

// Reads on the calling thread, so the window waits for the film. Success and failure each set the
// picture, the message and OK together.
void TStillForm::ReadStill(std::optional<double> moment) {
  video::StillOptions options;
  options.moment = moment;
  options.width = kStillButtonWidth;
  options.height = kStillButtonHeight;
  options.fit = video::Fit::Fill;
  video::Still still = video::FilmStill(recipe_.film, options);
  if (!still.Ok()) {
    // The previous still is dropped too, so Make refuses instead of using a picture from another
    // moment.
    still_.reset();
    iStill.SetPicture(nullptr);
    stProblem.SetCaption(recipe_.film + ": " + still.reason);
    bOk.SetEnabled(false);
    return;
  }
  // A still without a duration leaves the last known one in place.
  if (still.duration > 0) duration_ = still.duration;
  // Keeps the moment the reader reports, not the one asked for: 12.3456 s is stored as 12346 ms.
  recipe_.momentMs = static_cast<std::int64_t>(std::llround(still.moment * 1000));
  still_ = std::make_shared<const imaging::Picture>(std::move(still.picture));
  iStill.SetPicture(still_);
  stProblem.SetCaption("");
  bOk.SetEnabled(true);
}

void TStillForm::Prepare(const ButtonRecipe& recipe) {
  Result.reset();
  // The whole recipe is copied, so the look and the caption's place reach Make although this
  // window has no fields for them.
  recipe_ = recipe;
  recipe_.kind = RecipeKind::Still;
  recipe_.stillWidth = kStillButtonWidth;
  recipe_.stillHeight = kStillButtonHeight;
  // Cleared before ReadStill, which keeps the old value when it gets none; otherwise the previous
  // film's length could set the slider's range.
  duration_ = 0;
  ledCaption.SetText(recipe.look.lines.empty() ? std::string() : recipe.look.lines.front());
  // The reader's moment for a new still: it passes over black frames.
  const bool chosen = recipe.momentMs >= 0;
  // A negative moment means none was chosen yet, while 0 is the film's start; 90500 ms is asked
  // for as 90.5 s.
  ReadStill(chosen ? std::optional(recipe.momentMs / 1000.0) : std::nullopt);
  // Whole seconds, rounded down so that the slider stays within the film: 95.7 s gives 0 to 95.
  // With no known duration the range is 0 to 0.
  const int seconds = static_cast<int>(std::max(0.0, std::floor(duration_)));
  // Set without reading the still again.
  auto change = std::move(tbMoment.onChange);
  // A read at this point would ask for the slider's whole second: 90500 ms sits at position 90,
  // and the half second would be lost from the recipe.
  tbMoment.SetRange(0, seconds);
  tbMoment.SetPosition(static_cast<int>(recipe_.momentMs / 1000));
  // Put back after both setters, so that the user's own moves read stills again.
  tbMoment.onChange = std::move(change);
  stTime.SetCaption(ClockText(static_cast<double>(recipe_.momentMs) / 1000) + " из " + ClockText(duration_));
}

void TStillForm::tbMomentChange(ui::Control&) {
  ReadStill(static_cast<double>(tbMoment.Position()));
  stTime.SetCaption(ClockText(tbMoment.Position()) + " из " + ClockText(duration_));
}

TStillForm::Made TStillForm::Make() const {
  if (!still_) throw Error("Кадр не прочитан: " + stProblem.Caption());
  Made made{recipe_, {}, {}};
  // Only the caption comes from the window; the rest of the look is turned back into text and read
  // again with it.
  TextButtonInput input{ledCaption.Text(), "", recipe_.look.style.face, std::to_string(recipe_.look.style.points),
                        recipe_.look.style.bold, recipe_.look.active, recipe_.look.inactive,
                        std::to_string(recipe_.look.radius), std::to_string(recipe_.look.padding)};
  made.recipe.look = ReadTextButtonInput(input);
  std::optional<ui::TextMask> text = App().RenderText(made.recipe.look.lines, made.recipe.look.style);
  // No mask and an empty mask are treated alike, so the composing below always has a caption to
  // draw.
  if (!text || text->Empty())
    throw Error("Не удалось нарисовать подпись шрифтом \"" + made.recipe.look.style.face + "\".");
  const StillButtonLook look = StillLook(made.recipe.look, made.recipe.place);
  // Both pictures share the still, the mask and the look; the last argument alone tells active
  // from inactive.
  made.active = ComposeStillButton(*still_, *text, look, true);
  made.inactive = ComposeStillButton(*still_, *text, look, false);
  return made;
}

void TStillForm::bOkClick(ui::Control&) {
  // If Make throws, neither Result nor the modal result is set, so the window stays open and the
  // user can change the caption or the moment.
  Result = Make();
  SetModalResult(ui::mrOk);
}

}  // namespace orvella::editor

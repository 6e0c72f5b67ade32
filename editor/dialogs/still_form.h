#pragma once
// "Кадр из фильма": a still of the film a button opens, the moment chosen
// on a slider over the film's length (arrows a second, PageUp and PageDown
// ten), the time shown as ч:мм:сс, and a caption. OK hands back the
// button's two pictures and their recipe; the caller writes them.

#include <optional>
#include <string>

#include "editor/logic/button_recipe.h"
#include "imaging/picture.h"
#include "ui/bit_btn.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/labeled_edit.h"
#include "ui/static_text.h"
#include "ui/surface.h"
#include "ui/track_bar.h"

namespace orvella::editor {

// The slider's steps, in seconds.
inline constexpr int kStillLineStep = 1;
inline constexpr int kStillPageStep = 10;

class TStillForm : public ui::Form {
 public:
  explicit TStillForm(ui::Application& app);

  ui::Image& iStill;
  ui::TrackBar& tbMoment;
  ui::StaticText& stTime;
  ui::LabeledEdit& ledCaption;
  ui::StaticText& stProblem;
  ui::BitBtn& bCancel;
  ui::BitBtn& bOk;

  struct Made {
    ButtonRecipe recipe;
    imaging::Picture active;
    imaging::Picture inactive;
  };
  // What OK made; empty until then and after a Cancel.
  std::optional<Made> Result;

  // Before each showing: the film's still at the recipe's moment (a
  // negative one: the reader's own choice of moment), the slider over the film's
  // length, the caption. A film that gives no still says why and leaves OK
  // disabled.
  void Prepare(const ButtonRecipe& recipe);
  // The still at the slider's moment, and the time.
  void tbMomentChange(ui::Control& sender);
  // The two pictures of the moment and the caption. Throws Error saying what to mend.
  Made Make() const;
  void bOkClick(ui::Control& sender);

 private:
  void ReadStill(std::optional<double> moment);
  ButtonRecipe recipe_;
  ui::PicturePtr still_;
  double duration_ = 0;
};

// The look of a still's caption when a button gets its first still.
TextButtonSettings DefaultStillLook(const std::string& caption);

}  // namespace orvella::editor

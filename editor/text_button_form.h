#pragma once
// "Создать кнопку из текста...": the text, font, colours and shape of a
// button whose two pictures the editor draws itself, with both pictures
// previewed at their real size. OK hands back the pictures; the main
// window writes them and goes on as "Добавить кнопку..." does.

#include <optional>
#include <string>

#include "editor/text_button.h"
#include "imaging/picture.h"
#include "ui/bit_btn.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/labeled_edit.h"
#include "ui/static_text.h"
#include "ui/surface.h"

namespace orvella::editor {

// Faces tried, in this order, for the list's first selection.
inline constexpr const char* kPreferredFaces[] = {"Arial", "Verdana", "DejaVu Sans", "Tahoma"};

class TTextButtonForm : public ui::Form {
 public:
  explicit TTextButtonForm(ui::Application& app);

  ui::LabeledEdit& ledLine1;
  ui::LabeledEdit& ledLine2;
  ui::StaticText& lFace;
  ui::ComboBox& cbFace;
  ui::LabeledEdit& ledSize;
  ui::CheckBox& cbBold;
  ui::LabeledEdit& ledRadius;
  ui::LabeledEdit& ledPadding;
  ui::GroupBox& gbActive;
  ui::ComboBox& cbActiveText;
  ui::ComboBox& cbActiveFill;
  ui::GroupBox& gbInactive;
  ui::ComboBox& cbInactiveText;
  ui::ComboBox& cbInactiveFill;
  ui::GroupBox& gbPreview;
  ui::Image& iActivePreview;
  ui::Image& iInactivePreview;
  ui::StaticText& stProblem;
  ui::BitBtn& bCancel;
  ui::BitBtn& bOk;

  struct Made {
    TextButtonSettings settings;
    imaging::Picture active;
    imaging::Picture inactive;
  };
  // What OK made; empty until then and after a Cancel.
  std::optional<Made> Result;

  // Before each showing: the installed faces (read once), the result cleared.
  void Prepare();
  TextButtonInput Input() const;
  // The pictures the fields describe. Throws Error saying what to mend.
  Made Make() const;
  // Redraws both previews; a problem with the fields is shown under them.
  void UpdatePreview();
  void FieldChange(ui::Control& sender);
  void bOkClick(ui::Control& sender);

 private:
  bool facesRead_ = false;
};

}  // namespace orvella::editor

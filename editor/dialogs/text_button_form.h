#pragma once
// "Создать кнопку из текста...": the text, font, colours and shape of a
// button whose two pictures the editor draws itself, and what it opens,
// with both pictures previewed at their real size over the background. OK
// hands back the pictures; the main window writes them and goes on as
// "Добавить кнопку..." does, preset with what the button opens.

#include <optional>
#include <string>
#include <vector>

#include "editor/logic/button_recipe.h"
#include "editor/logic/text_button.h"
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

// The first entry of "Открывает:".
inline constexpr const char* kExitFunction = "Выход из автозапуска";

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
  ui::ComboBox& cbOpens;
  ui::GroupBox& gbPreview;
  ui::Image& iPreviewBackground;
  ui::Image& iActivePreview;
  ui::Image& iInactivePreview;
  ui::StaticText& stFolder;
  ui::StaticText& stProblem;
  ui::BitBtn& bCancel;
  ui::BitBtn& bOk;

  struct Made {
    TextButtonSettings settings;
    imaging::Picture active;
    imaging::Picture inactive;
    std::string execFile;  // the bank file chosen in "Открывает:", or "[exit]"
  };
  // What the dialog is opened on.
  struct Context {
    std::vector<std::string> bank;    // "Открывает:" offers these, in bank order
    std::vector<std::string> opened;  // the files buttons open already
    ui::PicturePtr background;        // drawn behind the previews; none: grey
    std::string folder;               // where the pictures will be written
  };
  // What OK made; empty until then and after a Cancel.
  std::optional<Made> Result;

  // Before each showing: the installed faces (read once), the result
  // cleared, "Открывает:" filled and set on the first film or sound no
  // button opens (else "Выход из автозапуска"), the text that file's caption
  // or empty, the background behind the previews, the folder said.
  void Prepare(const Context& context = {});
  // Prepare, then the fields as the recipe says (a colour outside the
  // lists: the nearest of them; a face not installed: the list's choice
  // stays) and "Открывает:" on execFile ("[exit]" or a file, listed when
  // the bank lacks it).
  void PrepareRecipe(const Context& context, const ButtonRecipe& recipe, const std::string& execFile);
  // A pick in "Открывает:": a text that is empty or was the previous file's
  // caption becomes the new file's caption; a text the user typed stays.
  void cbOpensChange(ui::Control& sender);
  TextButtonInput Input() const;
  // The pictures the fields describe. Throws Error saying what to mend.
  Made Make() const;
  // Redraws both previews; a problem with the fields is shown under them.
  void UpdatePreview();
  void FieldChange(ui::Control& sender);
  void bOkClick(ui::Control& sender);

 private:
  bool facesRead_ = false;
  std::vector<std::string> bank_;
  // The caption the text was given from the file chosen; "" for none.
  std::string derived_;
};

}  // namespace orvella::editor

#pragma once
// "Создать кнопки для файлов...": a text button for each ticked bank file
// (and one to leave the menu), one look for all, laid out in a grid over the
// background, previewed live. OK hands back the pictures and places; the
// main window writes the files and adds the buttons as one step.

#include <optional>
#include <string>
#include <vector>

#include "editor/logic/button_layout.h"
#include "editor/logic/text_button.h"
#include "imaging/picture.h"
#include "ui/bit_btn.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/labeled_edit.h"
#include "ui/list_view.h"
#include "ui/static_text.h"
#include "ui/surface.h"

namespace orvella::editor {

// The exit button's caption.
inline constexpr const char* kExitCaption = "Выход";
// The registry setting that remembers the look for the user.
inline constexpr const char* kFileButtonsLookSetting = "FileButtonsLook";

class TFileButtonsForm : public ui::Form {
 public:
  explicit TFileButtonsForm(ui::Application& app);

  ui::ListView& lvFiles;
  ui::ComboBox& cbFace;
  ui::LabeledEdit& ledSize;
  ui::CheckBox& cbBold;
  ui::LabeledEdit& ledRadius;
  ui::LabeledEdit& ledPadding;
  ui::ComboBox& cbActiveText;
  ui::ComboBox& cbActiveFill;
  ui::ComboBox& cbInactiveText;
  ui::ComboBox& cbInactiveFill;
  ui::ComboBox& cbColumns;
  ui::ComboBox& cbArea;
  ui::LabeledEdit& ledSpacing;
  ui::ComboBox& cbAlign;
  ui::CheckBox& cbExit;
  ui::Image& iPreview;
  ui::StaticText& stStatus;
  ui::BitBtn& bCancel;
  ui::BitBtn& bOk;

  // What the dialog is opened on.
  struct Context {
    std::vector<std::string> bank;    // the bank's paths, in its order
    std::vector<std::string> opened;  // the files buttons open already
    bool hasExit = false;             // the design has a button that leaves the menu
    int freeSlots = 0;
    ui::PicturePtr background;  // none: a plain area of the size below
    int backgroundWidth = 0;
    int backgroundHeight = 0;
    std::string folder;  // where the pictures will be written
    std::string look;    // the remembered look; empty: the defaults
  };

  struct Planned {
    std::string caption;
    std::string execFile;  // the bank file, or "[exit]"
    imaging::Picture active;
    imaging::Picture inactive;
    ui::Point place;
    // What the pictures were drawn from, kept in their files.
    TextButtonSettings settings = {};
  };
  // What OK made: the buttons in reading order. Empty until then and after
  // a Cancel.
  std::optional<std::vector<Planned>> Result;

  // Before each showing: the bank's files with their captions, the films and
  // sounds no button opens ticked, the exit button asked for when the design
  // has none, the remembered look; the preview drawn.
  void Prepare(const Context& context);
  // The buttons the fields describe, at their places. Throws Error saying
  // what to mend: nothing ticked, more than the free slots, a field out of
  // range, more than fit the area.
  std::vector<Planned> Make() const;
  // Redraws the preview, or says what is wrong under it.
  void UpdatePreview();
  // The look as the setting keeps it.
  std::string LookSetting() const;
  void FieldChange(ui::Control& sender);
  void bOkClick(ui::Control& sender);

 private:
  void ApplyLook(const std::string& setting);
  bool facesRead_ = false;
  Context context_;
};

}  // namespace orvella::editor

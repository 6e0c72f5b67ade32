#pragma once
// A check box with its caption beside it.
//
// Events, as the form library raises them for check boxes: onClick fires
// when the user's click changes Checked, and also when the program changes
// it (SetChecked with a different value); once per change, never for a
// SetChecked that leaves it as it was. Click() from the program raises
// onClick without changing Checked.

#include <string>

#include "ui/control.h"

namespace orvella::ui {

class CheckBoxPeer {
 public:
  virtual void CaptionChanged() = 0;
  virtual void CheckedChanged() = 0;
  virtual void StyleChanged() = 0;

 protected:
  ~CheckBoxPeer() = default;
};

struct CheckBoxOptions {
  const char* caption = "";
  bool checked = false;
  ui::Font font{};
};

class CheckBox : public WinControl {
 public:
  using Options = CheckBoxOptions;

  explicit CheckBox(std::string name, const Options& options = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  const ui::Font& Font() const { return font_; }
  void SetFont(ui::Font font);

  // The native window: the user's click left the box in this state.
  void UserSetChecked(bool checked);

 private:
  std::string caption_;
  bool checked_ = false;
  ui::Font font_;
};

}  // namespace orvella::ui

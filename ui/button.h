#pragma once
// A push button. Clicking one whose modal result is set ends the modal
// showing of its form with that result, before its click handler runs.

#include <string>

#include "ui/control.h"

namespace orvella::ui {

// Modal results, as the form library numbers them.
enum ModalResultCode : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class Button : public WinControl {
 public:
  using WinControl::WinControl;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const ui::Font& Font() const { return font_; }
  void SetFont(ui::Font font);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // The button Enter presses.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);

 protected:
  void DoClick() override;

 private:
  std::string caption_;
  ui::Font font_;
  int modalResult_ = mrNone;
  bool default_ = false;
};

}  // namespace orvella::ui

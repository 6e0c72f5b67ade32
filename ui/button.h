#pragma once
// A push button. Clicking one whose modal result is set ends the modal
// showing of its form with that result, before its click handler runs.
// Events: onClick for the user's click, for Enter when the button has the
// focus or is the form's default, for Esc when it is the cancel button, and
// for Click() from the program.

#include <string>

#include "ui/control.h"

namespace orvella::ui {

// Modal results, as the form library numbers them.
enum ModalResultCode : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class ButtonPeer {
 public:
  virtual void CaptionChanged() = 0;
  virtual void StyleChanged() = 0;

 protected:
  ~ButtonPeer() = default;
};

struct ButtonOptions {
  const char* caption = "";
  ui::Font font{};
  int modalResult = mrNone;
  bool isDefault = false;
  bool cancel = false;
};

class Button : public WinControl {
 public:
  using Options = ButtonOptions;

  explicit Button(std::string name, const Options& options = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const ui::Font& Font() const { return font_; }
  void SetFont(ui::Font font);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // The button Enter presses wherever the focus is in its form, unless the
  // focus is on another button.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  // The button Esc presses.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }

 protected:
  void DoClick() override;
  void StyleChanged() {
    ToPeer<ButtonPeer>([](ButtonPeer& p) { p.StyleChanged(); });
  }

 private:
  std::string caption_;
  ui::Font font_;
  int modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace orvella::ui

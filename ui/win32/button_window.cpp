// The push button's window: a stock BUTTON.

#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

DWORD PushStyle(const Button& button) { return button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }

class ButtonWindow : public ChildWindow, public ButtonPeer {
 public:
  explicit ButtonWindow(Button& button) : ChildWindow(button), button_(button) {
    // The window has to exist before ApplyFont, which sets the font on it.
    Create(L"BUTTON", 0, WS_TABSTOP | PushStyle(button_), Wide(button_.Caption()));
    ApplyFont(button_.Font());
  }

  void CaptionChanged() override { SetWindowTextW(hwnd_, Wide(button_.Caption()).c_str()); }

  void StyleChanged() override {
    ApplyFont(button_.Font());
    // The default state can change after creation, so the style is sent again; TRUE makes the
    // button repaint.
    SendMessageW(hwnd_, BM_SETSTYLE, PushStyle(button_), TRUE);
  }

  bool Command(WORD code) override {
    // False tells the caller that the notification was not handled here.
    if (code != BN_CLICKED) return false;
    button_.Click();
    return true;
  }

 private:
  Button& button_;
};

// Initialising this constant does the registering.
const bool registered = RegisterPeer<Button, ButtonWindow>();

}  // namespace

}  // namespace orvella::ui::win32

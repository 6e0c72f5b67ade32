// The check box's window: a stock BUTTON that ticks itself when clicked.

#include "ui/check_box.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

class CheckBoxWindow : public ChildWindow, public CheckBoxPeer {
 public:
  explicit CheckBoxWindow(CheckBox& box) : ChildWindow(box), box_(box) {
    Create(L"BUTTON", 0, BS_AUTOCHECKBOX | WS_TABSTOP, Wide(box_.Caption()));
    ApplyFont(box_.Font());
    CheckedChanged();
  }

  void CaptionChanged() override { SetWindowTextW(hwnd_, Wide(box_.Caption()).c_str()); }

  void CheckedChanged() override {
    SendMessageW(hwnd_, BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }

  void StyleChanged() override {
    ApplyFont(box_.Font(), true);
  }

  bool Command(WORD code) override {
    if (code != BN_CLICKED) return false;
    // The box has ticked itself already; the state follows it.
    box_.UserSetChecked(SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED);
    return true;
  }

  HBRUSH Color(UINT message, HDC dc, HWND) override {
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) return nullptr;
    return TextColors(dc, box_.Font().color);
  }

 private:
  CheckBox& box_;
};

const bool registered = RegisterPeer<CheckBox, CheckBoxWindow>();

}  // namespace

}  // namespace orvella::ui::win32

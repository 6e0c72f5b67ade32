// The group box's window: a stock group box that holds its controls' windows,
// so they move, hide and paint with it.

#include "ui/group_box.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

class GroupBoxWindow : public ChildWindow, public GroupBoxPeer {
 public:
  explicit GroupBoxWindow(GroupBox& box) : ChildWindow(box), box_(box) {
    Create(L"BUTTON", WS_EX_CONTROLPARENT, BS_GROUPBOX | WS_CLIPCHILDREN, Wide(box_.Caption()));
    ApplyFont(box_.Font());
  }

  void CaptionChanged() override { SetWindowTextW(hwnd_, Wide(box_.Caption()).c_str()); }

  void StyleChanged() override {
    ApplyFont(box_.Font(), true);
  }

  // The stock group box leaves its inside unpainted, and the window it lies
  // in does not paint under it: fill it with the form's colour.
  bool Message(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) override {
    if (msg != WM_ERASEBKGND) return false;
    RECT r;
    GetClientRect(hwnd_, &r);
    Form* form = box_.OwnerForm();
    FillRect(reinterpret_cast<HDC>(wParam), &r, BrushFor(form ? form->BackgroundColor() : ui::Color{}));
    result = 1;
    return true;
  }

  // The caption is drawn on the colour of the window it lies in.
  HBRUSH Color(UINT message, HDC dc, HWND) override {
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) return nullptr;
    return TextColors(dc, box_.Font().color);
  }

 private:
  GroupBox& box_;
};

const bool registered = RegisterPeer<GroupBox, GroupBoxWindow>();

}  // namespace

}  // namespace orvella::ui::win32

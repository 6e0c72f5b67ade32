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
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(box_.Font())), FALSE);
  }

  void CaptionChanged() override { SetWindowTextW(hwnd_, Wide(box_.Caption()).c_str()); }

  void StyleChanged() override {
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(box_.Font())), TRUE);
  }

  // The caption is drawn on the colour of the window it lies in.
  HBRUSH Color(UINT message, HDC dc) override {
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) return nullptr;
    Form* form = box_.OwnerForm();
    ui::Color back = form ? form->BackgroundColor() : ui::Color{};
    SetTextColor(dc, ToColorRef(box_.Font().color));
    SetBkColor(dc, ToColorRef(back));
    return BrushFor(back);
  }

 private:
  GroupBox& box_;
};

const bool registered = RegisterPeer<GroupBox, GroupBoxWindow>();

}  // namespace

}  // namespace orvella::ui::win32

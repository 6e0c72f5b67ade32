// The drop-down list's window: a stock COMBOBOX of fixed entries.

#include <algorithm>

#include "ui/combo_box.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

class ComboBoxWindow : public ChildWindow, public ComboBoxPeer {
 public:
  explicit ComboBoxWindow(ComboBox& combo) : ChildWindow(combo), combo_(combo) {
    Create(L"COMBOBOX", 0, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(combo_.Font())), FALSE);
    ItemsChanged();
    StyleChanged();
  }

  void ItemsChanged() override {
    SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : combo_.Items()) {
      SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
    }
    ItemIndexChanged();
  }

  void ItemIndexChanged() override { SendMessageW(hwnd_, CB_SETCURSEL, combo_.ItemIndex(), 0); }

  void StyleChanged() override {
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(combo_.Font())), TRUE);
    // The system never makes the list narrower than the box.
    SendMessageW(hwnd_, CB_SETDROPPEDWIDTH, combo_.DropDownWidth(), 0);
    SendMessageW(hwnd_, CB_SETMINVISIBLE, combo_.DropDownCount(), 0);
    BoundsChanged();
  }

  // Without visual styles the window's height is that of the open list:
  // the box and as many entries as the list shows.
  void BoundsChanged() override {
    if (!hwnd_) return;
    const Rect& b = combo_.Bounds();
    int item = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0));
    int height = b.height + std::max(item, 1) * combo_.DropDownCount() + 2;
    SetWindowPos(hwnd_, nullptr, b.left, b.top, b.width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  bool Command(WORD code) override {
    if (code != CBN_SELCHANGE) return false;
    combo_.UserSelect(static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)));
    return true;
  }

 private:
  ComboBox& combo_;
};

const bool registered = RegisterPeer<ComboBox, ComboBoxWindow>();

}  // namespace

}  // namespace orvella::ui::win32

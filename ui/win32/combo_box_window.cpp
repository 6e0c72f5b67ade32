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
    ApplyFont(combo_.Font());
    Fill();
    StyleChanged();
  }

  void ItemInserted(int index) override {
    SendMessageW(hwnd_, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(Wide(combo_.Item(index)).c_str()));
    // The window moves its selection with the entries as the control does;
    // only an entry put before the selected one is told again.
    if (combo_.ItemIndex() >= index) ItemIndexChanged();
  }

  void ItemDeleted(int index) override {
    SendMessageW(hwnd_, CB_DELETESTRING, index, 0);
    if (combo_.ItemIndex() < 0 || combo_.ItemIndex() >= index) ItemIndexChanged();
  }

  void ItemsCleared() override { SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0); }

  void ItemsChanged() override {
    bool held = held_;
    if (!held) UpdateHeld(true);
    SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
    Fill();
    if (!held) UpdateHeld(false);
  }

  void UpdateHeld(bool held) override {
    held_ = held;
    SendMessageW(hwnd_, WM_SETREDRAW, held ? FALSE : TRUE, 0);
    if (!held) InvalidateRect(hwnd_, nullptr, TRUE);
  }

  void ItemIndexChanged() override { SendMessageW(hwnd_, CB_SETCURSEL, combo_.ItemIndex(), 0); }

  void StyleChanged() override {
    ApplyFont(combo_.Font(), true);
    // The system never makes the list narrower than the box.
    SendMessageW(hwnd_, CB_SETDROPPEDWIDTH, Scaling().ToDevice(combo_.DropDownWidth()), 0);
    SendMessageW(hwnd_, CB_SETMINVISIBLE, combo_.DropDownCount(), 0);
    BoundsChanged();
  }

  // Without visual styles the window's height is that of the open list:
  // the box and as many entries as the list shows.
  void BoundsChanged() override {
    if (!hwnd_) return;
    const RECT b = DeviceRect(combo_.Bounds());
    int item = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0));
    int height = b.bottom - b.top + std::max(item, 1) * combo_.DropDownCount() + 2;
    SetWindowPos(hwnd_, nullptr, b.left, b.top, b.right - b.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void ScaleChanged() override { StyleChanged(); }
  bool Command(WORD code) override {
    if (code != CBN_SELCHANGE) return false;
    combo_.UserSelect(static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)));
    return true;
  }

 private:
  void Fill() {
    // Room for every entry at once, as the list would otherwise grow in steps.
    std::size_t bytes = 0;
    for (const std::string& item : combo_.Items()) bytes += (item.size() + 1) * sizeof(wchar_t);
    SendMessageW(hwnd_, CB_INITSTORAGE, combo_.Count(), static_cast<LPARAM>(bytes));
    for (const std::string& item : combo_.Items()) {
      SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
    }
    ItemIndexChanged();
  }

  ComboBox& combo_;
  bool held_ = false;
};

const bool registered = RegisterPeer<ComboBox, ComboBoxWindow>();

}  // namespace

}  // namespace orvella::ui::win32

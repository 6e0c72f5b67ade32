// The list box's window: a stock LISTBOX that is never sorted itself; a
// sorted control hands it its items in their order, so that the control's
// indexes and the window's always agree.

#include "ui/list_box.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

class ListBoxWindow : public ChildWindow, public ListBoxPeer {
 public:
  explicit ListBoxWindow(ListBox& box) : ChildWindow(box), box_(box) {
    Create(L"LISTBOX", WS_EX_CLIENTEDGE, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    Fill();
  }

  void ItemInserted(int index) override {
    SendMessageW(hwnd_, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(Wide(box_.Item(index)).c_str()));
    // The window moves its selection with the items as the control does;
    // only an item put before the selected one is told again.
    if (box_.ItemIndex() >= index) ItemIndexChanged();
  }

  void ItemDeleted(int index) override {
    SendMessageW(hwnd_, LB_DELETESTRING, index, 0);
    if (box_.ItemIndex() < 0 || box_.ItemIndex() >= index) ItemIndexChanged();
  }

  void ItemsCleared() override { SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0); }

  void ItemsChanged() override {
    bool held = held_;
    if (!held) UpdateHeld(true);
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    Fill();
    if (!held) UpdateHeld(false);
  }

  void UpdateHeld(bool held) override {
    held_ = held;
    SendMessageW(hwnd_, WM_SETREDRAW, held ? FALSE : TRUE, 0);
    if (!held) InvalidateRect(hwnd_, nullptr, TRUE);
  }

  // LB_SETCURSEL sends no LBN_SELCHANGE: the program's change raises nothing.
  void ItemIndexChanged() override { SendMessageW(hwnd_, LB_SETCURSEL, box_.ItemIndex(), 0); }

  bool Command(WORD code) override {
    if (code != LBN_SELCHANGE) return false;
    box_.UserSelect(static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)));
    return true;
  }

 private:
  void Fill() {
    std::size_t bytes = 0;
    for (const std::string& item : box_.Items()) bytes += (item.size() + 1) * sizeof(wchar_t);
    SendMessageW(hwnd_, LB_INITSTORAGE, box_.Count(), static_cast<LPARAM>(bytes));
    for (const std::string& item : box_.Items()) {
      SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
    }
    ItemIndexChanged();
  }

  ListBox& box_;
  bool held_ = false;
};

const bool registered = RegisterPeer<ListBox, ListBoxWindow>();

}  // namespace

}  // namespace orvella::ui::win32

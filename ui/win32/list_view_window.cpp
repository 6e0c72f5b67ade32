// The list view's window: a virtual report list (LVS_OWNERDATA). It keeps no
// texts of its own; it asks the control for each cell it paints, so the
// number of rows costs nothing until they are seen. A non-virtual list costs
// milliseconds per inserted row under Wine.

#include <vector>

#include "common/scoped_value.h"
#include "ui/list_view.h"
#include "ui/win32/peers.h"

#include <windowsx.h>

namespace orvella::ui::win32 {

namespace {

// Posted to ourselves: the selection notifications of one user action (a
// click unselects the old row, then selects the new one) are read back once.
constexpr UINT kSyncSelection = WM_APP + 0x4C56;

DWORD ListStyle(const ListView& view) {
  return WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | (view.MultiSelect() ? 0 : LVS_SINGLESEL) |
         (view.ReadOnly() ? 0 : LVS_EDITLABELS);
}

DWORD ListExStyle(const ListView& view) {
  return LVS_EX_DOUBLEBUFFER | (view.GridLines() ? LVS_EX_GRIDLINES : 0) |
         (view.RowSelect() ? LVS_EX_FULLROWSELECT : 0) | (view.CheckBoxes() ? LVS_EX_CHECKBOXES : 0);
}

class ListViewWindow : public ChildWindow, public ListViewPeer {
 public:
  explicit ListViewWindow(ListView& view) : ChildWindow(view), view_(view) {
    Create(WC_LISTVIEWW, WS_EX_CLIENTEDGE, ListStyle(view_));
    ScopedValue applying(applying_, true);
    ListView_SetExtendedListViewStyleEx(hwnd_, ~0u, ListExStyle(view_));
    // A virtual list asks for the boxes' state as for the texts.
    if (view_.CheckBoxes()) ListView_SetCallbackMask(hwnd_, LVIS_STATEIMAGEMASK);
    ListView_SetItemCountEx(hwnd_, view_.Count(), LVSICF_NOSCROLL);
    // The control has no peer yet: the auto-sized width lands in its state,
    // and the columns are made from that.
    ReportClientWidth();
    InsertColumns();
    ApplySelection();
  }


  // A path column's row speaks its whole path, the rest of the list the
  // control's own hint.
  std::string HintText() const override {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd_, &pt);
    std::string row = view_.RowHint(RowAt(pt));
    return row.empty() ? view_.Hint() : row;
  }
  bool DynamicHint() const override { return true; }
  bool HasHint() const override { return PathColumn() || !view_.Hint().empty(); }

  void ColumnsChanged() override {
    ScopedValue applying(applying_, true);
    while (ListView_DeleteColumn(hwnd_, 0)) {
    }
    InsertColumns();
    InvalidateRect(hwnd_, nullptr, TRUE);
    ApplyHint();
  }

  void ColumnWidthChanged(int column) override {
    ScopedValue applying(applying_, true);
    ListView_SetColumnWidth(hwnd_, column, Scaling().ToDevice(view_.Columns()[column].width));
  }

  void ItemsChanged() override {
    {
      ScopedValue applying(applying_, true);
      ListView_SetItemCountEx(hwnd_, view_.Count(), LVSICF_NOSCROLL);
      ApplySelection();
      InvalidateRect(hwnd_, nullptr, TRUE);
    }
    // A vertical scroll bar may have come or gone.
    ReportClientWidth();
  }

  // The virtual list keeps only the count and the selection: a row added
  // at the end is one count change; one put before others or taken away
  // moves the selection, which is applied again.
  void ItemInserted(int index) override {
    {
      ScopedValue applying(applying_, true);
      ListView_SetItemCountEx(hwnd_, view_.Count(), LVSICF_NOSCROLL);
      if (index < view_.Count() - 1) {
        ApplySelection();
        InvalidateRect(hwnd_, nullptr, TRUE);
      }
    }
    ReportClientWidth();
  }

  void ItemDeleted(int) override { ItemsChanged(); }

  void ItemsCleared() override {
    {
      ScopedValue applying(applying_, true);
      ListView_SetItemCountEx(hwnd_, 0, 0);
    }
    ReportClientWidth();
  }

  void UpdateHeld(bool held) override {
    SendMessageW(hwnd_, WM_SETREDRAW, held ? FALSE : TRUE, 0);
    if (!held) InvalidateRect(hwnd_, nullptr, TRUE);
  }

  void ItemChanged(int index) override { ListView_RedrawItems(hwnd_, index, index); }

  void SelectionChanged() override {
    ScopedValue applying(applying_, true);
    ApplySelection();
  }

  void StyleChanged() override {
    ScopedValue applying(applying_, true);
    const DWORD mine = LVS_SINGLESEL | LVS_EDITLABELS;
    LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    SetWindowLongPtrW(hwnd_, GWL_STYLE, (style & ~mine) | (ListStyle(view_) & mine));
    ListView_SetExtendedListViewStyleEx(hwnd_, ~0u, ListExStyle(view_));
    ApplySelection();
    InvalidateRect(hwnd_, nullptr, TRUE);
  }

  // The boxes of a virtual list are ours to toggle: the stock list would
  // only tell of a change it cannot keep.
  bool CheckBoxMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!view_.CheckBoxes()) return false;
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
      LVHITTESTINFO hit{};
      hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const int index = ListView_HitTest(hwnd_, &hit);
      if (index < 0 || !(hit.flags & LVHT_ONITEMSTATEICON)) return false;
      ::SetFocus(hwnd_);
      ToggleChecked(index);
      result = 0;
      return true;
    }
    if (msg == WM_KEYDOWN && wParam == VK_SPACE) {
      SyncSelection();
      const int focused = ListView_GetNextItem(hwnd_, -1, LVNI_FOCUSED);
      const int index = focused >= 0 ? focused : view_.ItemIndex();
      if (index >= 0 && index < view_.Count()) ToggleChecked(index);
      result = 0;
      return true;
    }
    return false;
  }

  void EditCaption(int index) override {
    ::SetFocus(hwnd_);
    ListView_EnsureVisible(hwnd_, index, FALSE);
    ListView_EditLabel(hwnd_, index);
  }

  bool Notify(NMHDR* header, LRESULT& result) override {
    switch (header->code) {
      case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        LVITEMW& item = info->item;
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
          if (item.iItem >= 0 && item.iItem < view_.Count()) {
            std::wstring text = Wide(CellText(item.iItem, item.iSubItem));
            lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
          } else {
            item.pszText[0] = L'\0';
          }
        }
        if ((item.mask & LVIF_STATE) && view_.CheckBoxes() && item.iSubItem == 0 && item.iItem >= 0 &&
            item.iItem < view_.Count()) {
          item.state = (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(view_.Checked(item.iItem) ? 2 : 1);
          item.stateMask |= LVIS_STATEIMAGEMASK;
        }
        result = 0;
        return true;
      }

      case LVN_ITEMCHANGED: {
        auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED)) {
          ScheduleSync();
        }
        result = 0;
        return true;
      }
      case LVN_ODSTATECHANGED: {
        auto* change = reinterpret_cast<NMLVODSTATECHANGE*>(header);
        if ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) ScheduleSync();
        result = 0;
        return true;
      }
      case NM_DBLCLK: {
        SyncSelection();
        view_.UserDblClick(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
        result = 0;
        return true;
      }
      case LVN_KEYDOWN: {
        // The list does not start editing on F2 under Wine.
        if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_F2 && !view_.ReadOnly()) {
          SyncSelection();
          int focused = ListView_GetNextItem(hwnd_, -1, LVNI_FOCUSED | LVNI_SELECTED);
          int index = focused >= 0 ? focused : view_.ItemIndex();
          if (index >= 0) ListView_EditLabel(hwnd_, index);
        }
        result = 0;
        return true;
      }
      case LVN_BEGINLABELEDITW: {
        result = view_.ReadOnly() ? TRUE : FALSE;
        // The editor starts from the shown text; a path shortened to fit is
        // edited whole.
        const int index = reinterpret_cast<NMLVDISPINFOW*>(header)->item.iItem;
        if (!view_.ReadOnly() && PathColumn() && index >= 0 && index < view_.Count()) {
          if (HWND edit = ListView_GetEditControl(hwnd_)) SetWindowTextW(edit, Wide(view_.Row(index).caption).c_str());
        }
        return true;
      }
      case LVN_ENDLABELEDITW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        // No text: the user cancelled.
        if (info->item.pszText) {
          int index = info->item.iItem;
          view_.UserEdited(index, Narrow(info->item.pszText));
          // The list shows what the control holds now, whatever was typed.
          if (index >= 0 && index < view_.Count()) ListView_RedrawItems(hwnd_, index, index);
        }
        result = FALSE;
        return true;
      }
      default:
        return false;
    }
  }

 private:
  void ToggleChecked(int index) {
    view_.UserSetChecked(index, !view_.Checked(index));
    if (index < view_.Count()) ListView_RedrawItems(hwnd_, index, index);
  }

  bool PathColumn() const { return !view_.Columns().empty() && view_.Columns()[0].paths; }

  int RowAt(POINT pt) const {
    LVHITTESTINFO hit{};
    hit.pt = pt;
    return static_cast<int>(SendMessageW(hwnd_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  }

  // A cell's text as it fits its column, measured in the list's font. The
  // list keeps a margin on both sides of a label.
  std::string CellText(int index, int column) {
    const auto& columns = view_.Columns();
    if (column < 0 || column >= static_cast<int>(columns.size()) || !columns[column].paths) {
      return view_.DisplayText(index, column);
    }
    constexpr int kLabelMargins = 16;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
    const int width = ListView_GetColumnWidth(hwnd_, column) - kLabelMargins;
    return view_.FittedText(index, column, width, [font](std::string_view t) { return MeasureText(Wide(t), font); });
  }

  void InsertColumns() {
    const auto& columns = view_.Columns();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
      std::wstring caption = Wide(columns[i].caption);
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
      // The first column is always left-aligned in a report list.
      column.fmt = columns[i].alignRight && i > 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
      column.cx = Scaling().ToDevice(columns[i].width);
      column.pszText = caption.data();
      column.iSubItem = i;
      ListView_InsertColumn(hwnd_, i, &column);
    }
  }

  void ApplySelection() {
    ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED);
    for (int i = 0; i < view_.Count(); ++i) {
      if (view_.Row(i).selected) ListView_SetItemState(hwnd_, i, LVIS_SELECTED, LVIS_SELECTED);
    }
    int first = view_.ItemIndex();
    if (first >= 0) ListView_SetItemState(hwnd_, first, LVIS_FOCUSED, LVIS_FOCUSED);
  }

  void ScheduleSync() {
    if (applying_ || syncPosted_) return;
    syncPosted_ = PostMessageW(hwnd_, kSyncSelection, 0, 0) != FALSE;
    if (!syncPosted_) SyncSelection();
  }

  void SyncSelection() {
    syncPosted_ = false;
    std::vector<int> rows;
    for (int i = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(hwnd_, i, LVNI_SELECTED)) {
      rows.push_back(i);
    }
    view_.UserSelect(rows);
  }

  void ReportClientWidth() {
    RECT client;
    if (GetClientRect(hwnd_, &client)) view_.ClientWidthFromPeer(Scaling().ToDesign(client.right - client.left));
  }

  // The user dragged a column divider (or double-clicked it).
  void ReadColumnWidths() {
    for (int i = 0; i < static_cast<int>(view_.Columns().size()); ++i) {
      const int device = ListView_GetColumnWidth(hwnd_, i);
      // A width the window shows for the one the list holds is no change.
      if (device == Scaling().ToDevice(view_.Columns()[i].width)) continue;
      const int width = Scaling().ToDesign(device);
      if (width != view_.Columns()[i].width) view_.UserColumnResized(i, width);
    }
  }

  // Header notifications and size changes come to the list itself.
  bool Message(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (CheckBoxMessage(msg, wParam, lParam, result)) return true;
    switch (msg) {
      case kSyncSelection:
        if (syncPosted_) SyncSelection();
        result = 0;
        return true;
      case WM_MOUSEMOVE: {
        // Another row under the pointer: its own path, not the last one's.
        const int row = RowAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (row != hintRow_) {
          hintRow_ = row;
          if (PathColumn()) {
            if (Form* form = view_.OwnerForm()) {
              if (auto* window = dynamic_cast<FormWindow*>(form->Peer())) SendMessageW(window->Tooltip(), TTM_POP, 0, 0);
            }
          }
        }
        return false;
      }
      case WM_SIZE:
        result = CallBaseProc(msg, wParam, lParam);
        if (!applying_) ReportClientWidth();
        return true;
      case WM_NOTIFY: {
        result = CallBaseProc(msg, wParam, lParam);
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!applying_ && header && header->hwndFrom == ListView_GetHeader(hwnd_) &&
            (header->code == HDN_ITEMCHANGEDW || header->code == HDN_ITEMCHANGEDA)) {
          ReadColumnWidths();
        }
        return true;
      }
      default:
        return false;
    }
  }

  ListView& view_;
  bool applying_ = false;  // marks the notifications that our own changes cause
  bool syncPosted_ = false;
  int hintRow_ = -1;
};

const bool registered = RegisterPeer<ListView, ListViewWindow>();

}  // namespace

}  // namespace orvella::ui::win32

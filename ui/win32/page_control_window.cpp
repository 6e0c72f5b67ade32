// The page control's window: a stock tab control whose sheets are container
// windows of ours inside it, placed under the tab row.

#include "ui/page_control.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

void MeasureTabs(Metrics& metrics) {
  // The area under the tabs of a page control in the default font, as the
  // system lays it out.
  HWND probe = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, Instance(), nullptr);
  if (!probe) return;
  // In design units: the font at 96 DPI.
  SendMessageW(probe, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(Font{}, kDesignDpi)), FALSE);
  wchar_t text[] = L"Tab";
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  SendMessageW(probe, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  RECT area{0, 0, 400, 300};
  TabCtrl_AdjustRect(probe, FALSE, &area);
  DestroyWindow(probe);
  if (area.left > 0 && area.top > area.left) {
    metrics.tabFrame = area.left;
    metrics.tabHeight = area.top;
  }
}

namespace {

class PageControlWindow : public ChildWindow, public PageControlPeer {
 public:
  explicit PageControlWindow(PageControl& pages) : ChildWindow(pages), pages_(pages) {
    Create(WC_TABCONTROLW, WS_EX_CONTROLPARENT, WS_TABSTOP | WS_CLIPCHILDREN);
    ApplyFont(pages_.Font());
    ItemsChanged();
  }

  void ItemInserted(int index) override {
    Tab(TCM_INSERTITEMW, index);
    ActivePageChanged();
  }

  void ItemDeleted(int index) override {
    TabCtrl_DeleteItem(hwnd_, index);
    ActivePageChanged();
  }

  void ItemsCleared() override { TabCtrl_DeleteAllItems(hwnd_); }

  void ItemsChanged() override {
    TabCtrl_DeleteAllItems(hwnd_);
    for (int i = 0; i < pages_.PageCount(); ++i) Tab(TCM_INSERTITEMW, i);
    ActivePageChanged();
  }

  void ItemChanged(int index) override { Tab(TCM_SETITEMW, index); }

  void UpdateHeld(bool held) override {
    SendMessageW(hwnd_, WM_SETREDRAW, held ? FALSE : TRUE, 0);
    if (!held) InvalidateRect(hwnd_, nullptr, TRUE);
  }

  void ActivePageChanged() override { TabCtrl_SetCurSel(hwnd_, pages_.ActivePageIndex()); }

  void StyleChanged() override {
    ApplyFont(pages_.Font(), true);
  }

  bool Notify(NMHDR* header, LRESULT& result) override {
    if (header->code != TCN_SELCHANGE) return false;
    // A refused switch puts the tab of the page still shown back.
    if (!pages_.UserSelectPage(TabCtrl_GetCurSel(hwnd_))) ActivePageChanged();
    result = 0;
    return true;
  }

 private:
  void Tab(UINT message, int index) {
    std::wstring text = Wide(pages_.Pages(index).Caption());
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(hwnd_, message, index, reinterpret_cast<LPARAM>(&item));
  }

  PageControl& pages_;
};

// A sheet's window lies in the tab control's window, under the tab row: its
// bounds are counted from the page control's client area.
class SheetWindow : public ContainerWindow {
 public:
  explicit SheetWindow(TabSheet& sheet) : ContainerWindow(sheet), sheet_(sheet) { BoundsChanged(); }

  void BoundsChanged() override {
    if (!hwnd_) return;
    Rect client = sheet_.PageControl() ? sheet_.PageControl()->ClientRect() : Rect{};
    const Rect& b = sheet_.Bounds();
    const RECT r = DeviceRect({client.left + b.left, client.top + b.top, b.width, b.height});
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

 private:
  TabSheet& sheet_;
};

const bool registered = RegisterPeer<PageControl, PageControlWindow>() && RegisterPeer<TabSheet, SheetWindow>();

}  // namespace

}  // namespace orvella::ui::win32

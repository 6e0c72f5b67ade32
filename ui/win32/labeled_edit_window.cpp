// The labelled edit's windows: a stock EDIT, and a STATIC for its label in
// the same parent, just above it. The label carries the peer's pointer too,
// so its colour messages come here.

#include <algorithm>

#include "ui/labeled_edit.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

class LabeledEditWindow : public ChildWindow, public LabeledEditPeer {
 public:
  explicit LabeledEditWindow(LabeledEdit& edit) : ChildWindow(edit), edit_(edit) {
    Create(L"EDIT", WS_EX_CLIENTEDGE, WS_TABSTOP | ES_AUTOHSCROLL, Wide(edit_.Text()));
    const RECT b = DeviceRect(edit_.LabelBounds());
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | SS_LEFTNOWORDWRAP | (edit_.Visible() ? WS_VISIBLE : 0) |
                  (edit_.Enabled() ? 0 : WS_DISABLED);
    label_ = CreateWindowExW(0, L"STATIC", Wide(edit_.LabelCaption()).c_str(), style, b.left, b.top,
                             b.right - b.left, b.bottom - b.top, ParentHandleFor(edit_), nullptr, Instance(), nullptr);
    if (label_) SetWindowLongPtrW(label_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<ChildWindow*>(this)));
    StyleChanged();
    LabelChanged();
  }

  ~LabeledEditWindow() override {
    if (balloon_) DestroyWindow(balloon_);
    if (label_ && IsWindow(label_) &&
        GetWindowLongPtrW(label_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(static_cast<ChildWindow*>(this))) {
      DestroyWindow(label_);
    }
  }

  void TextChanged() override {
    // The window's EN_CHANGE for our own text is no change of the user's.
    setting_ = true;
    SetWindowTextW(hwnd_, Wide(edit_.Text()).c_str());
    setting_ = false;
  }

  void LabelChanged() override {
    if (!label_) return;
    SetWindowTextW(label_, Wide(edit_.LabelCaption()).c_str());
    SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(edit_.LabelFont(), Scaling().Dpi())), TRUE);
    // Its width follows its text.
    PlaceLabel();
  }

  void SelectionChanged(EditSelection s) override {
    SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(s.start), static_cast<LPARAM>(s.start + s.length));
  }

  EditSelection ReadSelection() override {
    DWORD start = 0, end = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Windows-1251 text is one UTF-16 unit a character, so positions carry over.
    return {static_cast<int>(start), static_cast<int>(end > start ? end - start : 0)};
  }

  void ShowTip() override {
    // A balloon beside a hidden edit would point at nothing.
    if (!IsWindowVisible(hwnd_)) return;
    const std::wstring text = Wide(edit_.Tip());
    EDITBALLOONTIP tip{};
    tip.cbStruct = sizeof tip;
    tip.pszTitle = L"";
    tip.pszText = text.c_str();
    tip.ttiIcon = TTI_INFO;
    if (SendMessageW(hwnd_, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip))) return;
    ShowOwnBalloon(text);
  }

  bool Message(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) override {
    if (msg == WM_TIMER && wParam == kBalloonTimer) {
      HideOwnBalloon();
      result = 0;
      return true;
    }
    if (msg == WM_KILLFOCUS) HideOwnBalloon();
    return false;
  }

  void StyleChanged() override {
    ApplyFont(edit_.Font(), true);
    SendMessageW(hwnd_, EM_SETREADONLY, edit_.ReadOnly(), 0);
    SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(edit_.MaxLength() > 0 ? edit_.MaxLength() : 0), 0);
  }

  bool Command(WORD code) override {
    if (code != EN_CHANGE) return false;
    if (setting_) return true;
    if (std::optional<std::string> text = WindowText(hwnd_)) {
      edit_.UserChangeText(std::move(*text), ReadSelection());
    } else {
      edit_.UserTextRefused();
    }
    return true;
  }

  HBRUSH Color(UINT message, HDC dc, HWND window) override {
    // The edit keeps the system's colours; the label takes its parent's.
    if (message != WM_CTLCOLORSTATIC || window != label_) return nullptr;
    Form* form = edit_.OwnerForm();
    ui::Color back = form ? form->BackgroundColor() : ui::Color{};
    SetTextColor(dc, ToColorRef(edit_.LabelFont().color));
    SetBkColor(dc, ToColorRef(back));
    return BrushFor(back);
  }

  void BoundsChanged() override {
    ChildWindow::BoundsChanged();
    PlaceLabel();
  }
  // Above the edit; as wide as its text when that is wider than the edit,
  // as the form library's label sizes itself.
  void PlaceLabel() {
    if (!label_) return;
    RECT b = DeviceRect(edit_.LabelBounds());
    const int text = MeasureText(Wide(edit_.LabelCaption()), FontFor(edit_.LabelFont(), Scaling().Dpi()));
    b.right = std::max<LONG>(b.right, b.left + text);
    SetWindowPos(label_, nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void ScaleChanged() override {
    ChildWindow::ScaleChanged();
    LabelChanged();
  }

  void VisibleChanged() override {
    ChildWindow::VisibleChanged();
    if (label_) ShowWindow(label_, edit_.Visible() ? SW_SHOWNA : SW_HIDE);
  }

  void EnabledChanged() override {
    ChildWindow::EnabledChanged();
    if (label_) EnableWindow(label_, edit_.Enabled());
  }

 private:
  static constexpr UINT_PTR kBalloonTimer = 1;
  static constexpr UINT kBalloonShownMs = 10000;

  // Wine's edit has no balloons (EM_SHOWBALLOONTIP fails): a tracking
  // balloon of our own under the edit says it instead, until the edit loses
  // the focus or a while has passed.
  void ShowOwnBalloon(const std::wstring& text) {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = hwnd_;
    tool.uId = 1;
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    if (!balloon_) {
      balloon_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_BALLOON, 0, 0,
                                 0, 0, GetAncestor(hwnd_, GA_ROOT), nullptr, Instance(), nullptr);
      if (!balloon_) return;
      SendMessageW(balloon_, TTM_SETMAXTIPWIDTH, 0, 400);
      SendMessageW(balloon_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
      SendMessageW(balloon_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    RECT box{};
    GetWindowRect(hwnd_, &box);
    SendMessageW(balloon_, TTM_TRACKPOSITION, 0, MAKELPARAM((box.left + box.right) / 2, box.bottom));
    SendMessageW(balloon_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(hwnd_, kBalloonTimer, kBalloonShownMs, nullptr);
  }

  void HideOwnBalloon() {
    if (!balloon_) return;
    KillTimer(hwnd_, kBalloonTimer);
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = hwnd_;
    tool.uId = 1;
    SendMessageW(balloon_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  }

  LabeledEdit& edit_;
  HWND balloon_ = nullptr;
  HWND label_ = nullptr;
  bool setting_ = false;
};

const bool registered = RegisterPeer<LabeledEdit, LabeledEditWindow>();

}  // namespace

}  // namespace orvella::ui::win32

#include "common/error.h"
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

DWORD PushStyle(const Button& button) { return button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }

}  // namespace

ButtonPeer::ButtonPeer(Button& button, FormWindow& parent) : button_(button) {
  const Rect& b = button_.Bounds();
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | PushStyle(button_) | (button_.Visible() ? WS_VISIBLE : 0);
  HWND hwnd = CreateWindowExW(0, L"BUTTON", Wide(button_.Caption()).c_str(), style, b.left, b.top, b.width,
                              b.height, parent.Handle(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(parent.NextChildId())), Instance(),
                              nullptr);
  if (!hwnd) throw Error("Cannot create the window of " + button_.Name());
  Attach(hwnd);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(button_.Font())), FALSE);
}

void ButtonPeer::Changed(Change what) {
  if (!hwnd_) return;
  switch (what) {
    case Change::Bounds:
    case Change::Visible:
      ApplyCommon(what);
      break;
    case Change::Text:
      SetWindowTextW(hwnd_, Wide(button_.Caption()).c_str());
      break;
    case Change::Style:
      ApplyStyle();
      break;
    case Change::Picture:
    case Change::Order:
      break;
  }
}

void ButtonPeer::ApplyStyle() {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(button_.Font())), FALSE);
  SendMessageW(hwnd_, BM_SETSTYLE, PushStyle(button_), TRUE);
}

void ButtonPeer::Command(WORD code) {
  if (code == BN_CLICKED) button_.Click();
}

}  // namespace orvella::ui::win32

/*
 * Keeps a stock BUTTON window in step with its control: ApplyStyle passes on font and default
 * state, and Command turns a click notification into the control's Click, ignoring other codes.
 */
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

DWORD PushStyle(const Button& button) { return button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }

}  // namespace

ButtonPeer::ButtonPeer(Button& button, FormWindow& parent) : button_(button) {
  Create(parent, L"BUTTON", 0, WS_TABSTOP | PushStyle(button_));
}

void ButtonPeer::ApplyStyle() {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(button_.Font())), FALSE);
  SendMessageW(hwnd_, BM_SETSTYLE, PushStyle(button_), TRUE);
}

void ButtonPeer::Command(WORD code) {
  if (code == BN_CLICKED) button_.Click();
}

}  // namespace orvella::ui::win32

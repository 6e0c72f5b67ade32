#pragma once
// The Windows tests' message pump: what is waiting now, through the loop's
// own keys first, as the programs' message loops do.

#include <windows.h>

#include "ui/win32/peers.h"

namespace orvella::ui::test {

inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (win32::PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace orvella::ui::test

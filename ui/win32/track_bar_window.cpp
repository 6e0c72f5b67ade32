// The slider's window: a stock trackbar, which tells its parent of every
// move through WM_HSCROLL (reflected here as Scroll).

#include "ui/track_bar.h"
#include "ui/win32/peers.h"

#include <commctrl.h>

namespace orvella::ui::win32 {

namespace {

class TrackBarWindow : public ChildWindow, public TrackBarPeer {
 public:
  explicit TrackBarWindow(TrackBar& bar) : ChildWindow(bar), bar_(bar) {
    Create(TRACKBAR_CLASSW, 0, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP);
    RangeChanged();
    PositionChanged();
  }

  void RangeChanged() override {
    SendMessageW(hwnd_, TBM_SETRANGEMIN, FALSE, bar_.Min());
    SendMessageW(hwnd_, TBM_SETRANGEMAX, TRUE, bar_.Max());
    SendMessageW(hwnd_, TBM_SETLINESIZE, 0, bar_.LineSize());
    SendMessageW(hwnd_, TBM_SETPAGESIZE, 0, bar_.PageSize());
  }

  void PositionChanged() override { SendMessageW(hwnd_, TBM_SETPOS, TRUE, bar_.Position()); }

  bool Scroll(WORD) override {
    // The thumb has moved already (drag, keys, a click beside it).
    bar_.UserSetPosition(static_cast<int>(SendMessageW(hwnd_, TBM_GETPOS, 0, 0)));
    return true;
  }

 private:
  TrackBar& bar_;
};

const bool registered = RegisterPeer<TrackBar, TrackBarWindow>();

}  // namespace

}  // namespace orvella::ui::win32

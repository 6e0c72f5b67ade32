/*
 * Holds a slider's range, position and step sizes, and passes changes on to the native peer and to
 * onChange. Program changes go through SetPosition and user changes through UserSetPosition; both
 * clamp first and stop if nothing changed.
 */
#include "ui/track_bar.h"

#include <algorithm>

namespace orvella::ui {

// Each initialiser relies on the ones before it, so min_, max_ and position_ must stay declared in
// that order. Options of min 5, max 3, position 9 give a range of 5 to 5 and position 5.
TrackBar::TrackBar(std::string name, const Options& options)
    : WinControl(std::move(name)),
      min_(options.min),
      max_(std::max(options.min, options.max)),
      position_(std::clamp(options.position, min_, max_)),
      lineSize_(options.lineSize),
      pageSize_(options.pageSize) {}

int TrackBar::Clamped(int position) const { return std::clamp(position, min_, max_); }

void TrackBar::SetRange(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  ToPeer<TrackBarPeer>([](TrackBarPeer& p) { p.RangeChanged(); });
  // Clamps the old position to the new range: at 8, a range of 0 to 5 moves it to 5 and fires
  // onChange.
  SetPosition(position_);
}

void TrackBar::SetLineSize(int size) {
  lineSize_ = size;
  ToPeer<TrackBarPeer>([](TrackBarPeer& p) { p.RangeChanged(); });
}

void TrackBar::SetPageSize(int size) {
  pageSize_ = size;
  ToPeer<TrackBarPeer>([](TrackBarPeer& p) { p.RangeChanged(); });
}

void TrackBar::SetPosition(int position) {
  position = Clamped(position);
  if (position == position_) return;
  position_ = position;
  ToPeer<TrackBarPeer>([](TrackBarPeer& p) { p.PositionChanged(); });
  if (onChange) Dispatch([this] { onChange(*this); });
}

void TrackBar::UserSetPosition(int position) {
  position = Clamped(position);
  if (position == position_) return;
  // The write and the event are handed over separately; without a handler the second is null.
  ChangeFromUser([&] { position_ = position; }, onChange ? std::function<void()>([this] { onChange(*this); }) : nullptr);
}

int TrackBar::PositionAfterKey(Key key) const {
  // Worked in 64 bits: a step from near an end cannot wrap around.
  auto moved = [this](long long by) {
    return static_cast<int>(std::clamp<long long>(position_ + by, min_, max_));
  };
  switch (key) {
    case Key::Left:
    case Key::Up:
      return moved(-lineSize_);
    case Key::Right:
    case Key::Down:
      return moved(lineSize_);
    case Key::PageUp:
      return moved(-pageSize_);
    case Key::PageDown:
      return moved(pageSize_);
    default:
      return position_;
  }
}

}  // namespace orvella::ui

#pragma once
// A slider over a range of whole positions (the form library's TrackBar):
// a thumb the user drags, steps with the arrows (LineSize) and with PageUp
// and PageDown (PageSize).
//
// Events: onChange fires once for every change of Position, the user's
// (drag, keys, a click beside the thumb) and the program's (SetPosition,
// or SetRange clamping it) alike; never for a change that leaves it as it was.

#include <string>

#include "ui/control.h"

namespace orvella::ui {

class TrackBarPeer {
 public:
  virtual void RangeChanged() = 0;
  virtual void PositionChanged() = 0;

 protected:
  ~TrackBarPeer() = default;
};

struct TrackBarOptions {
  int min = 0;
  int max = 10;
  int position = 0;
  int lineSize = 1;
  int pageSize = 2;
};

class TrackBar : public WinControl {
 public:
  using Options = TrackBarOptions;

  explicit TrackBar(std::string name, const Options& options = {});

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  int LineSize() const { return lineSize_; }
  int PageSize() const { return pageSize_; }
  // max below min is taken as min; the position is kept inside.
  void SetRange(int min, int max);
  // Kept inside the range.
  void SetPosition(int position);
  void SetLineSize(int size);
  void SetPageSize(int size);

  // The native window: the user left the thumb here (kept inside the range).
  void UserSetPosition(int position);
  // A key as the native slider takes it: the position it moves to, or the
  // position as it is for a key that does not move it. Left and Up step
  // back, Right and Down forward.
  int PositionAfterKey(Key key) const;

  NotifyEvent onChange;

 private:
  int Clamped(int position) const;
  int min_;
  int max_;
  int position_;
  int lineSize_;
  int pageSize_;
};

}  // namespace orvella::ui

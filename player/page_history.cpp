/*
 * Asks show for the target page first and changes current_ and back_ only when it succeeds, so a
 * refused page alters neither and the callback can still read the page being left from Current().
 */
#include "player/page_history.h"

namespace orvella {

std::optional<int> PageHistory::Follow(const PageAction& action, const std::function<bool(int)>& show) {
  using Kind = PageAction::Kind;
  switch (action.kind) {
    case Kind::GoTo:
      if (action.page == current_ || !show(action.page)) return std::nullopt;
      if (back_.size() == kMaxBack) back_.erase(back_.begin());
      back_.push_back(current_);
      current_ = action.page;
      return current_;
    case Kind::Back:
      if (back_.empty() || !show(back_.back())) return std::nullopt;
      // The page left is not stored: there is no way forward.
      current_ = back_.back();
      back_.pop_back();
      return current_;
    case Kind::MainMenu:
      if (current_ == 1 || !show(1)) return std::nullopt;
      current_ = 1;
      back_.clear();
      return current_;
    case Kind::None:
    case Kind::BadLink:
      break;
  }
  return std::nullopt;
}

}  // namespace orvella

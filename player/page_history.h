#pragma once
// Which page of the menu the player shows, and the way back: like a DVD's
// menus, "Назад" (and Backspace) returns to the page shown before, "Главное
// меню" (and Home) to the first page and forgets the way there.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "common/page_links.h"

namespace orvella {

class PageHistory {
 public:
  // The way back holds at most this many pages; the oldest go first, so
  // clicking between two pages for ever costs nothing.
  static constexpr std::size_t kMaxBack = 256;

  int Current() const { return current_; }
  const std::vector<int>& WayBack() const { return back_; }

  // Follows a button's action or a key's: show(page) shows the page and
  // says whether it could (a page whose file is missing or holds no button
  // cannot). Returns the page now shown when it changed; nullopt when the
  // player stays where it is: an action not about pages, a bad link, a link
  // to the page shown, "Назад" with nothing before, "Главное меню" on the
  // first page, or a page that could not be shown (the way back then stays
  // as it was).
  std::optional<int> Follow(const PageAction& action, const std::function<bool(int)>& show);

 private:
  int current_ = 1;
  std::vector<int> back_;
};

}  // namespace orvella

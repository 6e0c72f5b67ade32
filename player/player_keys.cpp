// The menu from the keyboard or a remote: the lit button is the pointer's
// HoveredSlot, so the two never disagree about which button Enter clicks.

#include <algorithm>
#include <vector>

#include "forms/button_keys.h"
#include "player/player_window.h"

namespace orvella {

// Works on a packed list of the slots in use: current, next and the entries of order are positions
// in slots, and slots[next] turns one back into a slot number. With slots 0, 2 and 5 in use and
// slot 5 lit, current is 2.
void TMainForm::FormKeyDown(ui::Control&, ui::Key& key, ui::ShiftState shift) {
  if (shift & (ui::ssCtrl | ui::ssAlt)) return;
  if (key == ui::Key::Backspace || key == ui::Key::Home) {
    const bool back = key == ui::Key::Backspace;
    key = ui::Key::None;
    FollowPage({back ? PageAction::Kind::Back : PageAction::Kind::MainMenu, 0});
    return;
  }
  std::vector<int> slots;
  std::vector<ui::Rect> places;
  for (int i = 0; i < MaxButtons; ++i) {
    if (!buttonTable[i].InUse()) continue;
    slots.push_back(i);
    // Both pictures count, so a button's place does not change when it is lit.
    places.push_back(buttonTable[i].ActiveImage->Bounds().Union(buttonTable[i].InactiveImage->Bounds()));
  }
  if (slots.empty()) return;
  const auto lit = std::find(slots.begin(), slots.end(), HoveredSlot);
  const int current = lit == slots.end() ? -1 : static_cast<int>(lit - slots.begin());
  const std::vector<int> order = ReadingOrder(places);
  int next = -1;
  switch (key) {
    case ui::Key::Enter:
    case ui::Key::Space:
      if (current < 0) return;
      key = ui::Key::None;
      // The click may replace the whole page, so nothing gathered above is used after it.
      ImgClick(*buttonTable[HoveredSlot].ActiveImage);
      return;
    case ui::Key::Tab: {
      const bool back = (shift & ui::ssShift) != 0;
      const int n = static_cast<int>(order.size());
      const int at = current < 0 ? -1 : static_cast<int>(std::find(order.begin(), order.end(), current) - order.begin());
      // Wraps at both ends: with 5 buttons, Tab at 4 gives (4 + 1) % 5 = 0 and Shift+Tab at 0
      // gives (0 + 4) % 5 = 4. With nothing lit, Tab takes the first and Shift+Tab the last.
      next = order[at < 0 ? (back ? n - 1 : 0) : (at + (back ? n - 1 : 1)) % n];
      break;
    }
    case ui::Key::Left:
    case ui::Key::Right:
    case ui::Key::Up:
    case ui::Key::Down: {
      if (current < 0) {
        next = order.front();
        break;
      }
      const ButtonDirection way = key == ui::Key::Left    ? ButtonDirection::Left
                                  : key == ui::Key::Right ? ButtonDirection::Right
                                  : key == ui::Key::Up    ? ButtonDirection::Up
                                                          : ButtonDirection::Down;
      next = NearestButton(places, current, way);
      // At the menu's edge the light stays where it is.
      if (next < 0) next = current;
      break;
    }
    default:
      return;
  }
  key = ui::Key::None;
  // Lit as the pointer lights it.
  iMouseMove(*buttonTable[slots[next]].ActiveImage, 0, 0, 0);
}

}  // namespace orvella

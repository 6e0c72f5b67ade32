#pragma once
// Choosing a button from the keyboard or a remote, which sends arrows and
// Enter: the order of the Tab key and the nearest button in a direction.
// Pure: the caller hands each button's rectangle and lights the choice.

#include <vector>

#include "ui/types.h"

namespace orvella {

enum class ButtonDirection { Left, Right, Up, Down };

// The buttons' indexes in reading order: rows from the top, each row from
// the left. A button whose top lies above the middle of a row's first
// button belongs to that row.
std::vector<int> ReadingOrder(const std::vector<ui::Rect>& buttons);

// The button to light when from (an index) goes in that direction: of the
// buttons whose centre lies beyond from's centre that way, those level with
// it (overlapping across the direction) first and the closest of them;
// else the one nearest by distance along the way plus twice the distance
// across. -1 when there is none; equal choices go to the lower index.
int NearestButton(const std::vector<ui::Rect>& buttons, int from, ButtonDirection direction);

}  // namespace orvella

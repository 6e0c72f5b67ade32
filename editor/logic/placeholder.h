#pragma once
// What the design shows for a button whose picture is gone or does not
// decode: a frame with a cross and the file's name, so the record stays on
// the design (selectable, movable, editable) and Save keeps it.

#include <optional>

#include "imaging/picture.h"
#include "ui/text_mask.h"

namespace orvella::editor {

// A placeholder with no picture to take its size from.
inline constexpr int kPlaceholderMinWidth = 96;
inline constexpr int kPlaceholderMaxWidth = 320;
inline constexpr int kPlaceholderHeight = 48;

// width or height 0: a size of its own, wide enough for the name (within
// the limits above). The name is drawn centred and cut at the frame.
imaging::Picture PlaceholderPicture(int width, int height, const std::optional<ui::TextMask>& name);

}  // namespace orvella::editor

#pragma once
// The pictures the editor carries, decoded for its controls.

#include <cstdint>
#include <span>
#include <string_view>

#include "ui/image.h"

namespace orvella::editor {

// A picture built into the program; the name gives the decoder and the
// messages.
ui::PicturePtr EmbeddedPicture(std::string_view name, std::span<const std::uint8_t> bytes);

// The dialogs' button glyphs: "ok", "cancel", "change", anything else the
// web glyph.
ui::PicturePtr DialogGlyph(std::string_view name);

}  // namespace orvella::editor

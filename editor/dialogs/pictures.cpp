/*
 * Turns image bytes built into the program into shared pictures for the controls. DialogGlyph
 * picks the bytes by name, and EmbeddedPicture decodes them together with any larger drawings of
 * the same picture.
 */
#include "editor/dialogs/pictures.h"

#include <memory>
#include <string>

#include "imaging/picture.h"
#include "resources/editor_resources.h"

namespace orvella::editor {

ui::PicturePtr EmbeddedPicture(std::string_view name, std::span<const std::uint8_t> bytes) {
  auto picture = std::make_shared<imaging::Picture>(imaging::DecodePicture(std::string(name), bytes));
  // Drawn again for larger display scales: the windows show the nearest.
  for (const resources::Rendition& larger : resources::LargerRenditions(bytes)) {
    // The larger drawings are found by the base picture's bytes and hang under it, so a control
    // needs to hold just the one pointer.
    picture->renditions.push_back(
        std::make_shared<const imaging::Picture>(imaging::DecodePicture(std::string(name), larger.bytes)));
  }
  return picture;
}

ui::PicturePtr DialogGlyph(std::string_view name) {
  std::span<const std::uint8_t> png = name == "ok"       ? resources::OkGlyphPng()
                                      : name == "cancel" ? resources::CancelGlyphPng()
                                      : name == "change" ? resources::ChangeGlyphPng()
                                                         : resources::WebGlyphPng();
  // The decoder goes by the name, so "ok" is passed as "ok.png".
  return EmbeddedPicture(std::string(name) + ".png", png);
}

}  // namespace orvella::editor

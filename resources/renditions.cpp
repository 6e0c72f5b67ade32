// Which larger drawing belongs to which small picture.
#include "resources/editor_resources.h"

namespace orvella::resources {

// Made from the files at build time, beside the pictures they belong to.
std::span<const std::uint8_t> PlusBmp150();
std::span<const std::uint8_t> PlusBmp200();
std::span<const std::uint8_t> MinusBmp150();
std::span<const std::uint8_t> MinusBmp200();
std::span<const std::uint8_t> MenuOpenPng150();
std::span<const std::uint8_t> MenuOpenPng200();
std::span<const std::uint8_t> MenuPropertiesPng150();
std::span<const std::uint8_t> MenuPropertiesPng200();
std::span<const std::uint8_t> MenuSavePng150();
std::span<const std::uint8_t> MenuSavePng200();
std::span<const std::uint8_t> MenuDeletePng150();
std::span<const std::uint8_t> MenuDeletePng200();
std::span<const std::uint8_t> MenuAddButtonPng150();
std::span<const std::uint8_t> MenuAddButtonPng200();
std::span<const std::uint8_t> MenuExitPng150();
std::span<const std::uint8_t> MenuExitPng200();
std::span<const std::uint8_t> MenuToFrontPng150();
std::span<const std::uint8_t> MenuToFrontPng200();
std::span<const std::uint8_t> MenuWwwPng150();
std::span<const std::uint8_t> MenuWwwPng200();
std::span<const std::uint8_t> MenuAboutPng150();
std::span<const std::uint8_t> MenuAboutPng200();
std::span<const std::uint8_t> OkGlyphPng150();
std::span<const std::uint8_t> OkGlyphPng200();
std::span<const std::uint8_t> CancelGlyphPng150();
std::span<const std::uint8_t> CancelGlyphPng200();
std::span<const std::uint8_t> ChangeGlyphPng150();
std::span<const std::uint8_t> ChangeGlyphPng200();
std::span<const std::uint8_t> WebGlyphPng150();
std::span<const std::uint8_t> WebGlyphPng200();

// The picture is known by the address of its bytes, not by their content, so the caller has to
// pass the span that the design function itself returns; a copy of the same bytes finds nothing.
// The spans in the result own no memory, and 150 comes before 200.
std::vector<Rendition> LargerRenditions(std::span<const std::uint8_t> picture) {
  using Bytes = std::span<const std::uint8_t> (*)();
  struct Row {
    // All three have one type and the rows fill them by position, so the compiler will not notice
    // two functions in the wrong order.
    Bytes design, at150, at200;
  };
  // A further picture needs its two declarations above and a row here; without the row its lookup
  // falls through to the empty list.
  static const Row rows[] = {
      {PlusBmp, PlusBmp150, PlusBmp200},
      {MinusBmp, MinusBmp150, MinusBmp200},
      {MenuOpenPng, MenuOpenPng150, MenuOpenPng200},
      {MenuPropertiesPng, MenuPropertiesPng150, MenuPropertiesPng200},
      {MenuSavePng, MenuSavePng150, MenuSavePng200},
      {MenuDeletePng, MenuDeletePng150, MenuDeletePng200},
      {MenuAddButtonPng, MenuAddButtonPng150, MenuAddButtonPng200},
      {MenuExitPng, MenuExitPng150, MenuExitPng200},
      {MenuToFrontPng, MenuToFrontPng150, MenuToFrontPng200},
      {MenuWwwPng, MenuWwwPng150, MenuWwwPng200},
      {MenuAboutPng, MenuAboutPng150, MenuAboutPng200},
      {OkGlyphPng, OkGlyphPng150, OkGlyphPng200},
      {CancelGlyphPng, CancelGlyphPng150, CancelGlyphPng200},
      {ChangeGlyphPng, ChangeGlyphPng150, ChangeGlyphPng200},
      {WebGlyphPng, WebGlyphPng150, WebGlyphPng200},
  };
  for (const Row& row : rows) {
    // For the bytes of MenuSavePng() four rows are passed over and the fifth matches, giving 150
    // with MenuSavePng150() and 200 with MenuSavePng200().
    if (row.design().data() == picture.data()) return {{150, row.at150()}, {200, row.at200()}};
  }
  // No row is an ordinary answer, not an error.
  return {};
}

}  // namespace orvella::resources

#pragma once
// Pictures built into the editor.

#include <cstdint>
#include <span>
#include <vector>

namespace orvella::resources {

// Index of the project files' icon among the editor's icons (the second
// group after the program's), as the file association's DefaultIcon names it.
inline constexpr int kProjectIconIndex = 1;

std::span<const std::uint8_t> PlusBmp();            // 7 x 7, 16 colours: the file bank's "Добавить"
std::span<const std::uint8_t> MinusBmp();           // 7 x 7, 16 colours: the file bank's "Удалить"
std::span<const std::uint8_t> MenuOpenPng();        // 16 x 16: an opening folder
std::span<const std::uint8_t> MenuPropertiesPng();  // 16 x 16: a sheet of named values
std::span<const std::uint8_t> MenuSavePng();        // 16 x 16: a floppy disk
std::span<const std::uint8_t> MenuDeletePng();      // 16 x 16: a red cross
std::span<const std::uint8_t> MenuAddButtonPng();   // 16 x 16: a button with a green plus
std::span<const std::uint8_t> MenuExitPng();        // 16 x 16: a door with an arrow out
std::span<const std::uint8_t> MenuToFrontPng();     // 16 x 16: the front one of two squares
std::span<const std::uint8_t> MenuWwwPng();         // 16 x 16: a globe
std::span<const std::uint8_t> MenuAboutPng();       // 16 x 16: a blue circle with an "i"
std::span<const std::uint8_t> OkGlyphPng();         // 16 x 16: a green check, the dialogs' "Ок"
std::span<const std::uint8_t> CancelGlyphPng();     // 16 x 16: a red cross, the dialogs' "Отмена"
std::span<const std::uint8_t> ChangeGlyphPng();     // 16 x 16: a framed picture and a pencil, "Изменить"
std::span<const std::uint8_t> WebGlyphPng();        // 16 x 16: a globe, for a button to a web page
std::span<const std::uint8_t> StudioAboutJpeg();    // 400 x 300, the editor's About box

// The same small picture drawn for a larger display scale.
struct Rendition {
  int percent;
  std::span<const std::uint8_t> bytes;
};
// The renditions at 150% and 200% of one of the small pictures above (by
// its bytes); none for any other.
std::vector<Rendition> LargerRenditions(std::span<const std::uint8_t> picture);

}  // namespace orvella::resources

#pragma once
// Pictures built into the programs.

#include <cstdint>
#include <span>

namespace orvella::resources {

// Resource number of the program icon in the .exe.
inline constexpr int kProgramIconId = 1;

std::span<const std::uint8_t> LogoPng();          // 30 x 25, white mark on transparent ground
std::span<const std::uint8_t> PlayerAboutJpeg();  // 400 x 300, the player's About box

}  // namespace orvella::resources

#pragma once
// Byte counts as the programs' own messages write them.

#include <cstdint>
#include <string>

namespace orvella {

// "734003200" as "734 003 200": digits in groups of three; 0 gives "0".
std::string Grouped(std::uint64_t n, char separator = ' ');

// A size in megabytes from 1 MiB, in gigabytes from 1 GiB, with one
// decimal (rounded half up, a comma, none when it is 0): "1,9 МБ", "700 МБ",
// "4,4 ГБ". Empty below 1 MiB, where the byte count says enough.
std::string MegabytesOrGigabytes(std::uint64_t bytes);

}  // namespace orvella

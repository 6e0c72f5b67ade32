// Decodes arbitrary bytes as a .ico file.
#include "fuzz/picture_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return orvella::fuzz::DecodeOne(orvella::imaging::DecodeIco, "C:\\fuzz\\input.ico", data, size);
}

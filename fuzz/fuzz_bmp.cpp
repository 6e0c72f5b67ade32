// Decodes arbitrary bytes as a .bmp file.
#include "fuzz/picture_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return orvella::fuzz::DecodeOne(orvella::imaging::DecodeBmp, "C:\\fuzz\\input.bmp", data, size);
}

// Decodes arbitrary bytes as a .jpg file.
#include "fuzz/picture_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return orvella::fuzz::DecodeOne(orvella::imaging::DecodeJpeg, "C:\\fuzz\\input.jpg", data, size);
}

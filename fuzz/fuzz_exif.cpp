// Reads arbitrary bytes as a JPEG's EXIF segment, and as a JPEG whose
// markers are walked for one; stands a small picture as the tag says.
#include <cstdlib>
#include <span>

#include "imaging/detail.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvella::imaging;
  const std::span<const std::uint8_t> input(data, size);
  const int orientation = detail::ExifOrientation(input);
  if (orientation < 1 || orientation > 8) std::abort();

  const std::span<const std::uint8_t> found = detail::JpegExifSegment(input);
  if (!found.empty() && (found.data() < data || found.data() + found.size() > data + size)) std::abort();
  if (!found.empty()) detail::ExifOrientation(found);

  // Every pixel lands once, and the sides swap for 5 to 8.
  Picture p;
  p.width = 3;
  p.height = 2;
  p.pixels = {1, 2, 4, 8, 16, 32};
  detail::ApplyOrientation(p, orientation);
  std::uint32_t all = 0;
  for (std::uint32_t pixel : p.pixels) all |= pixel;
  if (all != 63 || p.pixels.size() != 6 || p.width != (orientation >= 5 ? 2 : 3)) std::abort();
  return 0;
}

// Reads arbitrary bytes as a film: the still reader's own paths (probing,
// the stream choice, seeking, the caps, scaling and turning) on any input,
// each given a second at most. FFmpeg's decoders are fuzzed by FFmpeg.
#include <cstdlib>

#include "video/still.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvella::video;
  StillOptions options;
  options.width = 48;
  options.height = 27;
  options.maxSeconds = 1;
  // The two ways to meet the box, chosen by the input's length.
  options.fit = size % 2 ? Fit::Fill : Fit::Inside;
  const Still still = FilmStill(std::span<const std::uint8_t>(data, size), options);
  if (still.Ok() != still.reason.empty()) std::abort();
  if (!still.Ok()) return still.picture.Empty() ? 0 : (std::abort(), 0);
  const auto& p = still.picture;
  if (p.width < 1 || p.height < 1 || p.width > 48 || p.height > 27 ||
      p.pixels.size() != static_cast<std::size_t>(p.width) * p.height)
    std::abort();
  if (options.fit == Fit::Fill && (p.width != 48 || p.height != 27)) std::abort();
  if (options.fit == Fit::Inside && p.width != 48 && p.height != 27) std::abort();
  for (auto pixel : p.pixels)
    if (pixel >> 24 != 0xFF) std::abort();  // stills are opaque
  return 0;
}

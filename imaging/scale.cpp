// Resampling of premultiplied pixels: area averaging when shrinking (every
// source pixel counts by the share of it that an output pixel covers),
// linear interpolation when enlarging. Rows are made one at a time, so the
// only extra memory is one row of floats.

#include <algorithm>
#include <cmath>

#include "imaging/detail.h"
#include "imaging/picture.h"

namespace orvella::imaging {
namespace {

using Weights = Resampler::Weights;

// Works out one axis: for each target pixel, the first source pixel it reads and the weights of
// the consecutive ones from there. The weights of a run add up to 1 but for rounding, so flat
// areas keep their level.
std::vector<Weights> MakeWeights(int source, int target) {
  std::vector<Weights> result(target);
  const double scale = static_cast<double>(source) / target;
  for (int i = 0; i < target; ++i) {
    Weights& w = result[i];
    if (target < source) {
      // The target pixel's extent in source coordinates. Going from 5 to 2, scale is 2.5 and pixel
      // 0 covers [0, 2.5): weights 0.4, 0.4 and 0.2 for source pixels 0, 1 and 2.
      double begin = i * scale, end = (i + 1) * scale;
      int first = static_cast<int>(std::floor(begin));
      // ceil - 1 leaves out a pixel that is only touched at its edge, and the min keeps a
      // rounded-up end from reading past the source.
      int last = std::min(source - 1, static_cast<int>(std::ceil(end)) - 1);
      w.first = first;
      for (int s = first; s <= last; ++s) {
        double covered = std::max(0.0, std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s)));
        w.weights.push_back(static_cast<float>(covered / scale));
      }
    } else {
      // Pixel centres are aligned, not corners. Going from 2 to 4, the centres come out as -0.25,
      // 0.25, 0.75 and 1.25, and the clamp turns the outer two into 0 and 1, so the border repeats
      // the edge pixel.
      double center = std::clamp((i + 0.5) * scale - 0.5, 0.0, source - 1.0);
      // Stops one short of the last pixel so that a right neighbour exists; the last pixel is then
      // reached with fraction 1. A source one pixel wide gets a single weight of 1.
      int first = std::min(static_cast<int>(center), std::max(source - 2, 0));
      double fraction = center - first;
      w.first = first;
      w.weights.push_back(static_cast<float>(1.0 - fraction));
      if (first + 1 < source) w.weights.push_back(static_cast<float>(fraction));
    }
  }
  return result;
}

void FitSize(int width, int height, int boxWidth, int boxHeight, int& outWidth, int& outHeight) {
  std::int64_t w = width, h = height, bw = std::max(boxWidth, 1), bh = std::max(boxHeight, 1);
  // Compares the aspect ratios by cross-multiplying, in 64 bits so the products cannot overflow.
  // The side that hits the box first takes its full size and the other follows from it.
  if (w * bh > h * bw) {
    outWidth = static_cast<int>(bw);
    // Rounded to nearest in integers: 400x300 into 100x100 gives (60000 + 400) / 800 = 75. The max
    // keeps a very thin picture from vanishing.
    outHeight = static_cast<int>(std::max<std::int64_t>(1, (h * bw * 2 + w) / (2 * w)));
  } else {
    outHeight = static_cast<int>(bh);
    outWidth = static_cast<int>(std::max<std::int64_t>(1, (w * bh * 2 + h) / (2 * h)));
  }
}

// The target span whose weights reach into [sourceFirst, sourceEnd).
std::pair<int, int> Reaching(const std::vector<Weights>& spans, int sourceFirst, int sourceEnd) {
  int first = -1, end = -1;
  for (int i = 0; i < static_cast<int>(spans.size()); ++i) {
    const Weights& w = spans[i];
    const int last = w.first + static_cast<int>(w.weights.size());
    // Both ranges are half-open. Runs start and end no earlier as i grows, so the matches are
    // adjacent and one span describes them. Weights of 0 count as well, so the span may be
    // slightly wider than strictly needed.
    if (w.first < sourceEnd && last > sourceFirst) {
      if (first < 0) first = i;
      end = i + 1;
    }
  }
  return first < 0 ? std::pair(0, 0) : std::pair(first, end);
}

Picture Resample(const Picture& source, int width, int height) {
  // A colour key becomes alpha first, so filtering cannot smear the key
  // colour into neighbours that would then no longer match it.
  const bool keyed = source.transparency == Transparency::ColorKey;
  Picture result;
  result.width = width;
  result.height = height;
  // Only the size, the pixels and the transparency carry over: keyColor and renditions stay at
  // their defaults in the result.
  result.transparency = keyed ? Transparency::Alpha : source.transparency;
  result.pixels.resize(static_cast<std::size_t>(width) * height);
  Resampler(source.width, source.height, width, height)
      .Apply(source.pixels.data(), result.pixels.data(), 0, 0, width, height,
             keyed ? std::optional(source.keyColor) : std::nullopt);
  return result;
}

}  // namespace

void ScaledDownSize(int width, int height, int maxWidth, int maxHeight, int& outWidth, int& outHeight) {
  // The same test as in ScaleDown, and FitSize after it, so the size told here is the size
  // ScaleDown produces.
  if (width <= maxWidth && height <= maxHeight) {
    outWidth = width;
    outHeight = height;
    return;
  }
  FitSize(width, height, maxWidth, maxHeight, outWidth, outHeight);
}

Picture ScaleDown(const Picture& picture, int maxWidth, int maxHeight) {
  if (picture.Empty() || (picture.width <= maxWidth && picture.height <= maxHeight)) return picture;
  int width, height;
  FitSize(picture.width, picture.height, maxWidth, maxHeight, width, height);
  return Resample(picture, width, height);
}

Picture ScaleToFit(const Picture& picture, int boxWidth, int boxHeight) {
  if (picture.Empty()) return picture;
  int width, height;
  FitSize(picture.width, picture.height, boxWidth, boxHeight, width, height);
  // An unchanged size skips the filter, so a ColorKey picture also keeps its key instead of
  // turning into Alpha.
  if (width == picture.width && height == picture.height) return picture;
  return Resample(picture, width, height);
}

// Sizes below 1 are raised to 1, so MakeWeights never divides by zero and no table is empty. The
// tables are built from the clamped members, which works because the class declares the sizes
// before them; keep that order.
Resampler::Resampler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : sourceWidth_(std::max(1, sourceWidth)),
      sourceHeight_(std::max(1, sourceHeight)),
      targetWidth_(std::max(1, targetWidth)),
      targetHeight_(std::max(1, targetHeight)),
      columns_(MakeWeights(sourceWidth_, targetWidth_)),
      rows_(MakeWeights(sourceHeight_, targetHeight_)) {}

std::pair<int, int> Resampler::TargetColumns(int sourceFirst, int sourceEnd) const {
  return Reaching(columns_, sourceFirst, sourceEnd);
}

std::pair<int, int> Resampler::TargetRows(int sourceFirst, int sourceEnd) const {
  return Reaching(rows_, sourceFirst, sourceEnd);
}

// Works in two passes per target row: the source rows it covers are summed into one line of
// floats, then that line is filtered across. A target pixel depends on the source alone, so
// redrawing a part gives the same pixels as redrawing everything.
void Resampler::Apply(const std::uint32_t* source, std::uint32_t* target, int left, int top, int right, int bottom,
                      std::optional<std::uint32_t> key) const {
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, targetWidth_), bottom = std::min(bottom, targetHeight_);
  if (left >= right || top >= bottom) return;
  auto pixel = [&](std::size_t i) {
    std::uint32_t p = source[i];
    // The whole word is compared, alpha included, so a half-transparent pixel of the same colour
    // does not match an opaque key.
    return key && p == *key ? 0u : p;
  };
  // Only the source columns that the target columns read.
  const int from = columns_[left].first;
  // Runs never move left from one column to the next, so the first column's start and the last
  // column's end enclose all columns between.
  const int to = columns_[right - 1].first + static_cast<int>(columns_[right - 1].weights.size());
  // Four floats per source column, in the order alpha, red, green, blue; index 0 belongs to column
  // from, not to column 0.
  std::vector<float> line(static_cast<std::size_t>(to - from) * 4);
  for (int y = top; y < bottom; ++y) {
    // The line is reused and the loop below adds to it, so the previous row's sums must go first.
    std::fill(line.begin(), line.end(), 0.0f);
    const Weights& rw = rows_[y];
    for (std::size_t k = 0; k < rw.weights.size(); ++k) {
      const float weight = rw.weights[k];
      const std::size_t base = static_cast<std::size_t>(rw.first + k) * sourceWidth_;
      for (int x = from; x < to; ++x) {
        std::uint32_t p = pixel(base + x);
        float* l = &line[static_cast<std::size_t>(x - from) * 4];
        l[0] += weight * (p >> 24);
        l[1] += weight * ((p >> 16) & 0xFF);
        l[2] += weight * ((p >> 8) & 0xFF);
        l[3] += weight * (p & 0xFF);
      }
    }
    // The target is addressed as the full picture even when only a part is filled: (left, top) is
    // not its first element.
    std::uint32_t* out = target + static_cast<std::size_t>(y) * targetWidth_;
    for (int x = left; x < right; ++x) {
      const Weights& cw = columns_[x];
      float sum[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < cw.weights.size(); ++k) {
        const float* l = &line[static_cast<std::size_t>(cw.first + k - from) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += cw.weights[k] * l[c];
      }
      // Adding 0.5 before the cast rounds to nearest: 127.6 becomes 128. The clamp comes before
      // the cast because converting an out-of-range float to an integer is undefined.
      auto channel = [](float v, std::uint32_t limit) {
        return std::min(limit, static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)));
      };
      // Alpha has to be worked out first, as it is the limit for the three colours; rounding could
      // otherwise leave one of them a step above it.
      std::uint32_t a = channel(sum[0], 255);
      // Premultiplied colour never exceeds its alpha.
      out[x] = a << 24 | channel(sum[1], a) << 16 | channel(sum[2], a) << 8 | channel(sum[3], a);
    }
  }
}

}  // namespace orvella::imaging

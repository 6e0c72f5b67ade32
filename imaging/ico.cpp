// Icons: a directory of pictures, each a PNG file or a DIB with an AND mask.
// We show the largest one.

#include <algorithm>
#include <cstdlib>
#include <new>

#include "imaging/detail.h"
#include "imaging/picture.h"

namespace orvella::imaging {
namespace {

// These readers check no bounds; callers compare the size first.
std::uint32_t Le16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint32_t Be32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

bool IsPng(std::span<const std::uint8_t> data) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return data.size() >= 8 && std::equal(kSignature, kSignature + 8, data.begin());
}

// A view into the file's bytes with its rank. Empty data means that no entry has been chosen yet.
struct Candidate {
  std::span<const std::uint8_t> data;
  std::uint64_t area = 0;
  std::uint32_t depth = 0;
};

// The size an entry really has: the directory's bytes are only a hint
// (a 256-pixel side is stored as 0), the entry's own header is the truth.
Candidate Measure(std::span<const std::uint8_t> data, const std::uint8_t* entry) {
  Candidate c{data};
  std::uint64_t w = entry[0] ? entry[0] : 256, h = entry[1] ? entry[1] : 256;
  c.depth = Le16(entry + 6);
  // 26 bytes reach the colour type at offset 25 of a PNG, the last field read here.
  if (IsPng(data) && data.size() >= 26) {
    w = Be32(data.data() + 16);
    h = Be32(data.data() + 20);
    static const std::uint32_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    std::uint32_t type = data[25];
    // Bits per sample times channels makes PNG depth comparable with a DIB's: 8-bit RGBA, type 6,
    // gives 32. Unknown types rank as 0.
    c.depth = data[24] * (type < 7 ? kChannels[type] : 0);
  } else if (data.size() >= 16 && Le32(data.data()) == 12) {
    w = Le16(data.data() + 4);
    h = Le16(data.data() + 6) / 2;
    c.depth = Le16(data.data() + 10);
  } else if (data.size() >= 16 && Le32(data.data()) >= 40) {
    // Widened before abs, since -2147483648 has no positive 32-bit counterpart. The DIB height is
    // halved because it includes the AND mask.
    w = static_cast<std::uint32_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(Le32(data.data() + 4)))));
    h = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(Le32(data.data() + 8))))) / 2;
    c.depth = Le16(data.data() + 14);
  }
  c.area = w * h;
  return c;
}

}  // namespace

Picture DecodeIco(const std::string& fileName, std::span<const std::uint8_t> bytes) try {
  if (bytes.size() < 6 || Le16(bytes.data()) != 0 || (Le16(bytes.data() + 2) != 1 && Le16(bytes.data() + 2) != 2))
    detail::Fail("Это не файл ICO (нет каталога значков)", fileName);
  const std::uint32_t count = Le16(bytes.data() + 4);
  if (count == 0) detail::Fail("В файле ICO нет ни одной картинки", fileName);
  // Covers the whole directory, 16 bytes an entry, before the loop reads any of it.
  if (bytes.size() < 6 + 16ull * count) detail::Fail("Файл ICO обрезан", fileName);

  Candidate best;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = bytes.data() + 6 + 16 * i;
    std::uint64_t size = Le32(entry + 8), offset = Le32(entry + 12);
    // One bad entry refuses the whole file, even if a larger good one exists. Offset is tested
    // first so that the subtraction cannot wrap.
    if (offset > bytes.size() || size > bytes.size() - offset || size == 0)
      detail::Fail("Файл ICO обрезан", fileName);
    Candidate c = Measure(bytes.subspan(offset, size), entry);
    // The larger area wins, then the greater depth; on a full tie the earlier entry stays. Thus
    // 48x48 at 32 bits beats 48x48 at 8.
    if (best.data.empty() || c.area > best.area || (c.area == best.area && c.depth > best.depth)) best = c;
  }
  if (best.data.empty()) detail::Fail("Файл ICO обрезан", fileName);

  Picture picture;
  if (IsPng(best.data)) {
    picture = DecodePng(fileName, best.data);
  } else {
    detail::DibOptions options;
    options.iconMask = true;
    picture = detail::ReadDib(fileName, best.data, options);
    // ReadDib returns plain alpha, so it is multiplied in here; the PNG branch takes DecodePng's
    // pixels as they come.
    for (auto& pixel : picture.pixels) pixel = detail::Premultiply(pixel);
  }
  picture.transparency = Transparency::Alpha;
  return picture;
} catch (const std::bad_alloc&) {
  // Reached when an allocation fails anywhere in the body, so callers get the same kind of error
  // as for a damaged file.
  detail::Fail("Не удалось прочитать картинку ICO: не хватает памяти", fileName);
}

}  // namespace orvella::imaging

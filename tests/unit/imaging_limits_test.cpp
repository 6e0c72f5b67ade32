// What decoding costs in memory when allocations fail or files lie about
// their size. Every allocation of this test program, ours and libpng's,
// libjpeg's and zlib's alike, goes through malloc, which is replaced below
// so that a test can watch it and make it fail.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>

#include "common/error.h"
#include "imaging/picture.h"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {

// The one armed watch; the test program runs its tests on one thread.
struct WatchState {
  bool armed = false;
  std::size_t refuseAbove = std::numeric_limits<std::size_t>::max();
  long failAt = 0;  // the n-th request fails, counting from 1; 0: none
  long requests = 0;
  bool failed = false;
  std::size_t largest = 0;
  // Blocks handed out while armed and not yet freed.
  static constexpr int kMaxLive = 4096;
  void* live[kMaxLive] = {};
  int liveCount = 0;
  bool liveOverflow = false;
};
WatchState watch;

// Decides whether a request is granted; counts it either way.
bool Grant(std::size_t size) {
  if (!watch.armed) return true;
  ++watch.requests;
  if (size > watch.largest) watch.largest = size;
  if (size > watch.refuseAbove || watch.requests == watch.failAt) {
    watch.failed = true;
    return false;
  }
  return true;
}

void Remember(void* block) {
  if (!watch.armed || !block) return;
  if (watch.liveCount == WatchState::kMaxLive) {
    watch.liveOverflow = true;
    return;
  }
  watch.live[watch.liveCount++] = block;
}

void Forget(void* block) {
  if (!block) return;
  for (int i = 0; i < watch.liveCount; ++i) {
    if (watch.live[i] == block) {
      watch.live[i] = watch.live[--watch.liveCount];
      return;
    }
  }
}

}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
  if (!Grant(size)) return nullptr;
  void* block = __libc_malloc(size);
  Remember(block);
  return block;
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
  if (!Grant(size && count > std::numeric_limits<std::size_t>::max() / size ? std::numeric_limits<std::size_t>::max()
                                                                            : count * size))
    return nullptr;
  void* block = __libc_calloc(count, size);
  Remember(block);
  return block;
}

extern "C" void* realloc(void* block, std::size_t size) noexcept {
  if (!Grant(size)) return nullptr;
  void* moved = __libc_realloc(block, size);
  if (moved) {
    Forget(block);
    Remember(moved);
  }
  return moved;
}

extern "C" void free(void* block) noexcept {
  Forget(block);
  __libc_free(block);
}

namespace orvella::imaging {
namespace {

// Watches the allocations while it lives.
class Allocations {
 public:
  explicit Allocations(std::size_t refuseAbove = std::numeric_limits<std::size_t>::max(), long failAt = 0) {
    watch.refuseAbove = refuseAbove;
    watch.failAt = failAt;
    watch.armed = true;
  }
  ~Allocations() { watch = WatchState{}; }
  Allocations(const Allocations&) = delete;
  Allocations& operator=(const Allocations&) = delete;

  long Requests() const { return watch.requests; }
  bool Failed() const { return watch.failed; }
  std::size_t Largest() const { return watch.largest; }
  // Blocks allocated meanwhile and still held.
  int Live() const { return watch.liveOverflow ? -1 : watch.liveCount; }
};

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFixture(const std::string& name) {
  std::ifstream file(std::string(ORVELLA_TEST_FIXTURES) + "/imaging/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

// How one decode under a watch ended. Kept in fixed buffers, so recording
// it allocates nothing.
struct Outcome {
  bool decoded = false;
  bool badAlloc = false;
  char message[300] = {};
};

Outcome Decode(const std::string& fileName, const Bytes& bytes) {
  Outcome outcome;
  try {
    Picture picture = DecodePicture(fileName, bytes);
    outcome.decoded = true;
  } catch (const Error& e) {
    std::snprintf(outcome.message, sizeof outcome.message, "%s", e.what());
  } catch (const std::bad_alloc&) {
    outcome.badAlloc = true;
  }
  return outcome;
}

TEST(DecodeUnderMemoryShortage, EachFailedAllocationIsAnErrorAndLeavesNothingHeld) {
  // Fails the first allocation, then the second, and so on, until a decode
  // no longer reaches the failing one.
  for (const char* name : {"alpha.png", "interlaced.png", "trns-palette.png", "baseline.jpg", "progressive.jpg",
                           "cmyk.jpg", "pal8.bmp", "rle8.bmp", "icon.ico"}) {
    SCOPED_TRACE(name);
    const Bytes bytes = ReadFixture(name);
    const std::string fileName = std::string("C:\\Pics\\") + name;
    long n = 1;
    for (;; ++n) {
      ASSERT_LT(n, 5000) << "no end to the allocations";
      Outcome outcome;
      bool reached;
      int live;
      {
        Allocations allocations(std::numeric_limits<std::size_t>::max(), n);
        outcome = Decode(fileName, bytes);
        reached = allocations.Failed();
        live = allocations.Live();
      }
      if (!reached) {
        EXPECT_TRUE(outcome.decoded) << outcome.message;
        break;
      }
      SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
      EXPECT_FALSE(outcome.badAlloc) << "std::bad_alloc escaped";
      if (!outcome.decoded) {
        EXPECT_NE(std::string(outcome.message).find(fileName), std::string::npos) << outcome.message;
      }
      EXPECT_EQ(live, 0) << "blocks left allocated";
    }
    EXPECT_GT(n, 1) << "decoding allocated nothing: the watch sees nothing";
  }
}

// An icon file of one DIB entry.
Bytes IcoOf(const Bytes& dib) {
  Bytes out = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0};
  for (std::uint32_t v : {static_cast<std::uint32_t>(dib.size()), 22u})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

// More than a decoder needs for the files below, and far less than they claim.
constexpr std::size_t kSmallAllocation = 1 << 20;

Bytes Deflate(const Bytes& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
  out.resize(size);
  return out;
}

void PutBe32(Bytes& out, std::uint32_t value) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutChunk(Bytes& png, const char* type, const Bytes& data) {
  PutBe32(png, static_cast<std::uint32_t>(data.size()));
  Bytes chunk(type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  png.insert(png.end(), chunk.begin(), chunk.end());
  PutBe32(png, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
}

// An 8-bit RGBA PNG of the given size whose image data is `rows` rows of
// transparent pixels, with `ancillary` chunks (type, data) before it.
Bytes Png(std::uint32_t width, std::uint32_t height, std::uint32_t rows,
          const std::vector<std::pair<const char*, Bytes>>& ancillary = {}) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBe32(header, width);
  PutBe32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PutChunk(png, "IHDR", header);
  for (const auto& [type, data] : ancillary) PutChunk(png, type, data);
  PutChunk(png, "IDAT", Deflate(Bytes(static_cast<std::size_t>(rows) * (1 + 4 * width), 0)));
  PutChunk(png, "IEND", {});
  return png;
}

TEST(PngChunks, CompressedTextIsNotInflated) {
  // 4 MB of text in 4 KB: a picture needs none of it.
  const Bytes inflated = Deflate(Bytes(4 << 20, 'a'));
  const std::pair<const char*, Bytes> cases[] = {
      {"zTXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0}},
      {"iTXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 1, 0, 0, 0}},  // compressed, no language
  };
  for (const auto& [type, prefix] : cases) {
    SCOPED_TRACE(type);
    Bytes chunk = prefix;
    chunk.insert(chunk.end(), inflated.begin(), inflated.end());
    const Bytes png = Png(2, 2, 2, {{type, chunk}});
    Outcome outcome;
    std::size_t largest;
    {
      Allocations allocations(kSmallAllocation);
      outcome = Decode("text.png", png);
      largest = allocations.Largest();
    }
    EXPECT_TRUE(outcome.decoded) << outcome.message;
    EXPECT_LE(largest, kSmallAllocation) << "asked for " << largest << " bytes";
  }
}

TEST(TinyDamagedFiles, AreRefusedWithoutTheMemoryTheyClaim) {
  const Bytes bmp = ReadFixture("huge-claim.bmp");
  struct Case {
    std::string fileName;
    Bytes bytes;
    const char* says;
  };
  const Case cases[] = {
      {"long-chunk.png", ReadFixture("long-chunk.png"), "Файл PNG обрезан"},
      {"huge-claim.bmp", bmp, "Файл BMP обрезан"},
      {"huge-claim.ico", IcoOf(Bytes(bmp.begin() + 14, bmp.end())), "Файл ICO обрезан"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    Outcome outcome;
    std::size_t largest;
    {
      // Larger requests are refused, so the test never makes them.
      Allocations allocations(kSmallAllocation);
      outcome = Decode(c.fileName, c.bytes);
      largest = allocations.Largest();
    }
    EXPECT_LE(largest, kSmallAllocation) << "asked for " << largest << " bytes";
    EXPECT_FALSE(outcome.decoded);
    EXPECT_NE(std::string(outcome.message).find(c.says), std::string::npos) << outcome.message;
    EXPECT_NE(std::string(outcome.message).find(c.fileName), std::string::npos) << outcome.message;
  }
}

// The JPEG with its first scan, the DC of every component, repeated at full
// precision before the end. Each repeat is legal and costs a few bytes, and
// makes the decoder walk every block of the picture once more.
Bytes WithDcScanRepeated(const Bytes& jpeg, int times) {
  std::size_t start = 2;
  while (start + 3 < jpeg.size() && !(jpeg[start] == 0xFF && jpeg[start + 1] == 0xDA)) ++start;
  const std::size_t headerEnd = start + 2 + (jpeg.at(start + 2) << 8 | jpeg.at(start + 3));
  std::size_t end = headerEnd;
  auto isMarker = [&](std::size_t at) {
    return jpeg[at] == 0xFF && jpeg[at + 1] != 0 && (jpeg[at + 1] < 0xD0 || jpeg[at + 1] > 0xD7);
  };
  while (end + 1 < jpeg.size() && !isMarker(end)) ++end;
  Bytes scan(jpeg.begin() + start, jpeg.begin() + end);
  scan.at(headerEnd - 1 - start) = 0;  // successive approximation Ah = Al = 0
  Bytes out(jpeg.begin(), jpeg.end() - 2);
  for (int i = 0; i < times; ++i) out.insert(out.end(), scan.begin(), scan.end());
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

TEST(MultiScanJpeg, ScansMayGoOverThePictureOnlyAFewTimes) {
  // progressive.jpg has ten scans that go over its blocks about five times;
  // each repeated DC scan goes over them once more.
  const Bytes jpeg = ReadFixture("progressive.jpg");
  ASSERT_EQ(jpeg.end()[-2], 0xFF);
  ASSERT_EQ(jpeg.end()[-1], 0xD9);
  EXPECT_EQ(DecodePicture("four-more.jpg", WithDcScanRepeated(jpeg, 4)).width, 16);
  Outcome many = Decode("twelve-more.jpg", WithDcScanRepeated(jpeg, 12));
  EXPECT_FALSE(many.decoded);
  EXPECT_NE(std::string(many.message).find("проходов по картинке больше"), std::string::npos) << many.message;
  EXPECT_NE(std::string(many.message).find("twelve-more.jpg"), std::string::npos) << many.message;
}

TEST(PngChunks, ImageDataMustBeEnoughForTheSizeBeforeThePixelsAreAllocated) {
  // Deflate makes at most 1032 bytes of one: a few bytes of image data
  // cannot fill 8000x8000 pixels, however the header insists.
  const Bytes claim = Png(8000, 8000, 1);
  Outcome outcome;
  std::size_t largest;
  {
    Allocations allocations(kSmallAllocation);
    outcome = Decode("claim.png", claim);
    largest = allocations.Largest();
  }
  EXPECT_LE(largest, kSmallAllocation) << "asked for " << largest << " bytes";
  EXPECT_FALSE(outcome.decoded);
  EXPECT_NE(std::string(outcome.message).find("слишком мало данных"), std::string::npos) << outcome.message;
  EXPECT_NE(std::string(outcome.message).find("claim.png"), std::string::npos) << outcome.message;

  // A blank picture compresses about as well as deflate can: still a picture.
  const Bytes blank = Png(2000, 2000, 2000);
  ASSERT_GT(2000.0 * 2000 * 4 / blank.size(), 1000.0);
  EXPECT_EQ(DecodePicture("blank.png", blank).width, 2000);
}

}  // namespace
}  // namespace orvella::imaging

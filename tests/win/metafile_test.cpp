// WMF and EMF pictures through GDI: metafiles made here by GDI itself,
// decoded through DecodePicture with the Windows decoder installed.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/error.h"
#include "imaging/picture.h"
#include "imaging/win32/metafile.h"

namespace orvella::imaging::win32 {
namespace {

using Bytes = std::vector<std::uint8_t>;
using imaging::Picture;

// The frame of the metafiles below, in hundredths of a millimetre: one inch
// by half an inch, 96x48 pixels at 96 DPI.
constexpr LONG kFrameWidth = 2540, kFrameHeight = 1270;

// Four upright stripes, left to right: a colour, white, black, and nothing.
// White and black must both come out opaque whatever the background.
constexpr COLORREF kColour = RGB(200, 30, 60);
constexpr std::uint32_t kColourArgb = 0xFFC81E3C;
struct Stripe {
  double from, to;  // fractions of the width
  std::uint32_t argb;
};
constexpr Stripe kStripes[] = {
    {0.00, 0.25, kColourArgb},
    {0.25, 0.50, 0xFFFFFFFF},
    {0.50, 0.75, 0xFF000000},
    {0.75, 1.00, 0x00000000},
};

HENHMETAFILE DrawStripes() {
  RECT frame{0, 0, kFrameWidth, kFrameHeight};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  if (!dc) return nullptr;
  SetMapMode(dc, MM_HIMETRIC);  // y grows upwards
  SelectObject(dc, GetStockObject(NULL_PEN));
  const COLORREF colours[] = {kColour, RGB(255, 255, 255), RGB(0, 0, 0)};
  for (int i = 0; i < 3; ++i) {
    HBRUSH brush = CreateSolidBrush(colours[i]);
    HGDIOBJ old = SelectObject(dc, brush);
    // One past each edge: a null pen leaves the right and bottom edge out.
    Rectangle(dc, kFrameWidth * i / 4, 0, kFrameWidth * (i + 1) / 4 + 1, -kFrameHeight - 1);
    SelectObject(dc, old);
    DeleteObject(brush);
  }
  return CloseEnhMetaFile(dc);
}

Bytes EmfBytes(HENHMETAFILE emf) {
  Bytes bytes(GetEnhMetaFileBits(emf, 0, nullptr));
  GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}

Bytes WmfBytes(HENHMETAFILE emf) {
  HDC screen = GetDC(nullptr);
  Bytes bytes(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, screen));
  GetWinMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data(), MM_ANISOTROPIC, screen);
  ReleaseDC(nullptr, screen);
  return bytes;
}

// The same stripes drawn straight into a WMF, in the units of a placeable
// header of 1440 per inch, as drawing programs write them; no EMF inside.
Bytes DrawnWmfBytes() {
  HDC dc = CreateMetaFileW(nullptr);
  if (!dc) return {};
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, 1440, 720, nullptr);
  SelectObject(dc, GetStockObject(NULL_PEN));
  const COLORREF colours[] = {kColour, RGB(255, 255, 255), RGB(0, 0, 0)};
  for (int i = 0; i < 3; ++i) {
    HBRUSH brush = CreateSolidBrush(colours[i]);
    HGDIOBJ old = SelectObject(dc, brush);
    Rectangle(dc, 360 * i, 0, 360 * (i + 1) + 1, 721);
    SelectObject(dc, old);
    DeleteObject(brush);
  }
  HMETAFILE wmf = CloseMetaFile(dc);
  Bytes bytes(GetMetaFileBitsEx(wmf, 0, nullptr));
  GetMetaFileBitsEx(wmf, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteMetaFile(wmf);
  return bytes;
}

void PutLe(Bytes& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The Aldus header that makes a WMF placeable: its box in units of which
// `inch` make an inch, and the XOR of the ten words before the checksum.
Bytes Placeable(const Bytes& wmf, int right, int bottom, int inch) {
  Bytes out;
  PutLe(out, 0x9AC6CDD7, 4);
  PutLe(out, 0, 2);  // hmf
  PutLe(out, 0, 2);  // left
  PutLe(out, 0, 2);  // top
  PutLe(out, static_cast<std::uint16_t>(right), 2);
  PutLe(out, static_cast<std::uint16_t>(bottom), 2);
  PutLe(out, static_cast<std::uint16_t>(inch), 2);
  PutLe(out, 0, 4);  // reserved
  std::uint16_t sum = 0;
  for (int i = 0; i < 20; i += 2) sum ^= static_cast<std::uint16_t>(out[i] | out[i + 1] << 8);
  PutLe(out, sum, 2);
  out.insert(out.end(), wmf.begin(), wmf.end());
  return out;
}

std::string DecodeError(const std::string& fileName, const Bytes& bytes) {
  try {
    imaging::DecodePicture(fileName, bytes);
  } catch (const Error& e) {
    return e.what();
  }
  ADD_FAILURE() << fileName << " decoded without an error";
  return {};
}

// Each stripe checked away from its edges, across the whole height.
void ExpectStripes(const Picture& picture) {
  ASSERT_FALSE(picture.Empty());
  EXPECT_EQ(picture.transparency, imaging::Transparency::Alpha);
  for (const Stripe& stripe : kStripes) {
    int from = static_cast<int>(stripe.from * picture.width) + 2;
    int to = static_cast<int>(stripe.to * picture.width) - 2;
    for (int y = 1; y < picture.height - 1; y += 3)
      for (int x = from; x < to; ++x)
        if (picture.At(x, y) != stripe.argb) {
          ADD_FAILURE() << std::hex << "pixel (" << std::dec << x << ", " << y << ") of " << picture.width << "x"
                        << picture.height << " is " << std::hex << picture.At(x, y) << ", not " << stripe.argb;
          return;
        }
  }
}

class Metafile : public testing::Test {
 protected:
  void SetUp() override {
    InstallMetafileDecoder();
    emf = DrawStripes();
    ASSERT_NE(emf, nullptr);
    HDC screen = GetDC(nullptr);
    dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  void TearDown() override {
    if (emf) DeleteEnhMetaFile(emf);
    imaging::SetMetafileDecoder(nullptr);
  }

  HENHMETAFILE emf = nullptr;
  int dpiX = 0, dpiY = 0;
};

TEST_F(Metafile, EmfIsItsFrameAtScreenDpiWithUnpaintedPixelsTransparent) {
  Picture picture = imaging::DecodePicture("C:\\Pics\\x.EMF", EmfBytes(emf));
  EXPECT_NEAR(picture.width, kFrameWidth * dpiX / 2540.0, 1);
  EXPECT_NEAR(picture.height, kFrameHeight * dpiY / 2540.0, 1);
  ExpectStripes(picture);
}

TEST_F(Metafile, PlaceableWmfIsSizedByItsBox) {
  // Converted from the EMF (which carries the EMF inside, for the system's
  // own way back) and drawn as a plain WMF.
  const std::pair<const char*, Bytes> sources[] = {{"converted", WmfBytes(emf)}, {"drawn", DrawnWmfBytes()}};
  struct Case {
    int right, bottom, inch;
    double inchesWide, inchesHigh;
  };
  const Case cases[] = {
      {1440, 720, 1440, 1.0, 0.5},
      {2880, 720, 1440, 2.0, 0.5},  // stretched: the box rules, not the content
      {300, 600, 100, 3.0, 6.0},
  };
  for (const auto& [source, wmf] : sources) {
    ASSERT_FALSE(wmf.empty()) << source;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << source << " " << c.right << "x" << c.bottom << " per " << c.inch);
      Picture picture = imaging::DecodePicture("x.wmf", Placeable(wmf, c.right, c.bottom, c.inch));
      EXPECT_NEAR(picture.width, c.inchesWide * dpiX, 1);
      EXPECT_NEAR(picture.height, c.inchesHigh * dpiY, 1);
      ExpectStripes(picture);
    }
  }
}

TEST_F(Metafile, WmfWithoutPlaceableHeaderTakesTheSystemsSize) {
  const std::pair<const char*, Bytes> sources[] = {{"converted", WmfBytes(emf)}, {"drawn", DrawnWmfBytes()}};
  for (const auto& [source, wmf] : sources) {
    SCOPED_TRACE(source);
    Picture picture = imaging::DecodePicture("x.Wmf", wmf);
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.transparency, imaging::Transparency::Alpha);
    // The system chooses the size (the frame of the EMF inside, or the
    // bounds of what is drawn); the stripes' colours are there and opaque,
    // and nothing else is.
    std::set<std::uint32_t> seen(picture.pixels.begin(), picture.pixels.end());
    for (const Stripe& stripe : kStripes) {
      if (stripe.argb) {
        EXPECT_EQ(seen.count(stripe.argb), 1u) << std::hex << stripe.argb;
      }
      seen.erase(stripe.argb);
    }
    EXPECT_TRUE(seen.empty()) << seen.size() << " other colours, the first " << std::hex << *seen.begin();
  }
}

TEST_F(Metafile, DamagedOrOversizedMetafilesNameTheFile) {
  Bytes good = EmfBytes(emf), wmf = WmfBytes(emf);
  Bytes hugeFrame = good;  // rclFrame.right: a hundred metres
  for (int i = 0; i < 4; ++i) hugeFrame[24 + 8 + i] = static_cast<std::uint8_t>(10'000'000 >> (8 * i));
  Bytes aldusOnly = Placeable({}, 1440, 720, 1440);
  Bytes noEnd(good.begin(), good.end() - 20);  // the end record cut off
  Bytes badRecord = good;  // the first record after the header claims 3 bytes
  std::uint32_t headerSize = good[4] | good[5] << 8;
  badRecord[headerSize + 4] = 3;
  badRecord[headerSize + 5] = badRecord[headerSize + 6] = badRecord[headerSize + 7] = 0;
  struct Case {
    std::string fileName;
    Bytes bytes;
    const char* says;
  };
  const Case cases[] = {
      {"C:\\Pics\\text.emf", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "не картинка WMF или EMF"},
      {"C:\\Pics\\empty.emf", {}, "пуст"},
      {"C:\\Pics\\header.emf", Bytes(good.begin(), good.begin() + 100), "повреждена"},
      {"C:\\Pics\\no-end.emf", noEnd, "повреждена"},
      {"C:\\Pics\\record.emf", badRecord, "повреждена"},
      {"C:\\Pics\\huge.emf", hugeFrame, "слишком велика"},
      {"C:\\Pics\\cut.wmf", Placeable(Bytes(wmf.begin(), wmf.begin() + 10), 1440, 720, 1440), "повреждена"},
      {"C:\\Pics\\no-end.wmf", Bytes(wmf.begin(), wmf.end() - 6), "повреждена"},
      {"C:\\Pics\\aldus.wmf", Bytes(aldusOnly.begin(), aldusOnly.begin() + 12), "повреждена"},
      {"C:\\Pics\\no-inch.wmf", Placeable(wmf, 1440, 720, 0), "единиц на дюйм"},
      {"C:\\Pics\\flat.wmf", Placeable(wmf, 1440, 0, 1440), "нет ни одной точки"},
      {"C:\\Pics\\huge.wmf", Placeable(wmf, 30000, 30000, 1), "слишком велика"},
  };
  for (const Case& c : cases) {
    std::string message = DecodeError(c.fileName, c.bytes);
    EXPECT_NE(message.find(c.fileName), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << c.fileName << ": " << message;
  }
}

}  // namespace
}  // namespace orvella::imaging::win32

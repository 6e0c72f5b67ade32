#include "imaging/win32/metafile.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "imaging/detail.h"

namespace orvella::imaging::win32 {

namespace {

using Bytes = std::span<const std::uint8_t>;
using imaging::detail::Fail;

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;  // the Aldus header of a placeable WMF
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;  // METAHEADER
constexpr std::size_t kEmfHeaderSize = 88;  // ENHMETAHEADER up to szlMillimeters
constexpr std::int64_t kHimetricPerInch = 2540;

std::uint16_t U16(Bytes b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::uint32_t U32(Bytes b, std::size_t at) { return U16(b, at) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16; }
std::int16_t I16(Bytes b, std::size_t at) { return static_cast<std::int16_t>(U16(b, at)); }

class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC Get() const { return dc_; }
  // Logical pixels per inch of the screen, as the form library sizes metafiles.
  int Dpi(int index) const {
    int dpi = dc_ ? GetDeviceCaps(dc_, index) : 0;
    return dpi > 0 ? dpi : 96;
  }

 private:
  HDC dc_;
};

class EnhMetafile {
 public:
  explicit EnhMetafile(HENHMETAFILE handle) : handle_(handle) {}
  ~EnhMetafile() {
    if (handle_) DeleteEnhMetaFile(handle_);
  }
  EnhMetafile(const EnhMetafile&) = delete;
  EnhMetafile& operator=(const EnhMetafile&) = delete;
  HENHMETAFILE Get() const { return handle_; }

 private:
  HENHMETAFILE handle_;
};

// A top-down 32-bit DIB section selected into a memory DC.
class DibCanvas {
 public:
  DibCanvas(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) return;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~DibCanvas() {
    if (old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;
  bool Ok() const { return old_ && bits_; }
  HDC Dc() const { return dc_; }
  const std::uint32_t* Pixels() const { return static_cast<const std::uint32_t*>(bits_); }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

// Pixels for a length in units of perInch; a positive length is at least one
// pixel, anything else is left for CheckSize to refuse.
std::int64_t ToPixels(std::int64_t length, int dpi, std::int64_t perInch) {
  if (length <= 0) return length;
  return std::max<std::int64_t>(1, (length * dpi + perInch / 2) / perInch);
}

// The EMF's records, walked so that GDI is never handed a chain that leads
// past the bytes.
void CheckEmf(const std::string& fileName, Bytes emf) {
  std::uint32_t headerSize = U32(emf, 4), total = U32(emf, 48);
  if (headerSize < kEmfHeaderSize || total < headerSize || total > emf.size() || total % 4)
    Fail("Картинка EMF повреждена", fileName);
  for (std::size_t at = 0; at < total;) {
    std::uint32_t type = U32(emf, at), size = U32(emf, at + 4);
    if (size < 8 || size % 4 || size > total - at) Fail("Картинка EMF повреждена", fileName);
    at += size;
    if (type == EMR_EOF) return;
  }
  Fail("Картинка EMF повреждена (нет последней записи)", fileName);
}

// A copy of the WMF up to its end record, with the header's size and largest
// record set from the records themselves: GDI walks by those numbers, and
// files in the wild do not always carry them right.
std::vector<std::uint8_t> CheckedWmf(const std::string& fileName, Bytes wmf) {
  if (wmf.size() < kWmfHeaderSize || (U16(wmf, 0) != 1 && U16(wmf, 0) != 2) || U16(wmf, 2) != kWmfHeaderSize / 2)
    Fail("Картинка WMF повреждена", fileName);
  std::uint32_t largest = 0;
  for (std::size_t at = kWmfHeaderSize; at + 6 <= wmf.size();) {
    std::uint32_t words = U32(wmf, at);
    std::uint16_t function = U16(wmf, at + 4);
    if (words < 3 || words > (wmf.size() - at) / 2) break;
    largest = std::max(largest, words);
    at += std::size_t{words} * 2;
    if (function == 0) {
      std::vector<std::uint8_t> copy(wmf.begin(), wmf.begin() + at);
      std::uint32_t total = static_cast<std::uint32_t>(at / 2);
      for (int i = 0; i < 4; ++i) {
        copy[6 + i] = static_cast<std::uint8_t>(total >> (8 * i));
        copy[12 + i] = static_cast<std::uint8_t>(largest >> (8 * i));
      }
      return copy;
    }
  }
  Fail("Картинка WMF повреждена", fileName);
}

// Plays the metafile on black and on white. What both agree on is painted;
// where they differ the background shows through: by how much tells the
// alpha, and the play on black is then the premultiplied colour. Untouched
// pixels come out transparent, fully painted ones opaque.
imaging::Picture Render(const std::string& fileName, const char* format, HENHMETAFILE emf, std::int64_t width,
                        std::int64_t height) {
  imaging::detail::CheckSize(fileName, format, width, height);
  imaging::Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.transparency = imaging::Transparency::Alpha;
  std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

  DibCanvas canvas(picture.width, picture.height);
  if (!canvas.Ok()) Fail(std::string("Не хватает памяти, чтобы показать картинку ") + format, fileName);
  RECT rect{0, 0, picture.width, picture.height};
  auto play = [&](int brush) {
    FillRect(canvas.Dc(), &rect, static_cast<HBRUSH>(GetStockObject(brush)));
    // A record GDI cannot play makes this FALSE while the rest is drawn,
    // as it would be on a form: keep what was drawn.
    PlayEnhMetaFile(canvas.Dc(), emf, &rect);
    GdiFlush();
  };
  play(BLACK_BRUSH);
  picture.pixels.assign(canvas.Pixels(), canvas.Pixels() + count);
  play(WHITE_BRUSH);
  const std::uint32_t* onWhite = canvas.Pixels();
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t black = picture.pixels[i] & 0xFFFFFF, white = onWhite[i] & 0xFFFFFF;
    if (black == white) {
      picture.pixels[i] = 0xFF000000 | black;
      continue;
    }
    int seen = 0;
    for (int shift = 0; shift < 24; shift += 8)
      seen = std::max(seen, static_cast<int>((white >> shift) & 0xFF) - static_cast<int>((black >> shift) & 0xFF));
    std::uint32_t alpha = static_cast<std::uint32_t>(255 - std::clamp(seen, 0, 255));
    std::uint32_t pixel = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) pixel |= std::min((black >> shift) & 0xFF, alpha) << shift;
    picture.pixels[i] = alpha ? pixel : 0;
  }
  return picture;
}

imaging::Picture DecodeEmf(const std::string& fileName, Bytes bytes, const ScreenDc& screen) {
  CheckEmf(fileName, bytes);
  EnhMetafile emf(SetEnhMetaFileBits(U32(bytes, 48), bytes.data()));
  if (!emf.Get()) Fail("Windows не может прочитать картинку EMF", fileName);
  ENHMETAHEADER header{};
  if (!GetEnhMetaFileHeader(emf.Get(), sizeof(header), &header)) Fail("Windows не может прочитать картинку EMF", fileName);
  // The frame is in hundredths of a millimetre.
  std::int64_t width = ToPixels(std::int64_t{header.rclFrame.right} - header.rclFrame.left, screen.Dpi(LOGPIXELSX),
                                kHimetricPerInch);
  std::int64_t height = ToPixels(std::int64_t{header.rclFrame.bottom} - header.rclFrame.top,
                                 screen.Dpi(LOGPIXELSY), kHimetricPerInch);
  return Render(fileName, "EMF", emf.Get(), width, height);
}

imaging::Picture DecodeWmf(const std::string& fileName, Bytes bytes, const ScreenDc& screen) {
  std::int64_t width = 0, height = 0;
  METAFILEPICT size{};
  bool placeable = bytes.size() >= 4 && U32(bytes, 0) == kPlaceableKey;
  if (placeable) {
    if (bytes.size() < kPlaceableSize) Fail("Картинка WMF повреждена", fileName);
    std::int64_t boxWidth = std::int64_t{I16(bytes, 10)} - I16(bytes, 6);
    std::int64_t boxHeight = std::int64_t{I16(bytes, 12)} - I16(bytes, 8);
    std::uint16_t inch = U16(bytes, 14);
    if (inch == 0) Fail("В картинке WMF не указано число единиц на дюйм", fileName);
    width = ToPixels(boxWidth, screen.Dpi(LOGPIXELSX), inch);
    height = ToPixels(boxHeight, screen.Dpi(LOGPIXELSY), inch);
    imaging::detail::CheckSize(fileName, "WMF", width, height);
    size.mm = MM_ANISOTROPIC;
    size.xExt = static_cast<LONG>(boxWidth * kHimetricPerInch / inch);
    size.yExt = static_cast<LONG>(boxHeight * kHimetricPerInch / inch);
    bytes = bytes.subspan(kPlaceableSize);
  }
  std::vector<std::uint8_t> wmf = CheckedWmf(fileName, bytes);
  // Without the placeable header the system picks the size.
  EnhMetafile emf(SetWinMetaFileBits(static_cast<UINT>(wmf.size()), wmf.data(), screen.Get(),
                                     placeable ? &size : nullptr));
  if (!emf.Get()) Fail("Windows не может прочитать картинку WMF", fileName);
  if (!placeable) {
    ENHMETAHEADER header{};
    if (!GetEnhMetaFileHeader(emf.Get(), sizeof(header), &header)) Fail("Windows не может прочитать картинку WMF", fileName);
    width = ToPixels(std::int64_t{header.rclFrame.right} - header.rclFrame.left, screen.Dpi(LOGPIXELSX),
                     kHimetricPerInch);
    height = ToPixels(std::int64_t{header.rclFrame.bottom} - header.rclFrame.top, screen.Dpi(LOGPIXELSY),
                      kHimetricPerInch);
  }
  return Render(fileName, "WMF", emf.Get(), width, height);
}

}  // namespace

imaging::Picture DecodeMetafileGdi(const std::string& fileName, std::span<const std::uint8_t> bytes) {
  ScreenDc screen;
  // The content decides, as in the form library: an EMF starts with its
  // header record, a WMF with the placeable header or its own.
  if (bytes.size() >= kEmfHeaderSize && U32(bytes, 0) == EMR_HEADER && U32(bytes, 40) == ENHMETA_SIGNATURE)
    return DecodeEmf(fileName, bytes, screen);
  if ((bytes.size() >= 4 && U32(bytes, 0) == kPlaceableKey) ||
      (bytes.size() >= kWmfHeaderSize && (U16(bytes, 0) == 1 || U16(bytes, 0) == 2) &&
       U16(bytes, 2) == kWmfHeaderSize / 2))
    return DecodeWmf(fileName, bytes, screen);
  if (bytes.empty()) Fail("Файл картинки WMF или EMF пуст", fileName);
  Fail("Это не картинка WMF или EMF", fileName);
}

void InstallMetafileDecoder() { imaging::SetMetafileDecoder(&DecodeMetafileGdi); }

}  // namespace orvella::imaging::win32

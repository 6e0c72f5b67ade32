// Font faces and antialiased text through GDI, for pictures made of text.

#include <windows.h>

#include <algorithm>
#include <set>

#include "common/error.h"
#include "platform/win32/cp1251.h"
#include "ui/win32/backend.h"
#include "ui/win32/peers.h"

namespace orvella::ui {

namespace {

// Larger text is no button; the caller's limits keep well below this.
constexpr int kMaxTextSide = 8192;

// Called by EnumFontFamiliesExW from GdiFontFaces, with data holding the address of its set. A
// face is reported once for each character set it covers, so the set also drops the repeats.
int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data) {
  // "@Name" is the same face turned for vertical writing; a raster font
  // has a few fixed sizes and no antialiasing.
  if (font->lfFaceName[0] != L'@' && !(type & RASTER_FONTTYPE))
    reinterpret_cast<std::set<std::wstring>*>(data)->insert(font->lfFaceName);
  // Zero would end the enumeration at this face.
  return 1;
}

// Owns a memory DC with one font and one bitmap. SetFont comes first so that text can be measured,
// then SetSize with the measured size, then drawing and Pixels. Each setter runs once per canvas:
// a second call would overwrite handles the destructor has to free.
class TextCanvas {
 public:
  TextCanvas() : dc_(CreateCompatibleDC(nullptr)) {}
  // GDI objects must not be deleted while selected into a DC, so the old ones go back in first and
  // the DC goes last.
  ~TextCanvas() {
    if (oldFont_) SelectObject(dc_, oldFont_);
    if (font_) DeleteObject(font_);
    if (oldBitmap_) SelectObject(dc_, oldBitmap_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  TextCanvas(const TextCanvas&) = delete;
  TextCanvas& operator=(const TextCanvas&) = delete;

  bool SetFont(const TextStyle& style) {
    if (!dc_) return false;
    // A negative height asks for the character height without internal leading. At 96 dpi, 12
    // points give MulDiv(12, 96, 72) = 16, so -16.
    const int height = -MulDiv(style.points, GetDeviceCaps(dc_, LOGPIXELSY), 72);
    // Grey antialiasing: the coverage must not depend on the screen's
    // subpixel order.
    font_ = CreateFontW(height, 0, 0, 0, style.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                        platform::ToWide(style.face).c_str());
    if (!font_) return false;
    oldFont_ = SelectObject(dc_, font_);
    return true;
  }

  bool SetSize(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // Negative for a top-down bitmap: row 0 is the top line, as the y * width + x indexing in
    // GdiRenderText expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!bitmap_ || !bits_) return false;
    oldBitmap_ = SelectObject(dc_, bitmap_);
    return true;
  }

  HDC Dc() const { return dc_; }
  // Null until SetSize succeeds; the memory belongs to the bitmap and goes with the canvas.
  const std::uint32_t* Pixels() const { return static_cast<const std::uint32_t*>(bits_); }

 private:
  HDC dc_;
  HFONT font_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  void* bits_ = nullptr;
};

std::vector<std::string> GdiFontFaces() {
  std::set<std::wstring> faces;
  HDC dc = GetDC(nullptr);
  if (!dc) return {};
  LOGFONTW wanted{};
  // With the face name left empty, this lists every face in every character set.
  wanted.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &wanted, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, dc);
  std::vector<std::string> out;
  for (const std::wstring& face : faces) {
    // Names that TryFromWide cannot convert are left out of the list.
    if (std::optional<std::string> narrow = platform::TryFromWide(face)) out.push_back(*narrow);
  }
  return out;
}

// Measures the lines, draws them centred in white, and reads the pixels back as coverage. No lines
// or a failed canvas give nullopt; oversized text throws.
std::optional<TextMask> GdiRenderText(const std::vector<std::string>& lines, const TextStyle& style) {
  TextCanvas canvas;
  if (lines.empty() || !canvas.SetFont(style)) return std::nullopt;
  TEXTMETRICW metrics{};
  GetTextMetricsW(canvas.Dc(), &metrics);
  std::vector<std::wstring> wide;
  std::vector<int> widths;
  int widest = 0;
  for (const std::string& line : lines) {
    wide.push_back(platform::ToWide(line));
    SIZE size{};
    GetTextExtentPoint32W(canvas.Dc(), wide.back().c_str(), static_cast<int>(wide.back().size()), &size);
    widths.push_back(size.cx);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  // Italic and some bold glyphs reach past their advance: a margin catches
  // them, and the blank columns are cut off afterwards.
  const int margin = metrics.tmHeight / 4 + 2;
  const int width = widest + 2 * margin;
  const int height = metrics.tmHeight * static_cast<int>(lines.size());
  // Checked before SetSize, so the bitmap stays within 8192 x 8192 x 4 bytes, 256 MB.
  if (width > kMaxTextSide || height > kMaxTextSide) throw Error("Текст кнопки слишком велик для картинки.");
  if (!canvas.SetSize(width, height)) return std::nullopt;
  // The default opaque mode would fill each text box with the background colour, white by default,
  // and drown the glyphs.
  SetBkMode(canvas.Dc(), TRANSPARENT);
  SetTextColor(canvas.Dc(), RGB(255, 255, 255));
  for (std::size_t i = 0; i < wide.size(); ++i) {
    // With widest 100, a line of 60 and margin 6, x is 6 + 20 = 26.
    TextOutW(canvas.Dc(), margin + (widest - widths[i]) / 2, metrics.tmHeight * static_cast<int>(i), wide[i].c_str(),
             static_cast<int>(wide[i].size()));
  }
  // GDI may batch drawing calls; they must finish before the bitmap's memory is read directly.
  GdiFlush();
  TextMask full{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  // Starts crossed, so last stays below first when no pixel is lit.
  int first = width, last = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = canvas.Pixels()[static_cast<std::size_t>(y) * width + x];
      const std::uint8_t level = static_cast<std::uint8_t>(std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF}));
      full.coverage[static_cast<std::size_t>(y) * width + x] = level;
      if (level) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  if (last < first) return full;  // blanks only: as measured
  // Only columns are trimmed; the height stays whole lines. Lit columns 6 to 105 give a width of
  // 100.
  TextMask mask{last - first + 1, height, {}};
  mask.coverage.reserve(static_cast<std::size_t>(mask.width) * height);
  for (int y = 0; y < height; ++y) {
    const auto row = full.coverage.begin() + static_cast<std::ptrdiff_t>(y) * width;
    mask.coverage.insert(mask.coverage.end(), row + first, row + last + 1);
  }
  return mask;
}

// Initialising this constant is what registers both functions, during static initialisation.
const bool installed = [] {
  win32::TextDrawer() = {GdiFontFaces, GdiRenderText};
  return true;
}();

}  // namespace

}  // namespace orvella::ui

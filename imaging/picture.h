#pragma once
// Picture files to pixels. Decoders take bytes, not paths; the file name is
// used to choose the decoder and to name the file in error messages.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace orvella::imaging {

// How a picture is drawn when its control draws transparently.
enum class Transparency {
  Opaque,    // JPEG: every pixel covers what lies below
  Alpha,     // PNG (tRNS included), ICO: the pixels' own alpha
  ColorKey,  // BMP: pixels of keyColor (the bottom-left pixel) are see-through
};

struct Picture {
  int width = 0;
  int height = 0;
  // Premultiplied BGRA, one 32-bit word per pixel (0xAARRGGBB), top row first.
  std::vector<std::uint32_t> pixels;
  Transparency transparency = Transparency::Opaque;
  std::uint32_t keyColor = 0;  // opaque 0xFFRRGGBB, for ColorKey
  // The same picture drawn again for larger display scales (the programs'
  // menu pictures and button glyphs), smallest first; decoders leave it
  // empty.
  std::vector<std::shared_ptr<const Picture>> renditions;

  bool Empty() const { return width == 0 || height == 0; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Largest picture accepted: per side, and in bytes of decoded pixels.
inline constexpr int kMaxSide = 16384;
inline constexpr std::uint64_t kMaxPixelBytes = 256ull << 20;

// Chooses the decoder by the extension of fileName, without regard to letter
// case: .jpg/.jpeg, .png, .bmp, .ico, and .wmf/.emf through the metafile
// decoder when one is set. Throws Error naming the file on an unknown
// extension, a damaged file or a picture over the limits.
Picture DecodePicture(const std::string& fileName, std::span<const std::uint8_t> bytes);

// Metafiles are played by the system (GDI), so their decoder lives in the
// Windows build and is handed in at start-up; without one, DecodePicture
// refuses .wmf/.emf with an Error naming the file. nullptr unsets it.
using MetafileDecoder = Picture (*)(const std::string& fileName, std::span<const std::uint8_t> bytes);
void SetMetafileDecoder(MetafileDecoder decoder);

Picture DecodeJpeg(const std::string& fileName, std::span<const std::uint8_t> bytes);
Picture DecodePng(const std::string& fileName, std::span<const std::uint8_t> bytes);
Picture DecodeBmp(const std::string& fileName, std::span<const std::uint8_t> bytes);
Picture DecodeIco(const std::string& fileName, std::span<const std::uint8_t> bytes);

// Proportional down-scaling: the largest size that fits maxWidth x maxHeight
// keeping the aspect ratio (at least 1x1); a picture that already fits is
// returned as is. Area averaging of premultiplied pixels. A ColorKey picture
// that is resampled comes back as Alpha, its key pixels transparent, so the
// filter cannot blend the key into colours that no longer match it.
Picture ScaleDown(const Picture& picture, int maxWidth, int maxHeight);
// The size ScaleDown gives the picture.
void ScaledDownSize(int width, int height, int maxWidth, int maxHeight, int& outWidth, int& outHeight);
// Fit-scaling for previews: scaled up or down to fit the box, aspect kept,
// at least 1x1; transparency as for ScaleDown.
Picture ScaleToFit(const Picture& picture, int boxWidth, int boxHeight);

// The scaler's filter (area averaging when shrinking, linear when
// enlarging) between two fixed sizes, worked out once and applied to any
// part of the target: a picture shown at a scale redraws only what changed.
class Resampler {
 public:
  // Sizes of at least 1x1.
  Resampler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

  int SourceWidth() const { return sourceWidth_; }
  int SourceHeight() const { return sourceHeight_; }
  int TargetWidth() const { return targetWidth_; }
  int TargetHeight() const { return targetHeight_; }

  // Fills target pixels x in [left, right), y in [top, bottom) of a
  // TargetWidth()-wide buffer from a SourceWidth()-wide one of premultiplied
  // pixels. With a key, source pixels of that colour count as transparent.
  void Apply(const std::uint32_t* source, std::uint32_t* target, int left, int top, int right, int bottom,
             std::optional<std::uint32_t> key = std::nullopt) const;

  // The target columns (rows) [first, end) that read any of the source
  // columns (rows) [sourceFirst, sourceEnd); empty as {0, 0}.
  std::pair<int, int> TargetColumns(int sourceFirst, int sourceEnd) const;
  std::pair<int, int> TargetRows(int sourceFirst, int sourceEnd) const;

  struct Weights {
    int first = 0;
    std::vector<float> weights;
  };

 private:
  int sourceWidth_, sourceHeight_, targetWidth_, targetHeight_;
  std::vector<Weights> columns_, rows_;
};

}  // namespace orvella::imaging

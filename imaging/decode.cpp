/*
 * Chooses a decoder from the file name's extension and passes it the name and bytes without
 * looking at the contents. The error and size checks that the decoders share live here too, so
 * failures end as an Error naming the file. Metafiles go through a function pointer that must be
 * installed beforehand; without one they are refused.
 */
#include <algorithm>
#include <cctype>

#include "common/error.h"
#include "imaging/detail.h"
#include "imaging/picture.h"

namespace orvella::imaging {

namespace detail {

void Fail(const std::string& what, const std::string& fileName) { throw Error(what + ".\rФайл: " + fileName); }

void CheckSize(const std::string& fileName, const char* format, std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0)
    Fail(std::string("В картинке ") + format + " нет ни одной точки (" + std::to_string(width) + "x" +
             std::to_string(height) + ")",
         fileName);
  // The sides are tested before they are multiplied: 2147483648 squared times 4 would wrap to 0 in
  // 64 bits and pass.
  if (width > kMaxSide || height > kMaxSide ||
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 > kPixelBudget)
    Fail(std::string("Картинка ") + format + " слишком велика (" + std::to_string(width) + "x" +
             std::to_string(height) + " точек)",
         fileName);
}

}  // namespace detail

namespace {
// Set once at start-up, before any picture is decoded.
MetafileDecoder metafileDecoder = nullptr;
}  // namespace

void SetMetafileDecoder(MetafileDecoder decoder) { metafileDecoder = decoder; }

Picture DecodePicture(const std::string& fileName, std::span<const std::uint8_t> bytes) {
  // The extension is what follows the last dot of the last path element.
  std::size_t slash = fileName.find_last_of("\\/:");
  std::size_t dot = fileName.rfind('.');
  std::string ext;
  // A dot before the last separator belongs to a folder: "a.b/c" has no extension.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ext = fileName.substr(dot);
  std::string lower = ext;
  // Lowers ASCII letters only and leaves bytes of multibyte characters alone. The original
  // spelling stays in ext for the message.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c < 0x80 ? std::tolower(c) : c); });
  if (lower == ".jpg" || lower == ".jpeg") return DecodeJpeg(fileName, bytes);
  if (lower == ".png") return DecodePng(fileName, bytes);
  if (lower == ".bmp") return DecodeBmp(fileName, bytes);
  if (lower == ".ico") return DecodeIco(fileName, bytes);
  if (lower == ".wmf" || lower == ".emf") {
    if (!metafileDecoder) detail::Fail("Картинки WMF и EMF можно показать только в Windows", fileName);
    return metafileDecoder(fileName, bytes);
  }
  if (ext.empty()) detail::Fail("У файла картинки нет расширения, и не ясно, как его прочитать", fileName);
  detail::Fail("Картинки с расширением " + ext + " не поддерживаются", fileName);
}

}  // namespace orvella::imaging

#pragma once
// WMF and EMF pictures, played by GDI: the Windows half of the picture
// decoders (imaging/ stays free of Win32 and is handed this at start-up).

#include <cstdint>
#include <span>
#include <string>

#include "imaging/picture.h"

namespace orvella::imaging::win32 {

// Sized as the form library sizes metafiles: the EMF frame (or a placeable
// WMF's box and units per inch) at the screen's logical DPI. Played on black
// and on white; what the metafile leaves unpainted comes out transparent
// (Transparency::Alpha). Throws Error naming the file when the bytes are not
// a metafile GDI can read, or the picture is over the limits.
imaging::Picture DecodeMetafileGdi(const std::string& fileName, std::span<const std::uint8_t> bytes);

// Makes DecodePicture read .wmf/.emf through DecodeMetafileGdi.
void InstallMetafileDecoder();

}  // namespace orvella::imaging::win32

#pragma once
// Disc images through libarchive's ISO 9660 writer: level 3, Joliet and
// Rock Ridge, the label as the volume label. The library copies the files'
// data to a temporary file in %TEMP% first and writes the image when closed.

#include "platform/disc_image.h"

namespace orvella::platform {

class Win32DiscImageWriter : public DiscImageWriter {
 public:
  std::optional<std::uint64_t> FreeSpace(const std::string& folder) override;
  bool Write(const ImagePlan& plan, const std::string& label, const std::string& path,
             const ImageProgress& progress) override;
};

}  // namespace orvella::platform

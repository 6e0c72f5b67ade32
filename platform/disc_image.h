#pragma once
// A disc image of a folder: ISO 9660 level 3 with Joliet (the names as
// Windows shows them) and Rock Ridge. The rules the image keeps are checked
// here, before anything is written: the writer cuts long names and labels
// without a word, and fails on a long path only after it has copied all data.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvella::platform {

class Files;

// Joliet names hold this many UTF-16 characters; longer ones are cut.
inline constexpr std::size_t kJolietNameChars = 64;
// A full path in the image, "\" first and between the parts, in UTF-8
// bytes; the writer refuses a longer one.
inline constexpr std::size_t kImagePathBytes = 240;
// The Joliet volume label holds this many UTF-16 characters.
inline constexpr std::size_t kImageLabelChars = 16;

struct ImageEntry {
  std::string path;    // inside the image, parts joined by "\"
  std::string source;  // the file on disk; empty for a folder
  std::uint64_t size = 0;
  bool folder = false;
};

struct ImagePlan {
  std::vector<ImageEntry> entries;  // each folder before what it holds
  std::uint64_t dataBytes = 0;      // the files' bytes together
};

// Every file and folder under folder (which ends in a backslash), in name
// order. Throws Error as Files does when a folder cannot be read.
ImagePlan PlanImage(Files& files, const std::string& folder);

// The disc label as the image's volume label: the characters the label
// may not hold become "_", and it is cut to kImageLabelChars.
std::string ImageLabel(const std::string& label);
// Bytes of a Windows-1251 text in UTF-8.
std::size_t Utf8Length(const std::string& text);
// The path's length as the writer counts it: "\" + path in UTF-8.
std::size_t ImagePathBytes(const std::string& path);
// An upper bound of the image's size: the data block by block, the
// directories and the volume descriptors.
std::uint64_t ImageSizeBound(const ImagePlan& plan);

// What keeps the plan from becoming the image it should be, one line each;
// empty when it would be made exactly.
std::vector<std::string> ImageNameFindings(const ImagePlan& plan);

// Free space needed and found: the writer copies every file's data to a
// temporary file first, then writes the image.
struct ImageSpace {
  std::string temporaryFolder;
  std::optional<std::uint64_t> temporaryFree;  // nothing: the system did not say
  std::string imageFolder;
  std::optional<std::uint64_t> imageFree;
  bool sameVolume = false;  // both on one drive: both needs from one free space
};
std::vector<std::string> ImageSpaceFindings(const ImagePlan& plan, const ImageSpace& space);

// Called as the image is made with the bytes done of the total; false
// cancels.
using ImageProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

class DiscImageWriter {
 public:
  virtual ~DiscImageWriter() = default;
  // Bytes the user may still write on the volume of the folder; nothing
  // when the system does not say.
  virtual std::optional<std::uint64_t> FreeSpace(const std::string& folder) = 0;
  // Writes the image of the plan, labelled (label as ImageLabel gives it),
  // to path: beside it under a temporary name, moved over path when
  // complete. Returns false when progress cancelled; throws Error naming
  // the file when it fails. Neither leaves a partial file, and a file that
  // was at path stays as it was.
  virtual bool Write(const ImagePlan& plan, const std::string& label, const std::string& path,
                     const ImageProgress& progress) = 0;
};

}  // namespace orvella::platform

#pragma once
// A disc image of a folder: ISO 9660 level 3 with Joliet (the names as
// Windows shows them) and Rock Ridge. The rules the image keeps are checked
// here, before anything is written: the writer cuts long names and labels
// without a word, and fails on a long path only after it has copied all data.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvella::platform {

class Files;

// Joliet names hold this many UTF-16 characters; longer ones are cut.
inline constexpr std::size_t kJolietNameChars = 64;
// A full path in the image, "\" first and between the parts, in UTF-8
// bytes; the writer refuses a longer one.
inline constexpr std::size_t kImagePathBytes = 240;
// The Joliet volume label holds this many UTF-16 characters, and the
// writer takes no more than kImageLabelBytes of it in UTF-8.
inline constexpr std::size_t kImageLabelChars = 16;
inline constexpr std::size_t kImageLabelBytes = 32;

// Paths in a plan are UTF-8: the image keeps names Windows-1251 cannot hold.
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

// Every file and folder under folder (Windows-1251, ending in a
// backslash), under their real names, in name order. Throws Error as Files
// does when a folder cannot be read.
ImagePlan PlanImage(Files& files, const std::string& folder);

// A path of a plan compared as Windows compares names: without regard to
// letter case.
std::string FoldedImagePath(std::string_view path);
// Adds to the plan each entry of more whose path it does not hold yet
// (letter case aside), in order. key folds a path; each path is folded
// once, so the work grows with the plan and more together, not their product.
void AddToPlan(ImagePlan& plan, const std::vector<ImageEntry>& more,
               const std::function<std::string(std::string_view)>& key = FoldedImagePath);

// The disc label as the image's volume label: the characters the label
// may not hold become "_", and it is cut at a character to at most
// kImageLabelChars characters and kImageLabelBytes bytes of UTF-8.
std::string ImageLabel(const std::string& label);
// The path's length as the writer counts it: "\" + the UTF-8 path.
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

// A failure of the archive library in Russian: what the error number says,
// the library's own text in brackets.
std::string ImageLibraryFailure(int errorNumber, const std::string& libraryText);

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

#pragma once
// A disc image writer for the unit tests: records what it is asked and
// writes a small stand-in image into the in-memory file system, its text
// the label and the entries' paths and contents. Progress is reported after
// each file; a cancel or a scripted failure writes nothing.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/disc_image.h"

namespace orvella::platform {

class MemoryFiles;

class RecordingImageWriter : public DiscImageWriter {
 public:
  explicit RecordingImageWriter(MemoryFiles& files) : files_(files) {}

  // The free space of the longest folder in freeSpace that the folder lies in.
  std::optional<std::uint64_t> FreeSpace(const std::string& folder) override;
  bool Write(const ImagePlan& plan, const std::string& label, const std::string& path,
             const ImageProgress& progress) override;

  struct Call {
    ImagePlan plan;
    std::string label;
    std::string path;
  };
  std::vector<Call> calls;
  std::map<std::string, std::uint64_t> freeSpace;
  // Thrown as an Error by the next Write, after its progress.
  std::optional<std::string> failure;

  // The stand-in image of a plan.
  static std::string Image(MemoryFiles& files, const ImagePlan& plan, const std::string& label);

 private:
  MemoryFiles& files_;
};

}  // namespace orvella::platform

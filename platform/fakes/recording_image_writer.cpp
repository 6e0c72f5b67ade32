/*
 * Answers free space questions from a scripted map and turns an image plan into one text file in
 * the in-memory file system. Write logs the call, reports progress, throws any scripted failure
 * and only then stores the image.
 */
#include "platform/fakes/recording_image_writer.h"

#include <utility>

#include "common/error.h"
#include "common/text.h"
#include "platform/fakes/memory_files.h"

namespace orvella::platform {

std::optional<std::uint64_t> RecordingImageWriter::FreeSpace(const std::string& folder) {
  std::optional<std::uint64_t> found;
  std::size_t longest = 0;
  const std::string folded = FoldPathCase(folder);
  for (const auto& [prefix, bytes] : freeSpace) {
    // rfind from position 0 tests for a prefix. With "C:\" and "C:\Out\" scripted, "c:\out\x"
    // takes the value of the second.
    if (folded.rfind(FoldPathCase(prefix), 0) == 0 && prefix.size() >= longest) {
      found = bytes;
      longest = prefix.size();
    }
  }
  return found;
}

std::string RecordingImageWriter::Image(MemoryFiles& files, const ImagePlan& plan, const std::string& label) {
  std::string image = "ISO " + label + "\n";
  for (const ImageEntry& e : plan.entries)
    image += Cp1251FromUtf8(e.path) + (e.folder ? "\\\n" : "=" + files.ReadAll(Cp1251FromUtf8(e.source)) + "\n");
  return image;
}

bool RecordingImageWriter::Write(const ImagePlan& plan, const std::string& label, const std::string& path,
                                 const ImageProgress& progress) {
  calls.push_back({plan, label, path});
  std::uint64_t done = 0;
  for (const ImageEntry& e : plan.entries) {
    // File sizes 10 and 20 report 10, then 30.
    done += e.size;
    if (!e.folder && !progress(done, plan.dataBytes)) return false;
  }
  // The exchange empties failure before the throw, so the following Write can succeed; a cancelled
  // Write returns earlier and leaves it scripted.
  if (failure) throw Error(*std::exchange(failure, std::nullopt));
  files_.WriteAll(path, Image(files_, plan, label));
  return true;
}

}  // namespace orvella::platform

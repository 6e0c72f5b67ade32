/*
 * Tells films and sounds by a path's extension alone, without opening the file. Both tests hand
 * their pattern lists to Matches, which splits them on every call, so a pattern added to a list
 * takes effect here too.
 */
#include "editor/logic/media_files.h"

#include <initializer_list>
#include <string_view>

#include "common/text.h"
#include "platform/files.h"

namespace orvella::editor {

namespace {

bool Matches(const std::string& path, std::initializer_list<std::string_view> lists) {
  const std::string ext = platform::ExtractFileExt(path);
  if (ext.empty()) return false;
  for (std::string_view patterns : lists) {
    // "*.avi; *.mov": each pattern is "*" and an extension.
    for (std::size_t start = 0; start < patterns.size();) {
      std::size_t end = patterns.find(';', start);
      // The last pattern has no semicolon after it; start then moves past the end and the loop
      // stops.
      if (end == std::string_view::npos) end = patterns.size();
      std::string_view pattern = patterns.substr(start, end - start);
      while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
      // Dropping the star leaves ".avi", dot included, to compare with ext. The size test passes
      // over blank pieces and a lone "*".
      if (pattern.size() > 1 && SameTextIgnoringCase(std::string(pattern.substr(1)), ext)) return true;
      start = end + 1;
    }
  }
  return false;
}

}  // namespace

bool IsFilmOrSound(const std::string& path) {
  return Matches(path, {std::string_view(kVideoPatterns), std::string_view(kAudioPatterns)});
}

bool IsSound(const std::string& path) { return Matches(path, {std::string_view(kAudioPatterns)}); }

}  // namespace orvella::editor

#pragma once
// The projects opened or saved last, newest first, kept for the user as the
// settings "Recent1".."Recent8".

#include <string>
#include <vector>

namespace orvella::platform {
class Registry;
}

namespace orvella::editor {

class RecentProjects {
 public:
  static constexpr int kMax = 8;

  explicit RecentProjects(platform::Registry& registry) : registry_(registry) {}

  // Reads the list the user's settings hold; empty names are skipped.
  void Load();
  // path first; an entry naming the same file (letter case aside) goes, and
  // so does the oldest past kMax. Written at once.
  void Add(const std::string& path);
  // Written at once.
  void Remove(const std::string& path);
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  // The list is a convenience: a setting that cannot be written costs the
  // list, not the Save or Open that changed it.
  void Store();

  platform::Registry& registry_;
  std::vector<std::string> paths_;
};

// A path as a menu caption: "&N " and the text with each "&" doubled, so
// that no letter of the path is taken for the access key.
std::string RecentCaption(int number, const std::string& text);

}  // namespace orvella::editor

/*
 * Holds the recent list in memory and mirrors it to numbered settings. Load comes before the first
 * Add or Remove, since both rewrite every slot from paths_ and would otherwise replace the saved
 * list.
 */
#include "editor/document/recent_projects.h"

#include <algorithm>

#include "common/error.h"
#include "common/text.h"
#include "platform/registry.h"

namespace orvella::editor {

namespace {

std::string SettingName(int index) { return "Recent" + std::to_string(index + 1); }

}  // namespace

void RecentProjects::Load() {
  paths_.clear();
  for (int i = 0; i < kMax; ++i) {
    std::string path = registry_.ReadSetting(SettingName(i));
    if (!path.empty()) paths_.push_back(std::move(path));
  }
}

void RecentProjects::Add(const std::string& path) {
  std::erase_if(paths_, [&](const std::string& p) { return SameTextIgnoringCase(p, path); });
  paths_.insert(paths_.begin(), path);
  // The duplicate is already erased, so re-adding a listed path to a full list drops nothing.
  if (paths_.size() > static_cast<std::size_t>(kMax)) paths_.resize(kMax);
  Store();
}

void RecentProjects::Remove(const std::string& path) {
  std::erase_if(paths_, [&](const std::string& p) { return SameTextIgnoringCase(p, path); });
  Store();
}

void RecentProjects::Store() {
  try {
    // Unused slots are written empty, or removed entries would return at the next Load.
    for (int i = 0; i < kMax; ++i)
      registry_.WriteSetting(SettingName(i), i < static_cast<int>(paths_.size()) ? paths_[i] : std::string());
  } catch (const Error&) {
  }
}

// Number 2 with "A&B" gives "&2 A&&B".
std::string RecentCaption(int number, const std::string& text) {
  std::string caption = "&" + std::to_string(number) + " ";
  for (char c : text) {
    caption += c;
    if (c == '&') caption += '&';
  }
  return caption;
}

}  // namespace orvella::editor

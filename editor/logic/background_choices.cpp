/*
 * Filters the bank's paths in two passes, first gathering the case-folded active partners of the
 * inactive pictures and then copying the remaining paths in bank order, because an active picture
 * may stand before its inactive one.
 */
#include "editor/logic/background_choices.h"

#include <set>
#include <string_view>

#include "common/text.h"
#include "platform/files.h"

namespace orvella::editor {

namespace {

constexpr std::string_view kPng = ".png";
// What TextButtonFileNames puts before ".png" of the inactive picture.
constexpr std::string_view kInactiveTail = " (неактивная).png";

// The size test comes first because the subtraction would wrap round for a text shorter than the
// tail.
bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && SameTextIgnoringCase(text.substr(text.size() - tail.size()), tail);
}

}  // namespace

std::vector<std::string> BackgroundChoices(const std::vector<std::string>& bank,
                                           const std::function<bool(const std::string&)>& hasRecipe) {
  // The active partners of the inactive pictures the bank holds.
  std::set<std::string> partners;
  for (const std::string& path : bank) {
    if (EndsWithIgnoringCase(path, kInactiveTail))
      partners.insert(platform::FoldPathCase(path.substr(0, path.size() - kInactiveTail.size()) + std::string(kPng)));
  }
  std::vector<std::string> choices;
  for (const std::string& path : bank) {
    if (EndsWithIgnoringCase(path, kPng)) {
      // For "A (неактивная).png" the first pass stored the folded "A.png", so both names are
      // dropped here without a call to hasRecipe.
      if (EndsWithIgnoringCase(path, kInactiveTail) || partners.contains(platform::FoldPathCase(path))) continue;
      if (hasRecipe && hasRecipe(path)) continue;
    }
    choices.push_back(path);
  }
  return choices;
}

}  // namespace orvella::editor

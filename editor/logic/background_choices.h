#pragma once
// Which of the bank's files the background chooser offers: the pictures the
// editor drew for buttons are no backgrounds.

#include <functional>
#include <string>
#include <vector>

namespace orvella::editor {

// The bank's paths in order without the pictures made for buttons: a PNG
// for which hasRecipe says it carries the editor's recipe, one named as the
// editor names a button's inactive picture ("X (неактивная).png"), and the
// active picture "X.png" of such a pair the bank holds. hasRecipe is asked
// only of PNG files not already known by their names.
std::vector<std::string> BackgroundChoices(const std::vector<std::string>& bank,
                                           const std::function<bool(const std::string&)>& hasRecipe);

}  // namespace orvella::editor

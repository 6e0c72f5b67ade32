// The background chooser's list leaves out the pictures the editor drew for
// buttons: by their recipe, and by the names the editor gives them.

#include "editor/logic/background_choices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/text.h"

namespace orvella::editor {
namespace {

TEST(BackgroundChoices, ButtonPicturesAreNoBackgrounds) {
  struct Case {
    const char* what;
    std::vector<std::string> bank;
    // The callback below answers from this set, so no real picture is opened.
    std::set<std::string> recipes;  // the files that carry one
    std::vector<std::string> choices;
  };
  // Лето.png goes because its "(неактивная)" partner lies in the same folder; with the partner in
  // another folder it stays, while the partner goes even when alone. The last case puts a .jpg
  // into the recipes on purpose: the callback would say yes, yet the file stays, because it must
  // not be asked about it.
  const Case cases[] = {
      {"photos and films stay, in order",
       {"C:\\Фото\\море.jpg", "C:\\Фильмы\\лето.avi", "C:\\Фото\\горы.PNG"}, {},
       {"C:\\Фото\\море.jpg", "C:\\Фильмы\\лето.avi", "C:\\Фото\\горы.PNG"}},
      {"a text button's pair by its names",
       {"C:\\Кнопки\\Лето.png", "C:\\Кнопки\\Лето (неактивная).png", "C:\\Фото\\море.jpg"}, {},
       {"C:\\Фото\\море.jpg"}},
      {"the pair in other letters", {"C:\\Кнопки\\ЛЕТО 2.PNG", "c:\\кнопки\\лето 2 (НЕАКТИВНАЯ).png"}, {}, {}},
      {"an inactive picture alone", {"C:\\Кнопки\\Лето (неактивная).png"}, {}, {}},
      {"a pair in two folders is no pair",
       {"C:\\Фото\\Лето.png", "C:\\Кнопки\\Лето (неактивная).png"}, {}, {"C:\\Фото\\Лето.png"}},
      {"a picture that carries a recipe, whatever its name",
       {"C:\\Фото\\Моя кнопка.png", "C:\\Фото\\море.png"}, {"C:\\Фото\\Моя кнопка.png"}, {"C:\\Фото\\море.png"}},
      {"only PNG files carry one", {"C:\\Фото\\кнопка.jpg", "C:\\Фото\\кнопка (неактивная).jpg"},
       {"C:\\Фото\\кнопка.jpg"}, {"C:\\Фото\\кнопка.jpg", "C:\\Фото\\кнопка (неактивная).jpg"}},
  };
  for (const Case& c : cases) {
    // Keeps the paths the callback was asked about, for the check after the result.
    std::vector<std::string> asked;
    const std::vector<std::string> choices = BackgroundChoices(c.bank, [&](const std::string& path) {
      asked.push_back(path);
      return c.recipes.contains(path);
    });
    EXPECT_EQ(choices, c.choices) << c.what;
    // Looking for a recipe is for PNG files alone, in either letter case. A right list is not
    // enough: asking about another file fails here too.
    for (const std::string& path : asked) {
      EXPECT_TRUE(SameTextIgnoringCase(path.substr(path.size() - 4), ".png")) << c.what << ": " << path;
    }
  }
}

}  // namespace
}  // namespace orvella::editor

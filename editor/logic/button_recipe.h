#pragma once
// How the editor made a button's pictures (its recipe): the kind, the
// caption, the look, and for a still of a film the film and the moment.
// Each made picture keeps it in a text chunk of its own PNG file, so a
// button stays editable without any change of the project or the disc; the
// player never reads it. Pure text and bytes: the dialogs fill their fields
// from it and draw the pictures again.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/logic/still_button.h"
#include "editor/logic/text_button.h"

namespace orvella::platform {
class Files;
}

namespace orvella::editor {

enum class RecipeKind { Text, Still };

// Limits of what a recipe may say of a still.
inline constexpr std::int64_t kMaxMomentMs = 100ll * 3600 * 1000;
inline constexpr int kMinStillSide = 16;
inline constexpr int kMaxStillSide = 1024;
inline constexpr std::size_t kMaxRecipeFace = 64;
inline constexpr std::size_t kMaxRecipeFilm = 1024;
// The chunk's keyword in the PNG files.
inline constexpr const char* kRecipeKeyword = "Orvella";

struct ButtonRecipe {
  RecipeKind kind = RecipeKind::Text;
  // The caption (one or two lines), its font, the two pictures' colours, the shape.
  TextButtonSettings look = {};
  // A still only: the film, the moment in milliseconds, the still's size.
  std::string film = {};
  std::int64_t momentMs = 0;
  int stillWidth = 0;
  int stillHeight = 0;
  CaptionPlace place = CaptionPlace::Below;  // the caption's band
};

bool operator==(const ButtonRecipe& a, const ButtonRecipe& b);

// The recipe as text: a first line "Orvella button 1", then "key=value"
// lines. A control character in a value is written as a blank.
std::string RecipeText(const ButtonRecipe& recipe);

// The recipe the text stands for; nothing when the text is not a whole,
// sound recipe (another first line, a key missing or given twice, a number
// out of its range, a colour not "#RRGGBB", an empty or too long caption).
// Keys it does not know are passed over.
std::optional<ButtonRecipe> ReadRecipe(std::string_view text);

// A PNG file's bytes carrying the recipe (in UTF-8, as the chunk wants).
std::string PngWithRecipe(std::string_view png, const ButtonRecipe& recipe);
// The recipe a PNG file's bytes carry; nothing when there is none or it is damaged.
std::optional<ButtonRecipe> RecipeInPng(std::span<const std::uint8_t> png);

// A file larger than this is no button of ours: its recipe is not looked for.
inline constexpr std::uint64_t kMaxRecipeFileBytes = 64ull << 20;
// The recipe of a picture file: nothing when the file is missing, not a PNG,
// too large or carries none. Never throws for what the file holds.
std::optional<ButtonRecipe> RecipeOfFile(platform::Files& files, const std::string& path);

}  // namespace orvella::editor

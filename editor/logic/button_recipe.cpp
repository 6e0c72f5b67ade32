/*
 * Turns a button's recipe into lines of text and back, and carries that text inside a PNG. Writing
 * goes from RecipeText through UTF-8 into the chunk under kRecipeKeyword; reading goes the other
 * way, from RecipeOfFile to RecipeInPng to ReadRecipe. The reader is strict: it checks every value
 * it uses against the limits and gives either a whole recipe or nothing, never a part-filled one.
 * A key added to the writer therefore needs its counterpart in the reader, and older pictures lack
 * it, so it has to be optional there, as "place" is.
 */
#include "editor/logic/button_recipe.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "common/error.h"
#include "common/text.h"
#include "imaging/png_text.h"
#include "platform/files.h"

namespace orvella::editor {

namespace {

// ReadRecipe compares the whole line, so changing this text makes the recipes in pictures already
// made unreadable.
constexpr std::string_view kFirstLine = "Orvella button 1";

// A line break inside a value would start a new line and be read as another key, so control
// characters become blanks. The cast matters: where char is signed, Cyrillic letters in
// Windows-1251 are negative and would count as below 32.
std::string Clean(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  return out;
}

std::string Hex(ui::Color c) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (std::uint8_t v : {c.r, c.g, c.b}) {
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
  }
  return out;
}

std::optional<ui::Color> ReadColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint8_t parts[3];
  for (int i = 0; i < 3; ++i) {
    const char* first = text.data() + 1 + 2 * i;
    // Both digits are checked first because from_chars stops at the first bad character and would
    // take "1G" as 1.
    for (const char* c = first; c < first + 2; ++c) {
      if (!std::isxdigit(static_cast<unsigned char>(*c))) return std::nullopt;
    }
    unsigned value = 0;
    std::from_chars(first, first + 2, value, 16);
    parts[i] = static_cast<std::uint8_t>(value);
  }
  return ui::Color{parts[0], parts[1], parts[2]};
}

std::optional<std::int64_t> ReadWhole(std::string_view text, std::int64_t least, std::int64_t most) {
  // Only digits pass, so a sign or a blank is refused. Eighteen digits always fit 64 bits, which
  // is why the result of from_chars needs no check for overflow.
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < least || value > most) return std::nullopt;
  return value;
}

bool SoundLine(const std::string& line) {
  if (line.empty() || line.size() > static_cast<std::size_t>(kMaxTextLineLength)) return false;
  if (line.front() == ' ' || line.back() == ' ') return false;
  return std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

}  // namespace

bool operator==(const ButtonRecipe& a, const ButtonRecipe& b) {
  // Compared field by field: a field added to the settings or the recipe must be added here too,
  // or recipes that differ in it count as equal.
  auto same = [](const TextButtonSettings& x, const TextButtonSettings& y) {
    return x.lines == y.lines && x.style.face == y.style.face && x.style.points == y.style.points &&
           x.style.bold == y.style.bold && x.active.text == y.active.text && x.active.fill == y.active.fill &&
           x.inactive.text == y.inactive.text && x.inactive.fill == y.inactive.fill && x.radius == y.radius &&
           x.padding == y.padding;
  };
  return a.kind == b.kind && same(a.look, b.look) && a.film == b.film && a.momentMs == b.momentMs &&
         a.stillWidth == b.stillWidth && a.stillHeight == b.stillHeight && a.place == b.place;
}

std::string RecipeText(const ButtonRecipe& recipe) {
  std::string text(kFirstLine);
  auto put = [&text](std::string_view key, std::string_view value) {
    text += '\n';
    text += key;
    text += '=';
    text += Clean(value);
  };
  const TextButtonSettings& look = recipe.look;
  put("kind", recipe.kind == RecipeKind::Still ? "still" : "text");
  // The one key that may appear twice: a line of the file for each line of the caption, in order.
  for (const std::string& line : look.lines) put("line", line);
  put("face", look.style.face);
  put("size", std::to_string(look.style.points));
  put("bold", look.style.bold ? "1" : "0");
  put("active-text", Hex(look.active.text));
  put("active-fill", Hex(look.active.fill));
  put("inactive-text", Hex(look.inactive.text));
  put("inactive-fill", Hex(look.inactive.fill));
  put("radius", std::to_string(look.radius));
  put("padding", std::to_string(look.padding));
  // A text button's recipe leaves these keys out, even if the fields hold something, so they come
  // back with their defaults.
  if (recipe.kind == RecipeKind::Still) {
    put("film", recipe.film);
    put("moment", std::to_string(recipe.momentMs));
    put("still-width", std::to_string(recipe.stillWidth));
    put("still-height", std::to_string(recipe.stillHeight));
    // Below, the first recipes' only place, goes unsaid.
    if (recipe.place != CaptionPlace::Below) put("place", recipe.place == CaptionPlace::Above ? "above" : "over");
  }
  text += '\n';
  return text;
}

std::optional<ButtonRecipe> ReadRecipe(std::string_view text) {
  // Refused before any splitting, which bounds the work and memory spent on text from a file.
  if (text.size() > imaging::kMaxPngText) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its line break; start then moves past the end and the loop stops. A
    // carriage return before the break is dropped below, so both kinds of line ending read alike.
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  if (lines.empty() || lines.front() != kFirstLine) return std::nullopt;
  std::map<std::string, std::string> values;
  ButtonRecipe recipe;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // The split is at the first "=", so a value may hold more of them: "film=C:\a=b.avi" gives the
    // key "film" and the value "C:\a=b.avi".
    const std::size_t eq = lines[i].find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string key = lines[i].substr(0, eq), value = lines[i].substr(eq + 1);
    // Caption lines stay out of the map, which takes a key once. A third line refuses the whole
    // recipe.
    if (key == "line") {
      if (!SoundLine(value) || recipe.look.lines.size() == 2) return std::nullopt;
      recipe.look.lines.push_back(std::move(value));
    } else if (!values.emplace(std::move(key), std::move(value)).second) {
      return std::nullopt;
    }
  }
  if (recipe.look.lines.empty()) return std::nullopt;
  // The pointer leads into the map, which is not changed from here on, so it stays valid to the
  // end of the function.
  auto value = [&values](const char* key) -> const std::string* {
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
  };
  // A missing key and a value out of range both come out as nothing, so one test covers both.
  auto whole = [&value](const char* key, std::int64_t least, std::int64_t most) -> std::optional<std::int64_t> {
    const std::string* v = value(key);
    return v ? ReadWhole(*v, least, most) : std::nullopt;
  };
  auto color = [&value](const char* key) -> std::optional<ui::Color> {
    const std::string* v = value(key);
    return v ? ReadColor(*v) : std::nullopt;
  };
  const std::string* kind = value("kind");
  if (!kind || (*kind != "text" && *kind != "still")) return std::nullopt;
  recipe.kind = *kind == "still" ? RecipeKind::Still : RecipeKind::Text;
  const std::string* face = value("face");
  // Clean is used as a test here: if it would change the value, the value holds a control
  // character.
  if (!face || face->empty() || face->size() > kMaxRecipeFace || Clean(*face) != *face) return std::nullopt;
  const std::string* bold = value("bold");
  if (!bold || (*bold != "0" && *bold != "1")) return std::nullopt;
  const auto size = whole("size", kMinTextPoints, kMaxTextPoints);
  const auto radius = whole("radius", 0, kMaxCornerRadius);
  const auto padding = whole("padding", 0, kMaxPadding);
  const auto activeText = color("active-text"), activeFill = color("active-fill");
  const auto inactiveText = color("inactive-text"), inactiveFill = color("inactive-fill");
  // Must stay ahead of the assignments below, which read these optionals without asking.
  if (!size || !radius || !padding || !activeText || !activeFill || !inactiveText || !inactiveFill)
    return std::nullopt;
  recipe.look.style = {*face, static_cast<int>(*size), *bold == "1"};
  recipe.look.active = {*activeText, *activeFill};
  recipe.look.inactive = {*inactiveText, *inactiveFill};
  recipe.look.radius = static_cast<int>(*radius);
  recipe.look.padding = static_cast<int>(*padding);
  // In a text recipe the still's keys are ignored, whatever they hold.
  if (recipe.kind == RecipeKind::Still) {
    const std::string* film = value("film");
    const auto moment = whole("moment", 0, kMaxMomentMs);
    const auto width = whole("still-width", kMinStillSide, kMaxStillSide);
    const auto height = whole("still-height", kMinStillSide, kMaxStillSide);
    if (!film || film->empty() || film->size() > kMaxRecipeFilm || Clean(*film) != *film || !moment || !width ||
        !height)
      return std::nullopt;
    recipe.film = *film;
    recipe.momentMs = *moment;
    recipe.stillWidth = static_cast<int>(*width);
    recipe.stillHeight = static_cast<int>(*height);
    // Without the key the default, Below, stands. When it is given, only "above" and "over" are
    // known; any other word, "below" included, refuses the recipe.
    if (const std::string* place = value("place")) {
      if (*place == "above") recipe.place = CaptionPlace::Above;
      else if (*place == "over") recipe.place = CaptionPlace::Over;
      else return std::nullopt;
    }
  }
  return recipe;
}

std::string PngWithRecipe(std::string_view png, const ButtonRecipe& recipe) {
  // The recipe's strings are in Windows-1251, so the text is converted here and back in
  // RecipeInPng; both sides have to change together.
  return imaging::WithPngText(png, kRecipeKeyword, Utf8FromCp1251(RecipeText(recipe)));
}

std::optional<ButtonRecipe> RecipeInPng(std::span<const std::uint8_t> png) {
  const std::optional<std::string> text = imaging::FindPngText(png, kRecipeKeyword);
  if (!text) return std::nullopt;
  return ReadRecipe(Cp1251FromUtf8(*text));
}

std::optional<ButtonRecipe> RecipeOfFile(platform::Files& files, const std::string& path) {
  try {
    // The length is asked before reading, so a huge file is never loaded just to look for a
    // recipe.
    if (path.empty() || !files.FileExists(path) || files.FileLength(path) > static_cast<std::int64_t>(kMaxRecipeFileBytes)) return std::nullopt;
    const std::string bytes = files.ReadAll(path);
    // The span only points into bytes, which lives until the return; the recipe holds its own
    // strings.
    return RecipeInPng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  } catch (const Error&) {
    // A file that cannot be read simply has no recipe to offer.
    return std::nullopt;
  }
}

}  // namespace orvella::editor

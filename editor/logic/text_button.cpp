/*
 * Turns typed text into picture buttons: the typed strings become checked settings, a text mask
 * becomes a rounded premultiplied picture, and the finished pairs get free names and are written.
 * ReadTextButtonInput comes first, since it alone holds the dialog's numbers to their limits.
 * ComposeTextButton asks RoundedCoverage for the shape of each pixel, and WriteTextButtons asks
 * TextButtonFileNames for a pair per button before it touches the disk. The functions share no
 * changing state; refused input leaves as an Error with a message for the user.
 */
#include "editor/logic/text_button.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdint>

#include "common/error.h"
#include "common/text.h"
#include "platform/files.h"

namespace orvella::editor {

namespace {

// Samples a side when a pixel lies on an arc: 64 levels of coverage.
constexpr int kSamples = 8;

// The conversion is tested first, so text that is no whole number and a number outside least to
// most give the same message. Both ends are allowed: with 6 and 200, "6" passes and "5" throws.
int ReadNumber(const std::string& text, const char* field, int least, int most) {
  std::int32_t value = 0;
  if (!TryStrToInt(text, value) || value < least || value > most)
    throw Error(std::string(field) + " - целое число от " + std::to_string(least) + " до " + std::to_string(most) +
                ".");
  return value;
}

// Only blanks go, not tabs. For "  ab " first is 2 and the last kept character is at 3, so the
// length is 3 - 2 + 1 = 2.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Mixes one channel, rounding to the nearest with the + 127: from 0 to 200 at amount 128 is (25600
// + 127) / 255 = 100. Amount must stay within 0 to 255, or the unsigned 255 - amount wraps round.
std::uint32_t Blend(std::uint32_t from, std::uint32_t to, std::uint32_t amount) {
  return (from * (255 - amount) + to * amount + 127) / 255;
}

// Windows takes "NUL.txt" for the device too: the part before a dot counts.
bool Reserved(const std::string& base) {
  static const std::array<const char*, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (const char* device : kDevices) {
    if (SameTextIgnoringCase(base, device)) return true;
  }
  // Only a single digit from 1 to 9 counts, so COM1 is reserved while COM0 and COM10 are not.
  if (base.size() == 4 && base[3] >= '1' && base[3] <= '9' &&
      (SameTextIgnoringCase(base.substr(0, 3), "COM") || SameTextIgnoringCase(base.substr(0, 3), "LPT")))
    return true;
  return false;
}

}  // namespace

std::vector<std::string> ButtonColorNames() {
  std::vector<std::string> names;
  for (const NamedColor& c : kButtonColors) names.emplace_back(c.name);
  return names;
}

int ButtonColorIndex(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kButtonColors); ++i) {
    if (name == kButtonColors[i].name) return static_cast<int>(i);
  }
  return 0;
}

TextButtonSettings ReadTextButtonInput(const TextButtonInput& input) {
  TextButtonSettings settings;
  for (const std::string* line : {&input.line1, &input.line2}) {
    if (line->size() > static_cast<std::size_t>(kMaxTextLineLength))
      throw Error("Строка текста кнопки длиннее " + std::to_string(kMaxTextLineLength) + " знаков.");
    // A line of blanks alone is dropped, so a text typed only in the second field becomes the
    // first line.
    if (std::string trimmed = Trimmed(*line); !trimmed.empty()) settings.lines.push_back(std::move(trimmed));
  }
  if (settings.lines.empty()) throw Error("Введите текст кнопки.");
  if (input.face.empty()) throw Error("Выберите шрифт.");
  settings.style = {input.face, ReadNumber(input.points, "Размер шрифта", kMinTextPoints, kMaxTextPoints), input.bold};
  settings.active = input.active;
  settings.inactive = input.inactive;
  settings.radius = ReadNumber(input.radius, "Скругление углов", 0, kMaxCornerRadius);
  settings.padding = ReadNumber(input.padding, "Поля вокруг текста", 0, kMaxPadding);
  return settings;
}

std::uint8_t RoundedCoverage(int x, int y, int width, int height, int radius) {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Half the shorter side at most, so opposite arcs never overlap: a 9 x 5 shape asked for radius
  // 10 gets 5 / 2 = 2.
  radius = std::clamp(radius, 0, std::min(width, height) / 2);
  // Away from the four corner squares the shape covers the pixel wholly.
  const bool cornerX = x < radius || x >= width - radius;
  const bool cornerY = y < radius || y >= height - radius;
  // Only where both tests hold can an arc cut the pixel. Radius 0 makes both false, so square
  // corners come out whole.
  if (!cornerX || !cornerY) return 255;
  // In units of 1/(2 * kSamples) pixel, so sample centres are whole numbers.
  const std::int64_t unit = 2 * kSamples;
  const std::int64_t r = radius * unit;
  const std::int64_t left = r, right = (width - radius) * unit, top = r, bottom = (height - radius) * unit;
  int inside = 0;
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      // A sample cell is 2 units wide, so its centre is at an odd offset: pixel 0 is sampled at 1,
      // 3 and so on to 15 of its 16 units.
      const std::int64_t px = x * unit + 2 * i + 1, py = y * unit + 2 * j + 1;
      // Clamping gives the nearest point of the inner rectangle, which in a corner is the arc's
      // centre; comparing squares avoids a root.
      const std::int64_t dx = px - std::clamp(px, left, right), dy = py - std::clamp(py, top, bottom);
      if (dx * dx + dy * dy <= r * r) ++inside;
    }
  }
  // Rounded to the nearest: 32 of 64 samples give (8160 + 32) / 64 = 128, and all 64 give 255.
  return static_cast<std::uint8_t>((inside * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
}

imaging::Picture ComposeTextButton(const ui::TextMask& text, const TextButtonLook& look, int radius, int padding) {
  // Added in 64 bits, so that the sum cannot overflow before the limit is checked.
  const std::int64_t width = std::int64_t{text.width} + 2 * std::int64_t{padding};
  const std::int64_t height = std::int64_t{text.height} + 2 * std::int64_t{padding};
  if (width > kMaxTextButtonSide || height > kMaxTextButtonSide)
    throw Error("Кнопка получается слишком большой (" + std::to_string(width) + "x" + std::to_string(height) +
                " точек, можно до " + std::to_string(kMaxTextButtonSide) + "). Уменьшите шрифт, текст или поля.");
  if (width <= 0 || height <= 0) throw Error("Кнопка получается пустой.");
  imaging::Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.transparency = imaging::Transparency::Alpha;
  picture.pixels.resize(static_cast<std::size_t>(width * height));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t shape = RoundedCoverage(x, y, picture.width, picture.height, radius);
      if (shape == 0) continue;
      const int tx = x - padding, ty = y - padding;
      const std::uint32_t ink = tx >= 0 && ty >= 0 && tx < text.width && ty < text.height ? text.At(tx, ty) : 0;
      const std::uint32_t r = Blend(look.fill.r, look.text.r, ink);
      const std::uint32_t g = Blend(look.fill.g, look.text.g, ink);
      const std::uint32_t b = Blend(look.fill.b, look.text.b, ink);
      auto premultiplied = [shape](std::uint32_t c) { return (c * shape + 127) / 255; };
      picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
          shape << 24 | premultiplied(r) << 16 | premultiplied(g) << 8 | premultiplied(b);
    }
  }
  return picture;
}

std::string TextButtonStem(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    if (!joined.empty()) joined += ' ';
    joined += line;
  }
  std::string stem;
  for (char c : joined) {
    const auto byte = static_cast<unsigned char>(c);
    // The unsigned value matters: where char is signed, a Cyrillic byte is negative and would pass
    // for a control character.
    const bool refused = byte < 32 || byte == 127 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    stem += refused ? '_' : c;
    // Cut before the trim below, so a blank or dot left at the cut goes too.
    if (stem.size() == kMaxFileStemLength) break;
  }
  // Windows drops trailing dots and blanks from a name; leading ones hide it.
  const std::size_t first = stem.find_first_not_of(" .");
  stem = first == std::string::npos ? std::string() : stem.substr(first, stem.find_last_not_of(" .") - first + 1);
  if (stem.empty()) return "кнопка";
  // Without a dot, find gives npos and min turns it into the whole length: "con" becomes "con_",
  // and "NUL.txt" becomes "NUL_.txt".
  if (const std::size_t dot = std::min(stem.find('.'), stem.size()); Reserved(stem.substr(0, dot)))
    stem.insert(dot, "_");
  return stem;
}

std::string TextButtonFolder(const std::string& projectFile) {
  return platform::ExtractFilePath(projectFile) + kTextButtonFolder + "\\";
}

TextButtonFiles TextButtonFileNames(const std::string& folder, const std::string& stem,
                                    const std::function<bool(const std::string&)>& taken) {
  for (int n = 1; n <= 999; ++n) {
    const std::string base = folder + stem + (n == 1 ? std::string() : " " + std::to_string(n));
    TextButtonFiles files{base + ".png", base + " (неактивная).png"};
    if (!taken || (!taken(files.active) && !taken(files.inactive))) return files;
  }
  throw Error("В папке " + folder + " слишком много кнопок с именем \"" + stem + "\". Удалите лишние.");
}

std::vector<TextButtonFiles> WriteTextButtons(platform::Files& files, const std::string& folder,
                                              const std::vector<std::string>& bank,
                                              const std::vector<TextButtonPngs>& buttons) {
  std::vector<std::string> names;
  for (const std::string& path : bank) names.push_back(platform::FoldPathCase(platform::ExtractFileName(path)));
  std::vector<TextButtonFiles> chosen;
  for (const TextButtonPngs& b : buttons) {
    chosen.push_back(TextButtonFileNames(folder, b.stem, [&](const std::string& path) {
      const std::string name = platform::FoldPathCase(platform::ExtractFileName(path));
      return files.FileExists(path) || files.FolderExists(path) ||
             std::find(names.begin(), names.end(), name) != names.end();
    }));
    // The next button must see this pair, as nothing is on disk yet: two buttons with one stem get
    // "стем" and "стем 2".
    names.push_back(platform::FoldPathCase(platform::ExtractFileName(chosen.back().active)));
    names.push_back(platform::FoldPathCase(platform::ExtractFileName(chosen.back().inactive)));
  }
  // Reached only once each button has its names, so a failed choice leaves the disk untouched.
  if (!files.FolderExists(folder)) files.CreateFolder(folder);
  std::vector<std::string> written;
  try {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      files.WriteAll(chosen[i].active, buttons[i].active);
      written.push_back(chosen[i].active);
      files.WriteAll(chosen[i].inactive, buttons[i].inactive);
      written.push_back(chosen[i].inactive);
    }
  } catch (...) {
    // Half a set of buttons is no set.
    for (const std::string& path : written) files.RemoveFile(path);
    throw;
  }
  return chosen;
}

}  // namespace orvella::editor

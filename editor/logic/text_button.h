#pragma once
// Buttons made of text, without a graphics program: the two pictures (lit
// and unlit) drawn from the text's coverage, a rounded shape and colours,
// and where they are written. Pure pixels and names; the system draws the
// text, the editor writes the files.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/picture.h"
#include "ui/text_mask.h"
#include "ui/types.h"

namespace orvella::platform {
class Files;
}

namespace orvella::editor {

// The limits a dialog's numbers are checked against.
inline constexpr int kMinTextPoints = 6;
inline constexpr int kMaxTextPoints = 200;
inline constexpr int kMaxCornerRadius = 200;
inline constexpr int kMaxPadding = 200;
inline constexpr int kMaxTextLineLength = 100;
// A button larger than this on a side is a mistake, not a button.
inline constexpr int kMaxTextButtonSide = 2000;
// Characters of the text kept in a file name.
inline constexpr std::size_t kMaxFileStemLength = 40;
// The folder beside the project that text buttons are written to.
inline constexpr const char* kTextButtonFolder = "Кнопки";

struct NamedColor {
  const char* name;
  ui::Color color;
};

// The colours the dialog offers, in its lists' order.
inline constexpr NamedColor kButtonColors[] = {
    {"Белый", {255, 255, 255}},       {"Чёрный", {0, 0, 0}},          {"Серый", {128, 128, 128}},
    {"Светло-серый", {200, 200, 200}}, {"Тёмно-серый", {64, 64, 64}}, {"Красный", {200, 30, 30}},
    {"Тёмно-красный", {120, 0, 0}},   {"Оранжевый", {255, 140, 0}},   {"Жёлтый", {255, 220, 0}},
    {"Зелёный", {40, 160, 60}},       {"Тёмно-зелёный", {0, 90, 30}}, {"Голубой", {90, 180, 240}},
    {"Синий", {30, 80, 200}},         {"Тёмно-синий", {10, 30, 90}},  {"Фиолетовый", {120, 50, 160}},
    {"Розовый", {240, 130, 170}},
};

// The colours' names, in the lists' order; the index of one (0 when unknown).
std::vector<std::string> ButtonColorNames();
int ButtonColorIndex(std::string_view name);

struct TextButtonLook {
  ui::Color text;
  ui::Color fill;
};

struct TextButtonSettings {
  std::vector<std::string> lines;  // one or two, none empty
  ui::TextStyle style;
  TextButtonLook active;
  TextButtonLook inactive;
  int radius = 0;
  int padding = 0;
};

// What the dialog's fields hold, as typed.
struct TextButtonInput {
  std::string line1;
  std::string line2;
  std::string face;
  std::string points;
  bool bold = false;
  TextButtonLook active;
  TextButtonLook inactive;
  std::string radius;
  std::string padding;
};

// The settings the input stands for; throws Error with a message for the
// user when a field is empty, not a whole number or out of its range.
TextButtonSettings ReadTextButtonInput(const TextButtonInput& input);

// How much of the pixel (x, y) lies inside a width x height rectangle with
// corners rounded by radius (kept to half the shorter side), 0 to 255:
// antialiased along the arcs, 255 inside, 0 outside.
std::uint8_t RoundedCoverage(int x, int y, int width, int height, int radius);

// The text's coverage centred on a rounded rectangle padding pixels larger
// on every side: the fill with the text colour laid over it by coverage,
// seen through the shape's coverage (transparent outside it). Premultiplied,
// Transparency::Alpha. Throws Error when the picture would be over
// kMaxTextButtonSide.
imaging::Picture ComposeTextButton(const ui::TextMask& text, const TextButtonLook& look, int radius, int padding);

// A file name's stem made of the text: the lines joined by a space;
// characters Windows refuses in names (\ / : * ? " < > | and control
// characters) become "_"; blanks and dots at the ends go; at most
// kMaxFileStemLength characters; a name Windows reserves (CON, NUL, COM1...)
// gets "_" after it, before any dot; nothing left gives "кнопка".
std::string TextButtonStem(const std::vector<std::string>& lines);

struct TextButtonFiles {
  std::string active;
  std::string inactive;
  bool operator==(const TextButtonFiles&) const = default;
};

// The folder text buttons go to: "Кнопки" beside the project file.
std::string TextButtonFolder(const std::string& projectFile);

// The two files for the stem in folder: "стем.png" and "стем (неактивная).png",
// else "стем 2.png" and "стем 2 (неактивная).png" and so on, the first pair
// of which neither name is taken: nothing is ever overwritten. Throws Error
// when the first 999 are all taken.
TextButtonFiles TextButtonFileNames(const std::string& folder, const std::string& stem,
                                    const std::function<bool(const std::string&)>& taken);

// A text button's two pictures, encoded, and the stem of its file names.
struct TextButtonPngs {
  std::string stem;
  std::string active;
  std::string inactive;
};

// Writes each button's two PNG files into folder (made when missing), each
// pair named as TextButtonFileNames names it, free on disk, among the file
// names of the bank (the disc's Data folder is flat) and among the pairs
// written before it. All or nothing: when one write fails, the files
// written so far are removed and the error goes on. Returns the names in
// the buttons' order.
std::vector<TextButtonFiles> WriteTextButtons(platform::Files& files, const std::string& folder,
                                              const std::vector<std::string>& bank,
                                              const std::vector<TextButtonPngs>& buttons);

}  // namespace orvella::editor

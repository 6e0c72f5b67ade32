#pragma once
// A window's fixed controls as a table, one row a control, read like the
// form designer's layout: kind, name, text, place, size and settings.

#include <optional>

#include "ui/types.h"

namespace orvella::ui {

enum class ControlKind { Image, StaticText, Button };

struct ControlLayout {
  ControlKind kind;
  const char* name;
  Rect place;
  const char* text = "";
  Font font{};
  std::optional<Color> color{};
  Cursor cursor = Cursor::Default;
  Align align = Align::None;
  TextAlign textAlign = TextAlign::Left;
  bool sunken = false;
  bool autoSize = false;
  bool transparent = false;
  int modalResult = 0;
  bool isDefault = false;
};

}  // namespace orvella::ui

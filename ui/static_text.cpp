#include "ui/static_text.h"

namespace orvella::ui {

void StaticText::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed(Change::Text, Bounds());
}

void StaticText::SetFont(ui::Font font) {
  font_ = std::move(font);
  Changed(Change::Style, Bounds());
}

void StaticText::SetBackground(std::optional<Color> color) {
  background_ = color;
  Changed(Change::Style, Bounds());
}

void StaticText::SetAlignment(TextAlign alignment) {
  alignment_ = alignment;
  Changed(Change::Style, Bounds());
}

void StaticText::SetSunken(bool sunken) {
  sunken_ = sunken;
  Changed(Change::Style, Bounds());
}

}  // namespace orvella::ui

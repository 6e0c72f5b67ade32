#pragma once
// A line of text in a window of its own: captions, labels, links.

#include <optional>
#include <string>

#include "ui/control.h"

namespace orvella::ui {

class StaticText : public WinControl {
 public:
  using WinControl::WinControl;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  const ui::Font& Font() const { return font_; }
  void SetFont(ui::Font font);
  // Nothing means the parent's colour.
  const std::optional<Color>& Background() const { return background_; }
  void SetBackground(std::optional<Color> color);
  TextAlign Alignment() const { return alignment_; }
  void SetAlignment(TextAlign alignment);
  bool Sunken() const { return sunken_; }
  void SetSunken(bool sunken);

 private:
  std::string caption_;
  ui::Font font_;
  std::optional<Color> background_;
  TextAlign alignment_ = TextAlign::Left;
  bool sunken_ = false;
};

}  // namespace orvella::ui

#pragma once
// A line of text in a window of its own: captions, labels, links. Its
// onClick fires for the user's click and for Click() from the program.

#include <optional>
#include <string>

#include "ui/control.h"

namespace orvella::ui {

class StaticTextPeer {
 public:
  virtual void CaptionChanged() = 0;
  virtual void StyleChanged() = 0;

 protected:
  ~StaticTextPeer() = default;
};

struct StaticTextOptions {
  const char* caption = "";
  ui::Font font{};
  std::optional<Color> color{};  // nothing: the parent's colour
  TextAlign alignment = TextAlign::Left;
  bool sunken = false;
  // Several lines from the top, broken between words; otherwise one line,
  // centred from top to bottom.
  bool wordWrap = false;
};

class StaticText : public WinControl {
 public:
  using Options = StaticTextOptions;

  explicit StaticText(std::string name, const Options& options = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  const ui::Font& Font() const { return font_; }
  void SetFont(ui::Font font);
  // Nothing means the parent's colour.
  const std::optional<Color>& Background() const { return background_; }
  void SetBackground(std::optional<Color> color);
  TextAlign Alignment() const { return alignment_; }
  void SetAlignment(TextAlign alignment);
  bool WordWrap() const { return wordWrap_; }
  bool Sunken() const { return sunken_; }
  void SetSunken(bool sunken);

 private:
  void StyleChanged() {
    ToPeer<StaticTextPeer>([](StaticTextPeer& p) { p.StyleChanged(); });
  }

  std::string caption_;
  ui::Font font_;
  std::optional<Color> background_;
  TextAlign alignment_ = TextAlign::Left;
  bool sunken_ = false;
  bool wordWrap_ = false;
};

}  // namespace orvella::ui

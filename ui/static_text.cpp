/*
 * Holds a text's caption and look, and tells its window of changes by two separate notices, one
 * for the caption and one for everything else.
 */
#include "ui/static_text.h"

namespace orvella::ui {

StaticText::StaticText(std::string name, const Options& options)
    : WinControl(std::move(name)),
      caption_(options.caption),
      font_(options.font),
      background_(options.color),
      alignment_(options.alignment),
      sunken_(options.sunken),
      wordWrap_(options.wordWrap) {}

void StaticText::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  ToPeer<StaticTextPeer>([](StaticTextPeer& p) { p.CaptionChanged(); });
}

void StaticText::SetFont(ui::Font font) {
  // Not compared with the old value, unlike the caption: setting the same font again still
  // notifies the window, as the other style setters do.
  font_ = std::move(font);
  StyleChanged();
}

void StaticText::SetBackground(std::optional<Color> color) {
  background_ = color;
  StyleChanged();
}

void StaticText::SetAlignment(TextAlign alignment) {
  alignment_ = alignment;
  StyleChanged();
}

void StaticText::SetSunken(bool sunken) {
  sunken_ = sunken;
  StyleChanged();
}

}  // namespace orvella::ui

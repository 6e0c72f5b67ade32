#include "ui/speed_button.h"

#include "ui/glyph.h"

namespace orvella::ui {

SpeedButton::SpeedButton(std::string name, const Options& options)
    : WinControl(std::move(name)), glyph_(options.glyph) {}

void SpeedButton::SetGlyph(PicturePtr glyph) {
  if (glyph == glyph_) return;
  glyph_ = std::move(glyph);
  disabled_.reset();
  ToPeer<SpeedButtonPeer>([](SpeedButtonPeer& p) { p.GlyphChanged(); });
}

PicturePtr SpeedButton::ShownGlyph() const {
  if (Enabled()) return glyph_;
  if (!disabled_) disabled_ = DisabledGlyph(glyph_);
  return disabled_;
}

void SpeedButton::EnabledChanged() {
  WinControl::EnabledChanged();
  ToPeer<SpeedButtonPeer>([](SpeedButtonPeer& p) { p.GlyphChanged(); });
}

}  // namespace orvella::ui

/*
 * Tells the button's window to show its glyph anew when a different one is set or the enabled
 * state changes, since the shown picture depends on both.
 */
#include "ui/speed_button.h"

namespace orvella::ui {

SpeedButton::SpeedButton(std::string name, const Options& options)
    : WinControl(std::move(name)), glyph_(options.glyph) {}

void SpeedButton::SetGlyph(PicturePtr glyph) {
  if (!glyph_.Set(std::move(glyph))) return;
  ToPeer<SpeedButtonPeer>([](SpeedButtonPeer& p) { p.GlyphChanged(); });
}

void SpeedButton::EnabledChanged() {
  WinControl::EnabledChanged();
  ToPeer<SpeedButtonPeer>([](SpeedButtonPeer& p) { p.GlyphChanged(); });
}

}  // namespace orvella::ui

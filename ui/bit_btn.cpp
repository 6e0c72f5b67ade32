/*
 * Keeps a button's glyph and tells the peer when the picture to show may have changed, either by a
 * new glyph or by a switch between enabled and greyed.
 */
#include "ui/bit_btn.h"

namespace orvella::ui {

BitBtn::BitBtn(std::string name, const Options& options)
    : Button(std::move(name), ButtonOptions{.caption = options.caption,
                                            .font = options.font,
                                            .modalResult = options.modalResult,
                                            .isDefault = options.isDefault,
                                            .cancel = options.cancel}),
      glyph_(options.glyph) {}

void BitBtn::SetGlyph(PicturePtr glyph) {
  // Set returning false ends it here, without notifying the peer.
  if (!glyph_.Set(std::move(glyph))) return;
  ToPeer<BitBtnPeer>([](BitBtnPeer& p) { p.GlyphChanged(); });
}

void BitBtn::EnabledChanged() {
  Button::EnabledChanged();
  ToPeer<BitBtnPeer>([](BitBtnPeer& p) { p.GlyphChanged(); });
}

}  // namespace orvella::ui

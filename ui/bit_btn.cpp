#include "ui/bit_btn.h"

#include "ui/glyph.h"

namespace orvella::ui {

BitBtn::BitBtn(std::string name, const Options& options)
    : Button(std::move(name), ButtonOptions{.caption = options.caption,
                                            .font = options.font,
                                            .modalResult = options.modalResult,
                                            .isDefault = options.isDefault,
                                            .cancel = options.cancel}),
      glyph_(options.glyph) {}

void BitBtn::SetGlyph(PicturePtr glyph) {
  if (glyph == glyph_) return;
  glyph_ = std::move(glyph);
  disabled_.reset();
  ToPeer<BitBtnPeer>([](BitBtnPeer& p) { p.GlyphChanged(); });
}

PicturePtr BitBtn::ShownGlyph() const {
  if (Enabled()) return glyph_;
  if (!disabled_) disabled_ = DisabledGlyph(glyph_);
  return disabled_;
}

void BitBtn::EnabledChanged() {
  Button::EnabledChanged();
  ToPeer<BitBtnPeer>([](BitBtnPeer& p) { p.GlyphChanged(); });
}

}  // namespace orvella::ui

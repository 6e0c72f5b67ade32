/*
 * Stores the caption and caption font of a framed group, then notifies the peer; an equal caption
 * stops early, while a font is passed on without comparison.
 */
#include "ui/group_box.h"

namespace orvella::ui {

GroupBox::GroupBox(std::string name, const Options& options)
    : Container(std::move(name)), caption_(options.caption), font_(options.font) {}

void GroupBox::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  ToPeer<GroupBoxPeer>([](GroupBoxPeer& p) { p.CaptionChanged(); });
}

void GroupBox::SetFont(ui::Font font) {
  font_ = std::move(font);
  ToPeer<GroupBoxPeer>([](GroupBoxPeer& p) { p.StyleChanged(); });
}

}  // namespace orvella::ui

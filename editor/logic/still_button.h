#pragma once
// A button made of a still of a film: the still with its caption on a band
// under it. The lit picture has a frame of the active text colour and a
// brighter still; the unlit one the plain still. Pure pixels: the reader of
// films gives the still, the system draws the caption's coverage.
// (A drawing of its own for the one-button dialog; the many-buttons dialog
// may share one later.)

#include <string>

#include "editor/logic/text_button.h"
#include "imaging/picture.h"
#include "ui/text_mask.h"

namespace orvella::editor {

// The still's box on a button, 16:9.
inline constexpr int kStillButtonWidth = 240;
inline constexpr int kStillButtonHeight = 135;
// The lit picture's frame, and the band's margin around the caption.
inline constexpr int kStillFrame = 3;
inline constexpr int kStillCaptionMargin = 4;

// still (opaque, any size) over a band as wide, holding the caption centred
// (cut at the sides when wider) in look.text on look.fill. lit: the frame
// in look.text over the still's edge and the still a fifth of the way to
// white. Opaque pixels, Transparency::Alpha.
imaging::Picture ComposeStillButton(const imaging::Picture& still, const ui::TextMask& caption,
                                    const TextButtonLook& look, bool lit);

// Seconds as "ч:мм:сс", rounded down; negative as 0.
std::string ClockText(double seconds);

}  // namespace orvella::editor

#pragma once
// A film's button made of a still of it: the still, its caption in a band
// under, above or on it in the text buttons' colours, and for the lit
// picture a brighter still inside a frame of the active text colour. Pure
// pixels; the film is read and the text drawn elsewhere.

#include <cstdint>
#include <string>

#include "editor/logic/text_button.h"
#include "imaging/picture.h"
#include "ui/text_mask.h"

namespace orvella::editor {

enum class CaptionPlace { Below, Above, Over };

// The still's box on a button made one at a time, 16:9.
inline constexpr int kStillButtonWidth = 240;
inline constexpr int kStillButtonHeight = 135;

struct StillButtonLook {
  TextButtonLook active;    // the caption's colours when lit; the frame is active.text
  TextButtonLook inactive;  // and unlit
  int radius = 0;           // the button's corners
  int padding = 0;          // around the caption in its band
  CaptionPlace place = CaptionPlace::Below;
};

// How wide the lit picture's frame is: a thirtieth of the shorter side of
// the still, at least 3 pixels.
int StillFrameWidth(int stillWidth, int stillHeight);

// A pixel (premultiplied 0xAARRGGBB) made brighter: each colour moves a
// quarter of the way to white at its alpha.
std::uint32_t Brighter(std::uint32_t pixel);

// The still filling width x height: the middle of it cut to that shape and
// filtered to that size. Opaque.
imaging::Picture FitStill(const imaging::Picture& still, int width, int height);

// The button's picture: as wide as the still; as high as the still with the
// caption's band (caption height + 2 x padding) under or above it, or as
// the still alone with the band laid across its bottom (its fill three
// quarters opaque). The caption is centred in its band and cut where it is
// wider than the still. lit: the still brighter and a frame of active.text
// StillFrameWidth wide along the rounded edge of the whole button.
// Premultiplied, Transparency::Alpha (transparent outside the corners).
// Throws Error when the picture would be over kMaxTextButtonSide.
imaging::Picture ComposeStillButton(const imaging::Picture& still, const ui::TextMask& caption,
                                    const StillButtonLook& look, bool lit);

// The look of a still button drawn with a text button's settings.
StillButtonLook StillLook(const TextButtonSettings& settings, CaptionPlace place);

// Seconds as "ч:мм:сс", rounded down; negative as 0.
std::string ClockText(double seconds);

}  // namespace orvella::editor

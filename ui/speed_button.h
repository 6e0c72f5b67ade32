#pragma once
// A flat button that shows a picture and no caption (the form library's
// speed button), with its hint as a tooltip. Events: onClick for the user's
// click and for Click() from the program. A disabled one shows its glyph
// greyed (DisabledGlyph).

#include <string>

#include "ui/control.h"
#include "ui/glyph.h"
#include "ui/image.h"

namespace orvella::ui {

class SpeedButtonPeer {
 public:
  virtual void GlyphChanged() = 0;

 protected:
  ~SpeedButtonPeer() = default;
};

struct SpeedButtonOptions {
  PicturePtr glyph{};
};

class SpeedButton : public WinControl {
 public:
  using Options = SpeedButtonOptions;

  explicit SpeedButton(std::string name, const Options& options = {});

  const PicturePtr& Glyph() const { return glyph_.Picture(); }
  void SetGlyph(PicturePtr glyph);
  // The glyph as the button shows it now: greyed while disabled.
  PicturePtr ShownGlyph() const { return glyph_.Shown(Enabled()); }

 protected:
  void EnabledChanged() override;

 private:
  ButtonGlyph glyph_;
};

}  // namespace orvella::ui

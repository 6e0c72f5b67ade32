#pragma once
// A push button with a glyph left of its caption (the form library's bitmap
// button). It is a Button: its modal result, default and cancel rules and
// its onClick are the same. The glyph is drawn transparently by its own
// picture's rules (a bitmap's key colour, a PNG's alpha); a disabled button
// shows it greyed (DisabledGlyph), its caption greyed by the system.

#include <string>

#include "ui/button.h"
#include "ui/glyph.h"
#include "ui/image.h"

namespace orvella::ui {

class BitBtnPeer {
 public:
  virtual void GlyphChanged() = 0;

 protected:
  ~BitBtnPeer() = default;
};

struct BitBtnOptions {
  const char* caption = "";
  ui::Font font{};
  int modalResult = mrNone;
  bool isDefault = false;
  bool cancel = false;
  PicturePtr glyph{};
};

class BitBtn : public Button {
 public:
  using Options = BitBtnOptions;

  explicit BitBtn(std::string name, const Options& options = {});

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

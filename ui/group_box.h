#pragma once
// A framed group of controls with a caption in its top border. Its children
// are placed from its top left corner and keep their anchors when it changes
// size. It raises no events of its own.

#include <string>

#include "ui/control.h"

namespace orvella::ui {

class GroupBoxPeer {
 public:
  virtual void CaptionChanged() = 0;
  virtual void StyleChanged() = 0;

 protected:
  ~GroupBoxPeer() = default;
};

struct GroupBoxOptions {
  const char* caption = "";
  ui::Font font{};  // the caption's; the children have their own
};

class GroupBox : public Container {
 public:
  using Options = GroupBoxOptions;

  explicit GroupBox(std::string name, const Options& options = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const ui::Font& Font() const { return font_; }
  void SetFont(ui::Font font);

 private:
  std::string caption_;
  ui::Font font_;
};

}  // namespace orvella::ui

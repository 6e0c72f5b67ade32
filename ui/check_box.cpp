/*
 * Holds a check box's state, which changes by two routes: SetChecked for the program, which tells
 * the peer and then clicks, and UserSetChecked for the user, which goes through ChangeFromUser.
 */
#include "ui/check_box.h"

namespace orvella::ui {

CheckBox::CheckBox(std::string name, const Options& options)
    : WinControl(std::move(name)), caption_(options.caption), checked_(options.checked), font_(options.font) {}

void CheckBox::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  ToPeer<CheckBoxPeer>([](CheckBoxPeer& p) { p.CaptionChanged(); });
}

void CheckBox::SetChecked(bool checked) {
  // Without this test, a click handler that sets the same state again would recurse without end.
  if (checked == checked_) return;
  checked_ = checked;
  ToPeer<CheckBoxPeer>([](CheckBoxPeer& p) { p.CheckedChanged(); });
  // The form library clicks a check box whose state the program changes.
  Click();
}

void CheckBox::SetFont(ui::Font font) {
  font_ = std::move(font);
  ToPeer<CheckBoxPeer>([](CheckBoxPeer& p) { p.StyleChanged(); });
}

void CheckBox::UserSetChecked(bool checked) {
  if (checked == checked_) return;
  ChangeFromUser([&] { checked_ = checked; }, [this] { DoClick(); });
}

}  // namespace orvella::ui

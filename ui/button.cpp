/*
 * Holds a button's state, passes changes of look to the peer, and turns a click into the form's
 * modal result.
 */
#include "ui/button.h"

#include "ui/form.h"

namespace orvella::ui {

Button::Button(std::string name, const Options& options)
    : WinControl(std::move(name)),
      caption_(options.caption),
      font_(options.font),
      modalResult_(options.modalResult),
      default_(options.isDefault),
      cancel_(options.cancel) {}

void Button::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  ToPeer<ButtonPeer>([](ButtonPeer& p) { p.CaptionChanged(); });
}

void Button::SetFont(ui::Font font) {
  // No equality test, unlike SetCaption: setting the same font still notifies the peer.
  font_ = std::move(font);
  StyleChanged();
}

void Button::SetDefault(bool isDefault) {
  default_ = isDefault;
  StyleChanged();
}

void Button::DoClick() {
  if (modalResult_ != mrNone) {
    // A button without a form skips this and still runs its click handling.
    if (Form* form = OwnerForm()) form->SetModalResult(modalResult_);
  }
  Control::DoClick();
}

}  // namespace orvella::ui

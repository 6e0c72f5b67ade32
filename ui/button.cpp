#include "ui/button.h"

#include "ui/form.h"

namespace orvella::ui {

void Button::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed(Change::Text, Bounds());
}

void Button::SetFont(ui::Font font) {
  font_ = std::move(font);
  Changed(Change::Style, Bounds());
}

void Button::SetDefault(bool isDefault) {
  default_ = isDefault;
  Changed(Change::Style, Bounds());
}

void Button::DoClick() {
  if (modalResult_ != mrNone && OwnerForm()) OwnerForm()->SetModalResult(modalResult_);
  Control::DoClick();
}

}  // namespace orvella::ui

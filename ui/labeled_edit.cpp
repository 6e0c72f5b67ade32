#include "ui/labeled_edit.h"

#include "common/error.h"

namespace orvella::ui {

LabeledEdit::LabeledEdit(std::string name, const Options& options)
    : WinControl(std::move(name)),
      text_(options.text),
      label_(options.label),
      readOnly_(options.readOnly),
      maxLength_(options.maxLength),
      font_(options.font),
      labelFont_(options.labelFont) {}

void LabeledEdit::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ToPeer<LabeledEditPeer>([](LabeledEditPeer& p) { p.TextChanged(); });
  Dispatch([this] { Change(); });
}

void LabeledEdit::Change() {
  if (onChange) onChange(*this);
}

void LabeledEdit::SetLabelCaption(std::string caption) {
  if (caption == label_) return;
  label_ = std::move(caption);
  ToPeer<LabeledEditPeer>([](LabeledEditPeer& p) { p.LabelChanged(); });
}

Rect LabeledEdit::LabelBounds() const {
  return {Left(), Top() - kLabelSpacing - kLabelHeight, Width(), kLabelHeight};
}

void LabeledEdit::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  StyleChanged();
}

void LabeledEdit::SetMaxLength(int length) {
  if (length == maxLength_) return;
  maxLength_ = length;
  StyleChanged();
}

void LabeledEdit::SetFont(ui::Font font) {
  font_ = std::move(font);
  StyleChanged();
}

void LabeledEdit::SetLabelFont(ui::Font font) {
  labelFont_ = std::move(font);
  ToPeer<LabeledEditPeer>([](LabeledEditPeer& p) { p.LabelChanged(); });
}

void LabeledEdit::UserChangeText(std::string text) {
  // The echo of our own SetText, or a change that undid itself.
  if (text == text_) return;
  ChangeFromUser([&] { text_ = std::move(text); }, [this] { Change(); });
}

void LabeledEdit::UserTextRefused() {
  // The window first shows the text it holds, then the message says why.
  ToPeer<LabeledEditPeer>([](LabeledEditPeer& p) { p.TextChanged(); });
  Dispatch([] {
    throw Error("Текст содержит знаки, которых нет в кодировке Windows-1251. "
                "Введите текст русскими или латинскими буквами.");
  });
}

}  // namespace orvella::ui

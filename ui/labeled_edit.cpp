/*
 * Keeps the state of a labelled edit and mirrors it to a native window, if there is one, through
 * LabeledEditPeer. Setters store the new value before they tell the peer, since TextChanged,
 * LabelChanged and StyleChanged carry no value of their own. The user's changes come the other way
 * through UserChangeText, and both ways end in Change, which raises onChange.
 */
#include "ui/labeled_edit.h"

#include <algorithm>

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
  // The old selection may reach past the end of the new text, so it falls back to a caret at 0
  // before the peer and the handler run.
  selection_ = {};
  ToPeer<LabeledEditPeer>([](LabeledEditPeer& p) { p.TextChanged(); });
  Dispatch([this] { Change(); });
}

EditSelection LabeledEdit::Clamped(EditSelection s) const {
  const int size = static_cast<int>(text_.size());
  s.start = std::clamp(s.start, 0, size);
  // Start is settled first because the room left for the length depends on it: in a text of 5, {3,
  // 4} becomes {3, 2} and {9, 1} becomes {5, 0}.
  s.length = std::clamp(s.length, 0, size - s.start);
  return s;
}

EditSelection LabeledEdit::Selection() {
  // Without a peer the stored selection stands.
  ToPeer<LabeledEditPeer>([this](LabeledEditPeer& p) { selection_ = p.ReadSelection(); });
  selection_ = Clamped(selection_);
  return selection_;
}

void LabeledEdit::SetSelection(EditSelection selection) {
  selection_ = Clamped(selection);
  ToPeer<LabeledEditPeer>([this](LabeledEditPeer& p) { p.SelectionChanged(selection_); });
}

void LabeledEdit::ShowTip(std::string tip) {
  tip_ = std::move(tip);
  ToPeer<LabeledEditPeer>([](LabeledEditPeer& p) { p.ShowTip(); });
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
  // With Top() at 50 the label runs from 34 to 47, which leaves 3 pixels.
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

void LabeledEdit::UserChangeText(std::string text, EditSelection selection) {
  // The echo of our own SetText, or a change that undid itself.
  if (text == text_) return;
  ChangeFromUser(
      [&] {
        // The text goes in first, as Clamped measures the selection against text_.
        text_ = std::move(text);
        selection_ = Clamped(selection);
      },
      [this] { Change(); });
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

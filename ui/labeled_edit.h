#pragma once
// A one-line edit with its label just above it, as the form library's
// labelled edit: the label lies 3 pixels above the edit's bounds, as wide as
// the edit, and follows its place, visibility and enabled state.
//
// Events: onChange fires for every change of the text: the user's typing
// and pasting, and SetText from the program alike (a SetText that leaves
// the text as it was raises nothing). A handler may set the text again;
// that raises onChange once more. onKeyPress (Control) sees each character
// the user types before the edit does; setting it to 0 swallows it.
//
// Text the user types or pastes that Windows-1251 cannot hold is refused:
// the window goes back to the text, a message says why, and neither the
// text nor onChange sees it. MaxLength limits the user's typing only.
//
// The selection (the caret is an empty one) follows the user's window;
// SetText puts the caret at the start, as the window does, and a handler
// that replaces characters one for one puts it back with SetSelection.

#include <string>

#include "ui/control.h"

namespace orvella::ui {

inline constexpr int kLabelSpacing = 3;
inline constexpr int kLabelHeight = 13;

// Characters from the start of the text; length 0 is a bare caret.
struct EditSelection {
  int start = 0;
  int length = 0;
  bool operator==(const EditSelection&) const = default;
};

class LabeledEditPeer {
 public:
  virtual void TextChanged() = 0;
  virtual void LabelChanged() = 0;
  virtual void StyleChanged() = 0;  // fonts, read-only, maximum length
  // The selection to show; asking the edit would read the window back.
  virtual void SelectionChanged(EditSelection selection) = 0;
  // Where the user has put the selection since the window last said.
  virtual EditSelection ReadSelection() = 0;
  // Shows the tip beside the edit now, without waiting for the pointer.
  virtual void ShowTip() = 0;

 protected:
  ~LabeledEditPeer() = default;
};

struct LabeledEditOptions {
  const char* label = "";
  const char* text = "";
  bool readOnly = false;
  int maxLength = 0;  // characters the user may type; 0: no limit
  ui::Font font{};
  ui::Font labelFont{};
};

class LabeledEdit : public WinControl {
 public:
  using Options = LabeledEditOptions;

  explicit LabeledEdit(std::string name, const Options& options = {});

  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  const std::string& LabelCaption() const { return label_; }
  void SetLabelCaption(std::string caption);
  // In the parent's coordinates, like Bounds().
  Rect LabelBounds() const;

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);
  const ui::Font& Font() const { return font_; }
  void SetFont(ui::Font font);
  const ui::Font& LabelFont() const { return labelFont_; }
  void SetLabelFont(ui::Font font);

  // The window's current selection (asked of the window when there is one),
  // kept within the text.
  EditSelection Selection();
  void SetSelection(EditSelection selection);

  // Shows tip at once next to the edit, as a balloon where the window can;
  // the last one stays readable (headless tests).
  void ShowTip(std::string tip);
  const std::string& Tip() const { return tip_; }

  NotifyEvent onChange;

  // Backend side: the window shows this text after the user's change, with
  // the selection as the user left it.
  void UserChangeText(std::string text, EditSelection selection);
  void UserChangeText(std::string text) {
    const int end = static_cast<int>(text.size());
    UserChangeText(std::move(text), {end, 0});
  }
  // The user's change held characters Windows-1251 has no code for.
  void UserTextRefused();

 private:
  void StyleChanged() {
    ToPeer<LabeledEditPeer>([](LabeledEditPeer& p) { p.StyleChanged(); });
  }
  void Change();

  EditSelection Clamped(EditSelection s) const;

  std::string text_;
  EditSelection selection_;
  std::string tip_;
  std::string label_;
  bool readOnly_ = false;
  int maxLength_ = 0;
  ui::Font font_;
  ui::Font labelFont_;
};

}  // namespace orvella::ui

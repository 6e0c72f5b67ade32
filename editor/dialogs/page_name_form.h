#pragma once
// "Переименовать страницу...": the page's name, for the editor only (the
// disc names pages by number). Empty gives back the default "Страница N".

#include <string>

#include "ui/bit_btn.h"
#include "ui/form.h"
#include "ui/labeled_edit.h"

namespace orvella::editor {

// A page's name is at most this long.
inline constexpr std::size_t kMaxPageName = 60;

class TPageNameForm : public ui::Form {
 public:
  explicit TPageNameForm(ui::Application& app);

  ui::LabeledEdit& ledName;
  ui::BitBtn& bCancel;
  ui::BitBtn& bOk;

  // The name as the project keeps it: trimmed, cut at kMaxPageName, line
  // breaks as blanks; "" where it is the default of page number.
  static std::string StoredName(const std::string& typed, int number);
};

}  // namespace orvella::editor

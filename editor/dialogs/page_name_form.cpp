/*
 * Builds the small rename window and turns typed text into the name to be stored. The window
 * checks nothing itself: OK and Cancel close it through their modal results, and the text stays in
 * ledName. StoredName is static, so it works without a window.
 */
#include "editor/dialogs/page_name_form.h"

#include "common/project_file.h"
#include "editor/dialogs/pictures.h"

namespace orvella::editor {

namespace {

const ui::Font kBold{.bold = true};

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<ui::ControlLayout> Layout() {
  using ui::Row;
  return {
      Row<ui::LabeledEdit>("ledName", {8, 24, 264, 21}, {.label = "Имя страницы (видно только в редакторе):"}),
      Row<ui::BitBtn>("bCancel", {112, 56, 75, 25},
                      {.caption = "Отмена", .font = kBold, .modalResult = ui::mrCancel, .cancel = true,
                       .glyph = DialogGlyph("cancel")}),
      Row<ui::BitBtn>("bOk", {197, 56, 75, 25},
                      {.caption = "Ок", .font = kBold, .modalResult = ui::mrOk, .isDefault = true,
                       .glyph = DialogGlyph("ok")}),
  };
}

}  // namespace

TPageNameForm::TPageNameForm(ui::Application& app)
    : ui::Form(app, "PageNameForm", Layout()),
      ledName(Find<ui::LabeledEdit>("ledName")),
      bCancel(Find<ui::BitBtn>("bCancel")),
      bOk(Find<ui::BitBtn>("bOk")) {
  SetCaption("Переименовать страницу");
  SetBorderStyle(ui::BorderStyle::Single);
  SetCaptionButtons(false);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientWidth(280);
  SetClientHeight(90);
}

std::string TPageNameForm::StoredName(const std::string& typed, int number) {
  std::string name;
  // Blanks are made before trimming because Trimmed strips only spaces: a tab, "Intro" and a line
  // break become " Intro " and then "Intro".
  for (char c : typed) name += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
  name = Trimmed(name);
  // The cut can end on a blank inside the name, hence the second trim.
  if (name.size() > kMaxPageName) name = Trimmed(name.substr(0, kMaxPageName));
  // Compared last, so the default name typed with blanks around it also gives "".
  return name == DefaultPageName(number) ? std::string() : name;
}

}  // namespace orvella::editor

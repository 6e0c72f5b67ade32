/*
 * Shows the findings of a check before a disc's folder is prepared, and either asks whether to go
 * on or only reports them. Prepare fills the form and has to run before it is shown, since the
 * constructor leaves the header and list empty. Long findings are split over several rows, and a
 * map from row to finding lets the chosen row bring up its full text below the list. The answer is
 * the modal result of the button pressed.
 */
#include "editor/dialogs/burn_check_form.h"

#include <algorithm>
#include <string>

namespace orvella::editor {

namespace {

const ui::Font kBold{.bold = true};

// The stop button is both default and cancel, so Enter and Escape stop by themselves and going on
// has to be chosen. The names must match those the constructor looks up.
std::vector<ui::ControlLayout> Layout() {
  using ui::Row;
  return {
      Row<ui::StaticText>("stHeader", {8, 8, 704, 17}, {.caption = "", .font = kBold},
                          {.anchors = ui::akLeft | ui::akTop | ui::akRight}),
      Row<ui::ListView>("lvFindings", {8, 30, 704, 222},
                        {.columns = {{"Что не так и что с этим сделать", 700, false}},
                         .readOnly = true,
                         .autoSizeColumn = 0},
                        {.anchors = ui::kAllAnchors}),
      // The chosen line in full: a list row cuts a long one short.
      Row<ui::StaticText>("stDetail", {8, 258, 704, 54}, {.caption = "", .sunken = true, .wordWrap = true},
                          {.anchors = ui::akLeft | ui::akRight | ui::akBottom}),
      Row<ui::Button>("bGoOn", {496, 320, 105, 25},
                      {.caption = "Продолжить", .font = kBold, .modalResult = ui::mrOk},
                      {.anchors = ui::akRight | ui::akBottom}),
      Row<ui::Button>("bStop", {607, 320, 105, 25},
                      {.caption = "Остановить", .font = kBold, .modalResult = ui::mrCancel, .isDefault = true,
                       .cancel = true},
                      {.anchors = ui::akRight | ui::akBottom}),
  };
}

}  // namespace

TBurnCheckForm::TBurnCheckForm(ui::Application& app)
    : ui::Form(app, "BurnCheckForm", Layout()),
      stHeader(Find<ui::StaticText>("stHeader")),
      lvFindings(Find<ui::ListView>("lvFindings")),
      stDetail(Find<ui::StaticText>("stDetail")),
      bGoOn(Find<ui::Button>("bGoOn")),
      bStop(Find<ui::Button>("bStop")) {
  SetCaption("Проверка перед записью");
  SetBorderStyle(ui::BorderStyle::Sizeable);
  SetCaptionButtons(false);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetBounds({0, 0, 728, 388});
  SetMinSize(400, 250);
  lvFindings.onSelectItem = [this](ui::Control&) { ShowDetail(); };
}

constexpr const char* kIndent = "    ";

// Breaks a line at spaces into rows of at most width chars, later rows indented within that width.
// "aaa bbb ccc" at width 8 gives "aaa bbb" and then "ccc" behind four spaces.
std::vector<std::string> WrapFinding(const std::string& line, std::size_t width) {
  std::vector<std::string> rows;
  const std::size_t indent = std::char_traits<char>::length(kIndent);
  // Leaves room for at least one char after the indent; otherwise the unsigned subtraction below
  // could wrap round or give no progress.
  width = std::max(width, indent + 1);
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t room = rows.empty() ? width : width - indent;
    std::size_t end = line.size();
    if (end - start > room) {
      end = line.rfind(' ', start + room);
      // No space to break at within this row: the word is cut at the full room.
      if (end == std::string::npos || end <= start) end = start + room;
    }
    rows.push_back((rows.empty() ? "" : kIndent) + line.substr(start, end - start));
    start = end;
    while (start < line.size() && line[start] == ' ') ++start;
  }
  // An empty finding still takes one row, so it can be chosen in the list.
  if (rows.empty()) rows.emplace_back();
  return rows;
}

// With no row chosen, or one the map does not cover, the text is cleared.
void TBurnCheckForm::ShowDetail() {
  const int row = lvFindings.ItemIndex();
  const bool known = row >= 0 && row < static_cast<int>(findingOfRow_.size());
  stDetail.SetCaption(known ? findings_[findingOfRow_[row]] : std::string());
}

void TBurnCheckForm::Prepare(const std::vector<std::string>& findings, bool asking) {
  findings_ = findings;
  findingOfRow_.clear();
  lvFindings.Items().Clear();
  for (int i = 0; i < static_cast<int>(findings.size()); ++i) {
    for (std::string& row : WrapFinding(findings[i], kFindingRowChars)) {
      lvFindings.Items().Add(std::move(row));
      // One entry per row: a first finding of two rows and a second of one give 0, 0, 1.
      findingOfRow_.push_back(i);
    }
  }
  if (!findings.empty()) lvFindings.SetItemIndex(0);
  // Called directly as well, so that old text is also cleared when there are no findings.
  ShowDetail();
  stHeader.SetCaption(asking ? "Диск может получиться нерабочим. Все равно подготовить папку?"
                             : "Перед записью стоит исправить:");
  // When only reporting, the one button left closes the form with mrCancel.
  bGoOn.SetVisible(asking);
  bStop.SetCaption(asking ? "Остановить" : "Закрыть");
}

}  // namespace orvella::editor

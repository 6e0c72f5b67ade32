/*
 * Keeps the columns and rows of a report list and brings a native list in line with them through
 * ListViewPeer. ListItems is a thin handle that edits the view's rows_ and then calls the view's
 * private notices. These reach the peer at once or, while an update is held, only set
 * itemsPending_ or selectionPending_ for EndUpdate to settle. The User methods bring in what was
 * done in the native list and store it inside ChangeFromUser. Selection and check marks are flags
 * in the rows themselves, so they move with a row when others are inserted or deleted.
 * FitAutoSizeColumn recomputes the one elastic column when the client width or another column
 * changes.
 */
#include "ui/list_view.h"

#include <algorithm>
#include <utility>

#include "common/error.h"
#include "common/text.h"
#include "ui/application.h"
#include "ui/form.h"

namespace orvella::ui {

namespace {

// DisplayText returns a reference, so the empty text of a missing sub-item needs an object that
// outlives the call.
const std::string kEmpty;

}  // namespace

int ListItems::Count() const { return view_.Count(); }

int ListItems::Add(std::string caption, std::vector<std::string> subItems) {
  Insert(view_.Count(), std::move(caption), std::move(subItems));
  return view_.Count() - 1;
}

void ListItems::Insert(int index, std::string caption, std::vector<std::string> subItems) {
  if (index != view_.Count()) view_.CheckIndex(index);
  view_.rows_.insert(view_.rows_.begin() + index, {std::move(caption), std::move(subItems), false});
  view_.ItemInserted(index);
}

void ListItems::SetItems(std::vector<ListRow> rows) {
  // Without multiple selection one selected row at most.
  bool seen = false;
  for (ListRow& row : rows) {
    // The first selected row finds seen false and stays selected, later ones lose the flag: off,
    // on, on becomes off, on, off.
    if (!view_.multiSelect_ && row.selected) row.selected = !std::exchange(seen, true);
  }
  view_.rows_ = std::move(rows);
  view_.ItemsChanged();
}

int ListItems::IndexOf(std::string_view caption) const {
  for (int i = 0; i < view_.Count(); ++i) {
    if (SameTextIgnoringCase(view_.rows_[i].caption, caption)) return i;
  }
  return -1;
}

const ListRow& ListItems::operator[](int index) const { return view_.Row(index); }

void ListItems::SetCaption(int index, std::string caption) {
  view_.CheckIndex(index);
  ListRow& row = view_.rows_[index];
  if (row.caption == caption) return;
  row.caption = std::move(caption);
  view_.ItemChanged(index);
}

void ListItems::SetSubItem(int index, int sub, std::string text) {
  view_.CheckIndex(index);
  if (sub < 0) throw Error("Индекс подэлемента списка вне допустимого диапазона (" + std::to_string(sub) + ").");
  ListRow& row = view_.rows_[index];
  // Writing sub-item 3 of a row that has one grows it to four, with 1 and 2 left empty. The number
  // of columns sets no limit here.
  if (static_cast<int>(row.subItems.size()) <= sub) row.subItems.resize(sub + 1);
  row.subItems[sub] = std::move(text);
  view_.ItemChanged(index);
}

void ListItems::Delete(int index) {
  view_.CheckIndex(index);
  view_.rows_.erase(view_.rows_.begin() + index);
  view_.ItemDeleted(index);
}

void ListItems::Clear() {
  if (view_.rows_.empty()) return;
  view_.rows_.clear();
  // A held clear needs no flag of its own: the full ItemsChanged at EndUpdate covers it.
  if (view_.update_.Held()) {
    view_.itemsPending_ = true;
    return;
  }
  view_.ToPeer<ListViewPeer>([](ListViewPeer& p) { p.ItemsCleared(); });
}

ListView::ListView(std::string name, const Options& options)
    : WinControl(std::move(name)),
      columns_(options.columns),
      gridLines_(options.gridLines),
      rowSelect_(options.rowSelect),
      multiSelect_(options.multiSelect),
      readOnly_(options.readOnly),
      checkBoxes_(options.checkBoxes),
      autoSizeColumn_(options.autoSizeColumn) {}

void ListView::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw Error("Индекс списка вне допустимого диапазона (" + std::to_string(index) + ").");
}

const ListRow& ListView::Row(int index) const {
  CheckIndex(index);
  return rows_[index];
}

const std::string& ListView::DisplayText(int index, int column) const {
  const ListRow& row = rows_[index];
  if (column == 0) return row.caption;
  std::size_t sub = column - 1;
  return sub < row.subItems.size() ? row.subItems[sub] : kEmpty;
}

// Tries shortened forms from longest to shortest and returns the first that fits.
// "C:\Foto\Leto\film.avi" gives "C:\...\Leto\film.avi", then "C:\...\film.avi", and at last
// "...\film.avi", which is returned unmeasured and may still be too wide.
std::string FitPath(std::string_view path, int width, const std::function<int(std::string_view)>& measure) {
  if (measure(path) <= width) return std::string(path);
  const std::size_t last = path.find_last_of('\\');
  // A bare file name has nothing to drop and comes back whole, too wide or not.
  if (last == std::string_view::npos) return std::string(path);
  // The root stays: "C:\", or "\\server\" of a network path.
  std::size_t rootEnd = path.starts_with("\\\\") ? path.find('\\', 2) : path.find('\\');
  // The position just after the root: 3 for "C:\film.avi". Its last backslash, at 2, lies before
  // that, so this path stays whole.
  rootEnd = rootEnd == std::string_view::npos ? 0 : rootEnd + 1;
  // Nothing between the root and the name to leave out.
  if (last < rootEnd) return std::string(path);
  constexpr std::string_view kDots = "...";
  // The tails that start at a backslash after the root, longest first.
  for (std::size_t at = path.find('\\', rootEnd); at != std::string_view::npos && at <= last;
       at = path.find('\\', at + 1)) {
    std::string candidate = std::string(path.substr(0, rootEnd)) + std::string(kDots) + std::string(path.substr(at));
    if (measure(candidate) <= width) return candidate;
  }
  return std::string(kDots) + std::string(path.substr(last));
}

std::string ListView::FittedText(int index, int column, int width,
                                 const std::function<int(std::string_view)>& measure) const {
  const std::string& text = DisplayText(index, column);
  if (column < 0 || column >= static_cast<int>(columns_.size()) || !columns_[column].paths) return text;
  return FitPath(text, width, measure);
}

std::string ListView::RowHint(int index) const {
  if (index < 0 || index >= Count() || columns_.empty() || !columns_[0].paths) return {};
  return rows_[index].caption;
}

void ListView::SetColumns(std::vector<ListColumn> columns) {
  columns_ = std::move(columns);
  FitAutoSizeColumn(false);  // the peer reads every width next
  ToPeer<ListViewPeer>([](ListViewPeer& p) { p.ColumnsChanged(); });
}

void ListView::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) {
    throw Error("Индекс колонки списка вне допустимого диапазона (" + std::to_string(column) + ").");
  }
  width = std::max(0, width);
  if (columns_[column].width == width) return;
  columns_[column].width = width;
  ToPeer<ListViewPeer>([column](ListViewPeer& p) { p.ColumnWidthChanged(column); });
  // Fitting after a change to the elastic column itself would undo the width just set, so that
  // width stays until the next fit.
  if (column != autoSizeColumn_) FitAutoSizeColumn();
}

void ListView::SetAutoSizeColumn(int column) {
  // An index outside the columns is kept but switches the fitting off, as FitAutoSizeColumn
  // returns early for it.
  autoSizeColumn_ = column;
  FitAutoSizeColumn();
}

void ListView::FitAutoSizeColumn(bool tell) {
  int column = autoSizeColumn_;
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  int others = 0;
  for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
    if (c != column) others += columns_[c].width;
  }
  // With a client width of 400 and the others at 150 and 100 the column gets 150; when the others
  // take more than 400 it gets 0.
  int width = std::max(0, clientWidth_ - others);
  if (columns_[column].width == width) return;
  columns_[column].width = width;
  // A consequence of the user's change (a resized column, a resized window)
  // still has to reach the native list.
  if (auto* p = PeerAs<ListViewPeer>(); p && tell) p->ColumnWidthChanged(column);
}

void ListView::BoundsChanged(const Rect& oldBounds) {
  WinControl::BoundsChanged(oldBounds);
  // A native list measures its client area itself and reports it.
  if (!Realised()) ClientWidthFromPeer(std::max(0, Width() - 2 * kBorder));
}

// Both sources of the width end here: the native list's own measure, and BoundsChanged, which
// takes a border off each side, so 196 for a width of 200.
void ListView::ClientWidthFromPeer(int width) {
  clientWidth_ = width;
  FitAutoSizeColumn();
}

void ListView::StyleChanged() {
  ToPeer<ListViewPeer>([](ListViewPeer& p) { p.StyleChanged(); });
}

void ListView::SetGridLines(bool on) {
  if (gridLines_ == on) return;
  gridLines_ = on;
  StyleChanged();
}

void ListView::SetRowSelect(bool on) {
  if (rowSelect_ == on) return;
  rowSelect_ = on;
  StyleChanged();
}

void ListView::SetMultiSelect(bool on) {
  if (multiSelect_ == on) return;
  multiSelect_ = on;
  if (!on) {
    // One row left before the native list turns single-selection; the peer
    // re-applies the selection with the style.
    int first = ItemIndex();
    for (int i = 0; i < Count(); ++i) rows_[i].selected = i == first;
  }
  StyleChanged();
}

void ListView::SetReadOnly(bool on) {
  if (readOnly_ == on) return;
  readOnly_ = on;
  StyleChanged();
}

void ListView::SetSelected(int index, bool selected) {
  CheckIndex(index);
  // Selecting goes through SetItemIndex so that the old row is cleared; unselecting needs no such
  // help and goes on below.
  if (selected && !multiSelect_) {
    SetItemIndex(index);
    return;
  }
  if (rows_[index].selected == selected) return;
  rows_[index].selected = selected;
  SelectionChanged();
}

int ListView::SelCount() const {
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const ListRow& r) { return r.selected; }));
}

int ListView::ItemIndex() const {
  auto found = std::find_if(rows_.begin(), rows_.end(), [](const ListRow& r) { return r.selected; });
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

void ListView::SetItemIndex(int index) {
  if (index != -1) CheckIndex(index);
  bool changed = false;
  for (int i = 0; i < Count(); ++i) {
    // An index of -1 equals no row, so the flags are all cleared.
    bool want = i == index;
    if (rows_[i].selected != want) {
      rows_[i].selected = want;
      changed = true;
    }
  }
  // One notice covers the old and the new row, and selecting the same row again sends none.
  if (changed) SelectionChanged();
}

// While held, a change leaves just a flag: an index noted now could be out of date after the next
// insert or delete, so one full refresh stands in for them all.
void ListView::ItemsChanged() {
  if (update_.Held()) {
    itemsPending_ = true;
    return;
  }
  ToPeer<ListViewPeer>([](ListViewPeer& p) { p.ItemsChanged(); });
}

void ListView::ItemInserted(int index) {
  if (update_.Held()) {
    itemsPending_ = true;
    return;
  }
  ToPeer<ListViewPeer>([index](ListViewPeer& p) { p.ItemInserted(index); });
}

void ListView::ItemDeleted(int index) {
  if (update_.Held()) {
    itemsPending_ = true;
    return;
  }
  ToPeer<ListViewPeer>([index](ListViewPeer& p) { p.ItemDeleted(index); });
}

void ListView::ItemChanged(int index) {
  if (update_.Held()) {
    itemsPending_ = true;
    return;
  }
  ToPeer<ListViewPeer>([index](ListViewPeer& p) { p.ItemChanged(index); });
}

void ListView::SelectionChanged() {
  if (update_.Held()) {
    // Kept apart from itemsPending_, so that a batch that only moved the selection does not make
    // the peer reload the rows.
    selectionPending_ = true;
    return;
  }
  ToPeer<ListViewPeer>([](ListViewPeer& p) { p.SelectionChanged(); });
}

void ListView::BeginUpdate() {
  if (update_.Begin()) ToPeer<ListViewPeer>([](ListViewPeer& p) { p.UpdateHeld(true); });
}

void ListView::EndUpdate() {
  if (!update_.End()) return;
  bool items = itemsPending_, selection = selectionPending_;
  // Cleared before the peer is called, so that what is being reported now does not linger into the
  // next update.
  itemsPending_ = selectionPending_ = false;
  // The peer re-reads the selection with the rows.
  if (items) {
    ItemsChanged();
  } else if (selection) {
    SelectionChanged();
  }
  // Released last, so the refresh reaches the peer while it still holds its updates.
  ToPeer<ListViewPeer>([](ListViewPeer& p) { p.UpdateHeld(false); });
}

void ListView::EditCaption(int index) {
  CheckIndex(index);
  if (readOnly_) return;
  // The native list selects the row it edits; selected here first, that is
  // no change of the user's.
  SetItemIndex(index);
  ToPeer<ListViewPeer>([index](ListViewPeer& p) { p.EditCaption(index); });
}

void ListView::UserSelect(const std::vector<int>& rows) {
  // One flag per row makes order and repeats in the given rows irrelevant; indices out of range
  // are dropped.
  std::vector<bool> wanted(rows_.size(), false);
  for (int r : rows) {
    if (r >= 0 && r < Count()) wanted[r] = true;
  }
  bool changed = false;
  for (int i = 0; i < Count(); ++i) changed = changed || rows_[i].selected != wanted[i];
  if (!changed) return;
  ChangeFromUser(
      [&] {
        for (int i = 0; i < Count(); ++i) rows_[i].selected = wanted[i];
      },
      [this] {
        if (onSelectItem) onSelectItem(*this);
      });
}

void ListView::UserDblClick(int index) {
  if (index < 0 || index >= Count()) return;
  DblClick();
}

void ListView::UserEdited(int index, const std::optional<std::string>& text) {
  if (index < 0 || index >= Count() || readOnly_) return;
  if (!text) {
    if (Form* form = OwnerForm()) {
      form->App().ShowException(
          Error("Текст содержит символы, которых нет в кодировке Windows-1251. Подпись не изменена."));
    }
    return;
  }
  // The handler works on a copy, so the row keeps its old caption while onEdited runs.
  std::string edited = *text;
  bool accepted = false;
  Dispatch([&] {
    if (onEdited) onEdited(*this, index, edited);
    // Reached only when the handler returned normally; after an exception Dispatch still comes
    // back here, with accepted left false.
    accepted = true;
  });
  // A handler that failed refuses the edit; one may also have removed the row.
  if (!accepted || index >= Count() || edited.empty() || edited == rows_[index].caption) return;
  // No event goes with the change, since onEdited has already run.
  ChangeFromUser([&] { rows_[index].caption = std::move(edited); }, nullptr);
}

void ListView::SetChecked(int index, bool checked) {
  CheckIndex(index);
  if (rows_[index].checked == checked) return;
  rows_[index].checked = checked;
  ItemChanged(index);
}

void ListView::UserSetChecked(int index, bool checked) {
  if (!checkBoxes_ || index < 0 || index >= Count() || rows_[index].checked == checked) return;
  // The flag is stored before onCheck, so a handler that asks Checked gets the new state.
  ChangeFromUser([&] { rows_[index].checked = checked; }, nullptr);
  Dispatch([&] {
    if (onCheck) onCheck(*this, index);
  });
}

void ListView::UserColumnResized(int column, int width) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  width = std::max(0, width);
  if (columns_[column].width == width) return;
  ChangeFromUser([&] { columns_[column].width = width; }, nullptr);
  // The elastic column makes up the difference: with a client width of 400, dragging the only
  // other column from 100 to 150 takes it from 300 to 250.
  if (column != autoSizeColumn_) FitAutoSizeColumn();
}

}  // namespace orvella::ui

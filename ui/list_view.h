#pragma once
// A list in report view: columns with captions, rows of a caption (the first
// column) and sub-item texts. The rows live here; the native list is virtual
// and asks for the texts it shows (DisplayText), so a list of 100,000 rows
// costs no more to show than one of a page.
//
// Events, and where they differ from the form library:
// - onSelectItem fires once for each change of the selection the user makes
//   (a click, a Ctrl or Shift click, the arrow keys). A change by the program
//   (SetSelected, SetItemIndex, Delete, Clear) raises nothing; the form
//   library would raise its OnSelectItem for those too, once per row.
// - onDblClick fires for the user's double click on a row, not on the empty
//   part of the list.
// - onEdited fires after the user edited a row's caption in place, before the
//   caption changes; the handler may change the text. An empty or unchanged
//   result keeps the caption. A text the user typed that Windows-1251 cannot
//   hold is refused with a message; nothing changes and onEdited is not raised.
// - The user's resizing of a column changes its width here and raises nothing.
// - With check boxes, onCheck fires when the user ticks or clears a row's
//   box (a click on it, Space on the selected rows); SetChecked raises nothing.
//
// The rows follow the item protocol of ui/items.h; between BeginUpdate and
// EndUpdate the native list hears nothing of them, and at the end one
// ItemsChanged.

#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/items.h"

namespace orvella::ui {

// The handler may change text; see above.
using ListEditedEvent = std::function<void(Control& sender, int item, std::string& text)>;

struct ListColumn {
  std::string caption;
  int width = 50;
  bool alignRight = false;
  // The cells hold paths: a long one loses its middle, not its file name,
  // and the row's tooltip is the whole path.
  bool paths = false;
};

// The path as it fits in width pixels as measured: whole when it fits, else
// its root, "..." and as many of its last names as fit ("C:\...\Лето\фильм.avi");
// "...\" and the file name alone when not even that fits.
std::string FitPath(std::string_view path, int width, const std::function<int(std::string_view)>& measure);

struct ListRow {
  std::string caption;
  std::vector<std::string> subItems;  // second column onwards; missing ones show empty
  bool selected = false;
  bool checked = false;  // the row's box, in a list with check boxes
};

// What the program changes reaches the native list through this interface.
class ListViewPeer : public ItemsPeer {
 public:
  // Number, captions, widths or alignment of the columns.
  virtual void ColumnsChanged() = 0;
  virtual void ColumnWidthChanged(int column) = 0;
  // ItemsChanged: the number of rows or any of their texts; the selection is
  // re-read too.
  // The texts of one row.
  virtual void ItemChanged(int index) = 0;
  virtual void SelectionChanged() = 0;
  // Grid lines, row select, multiple selection, read-only; the selection is
  // re-read too.
  virtual void StyleChanged() = 0;
  // Opens the in-place editor on a row's caption.
  virtual void EditCaption(int index) = 0;

 protected:
  ~ListViewPeer() = default;
};

struct ListViewOptions {
  std::vector<ListColumn> columns{};
  bool gridLines = true;
  bool rowSelect = true;
  bool multiSelect = false;
  bool readOnly = false;
  // A check box before each row's caption.
  bool checkBoxes = false;
  // A column that takes the client width the others leave on every resize
  // of the list; -1 for none.
  int autoSizeColumn = -1;
};

class ListView;

// The rows of a list view, as its Items() hands them out.
class ListItems {
 public:
  int Count() const;
  // The verbs of ui/items.h; a new row is not selected.
  int Add(std::string caption, std::vector<std::string> subItems = {});
  void Insert(int index, std::string caption, std::vector<std::string> subItems = {});
  void Delete(int index);
  void Clear();
  void SetItems(std::vector<ListRow> rows);
  // By caption, letter case aside.
  int IndexOf(std::string_view caption) const;
  const ListRow& operator[](int index) const;
  const std::string& Caption(int index) const { return (*this)[index].caption; }
  void SetCaption(int index, std::string caption);
  const std::vector<std::string>& SubItems(int index) const { return (*this)[index].subItems; }
  // Sub-item `sub` (0 is the second column); missing ones before it become empty.
  void SetSubItem(int index, int sub, std::string text);

 private:
  friend class ListView;
  explicit ListItems(ListView& view) : view_(view) {}
  ListView& view_;
};

class ListView : public WinControl {
 public:
  using Options = ListViewOptions;

  explicit ListView(std::string name, const Options& options = {});

  ListItems Items() { return ListItems(*this); }
  int Count() const { return static_cast<int>(rows_.size()); }
  const ListRow& Row(int index) const;
  // The text of a cell as the list shows it: empty where a row has no sub-item.
  const std::string& DisplayText(int index, int column) const;
  // The text of a cell in width pixels: a path column's long paths lose their
  // middle (FitPath); other cells are as DisplayText.
  std::string FittedText(int index, int column, int width, const std::function<int(std::string_view)>& measure) const;
  // The tooltip of a row: its whole path when the first column holds paths,
  // else nothing.
  std::string RowHint(int index) const;

  const std::vector<ListColumn>& Columns() const { return columns_; }
  void SetColumns(std::vector<ListColumn> columns);
  void SetColumnWidth(int column, int width);
  int AutoSizeColumn() const { return autoSizeColumn_; }
  void SetAutoSizeColumn(int column);

  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool on);
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool on);
  bool MultiSelect() const { return multiSelect_; }
  // Turning it off keeps only the first selected row.
  void SetMultiSelect(bool on);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on);

  bool Selected(int index) const { return Row(index).selected; }
  // Without multiple selection, selecting a row unselects the others.
  void SetSelected(int index, bool selected);
  int SelCount() const;
  // The first selected row, -1 when none.
  int ItemIndex() const;
  // Selects that row alone; -1 unselects all.
  void SetItemIndex(int index);

  // Changes between the two reach the native list as one update at the end.
  // Pairs nest.
  void BeginUpdate();
  void EndUpdate();

  bool CheckBoxes() const { return checkBoxes_; }
  bool Checked(int index) const { return Row(index).checked; }
  void SetChecked(int index, bool checked);

  // The program's start of in-place editing of a row's caption (F2 and the
  // user's slow second click start it natively); the row becomes the only
  // selected one. Nothing in a read-only list.
  void EditCaption(int index);

  NotifyEvent onSelectItem;
  ListEditedEvent onEdited;
  // The row whose box the user changed.
  std::function<void(Control& sender, int item)> onCheck;

  // Backend side: the user's actions, also called by headless tests.
  // The rows now selected, in any order.
  void UserSelect(const std::vector<int>& rows);
  // A double click; index -1 is the empty part of the list.
  void UserDblClick(int index);
  // The user's text from the in-place editor; nothing when it holds a
  // character that Windows-1251 cannot.
  void UserEdited(int index, const std::optional<std::string>& text);
  void UserColumnResized(int column, int width);
  // The user ticked or cleared a row's box.
  void UserSetChecked(int index, bool checked);
  // The width of the client area without a vertical scroll bar, as the
  // native list measured it.
  void ClientWidthFromPeer(int width);
  int ClientWidth() const { return clientWidth_; }

 protected:
  void BoundsChanged(const Rect& oldBounds) override;

 private:
  friend class ListItems;

  // The list's sunken border on each side, for the client width while no
  // native list measures it.
  static constexpr int kBorder = 2;

  void CheckIndex(int index) const;
  void FitAutoSizeColumn(bool tell = true);
  void StyleChanged();
  // Tell the peer now, or once at EndUpdate.
  void ItemsChanged();
  void ItemInserted(int index);
  void ItemDeleted(int index);
  void ItemChanged(int index);
  void SelectionChanged();

  std::vector<ListColumn> columns_;
  std::vector<ListRow> rows_;
  bool gridLines_;
  bool rowSelect_;
  bool multiSelect_;
  bool readOnly_;
  bool checkBoxes_;
  int autoSizeColumn_;
  int clientWidth_ = 0;
  UpdateDepth update_;
  bool itemsPending_ = false;
  bool selectionPending_ = false;
};

}  // namespace orvella::ui

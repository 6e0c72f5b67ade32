#pragma once
// A drop-down list: a box showing one of a fixed list of entries; the user
// picks from the list and cannot type text of their own.
//
// Events, as the form library raises them for drop-down lists: onChange only
// for the user's pick, once per pick. The program's changes (SetItemIndex,
// adding or clearing entries) raise nothing. The entries follow the item
// protocol of ui/items.h.

#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/items.h"

namespace orvella::ui {

class ComboBoxPeer : public ItemsPeer {
 public:
  virtual void ItemIndexChanged() = 0;
  // Font, list width, visible entries.
  virtual void StyleChanged() = 0;

 protected:
  ~ComboBoxPeer() = default;
};

struct ComboBoxOptions {
  std::vector<std::string> items{};
  int itemIndex = -1;
  int dropDownWidth = 0;  // the open list's width; 0: the box's
  int dropDownCount = 8;  // entries the open list shows without scrolling
  ui::Font font{};
};

class ComboBox : public WinControl {
 public:
  using Options = ComboBoxOptions;

  explicit ComboBox(std::string name, const Options& options = {});

  const std::vector<std::string>& Items() const { return items_; }
  const std::string& Item(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }
  // The verbs of ui/items.h. SetItems selects none.
  int Add(std::string item);
  void Insert(int index, std::string item);
  void Delete(int index);
  void Clear();
  void SetItems(std::vector<std::string> items);
  void BeginUpdate();
  void EndUpdate();

  // The selected entry, -1 for none. An index out of range selects none.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // The selected entry's text; empty when none is selected.
  std::string Text() const;

  // The first entry equal to text without regard to letter case (Latin and
  // Cyrillic letters of Windows-1251 alike), or -1.
  int IndexOf(std::string_view text) const;

  // Width of the open list in pixels; never narrower than the box (0: the
  // box's width).
  int DropDownWidth() const { return dropDownWidth_; }
  void SetDropDownWidth(int width);
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int count);
  const ui::Font& Font() const { return font_; }
  void SetFont(ui::Font font);

  NotifyEvent onChange;

  // The native window: the user picked the entry of that index.
  void UserSelect(int index);

 private:
  void CheckIndex(int index) const;
  void StyleChanged() {
    ToPeer<ComboBoxPeer>([](ComboBoxPeer& p) { p.StyleChanged(); });
  }

  std::vector<std::string> items_;
  int itemIndex_ = -1;
  int dropDownWidth_ = 0;
  int dropDownCount_ = 8;
  ui::Font font_;
  UpdateDepth update_;
};

}  // namespace orvella::ui

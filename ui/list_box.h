#pragma once
// A list of strings with single selection. A sorted list keeps its items in
// the order of CompareListText; the native list is never sorted itself, it
// shows the items in the order they are kept here.
//
// Events: onClick fires for the user's click on an item and for each move of
// the selection by the keyboard, as the form library does; a change of
// ItemIndex by the program raises nothing. The items follow the item
// protocol of ui/items.h.

#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/items.h"

namespace orvella::ui {

// The order of a sorted list: Windows-1251 text compared without regard to
// letter case (Latin and Cyrillic), ё right after е. Negative, 0 or positive.
int CompareListText(std::string_view a, std::string_view b);

class ListBoxPeer : public ItemsPeer {
 public:
  virtual void ItemIndexChanged() = 0;

 protected:
  ~ListBoxPeer() = default;
};

struct ListBoxOptions {
  bool sorted = false;
};

class ListBox : public WinControl {
 public:
  using Options = ListBoxOptions;

  explicit ListBox(std::string name, const Options& options = {});

  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Item(int index) const;
  // The verbs of ui/items.h. A sorted list puts an added item after the
  // items that compare equal or less, and refuses Insert.
  int Add(std::string item);
  void Insert(int index, std::string item);
  void Delete(int index);
  void Clear();
  void SetItems(std::vector<std::string> items);
  void BeginUpdate();
  void EndUpdate();
  // Letter case aside, as ui/items.h says.
  int IndexOf(std::string_view item) const;

  bool Sorted() const { return sorted_; }
  // Sorting keeps the selected item selected.
  void SetSorted(bool sorted);

  // -1 when nothing is selected.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);

  // Backend side: the user selected an item (-1: none) by a click or a key.
  void UserSelect(int index);

 private:
  void CheckIndex(int index) const;
  void Put(int index, std::string item);
  void Sort();

  std::vector<std::string> items_;
  bool sorted_;
  int itemIndex_ = -1;
  UpdateDepth update_;
};

}  // namespace orvella::ui

/*
 * Keeps a drop-down list's entries and selection in memory and passes the program's changes to the
 * native window through ToPeer, which does nothing while there is no window. The selection is -1
 * or a valid index, and edits to the list restore that before the peer is told. The user's pick
 * arrives through UserSelect, the one path here that raises onChange.
 */
#include "ui/combo_box.h"

#include <algorithm>

#include "common/error.h"
#include "common/text.h"

namespace orvella::ui {

// A starting index outside the entries becomes -1: with three entries, itemIndex 3 selects none.
ComboBox::ComboBox(std::string name, const Options& options)
    : WinControl(std::move(name)),
      items_(options.items),
      itemIndex_(options.itemIndex >= 0 && options.itemIndex < static_cast<int>(options.items.size())
                     ? options.itemIndex
                     : -1),
      dropDownWidth_(std::max(0, options.dropDownWidth)),
      dropDownCount_(std::max(1, options.dropDownCount)),
      font_(options.font) {}

void ComboBox::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw Error("Индекс списка вне границ (" + std::to_string(index) + ").");
}

const std::string& ComboBox::Item(int index) const {
  CheckIndex(index);
  return items_[index];
}

void ComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  itemIndex_ = -1;
  ToPeer<ComboBoxPeer>([](ComboBoxPeer& p) { p.ItemsChanged(); });
}

int ComboBox::Add(std::string item) {
  Insert(Count(), std::move(item));
  return Count() - 1;
}

void ComboBox::Insert(int index, std::string item) {
  // Count() itself is let through as the place after the last entry, which is how Add appends.
  if (index != Count()) CheckIndex(index);
  items_.insert(items_.begin() + index, std::move(item));
  // The selection follows its entry: with 2 selected, inserting at 2 makes it 3, and inserting at
  // 3 leaves it.
  if (itemIndex_ >= index) ++itemIndex_;
  ToPeer<ComboBoxPeer>([index](ComboBoxPeer& p) { p.ItemInserted(index); });
}

void ComboBox::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  // Deleting the selected entry selects none; with 3 selected, deleting entry 1 makes it 2.
  if (itemIndex_ == index) {
    itemIndex_ = -1;
  } else if (itemIndex_ > index) {
    --itemIndex_;
  }
  ToPeer<ComboBoxPeer>([index](ComboBoxPeer& p) { p.ItemDeleted(index); });
}

void ComboBox::Clear() {
  if (items_.empty()) return;
  items_.clear();
  itemIndex_ = -1;
  ToPeer<ComboBoxPeer>([](ComboBoxPeer& p) { p.ItemsCleared(); });
}

void ComboBox::BeginUpdate() {
  if (update_.Begin()) ToPeer<ComboBoxPeer>([](ComboBoxPeer& p) { p.UpdateHeld(true); });
}

void ComboBox::EndUpdate() {
  if (update_.End()) ToPeer<ComboBoxPeer>([](ComboBoxPeer& p) { p.UpdateHeld(false); });
}

void ComboBox::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  ToPeer<ComboBoxPeer>([](ComboBoxPeer& p) { p.ItemIndexChanged(); });
}

std::string ComboBox::Text() const { return itemIndex_ < 0 ? std::string() : items_[itemIndex_]; }

int ComboBox::IndexOf(std::string_view text) const {
  for (int i = 0; i < Count(); ++i) {
    if (SameTextIgnoringCase(items_[i], text)) return i;
  }
  return -1;
}

void ComboBox::SetDropDownWidth(int width) {
  dropDownWidth_ = std::max(0, width);
  StyleChanged();
}

void ComboBox::SetDropDownCount(int count) {
  dropDownCount_ = std::max(1, count);
  StyleChanged();
}

void ComboBox::SetFont(ui::Font font) {
  font_ = std::move(font);
  StyleChanged();
}

void ComboBox::UserSelect(int index) {
  if (index < 0 || index >= Count()) return;
  // Picking the entry already selected still raises onChange, as nothing compares the indexes.
  ChangeFromUser([&] { itemIndex_ = index; }, onChange ? std::function<void()>([this] { onChange(*this); }) : nullptr);
}

}  // namespace orvella::ui

/*
 * Keeps a list of strings with one selected index and passes changes on to the native list through
 * ListBoxPeer. Add and Insert meet in Put, which shifts the selection and sends the notice; Sort
 * only reorders, and its callers send ItemsChanged afterwards. The items and itemIndex_ are
 * already up to date when the peer is told. UserSelect brings in the user's choice and raises the
 * click that SetItemIndex does not.
 */
#include "ui/list_box.h"

#include <algorithm>

#include "common/error.h"
#include "common/text.h"

namespace orvella::ui {

namespace {

// ё sits between е and ж, as a reader of Russian expects, not among the
// punctuation where its code lies.
int SortKey(char c) {
  auto folded = static_cast<unsigned char>(LowerCase1251(c));
  // Doubling the codes leaves a free odd number after each letter: е (0xE5) gives 458, ё 459 and ж
  // 460.
  return folded == 0xB8 ? 0xE5 * 2 + 1 : folded * 2;
}

}  // namespace

int CompareListText(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int d = SortKey(a[i]) - SortKey(b[i]);
    if (d != 0) return d;
  }
  // The shared characters are equal, so the shorter text goes first: "ab" before "abc".
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

ListBox::ListBox(std::string name, const Options& options) : WinControl(std::move(name)), sorted_(options.sorted) {}

void ListBox::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw Error("Индекс списка вне допустимого диапазона (" + std::to_string(index) + ").");
}

const std::string& ListBox::Item(int index) const {
  CheckIndex(index);
  return items_[index];
}

int ListBox::Add(std::string item) {
  auto at = items_.end();
  if (sorted_) {
    // The binary search relies on the items already being in CompareListText order.
    at = std::upper_bound(items_.begin(), items_.end(), item,
                          [](const std::string& a, const std::string& b) { return CompareListText(a, b) < 0; });
  }
  int index = static_cast<int>(at - items_.begin());
  Put(index, std::move(item));
  return index;
}

void ListBox::Insert(int index, std::string item) {
  if (sorted_) throw Error("В упорядоченный список нельзя вставлять на место.");
  // Index Count() is let through and appends.
  if (index != Count()) CheckIndex(index);
  Put(index, std::move(item));
}

void ListBox::Put(int index, std::string item) {
  items_.insert(items_.begin() + index, std::move(item));
  // An item put at or before the selected one pushes it down: with 2 selected, inserting at 2
  // makes it 3. No selection, -1, is below any valid index and stays.
  if (itemIndex_ >= index) ++itemIndex_;
  ToPeer<ListBoxPeer>([index](ListBoxPeer& p) { p.ItemInserted(index); });
}

void ListBox::BeginUpdate() {
  if (update_.Begin()) ToPeer<ListBoxPeer>([](ListBoxPeer& p) { p.UpdateHeld(true); });
}

void ListBox::EndUpdate() {
  if (update_.End()) ToPeer<ListBoxPeer>([](ListBoxPeer& p) { p.UpdateHeld(false); });
}

void ListBox::Sort() {
  int selectedIndex = itemIndex_;
  // Tag each item with its place so that the selected one is found again
  // among equal texts.
  std::vector<std::pair<std::string, int>> tagged;
  tagged.reserve(items_.size());
  // Moving the strings out leaves items_ at its size, so Count() still bounds both loops.
  for (int i = 0; i < Count(); ++i) tagged.emplace_back(std::move(items_[i]), i);
  std::stable_sort(tagged.begin(), tagged.end(),
                   [](const auto& a, const auto& b) { return CompareListText(a.first, b.first) < 0; });
  // A selectedIndex of -1 matches no tag, so no selection stays none.
  itemIndex_ = -1;
  for (int i = 0; i < Count(); ++i) {
    if (tagged[i].second == selectedIndex) itemIndex_ = i;
    items_[i] = std::move(tagged[i].first);
  }
}

void ListBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // Cleared before Sort, which would otherwise carry the old index over to an unrelated new item.
  itemIndex_ = -1;
  if (sorted_) Sort();
  ToPeer<ListBoxPeer>([](ListBoxPeer& p) { p.ItemsChanged(); });
}

void ListBox::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  if (itemIndex_ == index) {
    itemIndex_ = -1;
  } else if (itemIndex_ > index) {
    --itemIndex_;
  }
  ToPeer<ListBoxPeer>([index](ListBoxPeer& p) { p.ItemDeleted(index); });
}

void ListBox::Clear() {
  if (items_.empty()) return;
  items_.clear();
  itemIndex_ = -1;
  ToPeer<ListBoxPeer>([](ListBoxPeer& p) { p.ItemsCleared(); });
}

int ListBox::IndexOf(std::string_view item) const {
  auto found = std::find_if(items_.begin(), items_.end(),
                            [item](const std::string& mine) { return SameTextIgnoringCase(mine, item); });
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void ListBox::SetSorted(bool sorted) {
  if (sorted_ == sorted) return;
  sorted_ = sorted;
  // Turning sorting off leaves the items where they are, so the peer has nothing to show anew.
  if (!sorted_) return;
  Sort();
  ToPeer<ListBoxPeer>([](ListBoxPeer& p) { p.ItemsChanged(); });
}

void ListBox::SetItemIndex(int index) {
  if (index != -1) CheckIndex(index);
  if (index == itemIndex_) return;
  itemIndex_ = index;
  ToPeer<ListBoxPeer>([](ListBoxPeer& p) { p.ItemIndexChanged(); });
}

void ListBox::UserSelect(int index) {
  if (index < -1 || index >= Count()) return;
  // A click on the selected item is a click all the same.
  ChangeFromUser([&] { itemIndex_ = index; }, [this] { DoClick(); });
}

}  // namespace orvella::ui

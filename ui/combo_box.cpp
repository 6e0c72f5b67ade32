#include "ui/combo_box.h"

#include <algorithm>
#include <array>

namespace orvella::ui {

namespace {

// Windows-1251 upper case to lower case; other bytes map to themselves.
constexpr std::array<unsigned char, 256> MakeLowerTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
  for (int c = 0xC0; c <= 0xDF; ++c) t[c] = static_cast<unsigned char>(c + 32);  // А..Я
  // The letters outside the two runs: Ђ Ѓ Љ Њ Ќ Ћ Џ Ў Ј Ґ Ё Є Ї І Ѕ.
  constexpr unsigned char pairs[][2] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
                                        {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
                                        {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
  for (const auto& p : pairs) t[p[0]] = p[1];
  return t;
}

constexpr auto kLower = MakeLowerTable();

}  // namespace

std::string LowerCase1251(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
  return out;
}

ComboBox::ComboBox(std::string name, const Options& options)
    : WinControl(std::move(name)),
      items_(options.items),
      itemIndex_(options.itemIndex >= 0 && options.itemIndex < static_cast<int>(options.items.size())
                     ? options.itemIndex
                     : -1),
      dropDownWidth_(std::max(0, options.dropDownWidth)),
      dropDownCount_(std::max(1, options.dropDownCount)),
      font_(options.font) {}

void ComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  itemIndex_ = -1;
  ToPeer<ComboBoxPeer>([](ComboBoxPeer& p) { p.ItemsChanged(); });
}

int ComboBox::AddItem(std::string item) {
  items_.push_back(std::move(item));
  ToPeer<ComboBoxPeer>([](ComboBoxPeer& p) { p.ItemsChanged(); });
  return Count() - 1;
}

void ComboBox::Clear() {
  items_.clear();
  itemIndex_ = -1;
  ToPeer<ComboBoxPeer>([](ComboBoxPeer& p) { p.ItemsChanged(); });
}

void ComboBox::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  ToPeer<ComboBoxPeer>([](ComboBoxPeer& p) { p.ItemIndexChanged(); });
}

std::string ComboBox::Text() const { return itemIndex_ < 0 ? std::string() : items_[itemIndex_]; }

int ComboBox::IndexOf(std::string_view text) const {
  std::string wanted = LowerCase1251(text);
  for (int i = 0; i < Count(); ++i) {
    if (items_[i].size() == wanted.size() && LowerCase1251(items_[i]) == wanted) return i;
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
  ChangeFromUser([&] { itemIndex_ = index; }, onChange ? std::function<void()>([this] { onChange(*this); }) : nullptr);
}

}  // namespace orvella::ui

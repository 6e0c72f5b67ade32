/*
 * Holds the tree of menu items and carries changes from an item up to the window that shows it. A
 * setter that finds a new value goes through the top item to its menu's Tell, which calls the
 * virtual Changed at once or, during an update, leaves a mark for EndUpdate. A menu bar's Changed
 * tells its form's window; a popup menu keeps the empty one and is handed over at each opening.
 */
#include "ui/menu.h"

#include <utility>

#include "common/error.h"
#include "ui/application.h"
#include "ui/form.h"

namespace orvella::ui {

namespace {
int nextCommand = 1000;  // clear of the dialog command numbers
}  // namespace

MenuItem::MenuItem(std::string name, const Options& options)
    : Control(std::move(name)),
      caption_(options.caption),
      imageIndex_(options.imageIndex),
      shortcut_(options.shortcut),
      default_(options.isDefault),
      command_(nextCommand++) {}

void MenuItem::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void MenuItem::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  Changed();
}

void MenuItem::SetDefault(bool isDefault) {
  if (isDefault == default_) return;
  default_ = isDefault;
  Changed();
}

std::string ShortCutText(ShortCut shortcut) {
  const int key = static_cast<int>(shortcut.key);
  std::string name;
  if (shortcut.key >= Key::F1 && shortcut.key <= Key::F12) {
    // Counts from F1, so the ninth function key gives 8 + 1 and the name "F9".
    name = "F" + std::to_string(key - static_cast<int>(Key::F1) + 1);
  } else if (shortcut.key >= Key::A && shortcut.key <= Key::Z) {
    name = std::string(1, static_cast<char>('A' + key - static_cast<int>(Key::A)));
  } else if (shortcut.key == Key::Delete) {
    name = "Del";
  } else if (shortcut.key == Key::PageUp || shortcut.key == Key::PageDown) {
    name = shortcut.key == Key::PageUp ? "PgUp" : "PgDn";
  } else {
    // Leaves before the prefixes are added, so a key without a name here gives no text even with
    // Ctrl held.
    return "";
  }
  std::string text;
  if (shortcut.shift & ssCtrl) text += "Ctrl+";
  if (shortcut.shift & ssShift) text += "Shift+";
  if (shortcut.shift & ssAlt) text += "Alt+";
  return text + name;
}

void MenuItem::SetShortcut(ShortCut key) {
  if (key == shortcut_) return;
  shortcut_ = key;
  Changed();
}

MenuItem& MenuItem::Add(std::unique_ptr<MenuItem> item) {
  // Taken before the move empties the pointer, so item must not be null. The reference outlasts
  // growth of items_, which moves only the pointers.
  MenuItem& ref = *item;
  ref.parentItem_ = this;
  ref.root_ = root_;
  ref.parent_ = this;
  items_.push_back(std::move(item));
  Changed();
  return ref;
}

MenuItem& MenuItem::Add(std::string name, const Options& options) {
  return Add(std::make_unique<MenuItem>(std::move(name), options));
}

MenuItem* MenuItem::Find(std::string_view name) {
  if (Name() == name) return this;
  for (auto& item : items_) {
    if (MenuItem* found = item->Find(name)) return found;
  }
  return nullptr;
}

MenuItem* MenuItem::FindCommand(int command) {
  if (command_ == command) return this;
  for (auto& item : items_) {
    if (MenuItem* found = item->FindCommand(command)) return found;
  }
  return nullptr;
}

// Climbs to the top item instead of reading its own root_, which Add copies as it stands then: a
// submenu filled before it is attached has null there, yet still finds the menu.
Menu* MenuItem::Root() const {
  const MenuItem* top = this;
  while (top->parentItem_) top = top->parentItem_;
  return top->root_;
}

void MenuItem::DoClick() {
  // A disabled item cannot be picked, from the program either.
  if (Enabled()) Control::DoClick();
}

void MenuItem::Changed() {
  if (Menu* menu = Root()) menu->Tell();
}

void Menu::Tell() {
  if (update_.Held()) {
    pending_ = true;
    return;
  }
  Changed();
}

void Menu::EndUpdate() {
  // End is asked first, so the mark is cleared only when it returns true; until then it stays for
  // a later EndUpdate.
  if (update_.End() && std::exchange(pending_, false)) Changed();
}

Menu::Menu(std::string name) : Control(name), items_(name + "Items") {
  items_.root_ = this;
  // Items reach the owner form, and its error handler, through the menu.
  items_.parent_ = this;
}

MenuItem& Menu::Find(std::string_view name) {
  MenuItem* found = items_.Find(name);
  // The top item is found by name too, as "MainItems" in a menu named "Main", but counts as
  // missing because it is no real entry.
  if (!found || found == &items_) throw Error("В меню " + Name() + " нет пункта " + std::string(name) + ".");
  return *found;
}

void Menu::SetImages(ImageList* images) {
  images_ = images;
  Tell();
}

void Menu::SetOwner(Form* owner) {
  owner_ = owner;
  parent_ = owner;
}

MenuItem* MainMenu::ItemForShortcut(ShortCut key) {
  if (key.key == Key::None) return nullptr;
  std::vector<MenuItem*> pending{&Items()};
  while (!pending.empty()) {
    MenuItem* item = pending.back();
    pending.pop_back();
    // Skips the whole branch, since children are pushed only further down. The top item is exempt.
    // The last child pushed is looked at first, so of two siblings with the same shortcut the
    // later one wins.
    if (item != &Items() && (!item->Visible() || !item->Enabled())) continue;
    if (item->Shortcut() == key || item->ExtraShortcut() == key) return item;
    for (auto& child : item->Items()) pending.push_back(child.get());
  }
  return nullptr;
}

void MainMenu::Changed() {
  if (Form* form = Owner()) {
    if (FormPeer* w = form->Window()) w->MenuChanged();
  }
}

void PopupMenu::PopupFor(Control& component, Point screen) {
  popupComponent_ = &component;
  if (!Owner()) SetOwner(component.OwnerForm());
  if (onPopup) Dispatch([this] { onPopup(*this); });
  // Read after onPopup, so an owner set by the handler counts. With no owner nothing opens, though
  // onPopup has already run.
  Form* form = Owner();
  if (!form) return;
  Application& app = form->App();
  if (Backend* backend = app.GetBackend()) {
    backend->ShowPopupMenu(*this, screen);
  } else if (app.onPopupMenu) {
    app.onPopupMenu(*this, screen);
  }
}

}  // namespace orvella::ui

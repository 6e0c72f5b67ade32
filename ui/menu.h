#pragma once
// Menus: the form's menu bar and popup menus, trees of items with captions,
// pictures from an image list, a default (bold) item and separators ("-").
// An item's onClick fires when the user picks it (mouse, its & letter, its
// shortcut) and for Click() from the program, never for a disabled item; a
// popup menu's onPopup fires before it opens. Setters raise no events, as in
// the form library. Changing an item's caption, picture, visibility or
// enabled state shows at once in a menu bar and at the next opening of a
// popup. Menus and items have no window of their own. A menu bar is built
// again for each change; between BeginUpdate and EndUpdate of its menu the
// changes are gathered into one rebuild at the end (ui/items.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/image.h"
#include "ui/items.h"

namespace orvella::ui {

class Form;
class Menu;

// The pictures of a form's menus, by index.
class ImageList {
 public:
  int Add(PicturePtr picture) {
    pictures_.push_back(std::move(picture));
    return static_cast<int>(pictures_.size()) - 1;
  }
  int Count() const { return static_cast<int>(pictures_.size()); }
  // nullptr for an index out of range.
  const imaging::Picture* At(int index) const {
    return index >= 0 && index < Count() ? pictures_[index].get() : nullptr;
  }

 private:
  std::vector<PicturePtr> pictures_;
};

// How a menu shows a shortcut after its caption: "Ctrl+Shift+S", "F9";
// "" for none.
std::string ShortCutText(ShortCut shortcut);

struct MenuItemOptions {
  const char* caption = "";
  int imageIndex = -1;
  ShortCut shortcut{};
  bool isDefault = false;
};

class MenuItem : public Control {
 public:
  using Options = MenuItemOptions;

  explicit MenuItem(std::string name, const Options& options = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool IsSeparator() const { return caption_ == "-"; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  // Drawn bold; a double click on what opened the menu would pick it.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  // A key that picks the item without opening its menu: F1..F12, or a
  // letter with Ctrl (and Shift).
  ShortCut Shortcut() const { return shortcut_; }
  void SetShortcut(ShortCut key);
  // A second key that picks the item too; menus do not show it.
  ShortCut ExtraShortcut() const { return extraShortcut_; }
  void SetExtraShortcut(ShortCut key) { extraShortcut_ = key; }

  MenuItem& Add(std::unique_ptr<MenuItem> item);
  MenuItem& Add(std::string name, const Options& options = {});
  const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
  // This item or one below it, by name or by command number.
  MenuItem* Find(std::string_view name);
  MenuItem* FindCommand(int command);

  // A number no other item of the process has; native menus report it.
  int Command() const { return command_; }
  Menu* Root() const;

 protected:
  void VisibleChanged() override { Changed(); }
  void EnabledChanged() override { Changed(); }
  void DoClick() override;

 private:
  friend class Menu;
  void Changed();

  std::string caption_;
  int imageIndex_ = -1;
  ShortCut shortcut_{};
  ShortCut extraShortcut_{};
  bool default_ = false;
  int command_;
  std::vector<std::unique_ptr<MenuItem>> items_;
  Menu* root_ = nullptr;
  MenuItem* parentItem_ = nullptr;
};

class Menu : public Control {
 public:
  explicit Menu(std::string name);

  MenuItem& Items() { return items_; }
  const MenuItem& Items() const { return items_; }
  MenuItem& Add(std::string name, const MenuItem::Options& options = {}) { return items_.Add(std::move(name), options); }
  MenuItem& Find(std::string_view name);
  ImageList* Images() const { return images_; }
  void SetImages(ImageList* images);
  // The form whose handlers the items run in.
  Form* Owner() const { return owner_; }
  void SetOwner(Form* owner);

  void BeginUpdate() { update_.Begin(); }
  void EndUpdate();

  // An item changed: the native menu shows it, now or at EndUpdate.
  void Tell();

 protected:
  virtual void Changed() {}

 private:
  MenuItem items_;
  UpdateDepth update_;
  bool pending_ = false;
  ImageList* images_ = nullptr;
  Form* owner_ = nullptr;
};

// The menu bar of a form (Form::SetMenu).
class MainMenu : public Menu {
 public:
  using Menu::Menu;
  void AttachTo(Form* form) { SetOwner(form); }
  // The item whose shortcut this is, among the visible and enabled ones.
  MenuItem* ItemForShortcut(ShortCut key);

 protected:
  void Changed() override;
};

class PopupMenu : public Menu {
 public:
  using Menu::Menu;

  // The control the menu was last opened over.
  Control* PopupComponent() const { return popupComponent_; }
  NotifyEvent onPopup;

  // Opens the menu at a screen point for a control: onPopup, then the native
  // menu (headless: the application's onPopupMenu), whose pick runs the item.
  void PopupFor(Control& component, Point screen);

 private:
  Control* popupComponent_ = nullptr;
};

}  // namespace orvella::ui

#pragma once
// A page control and its tab sheets. The sheets are the page control's
// children, in tab order; each fills the area under the tab row, and only the
// active one is visible (the page control sets its sheets' visibility). The
// first sheet added is active until another is chosen.
//
// Events, as the form library raises them: onChanging and onChange only for
// the user's switch of tabs: onChanging first, and a handler that clears
// allowChange (or fails) keeps the old page; then onChange once. Choosing the page from
// the program (SetActivePage, SetActivePageIndex) raises nothing.

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/items.h"

namespace orvella::ui {

class PageControl;

using TabChangingEvent = std::function<void(Control& sender, bool& allowChange)>;

// What the native tab control is told; the sheets' own windows follow their
// visibility through the base peer. The tabs follow the item protocol of
// ui/items.h: a sheet added or removed is one tab inserted or deleted.
class PageControlPeer : public ItemsPeer {
 public:
  // The caption of one sheet.
  virtual void ItemChanged(int index) = 0;
  virtual void ActivePageChanged() = 0;
  virtual void StyleChanged() = 0;

 protected:
  ~PageControlPeer() = default;
};

struct TabSheetOptions {
  const char* caption = "";
};

class TabSheet : public Container {
 public:
  using Options = TabSheetOptions;

  explicit TabSheet(std::string name, const Options& options = {});

  // The text of the sheet's tab.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // The page control it lies in, or nullptr.
  ui::PageControl* PageControl() const;
  // Its place among the page control's sheets; -1 outside one.
  int PageIndex() const;

 protected:
  // In a page control a sheet always fills the area under the tabs.
  bool AcceptBounds(Rect& proposed) override;

 private:
  std::string caption_;
};

struct PageControlOptions {
  ui::Font font{};
};

class PageControl : public Container {
 public:
  using Options = PageControlOptions;

  explicit PageControl(std::string name, const Options& options = {});

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TabSheet& Pages(int index) const { return *pages_.at(index); }
  const std::vector<TabSheet*>& PageList() const { return pages_; }

  // The sheet shown, or nullptr when there is none.
  TabSheet* ActivePage() const { return active_; }
  // No event; a sheet of another control is ignored.
  void SetActivePage(TabSheet* sheet);
  int ActivePageIndex() const;
  // Out of range means no change.
  void SetActivePageIndex(int index);

  const ui::Font& Font() const { return font_; }
  void SetFont(ui::Font font);

  // The area under the tab row, where the sheets lie: inside the border, in
  // this control's coordinates.
  Rect ClientRect() const override { return ClientRectFor(Bounds()); }

  TabChangingEvent onChanging;
  NotifyEvent onChange;

  // The native tab control: the user clicked the tab of that index. Returns
  // whether the switch happened (false: refused by onChanging, or out of
  // range); on false the peer shows the active page's tab again.
  bool UserSelectPage(int index);

 protected:
  Rect ClientRectFor(const Rect& bounds) const override;
  void BoundsChanged(const Rect& oldBounds) override;
  void ChildAdded(Control& child) override;
  void ChildRemoving(Control& child) override;

 private:
  friend class TabSheet;
  // Sheets fill the client area; the active one alone is visible.
  void Arrange();
  void Activate(TabSheet* sheet);

  std::vector<TabSheet*> pages_;
  TabSheet* active_ = nullptr;
  ui::Font font_;
};

}  // namespace orvella::ui

/*
 * Keeps the list of tab sheets in step with the control's children and shows one of them at a
 * time. Adding, removing or resizing goes through Arrange, which sets every sheet's bounds and
 * visibility; switching goes through Activate, which changes visibility alone. The native tab
 * control is told after pages_ and active_ are up to date, so it can read the new state from here.
 * A user's switch asks onChanging first, then joins the same Activate.
 */
#include "ui/page_control.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/form.h"

namespace orvella::ui {

TabSheet::TabSheet(std::string name, const Options& options) : Container(std::move(name)), caption_(options.caption) {}

void TabSheet::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  // The caption is drawn on the page control's tab, not in the sheet.
  if (ui::PageControl* pages = PageControl()) {
    int index = PageIndex();
    pages->ToPeer<PageControlPeer>([index](PageControlPeer& p) { p.ItemChanged(index); });
  }
}

ui::PageControl* TabSheet::PageControl() const { return dynamic_cast<ui::PageControl*>(Parent()); }

int TabSheet::PageIndex() const {
  ui::PageControl* pages = PageControl();
  if (!pages) return -1;
  const auto& list = pages->PageList();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool TabSheet::AcceptBounds(Rect& proposed) {
  if (ui::PageControl* pages = PageControl()) {
    Rect client = pages->ClientRect();
    // Whatever was proposed is replaced. The origin is 0, 0 because sheets are placed relative to
    // the client area, not to the page control's corner.
    proposed = {0, 0, client.width, client.height};
  }
  return true;
}

PageControl::PageControl(std::string name, const Options& options) : Container(std::move(name)), font_(options.font) {}

Rect PageControl::ClientRectFor(const Rect& bounds) const {
  Form* form = OwnerForm();
  Metrics m = form ? form->App().SystemMetrics() : Metrics{};
  // With a frame of 4 and a tab row of 24, a 300 by 200 control leaves 292 by 172 at 4, 24. A
  // control smaller than its frame gets a size of 0, not a negative one.
  return {m.tabFrame, m.tabHeight, std::max(0, bounds.width - 2 * m.tabFrame),
          std::max(0, bounds.height - m.tabHeight - m.tabFrame)};
}

void PageControl::BoundsChanged(const Rect& oldBounds) {
  Container::BoundsChanged(oldBounds);
  Arrange();
}

void PageControl::Arrange() {
  Rect client = ClientRect();
  for (TabSheet* sheet : pages_) {
    sheet->SetBounds({0, 0, client.width, client.height});
    sheet->SetVisible(sheet == active_);
  }
}

void PageControl::ChildAdded(Control& child) {
  auto* sheet = dynamic_cast<TabSheet*>(&child);
  if (!sheet) return;
  pages_.push_back(sheet);
  // Must come before Arrange, which would otherwise hide the first sheet.
  if (!active_) active_ = sheet;
  Arrange();
  int index = PageCount() - 1;
  ToPeer<PageControlPeer>([index](PageControlPeer& p) { p.ItemInserted(index); });
}

void PageControl::ChildRemoving(Control& child) {
  auto it = std::find(pages_.begin(), pages_.end(), &child);
  if (it == pages_.end()) return;
  auto index = it - pages_.begin();
  pages_.erase(it);
  if (active_ == &child) {
    // The next sheet takes its place, or the one before the last.
    active_ = pages_.empty() ? nullptr : pages_[std::min<std::size_t>(index, pages_.size() - 1)];
  }
  Arrange();
  ToPeer<PageControlPeer>([index](PageControlPeer& p) { p.ItemDeleted(static_cast<int>(index)); });
}

void PageControl::Activate(TabSheet* sheet) {
  active_ = sheet;
  // The sheets' windows hear of it through their own visibility.
  for (TabSheet* s : pages_) s->SetVisible(s == active_);
  ToPeer<PageControlPeer>([](PageControlPeer& p) { p.ActivePageChanged(); });
}

void PageControl::SetActivePage(TabSheet* sheet) {
  // A null sheet passes when a page is active, and Activate then hides them all.
  if (sheet == active_ || (sheet && sheet->PageControl() != this)) return;
  Activate(sheet);
}

int PageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void PageControl::SetActivePageIndex(int index) {
  if (index < 0 || index >= PageCount()) return;
  SetActivePage(pages_[index]);
}

void PageControl::SetFont(ui::Font font) {
  font_ = std::move(font);
  ToPeer<PageControlPeer>([](PageControlPeer& p) { p.StyleChanged(); });
}

bool PageControl::UserSelectPage(int index) {
  if (index < 0 || index >= PageCount()) return false;
  TabSheet* sheet = pages_[index];
  if (sheet == active_) return true;
  // With a handler the answer starts as no, and only a handler that returns normally has its own
  // answer, yes by default, copied here.
  bool allow = !onChanging;
  // A handler that fails keeps the old page, as a refusal does.
  if (onChanging) Dispatch([&] {
    bool answer = true;
    onChanging(*this, answer);
    allow = answer;
  });
  if (!allow) return false;
  ChangeFromUser([&] { Activate(sheet); }, onChange ? std::function<void()>([this] { onChange(*this); }) : nullptr);
  return true;
}

}  // namespace orvella::ui

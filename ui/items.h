#pragma once
// One item protocol for every list-like kind: the drop-down (ComboBox), the
// list box, the list view's rows, a page control's sheets and a menu's items
// speak it with the same verbs, and each verb means the same in every kind.
//
// The control:
//   Add(item)        appends (a sorted list box inserts in order); returns
//                    the index it went to
//   Insert(i, item)  puts the item at i
//   Delete(i)        removes the item at i
//   Clear()          removes every item; nothing stays selected
//   SetItems(items)  replaces every item at once: the bulk fill
//   IndexOf(text)    the first item equal to text without regard to letter
//                    case (Latin and Cyrillic of Windows-1251), or -1
//   BeginUpdate(), EndUpdate()
//                    hold the native list's repainting until the outermost
//                    EndUpdate; pairs nest. UpdateScope does the pair for a
//                    scope, also when it ends by an exception.
//
// The peer hears each change as that one operation, never as a refill: an
// added item costs one native insert, so filling a list of N items one by
// one costs N native calls, not N^2/2.

namespace orvella::ui {

class ItemsPeer {
 public:
  // One item came at index; the selection may have moved with it.
  virtual void ItemInserted(int index) = 0;
  // The item at index went; the selection may have moved with it.
  virtual void ItemDeleted(int index) = 0;
  // Every item went.
  virtual void ItemsCleared() = 0;
  // Every item was replaced (SetItems, sorting): one refill with repainting
  // held, and the selection.
  virtual void ItemsChanged() = 0;
  // true at the outermost BeginUpdate, false at its EndUpdate (the window
  // then repaints once).
  virtual void UpdateHeld(bool held) = 0;

 protected:
  ~ItemsPeer() = default;
};

// How deep BeginUpdate/EndUpdate pairs are nested in one control.
class UpdateDepth {
 public:
  // Whether this is the outermost BeginUpdate.
  bool Begin() { return depth_++ == 0; }
  // Whether this ends the outermost pair; an EndUpdate without a Begin is
  // ignored.
  bool End() { return depth_ > 0 && --depth_ == 0; }
  bool Held() const { return depth_ > 0; }

 private:
  int depth_ = 0;
};

// BeginUpdate now, EndUpdate when the scope ends.
template <class Kind>
class UpdateScope {
 public:
  explicit UpdateScope(Kind& kind) : kind_(kind) { kind_.BeginUpdate(); }
  ~UpdateScope() { kind_.EndUpdate(); }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;

 private:
  Kind& kind_;
};

}  // namespace orvella::ui

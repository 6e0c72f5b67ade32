#pragma once
// The design tab's interaction: the current button, the selection, the band
// dragged on the background, the snap guides, the drag, the copied buttons
// and the popup's button; the keyboard, the mouse, copy and paste, and
// lining buttons up. Every change it makes goes through the Design.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/project_file.h"
#include "editor/document/design.h"
#include "editor/logic/button_layout.h"
#include "editor/logic/design_geometry.h"
#include "ui/image.h"
#include "ui/menu.h"
#include "ui/page_control.h"

namespace orvella {
namespace platform {
class Dialogs;
}
namespace ui {
class Application;
}

namespace editor {

// The controls of the design tab.
struct DesignControls {
  ui::PageControl& pages;
  ui::TabSheet& sheet;
  ui::Image& background;
  ui::Image& logo;
  ui::PopupMenu& popup;
};

class DesignEditor {
 public:
  // refresh: the window's commands follow the current button and the selection.
  DesignEditor(ui::Application& app, Design& design, platform::Dialogs& dialogs, DesignControls controls,
               std::function<void()> refresh);

  // A button's properties asked for (Enter, a double click).
  std::function<void(int slot)> onProperties;

  bool Dragging = false;
  // Where in the grabbed picture the drag started, in its own pixels.
  int DragStartX = 0;
  int DragStartY = 0;
  // The slot whose popup menu opened last.
  int PopupSlot = 0;

  // The button last clicked, dragged, added, edited or brought to the
  // front; -1 for none. Framed on the design only.
  int CurrentSlot() const { return currentSlot_ >= 0 && design_[currentSlot_].InUse() ? currentSlot_ : -1; }
  void SetCurrentSlot(int slot);
  // The current button and the others selected with it, in slot order.
  std::vector<int> SelectedSlots() const;
  // Shift+click: a button joins the selection or leaves it.
  void ToggleSelected(int slot);
  // The buttons the band touches (with add, besides those selected).
  void SelectInBand(ui::Rect band, bool add);
  // The band being dragged on the background; empty when none.
  ui::Rect Band() const { return band_; }
  const std::vector<SnapGuide>& Guides() const { return guides_; }
  bool HasCopies() const { return !copied_.empty(); }

  // The selected buttons moved by the given pixels, kept on the background;
  // one step, joining the key moves of the same button before it.
  void MoveCurrentBy(int dx, int dy);
  // Each moved as the selection's box says; one step.
  void AlignSelection(AlignKind kind);
  // Ctrl+D a copy of the current button 10 pixels down and right; Ctrl+C
  // keeps the current button, Ctrl+V adds a copy of what was kept, 10 pixels
  // further down and right at every paste. Copies stay on the background.
  void DuplicateCurrent();
  void CopyCurrent();
  void PasteCopied();
  // New buttons made as they are given, in the lowest free slots, each in
  // front of the ones before it: one step of that name. The table's message
  // and nothing made when they do not all fit. Returns their slots.
  std::vector<int> AddNewButtons(const std::vector<ProjectButton>& buttons, const std::string& name);

  // A new button's picture gets the design tab's mouse and popup.
  void WireButtonPicture(ui::Image& image);
  void ButtonClick(ui::Control& sender);
  void ButtonMouseMove(ui::Control& sender, ui::ShiftState shift, int x, int y);
  void ButtonDoubleClick(ui::Control& sender);
  void BackgroundMouseDown(ui::ShiftState shift, int x, int y);
  void BackgroundMouseMove(ui::ShiftState shift, int x, int y);
  void BackgroundMouseUp(ui::ShiftState shift);
  // Arrows move the current button by 1 pixel (10 with Shift), Delete
  // deletes it, Enter opens its properties, Tab and Shift+Tab make the next
  // or previous button in stacking order current; Ctrl+D, C, V copy.
  void KeyDown(ui::Key& key, ui::ShiftState shift);
  // Shift+F10 or the menu key while the design tab shows: the popup of the
  // button under the pointer, else of the button last worked on, else the
  // background's.
  void ContextPopup(ui::Point mousePos, bool& handled);

  // The popup's commands on its button.
  void PopupOpened();
  void FlipPopupButton();
  void PopupButtonToFront();
  void DeletePopupButton();

  // Undo (false) or redo (true) of the next step, and the current button after it.
  void StepThroughHistory(bool forward);
  // A slot was emptied: it leaves the selection.
  void ButtonRemoved(int slot);
  // The drag under way is forgotten (an Open).
  void Reset();
  // The current button's frame, the selection's and the band, and the snap
  // guides, drawn over the composed design.
  void DrawDesignOverlay(std::uint32_t* buffer, int width, const ui::Rect& area) const;

 private:
  ui::Rect CurrentFrame() const;
  void FrameSlot(std::uint32_t* buffer, int width, const ui::Rect& area, const ui::Rect& frame) const;
  void ShowGuides(std::vector<SnapGuide> guides);
  // Records the drag that is under way when the button moved.
  void FinishDrag();

  ui::Application& app_;
  Design& design_;
  platform::Dialogs& dialogs_;
  ui::PageControl& pages_;
  ui::TabSheet& sheet_;
  ui::Image& background_;
  ui::Image& logo_;
  ui::PopupMenu& popup_;
  std::function<void()> refresh_;

  int currentSlot_ = -1;
  // The selected buttons besides the current one.
  std::vector<int> selected_;
  // The band on the background: where it started, and the rectangle now.
  std::optional<ui::Point> bandStart_;
  ui::Rect band_;
  // A Shift+click selects; the click that follows does not flip.
  bool shiftDown_ = false;
  std::vector<SnapGuide> guides_;
  // The button held in the drag under way and where it was before.
  std::optional<std::pair<int, ProjectButton>> dragStart_;
  // The other selected buttons of a drag under way, where they were.
  std::vector<std::pair<int, ProjectButton>> dragOthers_;
  // What Ctrl+C kept: the button and its size on the design then (a
  // placeholder has no picture file to give one).
  struct CopiedButton {
    ProjectButton button;
    int width = 0;
    int height = 0;
  };
  std::vector<CopiedButton> copied_;
  int pasteCount_ = 0;
};

}  // namespace editor
}  // namespace orvella

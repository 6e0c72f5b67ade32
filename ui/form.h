#pragma once
// A top-level window and the controls it owns. Forms are built from a layout
// table; the program's handlers are bound in the form's constructor. Without
// a backend the form runs headless: state only, no windows.
//
// Events: onCreate when the application creates the form; onShow before it
// appears, at every showing (modal ones included), as the form library
// raises it; onCanResize before every change of its size, the program's
// and the user's alike, and onResize after it; onCloseQuery before it closes;
// onDestroy when the application ends; onKeyPress for Enter and Esc pressed
// while no control of the form has the focus.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "ui/control.h"
#include "ui/layout.h"

namespace orvella::ui {

class Application;
class Button;
class MainMenu;

enum class BorderStyle { None, Single, Sizeable };
enum class FormPosition { Designed, ScreenCenter, MainFormCenter };

using CloseQueryEvent = std::function<void(Control& sender, bool& canClose)>;
// The proposed outer size; the handler may change it, or refuse the change.
using CanResizeEvent = std::function<void(Control& sender, int& newWidth, int& newHeight, bool& resize)>;

// The native window of a form; it reads the form's state.
class FormPeer {
 public:
  virtual void CaptionChanged() = 0;
  virtual void StyleChanged() = 0;
  virtual void MenuChanged() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Runs until the form's modal result is set.
  virtual void RunModal() = 0;
  virtual Point ClientToScreen(Point p) = 0;

 protected:
  ~FormPeer() = default;
};

class Form : public Container {
 public:
  Form(Application& app, std::string name, std::span<const ControlLayout> layout = {});
  ~Form() override;

  Application& App() const { return app_; }
  // Every program's form is a window of the same kind.
  std::type_index PeerKind() const override { return typeid(Form); }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  ui::BorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(ui::BorderStyle style);
  // Close, minimise and system menu in the title bar.
  bool CaptionButtons() const { return captionButtons_; }
  void SetCaptionButtons(bool shown);
  // The maximise button of a sizeable window with caption buttons.
  bool MaximizeBox() const { return maximizeBox_; }
  void SetMaximizeBox(bool shown);
  FormPosition Position() const { return position_; }
  void SetPosition(FormPosition position) { position_ = position; }
  // Nothing means the system's button-face colour.
  Color BackgroundColor() const;
  void SetBackgroundColor(std::optional<Color> color);
  // Resource number of the window's icon; 0 for none.
  int IconId() const { return iconId_; }
  void SetIconId(int id) { iconId_ = id; }
  // The menu bar; the form does not own it.
  MainMenu* Menu() const { return menu_; }
  void SetMenu(MainMenu* menu);
  // Smallest outer size the user or the program may give the window; 0: none.
  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }
  void SetMinSize(int width, int height);

  // The outer size follows the client size through the system's metrics.
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  // Shows the layout at a display scale: the client size and every control's
  // place and size are multiplied by scale, and the pictures are shown
  // scaled by the picture surface (their places stay in design pixels).
  // Fonts follow the display's scale by themselves. Once, before showing.
  void ScaleLayout(double scale);
  // Where the client area starts inside the outer window: frame, title bar
  // and menu bar.
  Point ClientOffset() const;
  Rect ClientRect() const override { return {0, 0, ClientWidth(), ClientHeight()}; }
  Point ClientToScreen(Point p) const override;

  // Fires OnShow, places the window (centred, when its position says so),
  // then shows it.
  void Show();
  void Hide();
  bool Showing() const { return showing_; }
  // Asks OnCloseQuery; a modal form then ends with mrCancel, the main form
  // ends the program, any other form hides.
  void Close();
  // Realises the form first when a backend exists and it is not yet.
  int ShowModal();
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  bool Modal() const { return modal_; }

  // True from construction until the application creates the form: places
  // set meanwhile are design places, and anchors do not move anything.
  bool Loading() const { return loading_; }

  // The control with the keyboard focus, or nullptr.
  WinControl* ActiveControl() const { return activeControl_; }
  // Enter or Esc pressed in this form: the focused control's key press event
  // (the form's own when nothing has the focus); unless that swallowed it,
  // Enter presses the focused button, else the form's default button, and
  // Esc its cancel button. No other key press ends a dialog. Returns whether
  // the key was used.
  bool DialogKey(char key);

  NotifyEvent onCreate;
  NotifyEvent onShow;
  NotifyEvent onDestroy;
  NotifyEvent onResize;
  CanResizeEvent onCanResize;
  CloseQueryEvent onCloseQuery;

  // Finds a control of the layout (or added later) by its design name.
  template <class T>
  T& Find(std::string_view name) const {
    auto* found = dynamic_cast<T*>(&FindControl(name));
    if (!found) throw Error("В окне " + Name() + " элемент " + std::string(name) + " другого вида.");
    return *found;
  }
  Control& FindControl(std::string_view name) const;
  // Builds more controls from layout rows (the form's own table, or rows a
  // program adds at run time).
  void Build(std::span<const ControlLayout> layout);

  // Backend side.
  FormPeer* Window() const { return PeerAs<FormPeer>(); }
  // The user moved or sized the window.
  void BoundsFromPeer(const Rect& bounds);
  // Asks onCanResize and the minimum size about an outer size the user is
  // dragging to; returns false to refuse it.
  bool ProposeSize(int& width, int& height);
  void FocusMovedTo(WinControl* control) { activeControl_ = control; }
  void Created();    // OnCreate, through the default error handler
  void Destroyed();  // OnDestroy, then the native windows go

 protected:
  void BoundsChanged(const Rect& oldBounds) override;
  Rect ClientRectFor(const Rect& bounds) const override;
  bool AcceptBounds(Rect& proposed) override;

 private:
  void Place();
  Button* FindButton(const std::function<bool(const Button&)>& wanted) const;

  Application& app_;
  std::string caption_;
  ui::BorderStyle borderStyle_ = ui::BorderStyle::Sizeable;
  bool captionButtons_ = true;
  bool maximizeBox_ = true;
  FormPosition position_ = FormPosition::Designed;
  std::optional<Color> color_;
  int iconId_ = 0;
  MainMenu* menu_ = nullptr;
  int minWidth_ = 0;
  int minHeight_ = 0;
  bool loading_ = true;
  bool showing_ = false;
  bool closedWhileShowing_ = false;
  bool modal_ = false;
  int modalResult_ = 0;
  bool destroyed_ = false;
  WinControl* activeControl_ = nullptr;
};

}  // namespace orvella::ui

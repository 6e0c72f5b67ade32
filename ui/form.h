#pragma once
// A top-level window and the controls it owns. Forms are built from a layout
// table; the program's handlers are bound in the form's constructor. Without
// a backend the form runs headless: state only, no windows.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/layout.h"

namespace orvella::ui {

class Application;
class Surface;

enum class BorderStyle { None, Single, Sizeable };
enum class FormPosition { Designed, ScreenCenter, MainFormCenter };

using CloseQueryEvent = std::function<void(Control& sender, bool& canClose)>;

// The native window of a form; it reads the form's state.
class FormPeer : public ControlPeer {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Runs until the form's modal result is set.
  virtual void RunModal() = 0;
  virtual Point ClientToScreen(Point p) = 0;
};

class Form : public Control {
 public:
  Form(Application& app, std::string name, std::span<const ControlLayout> layout = {});
  ~Form() override;

  Application& App() const { return app_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  ui::BorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(ui::BorderStyle style);
  // Close, minimise and system menu in the title bar.
  bool CaptionButtons() const { return captionButtons_; }
  void SetCaptionButtons(bool shown);
  FormPosition Position() const { return position_; }
  void SetPosition(FormPosition position) { position_ = position; }
  // Nothing means the system's button-face colour.
  Color BackgroundColor() const;
  void SetBackgroundColor(std::optional<Color> color);
  // Resource number of the window's icon; 0 for none.
  int IconId() const { return iconId_; }
  void SetIconId(int id) { iconId_ = id; }

  // The outer size follows the client size through the system's metrics.
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  // Where the client area starts inside the outer window.
  Point ClientOffset() const;
  Point ClientToScreen(Point p) const;

  // Fires OnShow the first time, places the window, then shows it.
  void Show();
  void Hide();
  bool Showing() const { return showing_; }
  // Asks OnCloseQuery; a modal form then ends with mrCancel, the main form
  // ends the program, any other form hides.
  void Close();
  int ShowModal();
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  bool Modal() const { return modal_; }

  NotifyEvent onCreate;
  NotifyEvent onShow;
  NotifyEvent onDestroy;
  CloseQueryEvent onCloseQuery;

  // Finds a control of the layout (or added later) by its design name.
  template <class T>
  T& Find(std::string_view name) const {
    return dynamic_cast<T&>(FindControl(name));
  }
  Control& FindControl(std::string_view name) const;
  // The windowed controls, bottom first.
  const std::vector<std::unique_ptr<WinControl>>& Controls() const { return controls_; }
  // The client-filling surface of the form's pictures; made on first use.
  Surface& PictureSurface();
  bool HasPictureSurface() const { return surface_ != nullptr; }
  // Takes ownership of a control made at run time.
  Control& Adopt(std::unique_ptr<Control> control);

  // Backend side.
  FormPeer* Peer() const { return peer_.get(); }
  void SetPeer(std::unique_ptr<FormPeer> peer) { peer_ = std::move(peer); }
  // A change the user made to the window (moving or sizing it) comes back.
  void BoundsFromPeer(const Rect& bounds);
  void Created();    // OnCreate, through the default error handler
  void Destroyed();  // OnDestroy, then the native windows go

 protected:
  void Changed(Change what, const Rect& oldBounds) override;

 private:
  void Build(std::span<const ControlLayout> layout);
  void Place();
  void FitClientControls();

  Application& app_;
  std::string caption_;
  ui::BorderStyle borderStyle_ = ui::BorderStyle::Sizeable;
  bool captionButtons_ = true;
  FormPosition position_ = FormPosition::Designed;
  std::optional<Color> color_;
  int iconId_ = 0;
  bool showing_ = false;
  bool shownOnce_ = false;
  bool closedWhileShowing_ = false;
  bool modal_ = false;
  int modalResult_ = 0;
  bool destroyed_ = false;
  Surface* surface_ = nullptr;
  std::vector<std::unique_ptr<WinControl>> controls_;
  std::vector<std::unique_ptr<Control>> graphics_;
  std::unique_ptr<FormPeer> peer_;
};

}  // namespace orvella::ui

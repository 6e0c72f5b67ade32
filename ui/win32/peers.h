#pragma once
// Inside the Win32 peers: the windows behind forms and windowed controls.
// Only ui/win32 and its tests include this header.

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/static_text.h"
#include "ui/surface.h"

namespace orvella::ui::win32 {

HINSTANCE Instance();
std::wstring Wide(std::string_view cp1251);
COLORREF ToColorRef(Color color);
HCURSOR CursorFor(ui::Cursor cursor);
// Fonts and solid brushes live as long as the process: a handful of them
// serve every window, and a control may keep using one after its peer goes.
HFONT FontFor(const Font& font);
HBRUSH BrushFor(Color color);
// Registers a window class once per process.
void RegisterClassOnce(const wchar_t* name, WNDPROC proc, UINT style, HCURSOR cursor);

// Window styles of a form's border choice; shared by the form window and the
// metrics, so that both agree on the frame.
DWORD FormStyle(BorderStyle border, bool captionButtons);

// The peer of a windowed control in a child window of its form's window. The
// child's GWLP_USERDATA points here, so the form window reaches the control
// of a notification without any list.
class ChildPeer : public ControlPeer {
 public:
  ChildPeer(const ChildPeer&) = delete;
  ChildPeer& operator=(const ChildPeer&) = delete;
  ~ChildPeer() override;

  HWND Handle() const { return hwnd_; }
  virtual WinControl& Owner() const = 0;
  // WM_COMMAND notifications, reflected by the form window.
  virtual void Command(WORD /*code*/) {}
  // WM_CTLCOLORSTATIC, reflected; nothing means the default colours.
  virtual HBRUSH ColorStatic(HDC /*dc*/) { return nullptr; }

  static ChildPeer* From(HWND child);

 protected:
  ChildPeer() = default;
  void Attach(HWND hwnd);
  void Detach();
  // What every windowed control does with bounds and visibility.
  void ApplyCommon(Change what);

  HWND hwnd_ = nullptr;
};

class FormWindow : public FormPeer {
 public:
  FormWindow(Form& form, HWND owner);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  Form& Owner() const { return form_; }
  int NextChildId() { return nextChildId_++; }

  void Changed(Change what) override;
  void Show() override;
  void Hide() override;
  void RunModal() override;
  Point ClientToScreen(Point p) override;

  static bool IsFormWindow(HWND hwnd);

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  void ApplyBounds();
  void ApplyStyle();
  void ApplyIcon();
  // Tells the form where the window really is when that differs from its
  // bounds (the user moved it, or the system refused a size).
  void ReportBounds();
  HWND DefaultButton() const;

  Form& form_;
  HWND hwnd_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool applying_ = false;
  int nextChildId_ = 100;  // clear of IDOK and IDCANCEL
};

class SurfaceWindow : public ChildPeer {
 public:
  SurfaceWindow(Surface& surface, FormWindow& parent);

  WinControl& Owner() const override { return surface_; }
  void Changed(Change what) override;
  void Invalidate(const Rect& area) override;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc, const RECT& area);

  Surface& surface_;
  bool releasing_ = false;
};

// A stock control (STATIC, BUTTON) showing a caption in a font.
class CaptionPeer : public ChildPeer {
 public:
  void Changed(Change what) override;

 protected:
  void Create(FormWindow& parent, const wchar_t* windowClass, DWORD exStyle, DWORD style);
  virtual const std::string& Caption() const = 0;
  virtual const ui::Font& Font() const = 0;
  // Styles and font after a change of the control's settings.
  virtual void ApplyStyle() = 0;
};

class StaticTextPeer : public CaptionPeer {
 public:
  StaticTextPeer(StaticText& text, FormWindow& parent);

  WinControl& Owner() const override { return text_; }
  void Command(WORD code) override;
  HBRUSH ColorStatic(HDC dc) override;

 private:
  const std::string& Caption() const override { return text_.Caption(); }
  const ui::Font& Font() const override { return text_.Font(); }
  void ApplyStyle() override;

  StaticText& text_;
  Form& form_;
};

class ButtonPeer : public CaptionPeer {
 public:
  ButtonPeer(Button& button, FormWindow& parent);

  WinControl& Owner() const override { return button_; }
  void Command(WORD code) override;

 private:
  const std::string& Caption() const override { return button_.Caption(); }
  const ui::Font& Font() const override { return button_.Font(); }
  void ApplyStyle() override;

  Button& button_;
};

// Dispatches messages until the modal form has a result or the application
// ends; a quit message is left for the outer loop.
void PumpModal(Form& form);

// For the tests and the programs' glue: the window behind a realised form or
// control, or nullptr.
HWND WindowOf(const Form& form);
HWND WindowOf(const WinControl& control);

}  // namespace orvella::ui::win32

#pragma once
// The Win32 backend of the component layer: real system metrics, the peers
// each kind registered, popup menus and the message loop.

#include <optional>

#include "ui/application.h"

namespace orvella::ui {

class Win32Backend : public Backend {
 public:
  Win32Backend();
  Metrics SystemMetrics() override;
  PeerFactories& Factories() override;
  void ShowPopupMenu(PopupMenu& menu, Point screen) override;
  void RunLoop(Application& app) override;
  void Quit() override;
  std::optional<Point> CursorPos() override;
  // Through GDI when text_render.cpp is linked (see win32::TextDrawing).
  std::vector<std::string> FontFaces() override;
  std::optional<TextMask> RenderText(const std::vector<std::string>& lines, const TextStyle& style) override;
  // Through a few worker threads when background.cpp is linked.
  bool RunInBackground(std::function<void()> work, std::function<void()> done) override;
  bool Post(std::function<void()> fn) override;
};

}  // namespace orvella::ui

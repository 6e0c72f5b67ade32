#pragma once
// The Win32 backend of the component layer: real system metrics, a native
// window for each form and windowed control, and the message loop.

#include "ui/application.h"

namespace orvella::ui {

class Win32Backend : public Backend {
 public:
  Metrics SystemMetrics() override;
  void Realise(Form& form) override;
  void RunLoop(Application& app) override;
  void Quit() override;
};

}  // namespace orvella::ui

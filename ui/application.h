#pragma once
// The application object: title, forms, the message loop and the default
// error handler that turns an Error escaping a handler into an error box.

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "ui/types.h"

namespace orvella::platform {
class Dialogs;
}

namespace orvella::ui {

class Form;
class Application;

// The native toolkit: Win32 in the programs, none in unit tests.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual Metrics SystemMetrics() = 0;
  // Makes the native windows of a form and its windowed controls, hidden.
  virtual void Realise(Form& form) = 0;
  // Dispatches messages until the application is terminated.
  virtual void RunLoop(Application& app) = 0;
  // Wakes the loop so that it sees the termination.
  virtual void Quit() = 0;
};

class Application {
 public:
  explicit Application(platform::Dialogs& dialogs, Backend* backend = nullptr);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // The default title: the program file's name without its extension, every
  // letter after the first in lower case ("C:\ORVELLA.EXE" gives "Orvella").
  void SetTitleFromProgram(const std::string& programPath);

  const Metrics& SystemMetrics() const { return metrics_; }
  void SetMetrics(const Metrics& metrics) { metrics_ = metrics; }
  platform::Dialogs& Dialogs() const { return dialogs_; }
  Backend* GetBackend() const { return backend_; }

  // Realises the form and runs its OnCreate. The first form created is the
  // main form.
  void CreateForm(Form& form);
  Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
  // Shows the main form and runs the message loop until the main form
  // closes; then every form is destroyed, the last created first.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Runs a handler; an exception that escapes it is shown in an error box
  // titled with the application's title, and the program goes on.
  void Dispatch(const std::function<void()>& handler);
  void ShowException(const std::exception& error);

  // Headless modal showing: decides how a modal form ends (tests press its
  // buttons here). Without it a headless modal form ends with mrCancel.
  std::function<int(Form&)> onModal;

 private:
  void DestroyForms();

  platform::Dialogs& dialogs_;
  Backend* backend_;
  Metrics metrics_;
  std::string title_;
  std::vector<Form*> forms_;
  bool terminated_ = false;
};

}  // namespace orvella::ui

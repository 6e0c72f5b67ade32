#pragma once
// The application object: title, forms, the message loop and the default
// error handler that turns an Error escaping a handler into an error box.

#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/peer.h"
#include "ui/text_mask.h"
#include "ui/types.h"

namespace orvella::platform {
class Dialogs;
}

namespace orvella::ui {

class Form;
class Application;
class PopupMenu;
class WinControl;

// The native toolkit: Win32 in the programs, none in unit tests. Each kind
// of control registers the factory of its peer; a form's peer is made hidden.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual Metrics SystemMetrics() = 0;
  virtual PeerFactories& Factories() = 0;
  // The peer of the control's exact kind; throws Error for a kind without one.
  std::unique_ptr<ControlPeer> CreatePeer(WinControl& control);
  // Shows a popup menu at a screen point and runs the item picked, if any.
  virtual void ShowPopupMenu(PopupMenu& menu, Point screen) = 0;
  // Dispatches messages until the application is terminated.
  virtual void RunLoop(Application& app) = 0;
  // Wakes the loop so that it sees the termination.
  virtual void Quit() = 0;
  // Where the pointer is on the screen, when the system says.
  virtual std::optional<Point> CursorPos() { return std::nullopt; }
  // The installed scalable font faces, sorted, each once; those whose
  // names Windows-1251 cannot hold are left out.
  virtual std::vector<std::string> FontFaces() { return {}; }
  // The lines, each centred under the one before, antialiased; the mask is
  // as large as the text. Nothing when the system cannot draw it.
  virtual std::optional<TextMask> RenderText(const std::vector<std::string>& /*lines*/, const TextStyle& /*style*/) {
    return std::nullopt;
  }
  // Runs work on a worker thread, then done on the UI thread from the
  // message loop (modal loops included). False when the backend has no
  // workers; the application then runs both at once.
  virtual bool RunInBackground(std::function<void()> /*work*/, std::function<void()> /*done*/) { return false; }
  // Runs fn on the UI thread from the message loop, after what runs now.
  // False when the backend cannot; the application then runs it at once.
  virtual bool Post(std::function<void()> /*fn*/) { return false; }
};

// What the user reads for an exception: an Error's own message; for the
// C++ library's exceptions (memory, lengths), a Russian sentence with the
// library's detail.
std::string ExceptionMessage(const std::exception& error);
// What the user reads for an exception that carries no message at all.
inline constexpr char kUnknownFailureMessage[] = "Внутренняя ошибка программы: действие не выполнено.";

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
  // The pointer's screen position: the system's, or headless cursorPos.
  std::optional<Point> CursorPos() const { return backend_ ? backend_->CursorPos() : cursorPos; }
  std::optional<Point> cursorPos;
  // The system's fonts (Backend), or headless fontFaces and onRenderText.
  std::vector<std::string> FontFaces() const { return backend_ ? backend_->FontFaces() : fontFaces; }
  std::optional<TextMask> RenderText(const std::vector<std::string>& lines, const TextStyle& style) const;
  std::vector<std::string> fontFaces;
  std::function<std::optional<TextMask>(const std::vector<std::string>&, const TextStyle&)> onRenderText;
  Backend* GetBackend() const { return backend_; }

  // Realises the form and runs its OnCreate. The first form created is the
  // main form.
  void CreateForm(Form& form);
  Form* MainForm() const { return main_; }
  // Forms enter the list when made and leave it when they go, so the
  // application never holds a form that is gone.
  void Register(Form& form);
  void Forget(Form& form);
  const std::vector<Form*>& Forms() const { return forms_; }
  // Shows the main form and runs the message loop until the main form
  // closes; then every form is destroyed, the last created first.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Runs a handler; an exception of any type that escapes it is shown in
  // an error box titled with the application's title, and the program goes on.
  void Dispatch(const std::function<void()>& handler);
  // Shows ExceptionMessage(error).
  void ShowException(const std::exception& error);
  // The default error handler for the exception being handled, of any type
  // (one that is not a std::exception gets kUnknownFailureMessage). Call it
  // only inside a catch block; it never throws.
  void ShowCurrentException() noexcept;

  // Background work. work runs on a worker thread: it may touch no control
  // and no state the UI thread changes, and reports through what done reads.
  // done then runs on the UI thread through Dispatch; an exception that
  // escaped work is shown there instead of running done. Jobs run in no
  // promised order. Headless, both wait in a queue until RunBackgroundJobs.
  void RunInBackground(std::function<void()> work, std::function<void()> done);
  // Runs fn on the UI thread later, from the message loop (through
  // Dispatch): work that can wait for what is already waiting, such as
  // one redraw for several results. Headless, it waits in the jobs' queue.
  void Post(std::function<void()> fn);
  // Headless: runs the queued jobs and posts, those they queue included, in
  // the order queued, until most jobs have run; returns how many jobs ran
  // (posts are not counted).
  int RunBackgroundJobs(int most = std::numeric_limits<int>::max());
  int PendingBackgroundJobs() const;

  // Headless modal showing: decides how a modal form ends (tests press its
  // buttons here). Without it a headless modal form ends with mrCancel.
  std::function<int(Form&)> onModal;
  // Headless popup menus: the test picks an item here (Click() on it).
  std::function<void(PopupMenu&, Point)> onPopupMenu;

 private:
  void DestroyForms();

  platform::Dialogs& dialogs_;
  Backend* backend_;
  Metrics metrics_;
  std::string title_;
  std::vector<Form*> forms_;    // in order of creation
  std::vector<Form*> created_;  // those CreateForm took, in that order
  struct Queued {
    std::function<void()> work;  // none: a post
    std::function<void()> done;
  };
  std::deque<Queued> jobs_;  // headless
  Form* main_ = nullptr;
  bool terminated_ = false;
};

}  // namespace orvella::ui

/*
 * Keeps the list of forms and takes them from creation through the message loop to destruction.
 * Handlers, posts and the end of background jobs go through Dispatch, which turns whatever escapes
 * them into an error box. With a backend, jobs and posts are offered to it and run at once if it
 * declines. Without one they wait in jobs_ until RunBackgroundJobs drains the queue.
 */
#include "ui/application.h"

#include "common/error.h"
#include "common/text.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "ui/control.h"
#include "ui/form.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>

namespace orvella::ui {

// A null backend means headless; metrics_ then keeps its defaults until SetMetrics. The dialogs
// are held by reference and must outlive the application.
Application::Application(platform::Dialogs& dialogs, Backend* backend)
    : dialogs_(dialogs), backend_(backend) {
  if (backend_) metrics_ = backend_->SystemMetrics();
}

void Application::SetTitleFromProgram(const std::string& programPath) {
  std::string name = platform::ExtractFileName(programPath);
  std::string ext = platform::ExtractFileExt(name);
  // Cuts by length, so ext must be the tail of name and never longer, or the unsigned subtraction
  // wraps.
  name.resize(name.size() - ext.size());
  for (std::size_t i = 1; i < name.size(); ++i) name[i] = LowerCase1251(name[i]);
  title_ = name;
}

std::unique_ptr<ControlPeer> Backend::CreatePeer(WinControl& control) {
  const PeerFactory* factory = Factories().Find(control.PeerKind());
  if (!factory) throw Error("Для элемента " + control.Name() + " нет окна Windows.");
  return (*factory)(control);
}

void Application::Register(Form& form) { forms_.push_back(&form); }

void Application::Forget(Form& form) {
  std::erase(forms_, &form);
  std::erase(created_, &form);
  // No other form is promoted: MainForm() stays null until the next CreateForm.
  if (main_ == &form) main_ = nullptr;
}

void Application::CreateForm(Form& form) {
  if (std::find(created_.begin(), created_.end(), &form) != created_.end()) return;
  // Listed before Realise and Created, so a nested call for the same form returns at once, and the
  // form's own OnCreate already finds MainForm() set.
  created_.push_back(&form);
  if (!main_) main_ = &form;
  if (backend_) form.Realise(*backend_);
  form.Created();
}

void Application::Run() {
  if (Form* main = MainForm()) {
    // Tested again after Show, because a handler run by it may call Terminate.
    if (!terminated_) main->Show();
    if (!terminated_ && backend_) backend_->RunLoop(*this);
  }
  DestroyForms();
}

std::optional<TextMask> Application::RenderText(const std::vector<std::string>& lines, const TextStyle& style) const {
  // With a backend its answer is final: an empty one does not fall back to onRenderText.
  if (backend_) return backend_->RenderText(lines, style);
  if (onRenderText) return onRenderText(lines, style);
  return std::nullopt;
}

void Application::RunInBackground(std::function<void()> work, std::function<void()> done) {
  // The worker's failure travels to the UI thread, where the default error
  // handler can show it.
  auto failure = std::make_shared<std::exception_ptr>();
  // std::function may copy both closures; the shared pointer keeps every copy on the same failure
  // slot.
  auto guardedWork = [work = std::move(work), failure] {
    try {
      work();
    } catch (...) {
      *failure = std::current_exception();
    }
  };
  auto guardedDone = [this, done = std::move(done), failure] {
    Dispatch([&] {
      // Rethrown inside Dispatch, so the failure is shown and done is skipped.
      if (*failure) std::rethrow_exception(*failure);
      if (done) done();
    });
  };
  if (!backend_) {
    jobs_.push_back({std::move(guardedWork), std::move(guardedDone)});
    return;
  }
  // Passed as copies, so both are still usable here when the backend returns false.
  if (!backend_->RunInBackground(guardedWork, guardedDone)) {
    guardedWork();
    guardedDone();
  }
}

int Application::PendingBackgroundJobs() const {
  return static_cast<int>(std::count_if(jobs_.begin(), jobs_.end(), [](const Queued& q) { return q.work != nullptr; }));
}

void Application::Post(std::function<void()> fn) {
  auto guarded = [this, fn = std::move(fn)] { Dispatch(fn); };
  if (!backend_) {
    jobs_.push_back({nullptr, std::move(guarded)});
    return;
  }
  if (!backend_->Post(guarded)) guarded();
}

int Application::RunBackgroundJobs(int most) {
  int ran = 0;
  while (!jobs_.empty()) {
    // The limit stops only before a job, never before a post. With job, post, job queued and most
    // = 1, the first job and the post run, the second job stays, and 1 is returned.
    if (jobs_.front().work && ran == most) break;
    // Taken off the queue before it runs, since it may queue more or call this method again.
    Queued job = std::move(jobs_.front());
    jobs_.pop_front();
    if (job.work) {
      job.work();
      ++ran;
    }
    job.done();
  }
  return ran;
}

void Application::Terminate() {
  if (terminated_) return;
  // Set before Quit, so the loop finds it when woken; repeated calls do not reach Quit again.
  terminated_ = true;
  if (backend_) backend_->Quit();
}

void Application::DestroyForms() {
  // A handler may end forms: walk a copy and skip those gone meanwhile.
  std::vector<Form*> forms = created_;
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if (std::find(created_.begin(), created_.end(), *it) != created_.end()) (*it)->Destroyed();
  }
}

void Application::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowCurrentException();
  }
}

std::string ExceptionMessage(const std::exception& error) {
  if (dynamic_cast<const Error*>(&error)) return error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "Не хватает памяти: действие не выполнено.";
  return std::string(kUnknownFailureMessage) + "\r" + error.what();
}

void Application::ShowException(const std::exception& error) {
  dialogs_.Message(title_, ExceptionMessage(error), platform::MessageIcon::Error, platform::MessageButtons::Ok);
}

void Application::ShowCurrentException() noexcept {
  try {
    try {
      // Rethrows the exception in flight to recover its type; with none being handled, this would
      // end the program.
      throw;
    } catch (const std::exception& e) {
      ShowException(e);
    } catch (...) {
      ShowException(Error(kUnknownFailureMessage));
    }
  } catch (...) {
    // The error box itself failed (no memory left for it): nothing more can
    // be told, and nothing may leave a window procedure.
  }
}

}  // namespace orvella::ui

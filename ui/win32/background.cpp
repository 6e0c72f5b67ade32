// Background work for the component layer: a few worker threads take jobs
// from one queue; each finished job's second half is handed to the UI thread
// through a message-only window, so it runs from whichever loop is pumping
// (the main loop, a modal form's, a message box's).

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "ui/win32/peers.h"

namespace orvella::ui {

namespace {

constexpr UINT kJobsDone = WM_APP + 0x31;
constexpr DWORD kMostWorkers = 4;

struct Job {
  std::function<void()> work;
  std::function<void()> done;
};

class WorkerPool {
 public:
  // Made on the UI thread: its window, and so every done, belongs there.
  WorkerPool() {
    InitializeCriticalSection(&lock_);
    InitializeConditionVariable(&ready_);
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    most_ = std::clamp<DWORD>(system.dwNumberOfProcessors, 1, kMostWorkers);
    win32::RegisterClassOnce(L"OrvellaBackground", Procedure, 0, nullptr);
    window_ = CreateWindowExW(0, L"OrvellaBackground", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              win32::Instance(), nullptr);
  }

  void Add(std::function<void()> work, std::function<void()> done) {
    EnterCriticalSection(&lock_);
    queue_.push_back({std::move(work), std::move(done)});
    // A new worker only when none waits and the few are not all there.
    if (waiting_ == 0 && workers_ < most_) {
      if (HANDLE thread = CreateThread(nullptr, 0, Worker, this, 0, nullptr)) {
        CloseHandle(thread);
        ++workers_;
      }
    }
    WakeConditionVariable(&ready_);
    LeaveCriticalSection(&lock_);
    // No worker could be started and none exists: the job runs here.
    if (workers_ == 0) RunHere();
  }

  void Post(std::function<void()> fn) {
    EnterCriticalSection(&lock_);
    finished_.push_back(std::move(fn));
    LeaveCriticalSection(&lock_);
    PostMessageW(window_, kJobsDone, 0, 0);
  }

 private:
  static DWORD WINAPI Worker(void* self) {
    auto& pool = *static_cast<WorkerPool*>(self);
    for (;;) {
      EnterCriticalSection(&pool.lock_);
      while (pool.queue_.empty()) {
        ++pool.waiting_;
        SleepConditionVariableCS(&pool.ready_, &pool.lock_, INFINITE);
        --pool.waiting_;
      }
      Job job = std::move(pool.queue_.front());
      pool.queue_.pop_front();
      LeaveCriticalSection(&pool.lock_);
      // Application::RunInBackground guards work: it throws nothing here.
      job.work();
      EnterCriticalSection(&pool.lock_);
      pool.finished_.push_back(std::move(job.done));
      LeaveCriticalSection(&pool.lock_);
      PostMessageW(pool.window_, kJobsDone, 0, 0);
    }
  }

  void RunHere() {
    EnterCriticalSection(&lock_);
    std::deque<Job> jobs;
    jobs.swap(queue_);
    LeaveCriticalSection(&lock_);
    for (Job& job : jobs) {
      job.work();
      job.done();
    }
  }

  void RunFinished() {
    // Taken out first: a done that shows a box pumps messages, and this
    // runs again inside it for the jobs that finish meanwhile.
    EnterCriticalSection(&lock_);
    std::vector<std::function<void()>> finished;
    finished.swap(finished_);
    LeaveCriticalSection(&lock_);
    for (std::function<void()>& done : finished) {
      // Dispatched by the application: nothing escapes.
      if (done) done();
    }
  }

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kJobsDone) {
      Pool().RunFinished();
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }

 public:
  // Never destroyed: a worker may still be busy while the program ends.
  static WorkerPool& Pool() {
    static WorkerPool* pool = new WorkerPool;
    return *pool;
  }

 private:
  CRITICAL_SECTION lock_;
  CONDITION_VARIABLE ready_;
  std::deque<Job> queue_;
  std::vector<std::function<void()>> finished_;
  HWND window_ = nullptr;
  DWORD most_ = 1;
  DWORD workers_ = 0;
  DWORD waiting_ = 0;
};

void RunInBackground(std::function<void()> work, std::function<void()> done) {
  WorkerPool::Pool().Add(std::move(work), std::move(done));
}

void PostToLoop(std::function<void()> fn) { WorkerPool::Pool().Post(std::move(fn)); }

const bool installed = [] {
  win32::Background() = {RunInBackground, PostToLoop};
  return true;
}();

}  // namespace

}  // namespace orvella::ui

// The player's page switch through its real window under Wine: the player's
// main window, made as Orvella.exe makes it, over the disc in this program's
// own folder (bench/page_wine.sh lays it out). Each time is from the click
// (the button's press and release reaching the window) to the page painted
// (the window's paint done and flushed); the first start from making the
// window to its first paint. Prints the times in milliseconds.
//
//   page_driver.exe PAGES ROUNDS

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_shell.h"
#include "player/player_window.h"
#include "ui/application.h"
#include "ui/win32/backend.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

HWND found = nullptr;
BOOL CALLBACK FindVisible(HWND window, LPARAM) {
  if (!IsWindowVisible(window)) return TRUE;
  found = window;
  return FALSE;
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Pumps until the window has nothing left to paint.
void Painted(HWND window) {
  Pump();
  UpdateWindow(window);
  GdiFlush();
}

void Click(HWND window, int x, int y) {
  POINT p{x, y};
  HWND target = ChildWindowFromPointEx(window, p, CWP_SKIPINVISIBLE);
  if (!target) target = window;
  if (target != window) MapWindowPoints(window, target, &p, 1);
  const LPARAM at = MAKELPARAM(p.x, p.y);
  SendMessageW(target, WM_MOUSEMOVE, 0, at);
  SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(target, WM_LBUTTONUP, 0, at);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int pages = argc > 1 ? _wtoi(argv[1]) : 4;
  const int rounds = argc > 2 ? _wtoi(argv[2]) : 3;
  orvella::platform::Win32Files files;
  orvella::platform::Win32Shell shell;
  orvella::platform::Win32Dialogs dialogs;
  orvella::ui::Win32Backend backend;
  orvella::ui::Application app(dialogs, &backend);
  app.SetTitleFromProgram(files.ProgramPath());

  const Clock::time_point t0 = Clock::now();
  orvella::TMainForm form(app, files, shell, dialogs);
  app.CreateForm(form);
  form.Show();
  EnumThreadWindows(GetCurrentThreadId(), FindVisible, 0);
  if (!found) {
    std::fprintf(stderr, "no player window\n");
    return 1;
  }
  const HWND window = found;
  Painted(window);
  const double start = Ms(Clock::now() - t0);
  std::printf("first start %.1f\n", start);

  // The first button of every page leads to the next page.
  std::vector<bool> seen(pages + 2, false);
  seen[1] = true;
  for (int round = 0; round < rounds; ++round) {
    for (int step = 0; step < pages; ++step) {
      const int from = form.Pages.Current();
      const Clock::time_point t = Clock::now();
      Click(window, 45, 65);
      Painted(window);
      const double ms = Ms(Clock::now() - t);
      if (form.Pages.Current() == from) {
        std::fprintf(stderr, "the click on page %d did not switch the page\n", from);
        return 1;
      }
      const int to = form.Pages.Current();
      std::printf("%s %d to %d %.1f\n", seen[to] ? "visit" : "first visit", from, to, ms);
      seen[to] = true;
    }
  }
  return 0;
}

// The floor under the button dialog's fill, under Wine: a bare window with
// one drop-down list, filled as the editor fills its box of bank files
// (CB_INITSTORAGE, then one CB_ADDSTRING per entry, with paths as long as the
// benchmark's), for 10, 1,000 and 10,000 entries, five times each. Prints the
// milliseconds of each fill, then of showing the window. Not part of the
// build; made by hand with the mingw-w64 compiler:
//   x86_64-w64-mingw32-g++ -O2 -static -o bare_fill.exe bench/bare_fill.cpp -mwindows
// and run through tests/win/run-under-wine.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

double NowMs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return counter.QuadPart * 1000.0 / frequency.QuadPart;
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  FILE* out = std::fopen("bare_fill.txt", "w");
  for (int n : {10, 1000, 10000}) {
    std::vector<std::wstring> items;
    for (int i = 0; i < n; ++i) {
      wchar_t name[128];
      swprintf(name, 128, L"Z:\\bench\\sizes\\design\\bank%d\\\x0441\x043d\x0438\x043c\x043e\x043a %05d.jpg", n, i);
      items.push_back(name);
    }
    for (int run = 0; run < 5; ++run) {
      HWND window = CreateWindowExW(0, L"STATIC", L"bare", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                                    instance, nullptr);
      HWND box = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL,
                                 10, 10, 500, 300, window, nullptr, instance, nullptr);
      double t0 = NowMs();
      std::size_t bytes = 0;
      for (const auto& item : items) bytes += (item.size() + 1) * sizeof(wchar_t);
      SendMessageW(box, CB_INITSTORAGE, items.size(), static_cast<LPARAM>(bytes));
      for (const auto& item : items) SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
      double t1 = NowMs();
      ShowWindow(window, SW_SHOW);
      UpdateWindow(window);
      Pump();
      double t2 = NowMs();
      std::fprintf(out, "entries %5d  fill %8.1f ms  show %6.1f ms\n", n, t1 - t0, t2 - t1);
      std::fflush(out);
      DestroyWindow(window);
      Pump();
    }
  }
  std::fclose(out);
  return 0;
}

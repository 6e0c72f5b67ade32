// dpi_probe.exe TITLE: prints how the top-level window of that title sees the
// display scale, tab-separated, one per line:
//
//   awareness  N   the window's DPI awareness (0 unaware, 1 system aware,
//                  2 per-monitor aware; -1: the system cannot say)
//   dpi        N   the window's pixels per inch
//
// Asked from outside the program, as a person's tools would. The functions
// are looked up at run time: Windows 7 has none of them.

#include <windows.h>

#include <cstdio>

namespace {

using Context = HANDLE;
using GetWindowContextFn = Context(WINAPI*)(HWND);
using GetAwarenessFn = int(WINAPI*)(Context);
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

template <class F>
F Function(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dpi_probe TITLE\n");
    return 2;
  }
  HWND window = FindWindowW(nullptr, argv[1]);
  if (!window) {
    std::fprintf(stderr, "dpi_probe: no window of that title\n");
    return 1;
  }
  auto getContext = Function<GetWindowContextFn>("GetWindowDpiAwarenessContext");
  auto getAwareness = Function<GetAwarenessFn>("GetAwarenessFromDpiAwarenessContext");
  auto getDpi = Function<GetDpiForWindowFn>("GetDpiForWindow");
  int awareness = getContext && getAwareness ? getAwareness(getContext(window)) : -1;
  std::printf("awareness\t%d\n", awareness);
  std::printf("dpi\t%u\n", getDpi ? getDpi(window) : 0u);
  return 0;
}

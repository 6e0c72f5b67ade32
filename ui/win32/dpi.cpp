// The display scale of windows. The functions that know a monitor's DPI
// came with Windows 10 (1607); they are found at run time, and on older
// systems every window takes the system's DPI.
#include "ui/win32/peers.h"

namespace orvella::ui::win32 {

namespace {

// Each pointer stays null where the system lacks the function, so every caller tests the one it
// needs and has its own fallback.
struct DpiFunctions {
  using ForWindow = UINT(WINAPI*)(HWND);
  using ForSystem = UINT(WINAPI*)();
  using MetricsForDpi = int(WINAPI*)(int, UINT);
  using ParametersForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

  ForWindow forWindow = nullptr;
  ForSystem forSystem = nullptr;
  MetricsForDpi metrics = nullptr;
  ParametersForDpi parameters = nullptr;
  AdjustForDpi adjust = nullptr;

  // The lookup runs once, on the first call. user32.dll is only looked up, not loaded, so there is
  // no handle to free.
  static const DpiFunctions& Get() {
    static const DpiFunctions functions = [] {
      DpiFunctions f;
      if (HMODULE user = GetModuleHandleW(L"user32.dll")) {
        auto find = [user](const char* name) { return reinterpret_cast<void*>(GetProcAddress(user, name)); };
        f.forWindow = reinterpret_cast<ForWindow>(find("GetDpiForWindow"));
        f.forSystem = reinterpret_cast<ForSystem>(find("GetDpiForSystem"));
        f.metrics = reinterpret_cast<MetricsForDpi>(find("GetSystemMetricsForDpi"));
        f.parameters = reinterpret_cast<ParametersForDpi>(find("SystemParametersInfoForDpi"));
        f.adjust = reinterpret_cast<AdjustForDpi>(find("AdjustWindowRectExForDpi"));
      }
      return f;
    }();
    return functions;
  }
};

}  // namespace

int SystemDpi() {
  const DpiFunctions& f = DpiFunctions::Get();
  if (f.forSystem) return Scale(static_cast<int>(f.forSystem())).Dpi();
  // Before Windows 10 a program that declares no awareness is told 96 here.
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return Scale(dpi).Dpi();
}

int WindowDpi(HWND hwnd) {
  const DpiFunctions& f = DpiFunctions::Get();
  if (hwnd && f.forWindow) {
    // Zero means the window handle was not valid; the system's DPI is used then.
    if (UINT dpi = f.forWindow(hwnd)) return Scale(static_cast<int>(dpi)).Dpi();
  }
  return SystemDpi();
}

int MetricForDpi(int index, int dpi) {
  const DpiFunctions& f = DpiFunctions::Get();
  if (f.metrics) return f.metrics(index, static_cast<UINT>(dpi));
  // The system's metrics are at the system's DPI.
  const int system = GetSystemMetrics(index);
  // With the system at 144 DPI, a metric of 33 asked for at 96 becomes 33 * 96 / 144 = 22.
  return MulDiv(system, dpi, SystemDpi());
}

// The rectangle starts empty and grows outwards by the frame, so left and top come out negative.
// {-8, -31, 8, 8} returns {8, 31}: the left border, and everything above the client area. A caller
// that also needs the right and bottom edges passes whole.
POINT FrameForDpi(DWORD style, bool menu, int dpi, RECT* whole) {
  RECT r{0, 0, 0, 0};
  const DpiFunctions& f = DpiFunctions::Get();
  if (f.adjust) {
    f.adjust(&r, style, menu, 0, static_cast<UINT>(dpi));
  } else {
    AdjustWindowRectEx(&r, style, menu, 0);
    const Scale system(SystemDpi()), wanted(dpi);
    // The older call answers at the system's DPI, so each edge goes to design units and then to
    // the wanted scale: -12 at 144 DPI is -8 in design units and -16 at 192.
    r = {wanted.ToDevice(system.ToDesign(r.left)), wanted.ToDevice(system.ToDesign(r.top)),
         wanted.ToDevice(system.ToDesign(r.right)), wanted.ToDevice(system.ToDesign(r.bottom))};
  }
  if (whole) *whole = r;
  return {-r.left, -r.top};
}

bool NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, int dpi) {
  metrics = {};
  // The system checks cbSize, so it must be set before either call.
  metrics.cbSize = sizeof metrics;
  const DpiFunctions& f = DpiFunctions::Get();
  if (f.parameters) return f.parameters(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0, static_cast<UINT>(dpi));
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return false;
  const int system = SystemDpi();
  for (LOGFONTW* font : {&metrics.lfCaptionFont, &metrics.lfSmCaptionFont, &metrics.lfMenuFont,
                         &metrics.lfStatusFont, &metrics.lfMessageFont}) {
    // MulDiv keeps the sign, which matters as a negative lfHeight means character height: -18 at
    // 144 DPI becomes -12 at 96.
    font->lfHeight = MulDiv(font->lfHeight, dpi, system);
  }
  return true;
}

// A control without a form, or whose form has no FormWindow as its peer, gets the system's scale.
Scale ScaleOf(const Control& control) {
  Form* form = control.OwnerForm();
  auto* window = form ? dynamic_cast<FormWindow*>(form->Peer()) : nullptr;
  return Scale(window ? window->Dpi() : SystemDpi());
}

}  // namespace orvella::ui::win32

// stills_probe.exe: times the still kind of "Кнопки для файлов" from the
// outside, as a person would see it. It finds the open dialog, chooses
// "Кадр из фильма с подписью" in its kind drop-down (as the user's pick
// arrives: the selection, then CBN_SELCHANGE to the parent), and then, until
// the progress line reads "Кадры готовы", asks the dialog's thread every few
// milliseconds for a round of its message loop (WM_NULL sent with a time
// limit): the longest wait is how long a paint could have waited.
//
//   stills_probe.exe     prints: stills MS  longest-wait MS  rounds N  made TEXT

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

HWND g_dialog = nullptr;
HWND g_kind = nullptr;
HWND g_progress = nullptr;

std::wstring Text(HWND hwnd) {
  wchar_t buffer[256] = {};
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 5000, &got))
    return L"";
  return buffer;
}

BOOL CALLBACK Child(HWND hwnd, LPARAM) {
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  const std::wstring text = Text(hwnd);
  if (lstrcmpiW(cls, L"ComboBox") == 0 && text == L"Текст") g_kind = hwnd;
  if (lstrcmpiW(cls, L"Static") == 0 && (text.rfind(L"Кадры", 0) == 0 || (text.empty() && !g_progress))) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    // The progress line: the one blank static of its size, or one that counts.
    if (!text.empty() || (r.bottom - r.top < 30 && r.right - r.left > 100)) g_progress = hwnd;
  }
  return TRUE;
}

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int wmain() {
  g_dialog = FindWindowW(nullptr, L"Кнопки для файлов");
  if (!g_dialog) {
    std::fprintf(stderr, "no dialog\n");
    return 2;
  }
  EnumChildWindows(g_dialog, Child, 0);
  if (!g_kind || !g_progress) {
    std::fprintf(stderr, "no kind drop-down or progress line\n");
    return 2;
  }
  const double start = Now();
  SendMessageW(g_kind, CB_SETCURSEL, 1, 0);
  SendMessageW(GetParent(g_kind), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(g_kind), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(g_kind));
  double longest = 0;
  int rounds = 0;
  std::wstring progress;
  for (;;) {
    const double asked = Now();
    DWORD_PTR result = 0;
    SendMessageTimeoutW(g_dialog, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
    const double waited = Now() - asked;
    if (waited > longest) longest = waited;
    ++rounds;
    progress = Text(g_progress);
    if (progress.rfind(L"Кадры готовы", 0) == 0) break;
    if (Now() - start > 120000) {
      std::fprintf(stderr, "no 'Кадры готовы' within 120 s\n");
      return 1;
    }
    Sleep(5);
  }
  const double took = Now() - start;
  char made[256] = {};
  WideCharToMultiByte(CP_UTF8, 0, progress.c_str(), -1, made, sizeof made, nullptr, nullptr);
  std::printf("stills %.0f ms  longest-wait %.0f ms  rounds %d  made %s\n", took, longest, rounds, made);
  return 0;
}

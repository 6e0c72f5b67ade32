// list_windows.exe: prints the visible windows of the desktop, top-level
// ones and their children, one per line, tab-separated, in UTF-8:
//
//   top|child  hwnd  pid  class  text  left top right bottom  client-left
//   client-top client-width client-height  style  exstyle
//
// Rectangles are in screen coordinates. Control characters of the text are
// written as \r, \n and \t. Child controls have no X window of their own, so
// the tests find them here and click the middle of their rectangle.
//
//   list_windows.exe [--all] [--edit-text]
//     --all        hidden windows too
//     --edit-text  an edit's text as it holds it now (WM_GETTEXT, sent to the
//                  program: only while it is idle, not under an open dialog)

#include <windows.h>

#include <cstdio>
#include <string>

#include "utf8.h"

namespace {

bool g_all = false;
bool g_editText = false;
std::string g_out;

std::string Escaped(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\r') out += L"\\r";
    else if (c == L'\n') out += L"\\n";
    else if (c == L'\t') out += L"\\t";
    else if (c == L'\\') out += L"\\\\";
    else out += c;
  }
  return Utf8(out);
}

void Print(const char* kind, HWND window) {
  wchar_t className[256] = {};
  GetClassNameW(window, className, 256);
  std::wstring text;
  if (g_editText && lstrcmpiW(className, L"Edit") == 0) {
    // An edit of another process keeps its text to itself: GetWindowText
    // gives the caption it was created with, WM_GETTEXT what it holds.
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &length)) {
      text.assign(length + 1, L'\0');
      DWORD_PTR copied = 0;
      SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                          1000, &copied);
      text.resize(copied);
    }
  } else {
    int length = GetWindowTextLengthW(window);
    text.assign(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  }
  RECT rect{};
  GetWindowRect(window, &rect);
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char line[512];
  std::snprintf(line, sizeof line, "\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t0x%08lx\t0x%08lx\n", rect.left,
                rect.top, rect.right, rect.bottom, origin.x, origin.y, client.right, client.bottom,
                static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_STYLE)),
                static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  char head[64];
  std::snprintf(head, sizeof head, "%s\t0x%llx\t%lu\t", kind,
                static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(window)), pid);
  g_out += head + Escaped(className) + "\t" + Escaped(text) + line;
}

BOOL CALLBACK OnChild(HWND window, LPARAM) {
  if (g_all || IsWindowVisible(window)) Print("child", window);
  return TRUE;
}

BOOL CALLBACK OnTop(HWND window, LPARAM) {
  if (!g_all && !IsWindowVisible(window)) return TRUE;
  Print("top", window);
  EnumChildWindows(window, OnChild, 0);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  for (int i = 1; i < argc; ++i) {
    g_all = g_all || std::wstring(argv[i]) == L"--all";
    g_editText = g_editText || std::wstring(argv[i]) == L"--edit-text";
  }
  EnumWindows(OnTop, 0);
  // Raw bytes: the console's code page must not touch the UTF-8.
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), g_out.data(), static_cast<DWORD>(g_out.size()), &written, nullptr);
  return 0;
}

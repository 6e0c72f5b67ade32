// record_args.exe: the with-program of the end-to-end tests. Appends how it
// was started to a log and exits: the whole command line and each argument
// as CommandLineToArgvW splits it, in UTF-8, then a line "end" so that a
// reader knows the entry is complete.
//
// The log is the file named by the environment variable ORVELLA_RECORD_LOG,
// or record_args.log beside the program.

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "utf8.h"

namespace {

std::wstring LogPath() {
  wchar_t buffer[32768];
  DWORD length = GetEnvironmentVariableW(L"ORVELLA_RECORD_LOG", buffer, 32768);
  if (length > 0 && length < 32768) return std::wstring(buffer, length);
  length = GetModuleFileNameW(nullptr, buffer, 32768);
  std::wstring path(buffer, length);
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"record_args.log";
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  std::wstring commandLine = GetCommandLineW();
  std::string entry = "cmdline\t" + Utf8(commandLine) + "\n";
  wchar_t currentDir[MAX_PATH];
  DWORD dirLength = GetCurrentDirectoryW(MAX_PATH, currentDir);
  entry += "cwd\t" + Utf8(std::wstring(currentDir, dirLength)) + "\n";
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(commandLine.c_str(), &argc);
  for (int i = 0; argv && i < argc; ++i) entry += "argv\t" + Utf8(argv[i]) + "\n";
  if (argv) LocalFree(argv);
  entry += "end\n";

  HANDLE log = CreateFileW(LogPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  BOOL ok = WriteFile(log, entry.data(), static_cast<DWORD>(entry.size()), &written, nullptr);
  CloseHandle(log);
  return ok && written == entry.size() ? 0 : 1;
}

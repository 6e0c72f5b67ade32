/*
 * Turns Win32 error codes into readable text and throws it as Error. It works from the code passed
 * in and does not read GetLastError itself.
 */
#include "platform/win32/system_error.h"

#include <windows.h>

#include "common/error.h"
#include "platform/win32/cp1251.h"

namespace orvella::platform {

std::string SystemMessage(unsigned long code) {
  wchar_t* buffer = nullptr;
  // The system allocates the text and stores its address in buffer, hence the cast and the
  // LocalFree. Inserts such as %1 stay as they are, because no arguments are given.
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
    text.pop_back();
  // A code the system has no text for is shown by its number.
  if (text.empty()) return "Системная ошибка " + std::to_string(code) + ".";
  return FromWideLossy(text);
}

void ThrowSystemError(const std::string& what, const std::string& name, unsigned long code) {
  if (name.empty()) throw Error(what + ".\r" + SystemMessage(code));
  throw Error(what + " \"" + name + "\".\r" + SystemMessage(code));
}

}  // namespace orvella::platform

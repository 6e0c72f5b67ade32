#pragma once
// Messages for failed Win32 calls, in the form library's wording:
// 'Cannot open file "C:\a.txt". Access is denied.'

#include <string>

namespace orvella::platform {

// The system's text for a GetLastError code, without the trailing line end.
std::string SystemMessage(unsigned long code);
// what + " \"" + name + "\". " + the system's text for code; without the
// quoted part when name is empty.
[[noreturn]] void ThrowSystemError(const std::string& what, const std::string& name,
                                   unsigned long code);

}  // namespace orvella::platform

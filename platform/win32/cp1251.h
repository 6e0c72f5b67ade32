#pragma once
// Windows-1251 text to UTF-16 and back, at the Win32 boundary only: the
// programs hold cp1251 and call the W functions, never the A ones.

#include <optional>
#include <string>
#include <string_view>

namespace orvella::platform {

// Every byte has a meaning (the unassigned 0x98 becomes U+0098).
std::wstring ToWide(std::string_view cp1251);
// Throws Error when a character has no Windows-1251 byte of its own; a
// look-alike (best fit) never counts.
std::string FromWide(std::wstring_view text);
// The same, with nothing instead of the throw.
std::optional<std::string> TryFromWide(std::wstring_view text);
// A path from the system (the program's own, a folder, an argument, a
// dropped or chosen file): as it is when Windows-1251 holds it, else its
// short (8.3) form, which names the same file. What does not exist yet (a
// file about to be saved) has no short form and stays as written, so
// nothing comes back when that part cannot be held either.
std::optional<std::string> TryPathFromWide(std::wstring_view path);
// The same, throwing Error with a message that names the path.
std::string PathFromWide(std::wstring_view path);
// For showing text that may not fit (system messages, a refused path in a
// message): what cannot be held becomes "?".
std::string FromWideLossy(std::wstring_view text);

// UTF-8 to UTF-16 and back, for the names a disc image keeps whole.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace orvella::platform

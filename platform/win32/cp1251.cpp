/*
 * Converts text between Windows-1251, UTF-8 and UTF-16, asking the system for the size first and
 * then filling a string of that size. Empty input returns early, because the system calls refuse a
 * length of 0. TryFromWide decides whether Windows-1251 holds a text; FromWide and the path
 * functions build on it, and the path functions try short names before giving up.
 */
#include "platform/win32/cp1251.h"

#include <windows.h>

#include <climits>

#include "common/error.h"

namespace orvella::platform {

namespace {

constexpr UINT kCodePage = 1251;

// The Win32 calls count in int; a larger size would turn negative or wrap in the cast.
int Length(std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX)) throw Error("Текст слишком длинный для перекодировки.");
  return static_cast<int>(size);
}

// Converts with the default character "?"; usedDefault (when given) tells
// whether it was needed.
std::string Narrow(std::wstring_view text, BOOL* usedDefault) {
  if (text.empty()) return {};
  // Without this flag a look-alike could be put in while usedDefault stays FALSE.
  DWORD flags = usedDefault ? WC_NO_BEST_FIT_CHARS : 0;
  int size = WideCharToMultiByte(kCodePage, flags, text.data(), Length(text.size()), nullptr, 0,
                                 nullptr, usedDefault);
  if (size <= 0) throw Error("Текст не удалось перевести в кодировку Windows-1251.");
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(kCodePage, flags, text.data(), Length(text.size()), out.data(), size,
                      nullptr, usedDefault);
  return out;
}

}  // namespace

std::wstring ToWide(std::string_view cp1251) {
  if (cp1251.empty()) return {};
  int size = MultiByteToWideChar(kCodePage, 0, cp1251.data(), Length(cp1251.size()), nullptr, 0);
  if (size <= 0) throw Error("Текст не удалось перевести из кодировки Windows-1251.");
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(kCodePage, 0, cp1251.data(), Length(cp1251.size()), out.data(), size);
  return out;
}

std::optional<std::string> TryFromWide(std::wstring_view text) {
  BOOL usedDefault = FALSE;
  std::string out = Narrow(text, &usedDefault);
  if (usedDefault) return std::nullopt;
  return out;
}

std::string FromWide(std::wstring_view text) {
  if (auto out = TryFromWide(text)) return *out;
  throw Error("Текст \"" + FromWideLossy(text) +
              "\" содержит символы, которых нет в кодировке Windows-1251 (они показаны знаком \"?\").");
}

namespace {

std::optional<std::wstring> ShortForm(const std::wstring& path) {
  DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  // Without a buffer the call gives the size including the NUL, with a large enough one the length
  // without it. So n >= size below means that the short form grew between the two calls.
  if (size == 0) return std::nullopt;
  std::wstring out(size, L'\0');
  DWORD n = GetShortPathNameW(path.c_str(), out.data(), size);
  if (n == 0 || n >= size) return std::nullopt;
  out.resize(n);
  return out;
}

}  // namespace

std::optional<std::string> TryPathFromWide(std::wstring_view path) {
  if (auto narrow = TryFromWide(path)) return narrow;
  // Only the names that need it take their short form: the rest, the
  // program's own file name say, stays as the user wrote it.
  std::wstring out;
  for (std::size_t start = 0; start < path.size();) {
    std::size_t end = path.find_first_of(L"\\/", start);
    if (end == std::wstring_view::npos) end = path.size();
    const std::wstring_view name = path.substr(start, end - start);
    // An empty name passes as it is, which keeps the two leading backslashes of a network path.
    if (TryFromWide(name)) {
      out += name;
    } else {
      // The system must find the item, so it is asked with the original path up to here, not with
      // what out holds. Only the last name of the answer is kept: from "C:\Docs\ABCD~1" just
      // "ABCD~1" is added.
      std::optional<std::wstring> shortened = ShortForm(std::wstring(path.substr(0, end)));
      if (!shortened) return std::nullopt;
      out += shortened->substr(shortened->find_last_of(L"\\/") + 1);
    }
    if (end < path.size()) out += path[end];
    start = end + 1;
  }
  // Checked once more, as a short name may itself hold characters outside Windows-1251.
  return TryFromWide(out);
}

std::string PathFromWide(std::wstring_view path) {
  if (auto narrow = TryPathFromWide(path)) return *narrow;
  throw Error("Путь \"" + FromWideLossy(path) +
              "\" содержит символы, которых нет в кодировке Windows-1251, и короткого имени у него нет. "
              "Переименуйте файл или папку.");
}

std::string FromWideLossy(std::wstring_view text) {
  // The value is not looked at; passing the pointer is what turns best fit off in Narrow, so a
  // missing character shows as "?".
  BOOL usedDefault = FALSE;
  return Narrow(text, &usedDefault);
}

std::wstring WideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
  return out;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  // CP_UTF8 demands null for the last two arguments, so Narrow cannot serve here.
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace orvella::platform

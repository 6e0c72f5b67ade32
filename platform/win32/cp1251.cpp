#include "platform/win32/cp1251.h"

#include <windows.h>

#include <climits>

#include "common/error.h"

namespace orvella::platform {

namespace {

constexpr UINT kCodePage = 1251;

int Length(std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX)) throw Error("Текст слишком длинный для перекодировки.");
  return static_cast<int>(size);
}

// Converts with the default character "?"; usedDefault (when given) tells
// whether it was needed.
std::string Narrow(std::wstring_view text, BOOL* usedDefault) {
  if (text.empty()) return {};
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

std::string FromWideLossy(std::wstring_view text) {
  BOOL usedDefault = FALSE;
  return Narrow(text, &usedDefault);
}

}  // namespace orvella::platform

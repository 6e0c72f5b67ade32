/*
 * Stores and fetches text values in the current user's part of the registry. Everything goes
 * through one writing and one reading helper, which open a key for a single operation and close it
 * on return or throw. Associations use the unnamed value of a key below kClasses, settings use
 * named values of the one key kSettings. Write failures throw in both cases, while reading a
 * setting turns them into an empty string.
 */
#include "platform/win32/win32_registry.h"

#include <windows.h>

#include "common/error.h"
#include "platform/win32/cp1251.h"
#include "platform/win32/system_error.h"

namespace orvella::platform {

namespace {

// Ends in a backslash because a key name is appended to it; kSettings is used as it stands and has
// none.
const std::wstring kClasses = L"Software\\Classes\\";

// For error messages only. It repeats the path in kClasses, so the two must change together.
std::string ShownName(const std::string& key) {
  return "HKEY_CURRENT_USER\\Software\\Classes\\" + key;
}

class Key {
 public:
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (h_) RegCloseKey(h_);
  }
  // For one opening call on an empty Key; a second would overwrite h_ and leave the first key
  // open.
  HKEY* out() { return &h_; }
  HKEY get() const { return h_; }

 private:
  HKEY h_ = nullptr;
};

// Writes a text value of a key below HKEY_CURRENT_USER, creating the key.
void WriteValue(const std::wstring& key, const wchar_t* valueName, const std::string& value, DWORD type,
                const std::string& shown) {
  Key k;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_SET_VALUE, nullptr, k.out(), nullptr);
  if (status != ERROR_SUCCESS) ThrowSystemError("Не удалось создать раздел реестра", shown, status);
  std::wstring data = ToWide(value);
  // The size is in bytes and includes the NUL: "abc" takes (3 + 1) * 2 = 8.
  status = RegSetValueExW(k.get(), valueName, 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  if (status != ERROR_SUCCESS) ThrowSystemError("Не удалось записать раздел реестра", shown, status);
}

// Reads a text value; empty when the key or the value is missing.
std::string ReadValue(const std::wstring& key, const wchar_t* valueName, const std::string& shown) {
  Key k;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, k.out()) != ERROR_SUCCESS) return {};
  DWORD type = 0;
  DWORD size = 0;
  // Without a buffer this yields only type and size, so a value that is not text is refused before
  // its data is fetched.
  LSTATUS status = RegQueryValueExW(k.get(), valueName, nullptr, &type, nullptr, &size);
  if (status == ERROR_FILE_NOT_FOUND) return {};
  if (status != ERROR_SUCCESS) ThrowSystemError("Не удалось прочитать раздел реестра", shown, status);
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw Error("Значение раздела реестра \"" + shown + "\" не является текстом.");
  // One character more than stored, which also covers an odd byte count: 7 bytes give 3 + 1
  // characters, room for 8.
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  status = RegQueryValueExW(k.get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
  if (status != ERROR_SUCCESS) ThrowSystemError("Не удалось прочитать раздел реестра", shown, status);
  // The stored value may or may not end in NUL.
  data.resize(size / sizeof(wchar_t));
  if (auto nul = data.find(L'\0'); nul != std::wstring::npos) data.resize(nul);
  return FromWide(data);
}

const std::wstring kSettings = L"Software\\Orvella";

}  // namespace

void Win32Registry::WriteDefault(const std::string& key, const std::string& value,
                                 RegistryValueKind kind) {
  // A null value name addresses the key's default value.
  WriteValue(kClasses + ToWide(key), nullptr, value, kind == RegistryValueKind::ExpandString ? REG_EXPAND_SZ : REG_SZ,
             ShownName(key));
}

// A REG_EXPAND_SZ value comes back as stored, its %variables% not expanded.
std::string Win32Registry::ReadDefault(const std::string& key) {
  return ReadValue(kClasses + ToWide(key), nullptr, ShownName(key));
}

std::string Win32Registry::ReadSetting(const std::string& name) {
  try {
    return ReadValue(kSettings, ToWide(name).c_str(), "HKEY_CURRENT_USER\\Software\\Orvella");
  } catch (const std::exception&) {
    // A setting that cannot be read is as good as none.
    return {};
  }
}

void Win32Registry::WriteSetting(const std::string& name, const std::string& value) {
  WriteValue(kSettings, ToWide(name).c_str(), value, REG_SZ, "HKEY_CURRENT_USER\\Software\\Orvella");
}

}  // namespace orvella::platform

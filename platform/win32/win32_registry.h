#pragma once
// The registry of the current user: the association below
// HKEY_CURRENT_USER\Software\Classes (what HKEY_CLASSES_ROOT shows the user,
// writable without administrator rights) and the settings below
// HKEY_CURRENT_USER\Software\Orvella.

#include "platform/registry.h"

namespace orvella::platform {

class Win32Registry : public Registry {
 public:
  void WriteDefault(const std::string& key, const std::string& value,
                    RegistryValueKind kind) override;
  // Throws Error when the value is not text or holds characters that
  // Windows-1251 cannot hold.
  std::string ReadDefault(const std::string& key) override;
  // Text values of the key Software\Orvella; one that is missing, not text
  // or not in Windows-1251 reads as empty.
  std::string ReadSetting(const std::string& name) override;
  void WriteSetting(const std::string& name, const std::string& value) override;
};

}  // namespace orvella::platform

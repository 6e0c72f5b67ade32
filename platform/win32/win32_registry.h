#pragma once
// The registry below HKEY_CURRENT_USER\Software\Classes: what HKEY_CLASSES_ROOT
// shows the user, writable without administrator rights.

#include "platform/registry.h"

namespace orvella::platform {

class Win32Registry : public Registry {
 public:
  void WriteDefault(const std::string& key, const std::string& value,
                    RegistryValueKind kind) override;
  // Throws Error when the value is not text or holds characters that
  // Windows-1251 cannot hold.
  std::string ReadDefault(const std::string& key) override;
};

}  // namespace orvella::platform

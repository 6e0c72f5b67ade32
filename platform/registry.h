#pragma once
// The part of the registry the editor uses: its file association and the
// user's settings.

#include <string>

namespace orvella::platform {

enum class RegistryValueKind { String, ExpandString };

class Registry {
 public:
  virtual ~Registry() = default;
  // Writes the default value of key (below HKEY_CURRENT_USER\Software\Classes
  // in the real registry), creating the key. Throws Error on failure.
  virtual void WriteDefault(const std::string& key, const std::string& value,
                            RegistryValueKind kind) = 0;
  // Reads the default value back; empty when there is none.
  virtual std::string ReadDefault(const std::string& key) = 0;
  // A text setting of the user's, under HKEY_CURRENT_USER\Software\Orvella;
  // empty when there is none. Settings never throw on reading.
  virtual std::string ReadSetting(const std::string& name) = 0;
  // Throws Error on failure.
  virtual void WriteSetting(const std::string& name, const std::string& value) = 0;
};

}  // namespace orvella::platform

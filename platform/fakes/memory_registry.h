#pragma once
// An in-memory registry for the unit tests. Keys compare without regard to
// letter case, as in the real registry.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace orvella::platform {

struct RegistryWrite {
  std::string key;
  std::string value;
  RegistryValueKind kind = RegistryValueKind::String;
};

class MemoryRegistry : public Registry {
 public:
  void WriteDefault(const std::string& key, const std::string& value,
                    RegistryValueKind kind) override;
  std::string ReadDefault(const std::string& key) override;
  std::string ReadSetting(const std::string& name) override;
  void WriteSetting(const std::string& name, const std::string& value) override;

  // --- for tests
  // The default value of key with its kind; nothing when it was never written.
  std::optional<RegistryWrite> Find(const std::string& key) const;
  // Writes of key throw, as without the rights to the key.
  void FailWrites(const std::string& key);

  // Every successful write, in order.
  std::vector<RegistryWrite> writes;

 private:
  std::map<std::string, RegistryWrite> values_;  // by folded key
  std::set<std::string> failWrites_;
  std::map<std::string, std::string> settings_;  // by folded name
};

}  // namespace orvella::platform

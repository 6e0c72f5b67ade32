/*
 * Keeps default values and named settings in two maps keyed by case-folded names. Both write
 * methods check the same set of failing keys before they change anything, so a refused write
 * leaves the maps and the log as they were. For an absent entry the reads give an empty string,
 * while Find gives nullopt.
 */
#include "platform/fakes/memory_registry.h"

#include "common/error.h"
#include "platform/files.h"

namespace orvella::platform {

void MemoryRegistry::WriteDefault(const std::string& key, const std::string& value,
                                  RegistryValueKind kind) {
  std::string folded = FoldPathCase(key);
  if (failWrites_.count(folded))
    throw Error("Не удалось записать раздел реестра \"" + key + "\".\rОтказано в доступе.");
  RegistryWrite write{key, value, kind};
  auto it = values_.find(folded);
  // The key keeps the letter case it was created with.
  if (it != values_.end()) write.key = it->second.key;
  values_[folded] = write;
  // The log takes the spelling of this call, the map that of the first: "A\b" then "a\B" logs both
  // but stores "A\b".
  writes.push_back({key, value, kind});
}

std::string MemoryRegistry::ReadDefault(const std::string& key) {
  auto it = values_.find(FoldPathCase(key));
  return it == values_.end() ? std::string() : it->second.value;
}

std::optional<RegistryWrite> MemoryRegistry::Find(const std::string& key) const {
  auto it = values_.find(FoldPathCase(key));
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string MemoryRegistry::ReadSetting(const std::string& name) {
  auto it = settings_.find(FoldPathCase(name));
  return it == settings_.end() ? std::string() : it->second;
}

void MemoryRegistry::WriteSetting(const std::string& name, const std::string& value) {
  // Settings share failWrites_ with the keys under an "Orvella\" prefix, so
  // FailWrites("Orvella\Lang") makes writes of the setting "Lang" throw.
  if (failWrites_.count(FoldPathCase("Orvella\\" + name)))
    throw Error("Не удалось записать значение реестра \"" + name + "\".\rОтказано в доступе.");
  settings_[FoldPathCase(name)] = value;
}

void MemoryRegistry::FailWrites(const std::string& key) { failWrites_.insert(FoldPathCase(key)); }

}  // namespace orvella::platform

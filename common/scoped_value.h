#pragma once
// A value set for the length of a scope and given back when it ends, also
// when the scope is left by an exception: the re-entrance flags of the
// windows and the editor are set and restored only through this.

#include <utility>

namespace orvella {

template <class T>
class ScopedValue {
 public:
  ScopedValue(T& target, T value) : target_(target), saved_(std::exchange(target, std::move(value))) {}
  ~ScopedValue() { target_ = std::move(saved_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& target_;
  T saved_;
};

}  // namespace orvella

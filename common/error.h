#pragma once
// The one exception type of the programs: what the form library calls an
// exception with a message. Handlers let it escape; the event dispatch shows
// what() in an error box and the program goes on.

#include <stdexcept>
#include <string>

namespace orvella {

// what() is Windows-1251 text, shown to the user as it stands.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orvella

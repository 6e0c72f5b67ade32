// StrToInt and TryStrToInt agree: the one throws exactly when the other
// says no, and both give the same value; a value prints back to itself.
#include <cstdlib>
#include <string>

#include "common/error.h"
#include "common/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::int32_t tried = 0;
  bool ok = orvella::TryStrToInt(text, tried);
  try {
    std::int32_t value = orvella::StrToInt(text);
    if (!ok || value != tried) std::abort();
    if (orvella::StrToInt(std::to_string(value)) != value) std::abort();
  } catch (const orvella::Error& e) {
    if (ok) std::abort();
    // The message quotes the text first. what() is a C string: a byte 0 in
    // the text cuts the message short. (The rest of the message is Russian,
    // whose bytes this clang build does not share with the library's.)
    const std::string quoted = "\"" + std::string(text) + "\"";
    if (text.find('\0') == std::string_view::npos && std::string_view(e.what()).substr(0, quoted.size()) != quoted)
      std::abort();
  }
  return 0;
}

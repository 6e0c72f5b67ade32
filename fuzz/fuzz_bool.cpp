// StrToBool accepts what BoolToStr writes and whole numbers; anything else
// is an Error with the usual message, never a crash.
#include <cstdlib>
#include <string>

#include "common/error.h"
#include "common/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::int32_t number = 0;
  bool isNumber = orvella::TryStrToInt(text, number);
  try {
    bool value = orvella::StrToBool(text);
    if (isNumber && value != (number != 0)) std::abort();
    if (orvella::StrToBool(orvella::BoolToStr(value)) != value) std::abort();
  } catch (const orvella::Error& e) {
    if (isNumber) std::abort();
    // The message quotes the text first. what() is a C string: a byte 0 in
    // the text cuts the message short. (The rest of the message is Russian,
    // whose bytes this clang build does not share with the library's.)
    const std::string quoted = "\"" + std::string(text) + "\"";
    if (text.find('\0') == std::string_view::npos && std::string_view(e.what()).substr(0, quoted.size()) != quoted)
      std::abort();
  }
  return 0;
}

// Byte counts as our own messages write them.

#include "common/sizes.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

// The cases run from zero to the largest 64-bit value. In the no-break space case the literal is
// split after each \xA0, because a hex escape would otherwise swallow the digits that follow.
TEST(Grouped, DigitsInThreesWithTheSeparatorAsked) {
  struct Case {
    std::uint64_t n;
    char separator;
    const char* text;
  } cases[] = {
      {0, ' ', "0"},
      {999, ' ', "999"},
      {1000, ' ', "1 000"},
      {2009088, ' ', "2 009 088"},
      {734003200, '\xA0', "734\xA0" "003\xA0" "200"},
      {18446744073709551615ull, '.', "18.446.744.073.709.551.615"},
  };
  for (const Case& c : cases) EXPECT_EQ(Grouped(c.n, c.separator), c.text) << c.n;
  EXPECT_EQ(Grouped(1234567), "1 234 567") << "a space unless asked otherwise";
}

// Less than a whole megabyte gives an empty string, and a zero decimal is dropped. The unit is
// chosen before rounding: one byte short of a gigabyte stays in megabytes and rounds to 1 024.
TEST(MegabytesOrGigabytes, OneDecimalRoundedHalfUpInTheLargerUnit) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, ""},
      {(1ull << 20) - 1, ""},
      {1ull << 20, "1 МБ"},
      {2009088, "1,9 МБ"},
      {(5ull << 20) / 4, "1,3 МБ"},  // 1.25: half up, not to even
      {(5ull << 20) / 4 - 1, "1,2 МБ"},
      {700ull << 20, "700 МБ"},
      {(1ull << 30) - 1, "1 024 МБ"},
      {1ull << 30, "1 ГБ"},
      {4'700'000'000ull, "4,4 ГБ"},
      {5000ull << 30, "5 000 ГБ"},
  };
  for (const Case& c : cases) EXPECT_EQ(MegabytesOrGigabytes(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace orvella

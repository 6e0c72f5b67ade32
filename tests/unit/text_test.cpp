#include "common/text.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace orvella {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitLines, LineEndsAndTerminator) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two ends, not one
      {"\r\n\r\n", {"", ""}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\r", {"a"}},
      {std::string("ab\0cd\r\nef", 9), {"ab"}},
      {std::string("\0abc", 4), {}},
      {"\xcf\xf0\xe8\r\n\xe2\xe5\xf2", {"\xcf\xf0\xe8", "\xe2\xe5\xf2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST(JoinLines, EveryLineEndsInCrLf) {
  EXPECT_EQ(JoinLines({}), "");
  EXPECT_EQ(JoinLines({""}), "\r\n");
  EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
  Lines lines = {"x", "", "y z"};
  EXPECT_EQ(SplitLines(JoinLines(lines)), lines);
}

TEST(StrToInt, AcceptsDecimalWithSignAndLeadingBlanks) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"0", 0},         {"42", 42},          {" -12", -12},         {"+7", 7},
      {"   5", 5},      {"-0", 0},           {"007", 7},            {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},      {"00000000000000000001", 1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(StrToInt(text), value) << text;
}

TEST(StrToInt, RefusesOtherTextWithClearMessage) {
  const char* cases[] = {"",   " ",  "-",  "+",   "2147483648", "-2147483649", "99999999999999999999",
                         "1 ", "1a", "a1", "0x10", "\t1",       "1.5",         "--1", "+-1", "1 2"};
  for (const char* text : cases) {
    EXPECT_THROW(StrToInt(text), Error) << text;
    std::int32_t value = 77;
    EXPECT_FALSE(TryStrToInt(text, value)) << text;
    EXPECT_EQ(value, 77) << "unchanged on failure: " << text;
  }
  try {
    StrToInt("12x");
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "\"12x\" не является целым числом.");
  }
}

TEST(StrToBool, WordsInAnyCaseAndNumbers) {
  const std::pair<const char*, bool> cases[] = {
      {"True", true}, {"False", false}, {"tRUe", true}, {"FALSE", false}, {"0", false},
      {"1", true},    {"-3", true},     {" 0", false},  {"+0", false},    {"2147483647", true},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(StrToBool(text), value) << text;
}

TEST(StrToBool, RefusesOtherText) {
  for (const char* text : {"yes", "", "T", "true ", " true", "2147483648", "Truee"}) {
    EXPECT_THROW(StrToBool(text), Error) << text;
  }
  try {
    StrToBool("yes");
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "\"yes\" не является логическим значением.");
  }
  EXPECT_STREQ(BoolToStr(true), "True");
  EXPECT_STREQ(BoolToStr(false), "False");
}

}  // namespace
}  // namespace orvella

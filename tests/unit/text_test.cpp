/*
 * Checks text helpers: conversion between Windows-1251 and UTF-8, UTF-16 length, case folding,
 * splitting and joining lines, and parsing integers and booleans. The tests share no state and run
 * mainly over tables of inputs and expected results, while the code page is compared byte by byte
 * with iconv. Cyrillic literals here are code-page bytes, so they go through Utf8FromCp1251 where
 * UTF-8 is wanted, and other UTF-8 text is spelled in hex escapes. The parsers are checked for
 * accepted values, for refusals and for the exact message of the Error.
 */
#include "common/text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include "common/error.h"

namespace orvella {
namespace {

using Lines = std::vector<std::string>;

// Every byte of the code page against the system's own converter.
TEST(Utf8FromCp1251, EveryByteAsIconvConvertsIt) {
  iconv_t convert = iconv_open("UTF-8", "CP1251");
  ASSERT_NE(convert, reinterpret_cast<iconv_t>(-1));
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned; Windows gives U+0098
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << b;
    // outLeft is the room still free, so the difference is the number of bytes written: a two-byte
    // letter leaves 6 of 8.
    const std::string expected(out, sizeof out - outLeft);
    EXPECT_EQ(Utf8FromCp1251(std::string(1, in[0])), expected) << "byte " << b;
    EXPECT_EQ(Cp1251FromUtf8(expected), std::string(1, in[0])) << "byte " << b;
  }
  iconv_close(convert);
  EXPECT_EQ(Utf8FromCp1251("\x98"), "\xC2\x98");
}

// One question mark stands for a whole character, so a four-byte sequence gives one, not four.
// Literals such as "\x99" "cia" are split because the hex escape would otherwise take the
// following c as another digit.
TEST(Cp1251FromUtf8, WhatTheCodePageLacksOrIsBrokenBecomesAQuestionMark) {
  struct Case {
    const char* what;
    std::string utf8, cp1251;
  } cases[] = {
      {"Polish", "Zdj\xC4\x99" "cia", "Zdj?cia"},
      {"Kazakh", "\xD3\x98" "\xD0\xBB\xD0\xB8\xD1\x8F", "?лия"},
      {"beyond U+FFFF", "a\xF0\x9F\x98\x80z", "a?z"},
      {"a lone continuation byte", "a\x80z", "a?z"},
      {"a sequence cut short", "a\xD0", "a?"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp1251FromUtf8(c.utf8), c.cp1251) << c.what;
}

TEST(Utf16Length, OneForEachCharacterTwoBeyondTheBasicPlane) {
  EXPECT_EQ(Utf16Length(""), 0u);
  EXPECT_EQ(Utf16Length("abc"), 3u);
  // The phrase counts 4 + 1 + 1 + 1 + 6 characters, and each takes one unit.
  EXPECT_EQ(Utf16Length(Utf8FromCp1251("Ёлка — «тест»")), 13u);
  EXPECT_EQ(Utf16Length("Zdj\xC4\x99" "cia"), 7u);
  EXPECT_EQ(Utf16Length("a\xF0\x9F\x98\x80"), 3u);
}

TEST(FoldUtf8Case, LettersOfTheNamesOnADiscFoldAsWindowsComparesThem) {
  struct Case {
    const char* what;
    std::string upper, lower;
  } cases[] = {
      {"Latin", "ABCxyz", "abcxyz"},
      {"Russian", Utf8FromCp1251("ЁЛКА Ж"), Utf8FromCp1251("ёлка ж")},
      {"Ukrainian and Serbian", Utf8FromCp1251("ЇІЄЃЂЉ"), Utf8FromCp1251("їієѓђљ")},
      {"Polish", "\xC4\x98\xC5\x81\xC5\xBB", "\xC4\x99\xC5\x82\xC5\xBC"},  // ĘŁŻ
      {"Latin-1", "\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},  // ÄÖÜ
      {"Kazakh", "\xD3\x98\xD2\x9A\xD2\xA2\xD3\xA8\xD2\xB0\xD2\xAE\xD2\xBA", // ӘҚҢӨҰҮҺ
       "\xD3\x99\xD2\x9B\xD2\xA3\xD3\xA9\xD2\xB1\xD2\xAF\xD2\xBB"},
      {"not letters", "1-2_\xC3\x97", "1-2_\xC3\x97"},  // × stays
      {"broken bytes stay", "A\x80\xD0", "a\x80\xD0"},
  };
  // Lower case is folded as well, since it must come back unchanged. The multiplication sign sits
  // among the Latin-1 capitals, so adding their usual offset would turn it into the division sign.
  for (const Case& c : cases) {
    EXPECT_EQ(FoldUtf8Case(c.upper), c.lower) << c.what;
    EXPECT_EQ(FoldUtf8Case(c.lower), c.lower) << c.what;
  }
}

TEST(SplitLines, LineEndsAndTerminator) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  // CR LF, a lone CR and a lone LF each end a line; an end that closes the text adds no empty line
  // after it. Splitting stops at the first NUL, so those rows give the length explicitly, which
  // keeps the bytes after the NUL in the input.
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

// Blanks may only stand before the number, and a tab does not count as one. Values one past either
// 32-bit limit are refused too.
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

// A leading blank goes with numbers but not with words: " 0" is accepted above, " true" is not.
// 2147483648 fails because it does not fit in a signed 32-bit integer.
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

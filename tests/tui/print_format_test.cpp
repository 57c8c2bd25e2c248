/*
 * Checks format_text, a printf-like formatter that fills a FormattedText with bytes and a parallel
 * is_attribute flag for each byte. formatted passes its variable arguments through a va_list and
 * turns the result into a byte string and a mark string, so one test checks both what was written
 * and which bytes are attributes. Beyond the standard conversions, the output is cut at 127 bytes,
 * and a tilde in the format marks the next output byte as an attribute.
 */
#include "tui/print_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <string>

namespace keytune::testing {
namespace {

struct Result {
  std::string bytes;
  std::string marks;  // '^' under a byte that is an attribute, '.' under a character
};

// The format attribute lets the compiler check each call's arguments against its format string, as
// it does for printf.
[[gnu::format(printf, 1, 2)]] Result formatted(const char* format, ...) {
  FormattedText out;
  va_list arguments;
  va_start(arguments, format);
  format_text(out, format, arguments);
  va_end(arguments);
  Result result;
  // Only the first out.length bytes are read, so the byte and mark strings always have the same
  // length.
  for (std::size_t i = 0; i < out.length; ++i) {
    result.bytes += static_cast<char>(out.bytes[i]);
    result.marks += out.is_attribute[i] ? '^' : '.';
  }
  return result;
}

TEST(PrintFormatTest, ConversionsFollowTheStandardRules) {
  EXPECT_EQ(formatted("[%5d|%-5d|%05d|%+d|% d]", 42, 42, 42, 42, 42).bytes, "[   42|42   |00042|+42| 42]");
  EXPECT_EQ(formatted("[%x|%#X|%o|%u]", 255u, 255u, 8u, 4000000000u).bytes, "[ff|0XFF|10|4000000000]");
  // %hhd prints 300 as a signed char, 300 - 256 = 44; the expected LONG_MIN text assumes a 64-bit
  // long.
  EXPECT_EQ(formatted("[%ld|%lld|%zu|%hhd]", LONG_MIN, LLONG_MAX, std::size_t{7}, 300).bytes,
            "[-9223372036854775808|9223372036854775807|7|44]");
  EXPECT_EQ(formatted("[%.3s|%8.2s|%-4s|%s]", "abcdef", "xyz", "k", "").bytes, "[abc|      xy|k   |]");
  EXPECT_EQ(formatted("[%6.2f|%.1e|%g]", 3.14159, 12345.0, 0.5).bytes, "[  3.14|1.2e+04|0.5]");
  EXPECT_EQ(formatted("[%3c|%-3c|%c]", 'a', 'b', 0xDB).bytes, "[  a|b  |\xDB]");
  EXPECT_EQ(formatted("[100%%]").bytes, "[100%]");
}

TEST(PrintFormatTest, StarTakesWidthAndPrecisionFromTheArgumentsInOrder) {
  EXPECT_EQ(formatted("[%*d]", 6, 42).bytes, "[    42]");
  // A negative star width left-justifies, as in printf.
  EXPECT_EQ(formatted("[%*d]", -6, 42).bytes, "[42    ]");
  EXPECT_EQ(formatted("[%.*s]", 2, "abcdef").bytes, "[ab]");
  EXPECT_EQ(formatted("[%*.*s|%d]", 5, 3, "abcdef", 9).bytes, "[  abc|9]");
  EXPECT_EQ(formatted("[%-*s|%s]", 4, "k", "next").bytes, "[k   |next]");
}

TEST(PrintFormatTest, CountConversionWritesNothingAndKeepsTheArgumentsInStep) {
  int count = -1;
  // %n consumes its pointer and outputs nothing, so 5 still goes to %d.
  EXPECT_EQ(formatted("ab%ncd%d", &count, 5).bytes, "abcd5");
}

TEST(PrintFormatTest, CharacterCodeZeroIsKeptAsAByte) {
  const Result result = formatted("a%cb", 0);
  // The zero byte counts toward the length and does not end the result.
  EXPECT_EQ(result.bytes, std::string("a\0b", 3));
}

TEST(PrintFormatTest, ResultIsCutAfter127Bytes) {
  const std::string long_text(200, 'x');
  EXPECT_EQ(formatted("%s", long_text.c_str()).bytes, std::string(127, 'x'));
  // 125 y's leave room for only two of the five digits of 12345.
  EXPECT_EQ(formatted("%s%d", std::string(125, 'y').c_str(), 12345).bytes, std::string(125, 'y') + "12");
  // The tilde comes after byte 127, so both it and the byte it would mark are dropped.
  EXPECT_EQ(formatted("%s~%c", std::string(127, 'z').c_str(), 0x4E).bytes, std::string(127, 'z'));
}

TEST(PrintFormatTest, OnlyATildeOfTheFormatMarksTheNextByteAsAnAttribute) {
  // The tilde itself produces no byte; it marks whichever byte comes next, here the %c argument.
  const Result escape_from_argument = formatted("a~%cb", 0x4E);
  EXPECT_EQ(escape_from_argument.bytes,
            "a\x4E"
            "b");
  EXPECT_EQ(escape_from_argument.marks, ".^.");

  const Result tilde_in_data = formatted("%s|%c", "~A~", '~');
  EXPECT_EQ(tilde_in_data.bytes, "~A~|~");
  EXPECT_EQ(tilde_in_data.marks, ".....");

  // The escape marks the first byte the argument outputs, even though tildes inside argument data
  // are otherwise plain.
  const Result escape_before_data = formatted("~%s", "~A");
  EXPECT_EQ(escape_before_data.bytes, "~A");
  EXPECT_EQ(escape_before_data.marks, "^.");

  // The first tilde marks the second as an attribute byte; the trailing tilde has nothing after it
  // and produces nothing.
  const Result double_tilde = formatted("~~x~");
  EXPECT_EQ(double_tilde.bytes, "~x");
  EXPECT_EQ(double_tilde.marks, "^.");

  // An empty argument outputs no byte, so the pending mark falls on A.
  const Result escape_over_empty_argument = formatted("~%sAB", "");
  EXPECT_EQ(escape_over_empty_argument.bytes, "AB");
  EXPECT_EQ(escape_over_empty_argument.marks, "^.");
}

}  // namespace
}  // namespace keytune::testing

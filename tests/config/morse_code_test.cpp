/*
 * Checks the 16-bit Morse code against its dot/dash text in both directions and checks the element
 * count. In the examples, the code starts from 0xFFFE for no elements. Each element then shifts
 * the code left one bit and adds 1 for a dash. So the highest zero bit separates the elements
 * below it from the filler ones above. The tests compare against a shifting reference over every
 * text up to 15 elements. They also cover how other characters and text longer than 15 elements
 * are handled.
 */
#include "config/morse_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "support/morse_by_shifting.h"

namespace keytune {
namespace {

constexpr std::string_view FIFTEEN_DOTS = "...............";
constexpr std::string_view FIFTEEN_DASHES = "---------------";

struct MorseCase {
  std::string_view text;
  MorseCode code;
};

TEST(MorseCodeTest, ConvertsTheExamplesBothWays) {
  // Worked example "-.-.": 0xFFFE becomes 0xFFFD, then 0xFFFA, then 0xFFF5, then 0xFFEA. Fifteen
  // dots shift the separator zero up to bit 15, which gives 0x0000.
  constexpr MorseCase CASES[] = {
      {".", 0xFFFC},        {"-", 0xFFFD},          {".-", 0xFFF9},           {"-.-.", 0xFFEA},   {"......", 0xFF80},
      {"-.-.--.-", 0xFEAD}, {FIFTEEN_DOTS, 0x0000}, {FIFTEEN_DASHES, 0x7FFF}, {"-....-", 0xFFA1}, {"-...-.", 0xFFA2},
  };
  for (const MorseCase& each : CASES) {
    SCOPED_TRACE(std::string(each.text));
    EXPECT_EQ(text_to_morse(each.text), each.code);
    EXPECT_EQ(morse_to_text(each.code), each.text);
    EXPECT_EQ(morse_length(each.code), static_cast<int>(each.text.size()));
  }
}

// 0xFFFE is the separator alone. 0xFFFF has no zero bit at all, so its length is -1 and its text
// is empty.
TEST(MorseCodeTest, CodesWithoutElementsOrWithoutSeparatorHaveNoText) {
  EXPECT_EQ(text_to_morse(""), 0xFFFE);
  EXPECT_EQ(morse_to_text(0xFFFE), "");
  EXPECT_EQ(morse_length(0xFFFE), 0);
  EXPECT_EQ(morse_to_text(0xFFFF), "");
  EXPECT_EQ(morse_length(0xFFFF), -1);
}

// Every dot/dash text of 0 to 15 elements against the code built by
// shifting the elements in: the two converters and the length agree with
// it, and together the texts reach every code but 0xFFFF exactly once.
TEST(MorseCodeTest, AgreesWithTheShiftedCodeOfEveryText) {
  // Counts how often each of the 65536 codes is reached, to prove that the texts cover the codes
  // one to one.
  std::vector<int> reached(0x10000, 0);
  for (int length = 0; length <= MORSE_MAX_ELEMENTS; ++length) {
    // The bits of pattern, from high to low, become the elements, with 1 as a dash. Lengths 0 to
    // 15 give 1+2+...+32768 = 65535 texts, which is one for each code but 0xFFFF.
    for (unsigned pattern = 0; pattern < 1u << length; ++pattern) {
      std::string text;
      for (int i = length - 1; i >= 0; --i) text += (pattern >> i & 1) != 0 ? '-' : '.';
      const std::uint16_t code = morse_by_shifting(text);
      ASSERT_EQ(text_to_morse(text), code) << text;
      ASSERT_EQ(morse_to_text(code), text);
      ASSERT_EQ(morse_length(code), length) << text;
      ++reached[code];
    }
  }
  for (unsigned code = 0; code < 0xFFFF; ++code) ASSERT_EQ(reached[code], 1) << std::hex << code;
  EXPECT_EQ(reached[0xFFFF], 0);
}

// 0xFFFF is left out: its text is empty, and the empty text encodes as 0xFFFE.
TEST(MorseCodeTest, EveryCodeButTheLastRoundTripsThroughItsText) {
  for (unsigned code = 0; code < 0xFFFF; ++code) {
    ASSERT_EQ(text_to_morse(morse_to_text(static_cast<MorseCode>(code))), code) << std::hex << code;
  }
}

TEST(MorseCodeTest, LengthFollowsTheRangesOfTheCodes) {
  struct Range {
    unsigned first;
    unsigned last;
    int elements;
  };
  // Codes with n elements fill the 2^n values whose highest zero bit is bit n. For example, 4
  // elements fill 0xFFE0 to 0xFFEF. All codes below 0x8000 have their zero at bit 15 and so hold
  // 15 elements.
  constexpr Range RANGES[] = {
      {0x0000, 0x7FFF, 15}, {0xFF00, 0xFF7F, 7}, {0xFF80, 0xFFBF, 6}, {0xFFC0, 0xFFDF, 5}, {0xFFE0, 0xFFEF, 4},
      {0xFFF0, 0xFFF7, 3},  {0xFFF8, 0xFFFB, 2}, {0xFFFC, 0xFFFD, 1}, {0xFFFE, 0xFFFE, 0},
  };
  for (const Range& range : RANGES) {
    for (unsigned code = range.first; code <= range.last; ++code) {
      const auto morse = static_cast<MorseCode>(code);
      ASSERT_EQ(morse_length(morse), range.elements) << std::hex << code;
      ASSERT_EQ(morse_to_text(morse).size(), static_cast<std::size_t>(range.elements)) << std::hex << code;
    }
  }
}

// Only '-' sets a bit. Any other byte, even a space or one above 0x7F, counts as a dot. So "-x-"
// goes from 0xFFFD to 0xFFFA to 0xFFF5.
TEST(MorseCodeTest, CountsEveryCharacterButADashAsADot) {
  constexpr MorseCase CASES[] = {
      {"x", 0xFFFC}, {" ", 0xFFFC}, {"_-", 0xFFF9}, {"-x-", 0xFFF5}, {"+\xFF", 0xFFF8}, {"\xB0-\xC4.", 0xFFE4},
  };
  for (const MorseCase& each : CASES) {
    SCOPED_TRACE(std::string(each.text));
    EXPECT_EQ(text_to_morse(each.text), each.code);
  }
}

// Characters past the fifteenth are ignored. "-..............----" keeps the leading dash and 14
// dots, so the dash ends at bit 14, which gives 0x4000.
TEST(MorseCodeTest, UsesOnlyTheFirstFifteenCharacters) {
  constexpr MorseCase CASES[] = {
      {"----------------", 0x7FFF},
      {"...............-", 0x0000},
      {"-..............----", 0x4000},
      {"..............-.-.-.-.-.-.-.-", 0x0001},
  };
  for (const MorseCase& each : CASES) {
    SCOPED_TRACE(std::string(each.text));
    EXPECT_EQ(text_to_morse(each.text), each.code);
  }
}

// A text returned earlier must keep its contents after later calls with other codes.
TEST(MorseCodeTest, EachTextIsAValueOfItsOwn) {
  const std::string first = morse_to_text(0xFFF9);
  const std::string second = morse_to_text(0x7FFF);
  EXPECT_EQ(first, ".-");
  EXPECT_EQ(second, "---------------");
  EXPECT_EQ(morse_to_text(0xFFFC), ".");
  EXPECT_EQ(first, ".-");
}

}  // namespace
}  // namespace keytune

// Keys, CW key values and Morse codes in the words of the JSON documents.
#include "tools/tgmtool/json_words.h"

#include <gtest/gtest.h>

#include "config/cw_settings.h"

namespace keytune::testing {
namespace {

using namespace tgmtool;

TEST(JsonWordsTest, ANameAloneWhereItTellsTheCode) {
  EXPECT_EQ(key_word(0), "NONE");
  EXPECT_EQ(key_word(0x1700), "Alt-I");
  EXPECT_EQ(key_word('A'), "'A'");
  EXPECT_EQ(key_word(0x8E), "'Ä'");
  EXPECT_EQ(key_word(KEY_AFTER599), "<AFTER599>");
  // The keypad plus: named by its character, which alone is the plain plus.
  EXPECT_EQ(key_word(0x4E2B), "'+' (0x4E2B)");
  EXPECT_EQ(key_word(0x1C0D), "Enter (0x1C0D)");
  EXPECT_EQ(key_word(0x0300), "NONE (0x0300)");
  EXPECT_EQ(key_word(0x001C), "UNKN");
  EXPECT_EQ(key_word(0x0100), "UNKN (0x0100)");

  EXPECT_EQ(cw_value_word(KEY_SEQ_REF), "key sequence #1");
  EXPECT_EQ(cw_value_word(KEY_SEQ_REF + 15), "key sequence #16");
  EXPECT_EQ(cw_value_word(0xFF10), "UNKNOWN");
  EXPECT_EQ(cw_value_word(0xFFFE), "UNKNOWN (0xFFFE)");
}

// Every 16-bit value comes back from its word, in both uses.
TEST(JsonWordsTest, EveryValueComesBack) {
  for (unsigned value = 0; value <= 0xFFFF; ++value) {
    const auto code = static_cast<std::uint16_t>(value);
    ASSERT_EQ(key_from_word(key_word(code)), code) << key_word(code);
    ASSERT_EQ(cw_value_from_word(cw_value_word(code)), code) << cw_value_word(code);
  }
}

TEST(JsonWordsTest, WordsThatNameNothing) {
  EXPECT_THROW(key_from_word("Alt-Ä"), WordError);
  EXPECT_THROW(key_from_word("'+' (0x4E2)"), WordError);
  EXPECT_THROW(key_from_word("'+' (0x4EZB)"), WordError);
  EXPECT_THROW(key_from_word("'-' (0x4E2B)"), WordError);
  EXPECT_THROW(cw_value_from_word("key sequence #0"), WordError);
  EXPECT_EQ(key_from_word("Enter (0x1c0d)"), 0x1C0D);
}

TEST(JsonWordsTest, MorseCodes) {
  EXPECT_EQ(morse_word(0xFEAD), "-.-.--.-");
  EXPECT_EQ(morse_word(MORSE_NO_ELEMENT), "");
  EXPECT_EQ(morse_word(0xFFFF), std::nullopt);
  for (unsigned value = 0; value < 0xFFFF; ++value) {
    ASSERT_EQ(morse_from_word(*morse_word(static_cast<MorseCode>(value))), value);
  }
  EXPECT_THROW(morse_from_word("..x"), WordError);
  EXPECT_THROW(morse_from_word(std::string(16, '.')), WordError);
}

}  // namespace
}  // namespace keytune::testing

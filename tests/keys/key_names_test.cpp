/*
 * Tests key_name, which turns a key code up to 0xFFFF into the text the screens show, and the two
 * name tables behind it. A code with a nonzero low byte is named from that character alone:
 * control characters by name or UNKN, the rest as the raw byte in quotes. A code whose low byte is
 * zero is named from its high byte through the scan code table, with UNKN for gaps and for codes
 * past the table's end. Further tests require every code to give 1 to 16 characters with no NUL,
 * and a name to stay valid after a later call.
 */
#include "keys/key_names.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace keytune {
namespace {

struct NameCase {
  KeyCode code;
  std::string_view name;
};

void expect_names(std::span<const NameCase> cases) {
  for (const NameCase& each : cases) {
    // The code is traced in hex, the form the cases are written in.
    SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << each.code);
    EXPECT_EQ(std::string_view(key_name(each.code)), each.name);
  }
}

TEST(KeyNameTest, NamesTheKeysTheScreensShow) {
  // 0x000D and 0x1C0D are both Enter, and 0x4E2B is '+', so the high byte plays no part once the
  // low byte is set.
  constexpr NameCase CASES[] = {
      {0x0000, "NONE"},
      {0x0300, "NONE"},
      {0x6F00, "Alt-F8"},
      {0x3C00, "F2"},
      {0x5200, "Insert"},
      {0x2D00, "Alt-X"},
      {132 << 8, "Ctrl-Page Up"},
      {0x000D, "Enter"},
      {0x1C0D, "Enter"},
      {0x0020, "Space"},
      {0x001B, "ESC"},
      {0x001C, "UNKN"},
      {0x4E2B, "'+'"},  // the keypad plus: three characters, its scan code plays no part
      {KEY_AFTER599, "<AFTER599>"},
  };
  expect_names(CASES);
}

TEST(KeyNameTest, NamesControlKeysByCharacterAloneAndQuotesTheRest) {
  constexpr NameCase CASES[] = {
      {0x0001, "Ctrl-A"}, {0x0008, "BkSp"}, {0x0E08, "BkSp"}, {0x0009, "Tab"}, {0x001A, "Ctrl-Z"},
      {0x001F, "UNKN"},   {0x0021, "'!'"},  {0x0041, "'A'"},  {0x1E61, "'a'"}, {0x007F, "'\x7F'"},
  };
  expect_names(CASES);
}

TEST(KeyNameTest, ShowsUpperCharacterCodesAsTheirRawByte) {
  // The screen draws the byte with its code page 437 glyph, so no translation here.
  for (unsigned character = 128; character <= 255; ++character) {
    SCOPED_TRACE(character);
    // The expected name is a quote, the byte itself and a quote, three characters in all.
    const std::string expected{'\'', static_cast<char>(character), '\''};
    EXPECT_EQ(std::string(key_name(static_cast<KeyCode>(character))), expected);
  }
  // The low byte 0xFF is nonzero, so it alone decides the name, as for the range above.
  EXPECT_EQ(std::string(key_name(0xFFFF)), "'\xFF'");
}

TEST(KeyNameTest, NamesEveryRangeOfTheScanCodeTableAtItsEdges) {
  // Each range is checked at its first and last entry and at the codes on either side of it.
  constexpr NameCase CASES[] = {
      {1 << 8, "UNKN"},
      {2 << 8, "UNKN"},
      {4 << 8, "UNKN"},
      {14 << 8, "UNKN"},
      {15 << 8, "Shift-TAB"},
      {16 << 8, "Alt-Q"},
      {20 << 8, "Alt-T"},
      {25 << 8, "Alt-P"},
      {26 << 8, "UNKN"},
      {29 << 8, "UNKN"},
      {30 << 8, "Alt-A"},
      {38 << 8, "Alt-L"},
      {39 << 8, "UNKN"},
      {43 << 8, "UNKN"},
      {44 << 8, "Alt-Z"},
      {50 << 8, "Alt-M"},
      {51 << 8, "UNKN"},
      {58 << 8, "UNKN"},
      {59 << 8, "F1"},
      {68 << 8, "F10"},
      {69 << 8, "UNKN"},
      {70 << 8, "UNKN"},
      {71 << 8, "Home"},
      {72 << 8, "Up arrow"},
      {73 << 8, "Page Up"},
      {74 << 8, "UNKN"},
      {75 << 8, "Left arrow"},
      {76 << 8, "UNKN"},
      {77 << 8, "Right arrow"},
      {78 << 8, "UNKN"},
      {79 << 8, "End"},
      {80 << 8, "Down arrow"},
      {81 << 8, "Page Down"},
      {83 << 8, "Delete"},
      {84 << 8, "Shift-F1"},
      {93 << 8, "Shift-F10"},
      {94 << 8, "Ctrl-F1"},
      {103 << 8, "Ctrl-F10"},
      {104 << 8, "Alt-F1"},
      {113 << 8, "Alt-F10"},
      {114 << 8, "Ctrl-PrtScr"},
      {115 << 8, "Ctrl-Left arrow"},
      {116 << 8, "Ctrl-Right arrow"},
      {117 << 8, "Ctrl-End"},
      {118 << 8, "Ctrl-Page Down"},
      {119 << 8, "Ctrl-Home"},
      {120 << 8, "Alt-1"},
      {129 << 8, "Alt-0"},
      {130 << 8, "Alt-hyphen"},
      {131 << 8, "Alt-equals"},
      // Past the table's end.
      {133 << 8, "UNKN"},
      {0xFF00, "UNKN"},
  };
  expect_names(CASES);
}

TEST(KeyNameTest, ANameStaysValidAfterTheNextCall) {
  // If both names lived in one buffer that the next call overwrites, first would read 'B' here.
  const std::string_view first = key_name('A');
  const std::string_view second = key_name('B');
  EXPECT_EQ(first, "'A'");
  EXPECT_EQ(second, "'B'");
}

TEST(KeyNameTest, EveryCodeGivesAShortName) {
  // The counter is unsigned and wider than the last code, so the loop can end after 0xFFFF.
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    const std::string_view name = key_name(static_cast<KeyCode>(code));
    const std::size_t length = name.size();
    ASSERT_GT(length, 0u) << "code " << code;
    // A NUL inside the view would cut the name short wherever it is read as a C string.
    ASSERT_EQ(name.find('\0'), std::string_view::npos) << "code " << code;
    ASSERT_LE(length, 16u) << "code " << code;
  }
}

// A table given fewer names than entries would pad with empty ones.
TEST(KeyNameTablesTest, EveryEntryIsANonEmptyNameTerminatedWithinItsSize) {
  for (const auto& entry : EXTENDED_KEY_NAMES) {
    // strnlen stops at the array's size, so an entry without a terminator cannot send the read
    // past its end.
    const std::size_t length = strnlen(entry, sizeof entry);
    EXPECT_LT(length, sizeof entry) << entry;
    EXPECT_GT(length, 0u) << "entry " << (&entry - EXTENDED_KEY_NAMES);
  }
  for (const auto& entry : CONTROL_KEY_NAMES) {
    const std::size_t length = strnlen(entry, sizeof entry);
    EXPECT_LT(length, sizeof entry) << entry;
    EXPECT_GT(length, 0u) << "entry " << (&entry - CONTROL_KEY_NAMES);
  }
}

}  // namespace
}  // namespace keytune

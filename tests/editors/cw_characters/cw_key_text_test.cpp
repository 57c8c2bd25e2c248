/*
 * Checks cw_key_text, which turns a key value or a key-sequence reference in the CW settings into
 * the text a table field shows. Each case first resets the program state, then writes its keys
 * into sequence 4 of the editor's working copy, zero-padded, and fills sequence 5 with 'Z', so a
 * text that ran on past sequence 4 would pick up 'Z' keys. The two-argument form reads the working
 * copy. The last test passes settings of its own to the three-argument form.
 */
#include "editors/cw_characters/cw_key_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "config/global_options.h"
#include "editors/editors_state.h"

namespace keytune {
namespace {

// The key code the expected texts name "Enter", as in "'A',Enter".
constexpr KeyCode ENTER = 13;

// One row of the table: the keys for sequence 4, the value and field width passed to cw_key_text,
// and the text it must give.
struct TextCase {
  const char* name;
  std::vector<KeyCode> sequence;  // put into sequence 4; sequence 5 holds 'Z' everywhere
  std::uint16_t value;
  // A sequence whose text is longer than this gives "<KEY-SEQ.>": "Enter,Enter" is 11 characters,
  // so it fails to fit 10. A key name is given whole whatever the width, as "Ctrl-Right arrow"
  // (16) at 10 shows.
  std::uint16_t maxlen;
  std::string text;
};

// Names a failing case by its name instead of by the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class CwKeyTextTest : public ::testing::TestWithParam<TextCase> {
 protected:
  void SetUp() override {
    // Reset first, since the working copy written below lives in the shared editor state.
    reset_program_state();
    editors_state.cw_editor.working_copy = DEFAULT_GLOBAL_OPTIONS.cw_settings;
    auto& sequences = editors_state.cw_editor.working_copy.key_sequences;
    // Zeros first, so a case shorter than the sequence ends at its first 0.
    std::fill(std::begin(sequences[4]), std::end(sequences[4]), le_u16{});
    std::copy(GetParam().sequence.begin(), GetParam().sequence.end(), std::begin(sequences[4]));
    // Bytes 'Z' then 0 make the value 'Z'.
    std::fill(std::begin(sequences[5]), std::end(sequences[5]), le_u16{{'Z', 0}});
  }
};

TEST_P(CwKeyTextTest, ShowsTheValue) {
  EXPECT_EQ(std::string(cw_key_text(GetParam().value, GetParam().maxlen)), GetParam().text);
}

// Worked example: default sequence 3 reads "Alt-K,\"HEI\",Alt-K,F2", exactly 20 characters, so it
// fits at 20 and turns into "<KEY-SEQ.>" at 10.
INSTANTIATE_TEST_SUITE_P(
    Values, CwKeyTextTest,
    ::testing::Values(
        TextCase{"Letter", {}, 'E', 10, "'E'"}, TextCase{"None", {}, 0, 10, "NONE"},
        TextCase{"AKeyNameIsWholeWhateverTheField", {}, KEY_CTRL_RIGHT, 10, "Ctrl-Right arrow"},
        TextCase{"TheCharacterOfAKeyWithItsScanCode", {}, KEY_KEYPAD_PLUS, 10, "'+'"},
        TextCase{"NoSuchSequence", {}, 0xFF10, 40, "UNKNOWN"},
        TextCase{"TheExchangeIsNoSequence", {}, 0xFFFE, 40, "UNKNOWN"},
        TextCase{"AllBitsSet", {}, 0xFFFF, 40, "UNKNOWN"},
        TextCase{"DefaultSequenceOne", {}, KEY_SEQ_REF + 0, 20, "\"CQ\""},
        TextCase{"DefaultSequenceThreeJustFits", {}, KEY_SEQ_REF + 2, 20, "Alt-K,\"HEI\",Alt-K,F2"},
        TextCase{"TooLongForTheField", {}, KEY_SEQ_REF + 2, 10, "<KEY-SEQ.>"},
        TextCase{"QuotedRunAndAName", {}, KEY_SEQ_REF + 3, 10, "\"OK\",Enter"},
        TextCase{"OnePrintableKeyIsNamed", {'A', ENTER}, KEY_SEQ_REF + 4, 10, "'A',Enter"},
        TextCase{"TwoPrintableKeysAreQuoted", {'A', 'B', ENTER}, KEY_SEQ_REF + 4, 10, "\"AB\",Enter"},
        TextCase{"TheSpaceBarJoinsARun", {'A', ' ', 'B'}, KEY_SEQ_REF + 4, 10, "\"A B\""},
        TextCase{"ExtendedKeysNeverJoin", {KEY_F2, 'A', KEY_F10, 'B', 'C'}, KEY_SEQ_REF + 4, 20, "F2,'A',F10,\"BC\""},
        TextCase{"ByCharacterCode", {KEY_KEYPAD_PLUS, 'x'}, KEY_SEQ_REF + 4, 10, "\"+x\""},
        TextCase{"EightKeysWithoutZeroFillTheField",
                 {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'},
                 KEY_SEQ_REF + 4,
                 10,
                 "\"ABCDEFGH\""},
        TextCase{"OneCharacterOverTheField", {ENTER, ENTER}, KEY_SEQ_REF + 4, 10, "<KEY-SEQ.>"},
        TextCase{"LongNamesInTheWidestField",
                 {KEY_CTRL_RIGHT, KEY_CTRL_RIGHT, KEY_CTRL_RIGHT, KEY_CTRL_RIGHT, KEY_CTRL_RIGHT, KEY_CTRL_RIGHT,
                  KEY_CTRL_RIGHT, KEY_CTRL_RIGHT},
                 KEY_SEQ_REF + 4,
                 40,
                 "<KEY-SEQ.>"},
        TextCase{"WhatAFileMayHold", {KEY_AFTER599, 0xFF05, ENTER}, KEY_SEQ_REF + 4, 40, "<AFTER599>,Ctrl-E,Enter"},
        TextCase{"EmptySequence", {}, KEY_SEQ_REF + 4, 10, ""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Any settings, not only the editor's working copy; the widest field of the
// table still gives up where the whole text goes on.
TEST(CwKeyTextOfSettingsTest, TheWholeOfTheLongestSequence) {
  // Value-initialised, so every sequence but the one filled below is empty: sequence 0 gives "".
  CwSettings settings{};
  // Each word, with low byte 0x00 and high byte 0x74, shows as "Ctrl-Right arrow", filling the
  // whole sequence with no 0.
  std::fill(std::begin(settings.key_sequences[9]), std::end(settings.key_sequences[9]), le_u16{{0x00, 0x74}});
  std::string whole = "Ctrl-Right arrow";
  for (int key = 1; key < KEY_SEQUENCE_LENGTH; ++key) whole += ",Ctrl-Right arrow";
  // KEY_SEQUENCE_LENGTH names of 16 characters joined by commas: CW_KEY_TEXT_WHOLE must equal
  // this, the longest text a sequence can give.
  EXPECT_EQ(whole.size(), CW_KEY_TEXT_WHOLE);
  EXPECT_EQ(cw_key_text(settings, KEY_SEQ_REF + 9, CW_KEY_TEXT_WHOLE), whole);
  // Even 40 columns is narrower than the whole text, so the placeholder shows.
  EXPECT_EQ(cw_key_text(settings, KEY_SEQ_REF + 9, 40), "<KEY-SEQ.>");
  EXPECT_EQ(cw_key_text(settings, KEY_SEQ_REF + 0, CW_KEY_TEXT_WHOLE), "");
}

}  // namespace
}  // namespace keytune

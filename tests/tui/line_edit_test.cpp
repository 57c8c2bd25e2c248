/*
 * Drives line_edit with scripted keys and checks both the text it returns and the field it draws.
 * Each edit prints a label first so the field begins where the label leaves off, then reads queued
 * keys until Enter gives the text or Esc gives nothing. The table cases trace how a prefilled
 * value behaves until a key touches it, how insert and overwrite treat a full field, and how the
 * cell after the field stays a cursor stop that never holds text. The fixture tests stop at a key
 * wait to read colours and cursor mid-edit.
 */
#include "tui/line_edit.h"

#include <optional>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "support/screen_test_fixture.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune::testing {
namespace {

// The label "Name: " at (5, 3) puts the field's first cell at column 11.
constexpr int FIELD_COLUMN = 11;
constexpr int FIELD_ROW = 3;
constexpr std::uint8_t PRINT_COLOUR = 0x1B;
// Prefilled text is shown in this attribute until a key turns it into ordinary text.
constexpr std::uint8_t EDIT_DEFAULT = 0x4F;

class LineEditTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    tui_state.colour_flag = 1;
    set_print_colour(PRINT_COLOUR);
  }

  std::optional<std::string> edit(const char* prefilled, std::uint16_t width,
                                  const std::vector<std::string_view>& keys) {
    // Keys are queued before the call, since line_edit reads them as it runs.
    for (const std::string_view key : keys) terminal.press(key);
    screen_print(5, FIELD_ROW, "Name: ");
    return line_edit(prefilled == nullptr ? std::string_view() : prefilled, width);
  }

  // Runs the keys and stops at the next key wait, to look at the field mid-edit.
  void edit_until_waiting(const char* prefilled, std::uint16_t width, const std::vector<std::string_view>& keys) {
    EXPECT_THROW(edit(prefilled, width, keys), ScriptEnded);
  }
};

struct EditCase {
  const char* name;
  const char* prefilled;
  std::uint16_t width;
  bool insert_mode;  // at the start of the edit
  std::vector<std::string_view> keys;
  std::optional<std::string> result;
};

class LineEditKeysTest : public LineEditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditKeysTest, ReturnsTheFieldAsEdited) {
  const EditCase& c = GetParam();
  tui_state.line_edit.insert_mode = c.insert_mode;
  EXPECT_EQ(edit(c.prefilled, c.width, c.keys), c.result);
  // Enter or Esc ends the edit, so no queued key may be left unread.
  EXPECT_EQ(terminal.keys_left(), 0u);
  // Each case starts in its given mode, yet insert mode is expected back on after the edit
  // whichever way it ends.
  EXPECT_TRUE(tui_state.line_edit.insert_mode);
}

// InsertAtAFullField holds ABCDE with the cursor at 2, so X pushes E out: ABXCD, while in
// overwrite X replaces C: ABXDE. In BackspaceAtTheEndOfAFullField the cursor stands on the extra
// cell at 5, Backspace removes E and pulls in the blank, leaving the cursor at 4 where X lands:
// ABCDX. A first Del or Backspace only turns the prefilled text into typed text with the cursor at
// 0, which is why one Del keeps ABC and a following X inserts before it.
const EditCase EDIT_CASES[] = {
    {"PrefilledAcceptedAsItIs", "28", 2, 1, {"Enter"}, "28"},
    // A value from a file may be wider than its field; untouched, it stays whole.
    {"WiderPrefilledAcceptedWhole", "1000", 3, 1, {"Enter"}, "1000"},
    {"WiderPrefilledOnceTouchedIsWhatTheFieldHolds", "1000", 3, 1, {"End", "Enter"}, "100"},
    {"TypingReplacesPrefilled", "28", 2, 1, {"3", "Enter"}, "3"},
    {"TypingReplacesPrefilledInOverwriteMode", "28", 2, 0, {"3", "Enter"}, "3"},
    {"EscReturnsNone", "28", 2, 1, {"Esc"}, std::nullopt},
    {"EscAfterTypingReturnsNone", nullptr, 5, 1, {"A", "Esc"}, std::nullopt},
    {"DelAsFirstKeyKeepsPrefilled", "ABC", 15, 1, {"Del", "Enter"}, "ABC"},
    {"SecondDelRemovesTheFirstCharacter", "ABC", 15, 1, {"Del", "Del", "Enter"}, "BC"},
    {"BackspaceAsFirstKeyMakesPrefilledTyped", "ABC", 15, 1, {"Backspace", "X", "Enter"}, "XABC"},
    {"EndThenTypeAppends", "ABC", 15, 1, {"End", "D", "Enter"}, "ABCD"},
    {"RightThenTypeInserts", "ABC", 15, 1, {"Right", "X", "Enter"}, "AXBC"},
    {"OtherExtendedKeyMakesPrefilledTyped", "ABC", 15, 1, {"F1", "X", "Enter"}, "XABC"},
    {"InsertAtAFullFieldLosesTheLastCharacter",
     nullptr,
     5,
     1,
     {"A", "B", "C", "D", "E", "Home", "Right", "Right", "X", "Enter"},
     "ABXCD"},
    {"OverwriteAtAFullField",
     nullptr,
     5,
     1,
     {"A", "B", "C", "D", "E", "Home", "Right", "Right", "Ins", "X", "Enter"},
     "ABXDE"},
    {"InsToggles", nullptr, 5, 1, {"A", "B", "C", "Home", "Ins", "X", "Ins", "Y", "Enter"}, "XYBC"},
    {"CharacterAfterAFullFieldIsIgnored", nullptr, 5, 1, {"A", "B", "C", "D", "E", "F", "Enter"}, "ABCDE"},
    {"CharacterOnTheExtraCellIsIgnored",
     nullptr,
     5,
     1,
     {"A", "B", "C", "D", "E", "Home", "End", "F", "Right", "Right", "G", "Enter"},
     "ABCDE"},
    {"BackspaceAndLeftAtTheStartChangeNothing",
     nullptr,
     5,
     1,
     {"A", "B", "Home", "Backspace", "Left", "X", "Enter"},
     "XAB"},
    {"BackspacePullsTheRestLeft", nullptr, 5, 1, {"A", "B", "C", "D", "Left", "Backspace", "Enter"}, "ABD"},
    {"BackspaceAtTheEndOfAFullFieldPullsInTheBlankCell",
     nullptr,
     5,
     1,
     {"A", "B", "C", "D", "E", "Backspace", "X", "Enter"},
     "ABCDX"},
    {"DelPullsTheRestLeft", nullptr, 5, 1, {"A", "B", "C", "D", "Home", "Del", "Enter"}, "BCD"},
    {"DelOnAFullFieldPullsInTheBlankCell", nullptr, 5, 1, {"A", "B", "C", "D", "E", "Home", "Del", "Enter"}, "BCDE"},
    {"DelOnTheExtraCellDoesNothing", nullptr, 5, 1, {"A", "B", "C", "D", "E", "End", "Del", "Enter"}, "ABCDE"},
    {"HomeAndEnd", nullptr, 10, 1, {"A", "B", "C", "Home", "X", "End", "Y", "Enter"}, "XABCY"},
    {"EndOnABlankField", nullptr, 10, 1, {"End", "A", "Enter"}, "A"},
    {"EndStopsAfterTheLastNonBlank", nullptr, 10, 1, {"A", "Space", "Space", "Home", "End", "B", "Enter"}, "AB"},
    {"BlanksBetweenCharactersAreKept", nullptr, 10, 1, {"A", "Space", "B", "Enter"}, "A B"},
    {"TrailingBlanksAreDropped", nullptr, 10, 1, {"A", "B", "Space", "Space", "Enter"}, "AB"},
    {"LeadingBlanksAreKept", nullptr, 10, 1, {"Space", "Space", "A", "Enter"}, "  A"},
    {"AllBlankGivesTheEmptyText", nullptr, 10, 1, {"Space", "Enter"}, ""},
    {"OtherExtendedKeysAreIgnored", nullptr, 10, 1, {"A", "Up", "PgDn", "F2", "B", "Enter"}, "AB"},
    {"ControlAndHighCharactersAreStoredAsTyped",
     nullptr,
     10,
     1,
     {"#1", "Tab", "#31", "#233", "~", "%", "n", "Enter"},
     "\x01\t\x1F\xE9~%n"},
    {"PrefilledIsPlainText", "%s~A", 10, 1, {"Enter"}, "%s~A"},
};

INSTANTIATE_TEST_SUITE_P(Keys, LineEditKeysTest, ::testing::ValuesIn(EDIT_CASES),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(LineEditTest, BlanksTheFieldAndOneMoreCell) {
  // Forty # cells show that width 5 blanks exactly six cells, the field and its extra cell, and
  // leaves the seventh.
  screen_print(0, FIELD_ROW, std::string(40, '#'));
  edit_until_waiting(nullptr, 5, {});
  EXPECT_EQ(screen_text(FIELD_COLUMN, FIELD_ROW, 7), "      #");
  // The extra cell is blanked in the print colour too.
  EXPECT_EQ(attribute_at(FIELD_COLUMN + 5, FIELD_ROW), PRINT_COLOUR);
  EXPECT_EQ(terminal.cursor_column, FIELD_COLUMN);
  EXPECT_EQ(terminal.cursor_row, FIELD_ROW);
}

TEST_F(LineEditTest, AWiderPrefilledTextShowsOnlyWhatFitsTheField) {
  // Only the first three of the five characters show; the two cells after them are blank.
  edit_until_waiting("12345", 3, {});
  EXPECT_EQ(screen_text(FIELD_COLUMN, FIELD_ROW, 5), "123  ");
}

TEST_F(LineEditTest, ShowsPrefilledInTheEditDefaultColour) {
  edit_until_waiting("ABC", 5, {});
  EXPECT_EQ(screen_text(FIELD_COLUMN, FIELD_ROW, 6), "ABC   ");
  // Only the prefilled characters take the edit default; the blanks after them keep the print
  // colour.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(attribute_at(FIELD_COLUMN + i, FIELD_ROW), EDIT_DEFAULT) << i;
  for (int i = 3; i < 6; ++i) EXPECT_EQ(attribute_at(FIELD_COLUMN + i, FIELD_ROW), PRINT_COLOUR) << i;
}

TEST_F(LineEditTest, EndMakesPrefilledOrdinaryTextAndPutsTheCursorAfterIt) {
  edit_until_waiting("ABC", 15, {"End"});
  EXPECT_EQ(screen_text(FIELD_COLUMN, FIELD_ROW, 4), "ABC ");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(attribute_at(FIELD_COLUMN + i, FIELD_ROW), PRINT_COLOUR) << i;
  EXPECT_EQ(terminal.cursor_column, FIELD_COLUMN + 3);
}

TEST_F(LineEditTest, RightOnPrefilledPutsTheCursorOnTheSecondCharacter) {
  edit_until_waiting("ABC", 15, {"Right"});
  EXPECT_EQ(terminal.cursor_column, FIELD_COLUMN + 1);
  // Right also ends the prefilled state, so the first character is redrawn in the print colour.
  EXPECT_EQ(attribute_at(FIELD_COLUMN, FIELD_ROW), PRINT_COLOUR);
}

TEST_F(LineEditTest, TheFirstTypedCharacterBlanksTheWholePrefilledText) {
  // Width 7 with a seven-character prefill: X replaces all of it, leaving X and seven blanks
  // across the field and its extra cell.
  edit_until_waiting("ABCDEFG", 7, {"X"});
  EXPECT_EQ(screen_text(FIELD_COLUMN, FIELD_ROW, 8), "X       ");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(attribute_at(FIELD_COLUMN + i, FIELD_ROW), PRINT_COLOUR) << i;
  EXPECT_EQ(terminal.cursor_column, FIELD_COLUMN + 1);
}

TEST_F(LineEditTest, TheCursorMayStandOnTheExtraCellButNoFurther) {
  edit_until_waiting(nullptr, 5, {"A", "B", "C", "D", "E", "Home", "End"});
  EXPECT_EQ(terminal.cursor_column, FIELD_COLUMN + 5);
  // The second edit starts from a reset state, with the print colour set again as SetUp does;
  // seven Rights on a blank field still stop at the extra cell.
  reset_program_state();
  set_print_colour(PRINT_COLOUR);
  edit_until_waiting(nullptr, 5, {"Right", "Right", "Right", "Right", "Right", "Right", "Right"});
  EXPECT_EQ(terminal.cursor_column, FIELD_COLUMN + 5);
}

// Neither an insert on a full field nor a character typed on the extra cell
// puts anything there, so Backspace and Del always pull in a blank.
TEST_F(LineEditTest, TheExtraCellStaysBlank) {
  // Home then X on ABCDE pushes E out, giving XABCD; End lands on the extra cell and F there is
  // dropped.
  edit_until_waiting(nullptr, 5, {"A", "B", "C", "D", "E", "Home", "X", "End", "F"});
  EXPECT_EQ(screen_text(FIELD_COLUMN, FIELD_ROW, 6), "XABCD ");
  EXPECT_EQ(terminal.cursor_column, FIELD_COLUMN + 5);
}

TEST_F(LineEditTest, TypedCharactersAreShownAsTheirGlyphs) {
  // A #n key types the character with code n, as the expected glyphs show: #7 gives 0x07, #255
  // gives 0xFF, and #10 is drawn as a glyph rather than moving to a new line.
  edit_until_waiting(nullptr, 6, {"#7", "#10", "#255", "~", "A"});
  EXPECT_EQ(screen_text(FIELD_COLUMN, FIELD_ROW, 5), "\x07\x0A\xFF~A");
  EXPECT_EQ(attribute_at(FIELD_COLUMN + 4, FIELD_ROW), PRINT_COLOUR);
}

TEST_F(LineEditTest, EveryEditStartsInInsertMode) {
  EXPECT_EQ(edit(nullptr, 5, {"Ins", "A", "Enter"}), "A");
  EXPECT_TRUE(tui_state.line_edit.insert_mode);
  EXPECT_EQ(edit(nullptr, 5, {"Ins", "Esc"}), std::nullopt);
  EXPECT_TRUE(tui_state.line_edit.insert_mode);
  // Had overwrite carried over, X would have replaced A to give XB; XAB shows the third edit
  // inserting.
  EXPECT_EQ(edit(nullptr, 5, {"A", "B", "Home", "X", "Enter"}), "XAB");
}

}  // namespace
}  // namespace keytune::testing

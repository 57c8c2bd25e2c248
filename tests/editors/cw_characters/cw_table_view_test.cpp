// The CW-character table as the editor first shows it, its value texts, and
// the bar on each kind of entry.
#include "editors/cw_characters/cw_table_view.h"

#include <gtest/gtest.h>

#include <string>

#include "editors/cw_characters/cw_editor_fixture.h"
#include "editors/editors_state.h"
#include "support/golden_screen.h"
#include "tui/colour_scheme.h"

namespace keytune::testing {
namespace {

// Shares the editor fixture; each test reads the screen the editor left while waiting for a key.
class CwTableViewTest : public CwEditorTest {};

// No keys are queued, so the editor draws the table and waits, and the screen compared is its
// first one.
TEST_F(CwTableViewTest, TheDefaultSettingsInColour) {
  EXPECT_FALSE(run_editor());
  EXPECT_TRUE(matches_golden_screen("cw_characters_colour"));
}

TEST_F(CwTableViewTest, TheDefaultSettingsInMonochrome) {
  // Switched before the run, so the editor draws with the monochrome scheme.
  use_monochrome_scheme();
  EXPECT_FALSE(run_editor());
  EXPECT_TRUE(matches_golden_screen("cw_characters_monochrome"));
}

// The same screen, read as the user would check it.
TEST_F(CwTableViewTest, ShowsTheNormalEntriesTheirValuesAndTheUserDefinedList) {
  EXPECT_FALSE(run_editor());
  // Arguments are column, row and width. A normal entry is a right-aligned label, " = ", then the
  // value field.
  EXPECT_EQ(screen_text(2, 1, 17), "   . = 'E'       ");
  // The low nibble of an attribute is the foreground colour; the label and the value get different
  // ones.
  EXPECT_EQ(attribute_at(2, 1) & 0x0F, 0x0F) << "label in COLOUR_SCREEN";
  EXPECT_EQ(attribute_at(9, 1) & 0x0F, 0x07) << "value in COLOUR_VALUE";
  // A code with no key shows NONE.
  EXPECT_EQ(screen_text(20, 4, 18), " ..-- = NONE      ");
  EXPECT_EQ(screen_text(20, 8, 18), "                  ") << "the row between the letters and the digits";
  EXPECT_EQ(screen_text(20, 9, 18), ".---- = '1'       ");
  EXPECT_EQ(screen_text(58, 6, 19), "-....- = NONE      ");
  // The list starts at screen row 8 of grid column 2, with each code right-aligned before " = ".
  EXPECT_EQ(screen_text(39, 8, 38), "       -.-.--.- = \"CQ\"                ");
  EXPECT_EQ(screen_text(39, 9, 38), "      -..-..--. = \"/P\"                ");
  EXPECT_EQ(screen_text(39, 10, 38), "        -..-.-- = Alt-K,\"HEI\",Alt-K,F2");
  EXPECT_EQ(screen_text(39, 11, 38), "         ----.- = \"OK\",Enter          ");
  EXPECT_EQ(screen_text(39, 12, 38), "        ...-.-. = Enter               ");
  // Five defaults fill rows 8 to 12, so the "new" line is row 13 and user_list_rows is 6.
  EXPECT_EQ(screen_text(39, 13, 38), "    <NEW USER-DEFINED CW-CHARACTER>   ");
  EXPECT_EQ(screen_text(20, 20, 17), "F10 = accept     ");
  EXPECT_EQ(screen_text(20, 23, 17), "user-defined chrs");
  EXPECT_EQ(attribute_at(20, 23), colour(COLOUR_HEADING));
  EXPECT_EQ(editors_state.cw_editor.user_list_rows, 6);
}

// The value field of a normal entry is 10 columns wide (17 minus "   . = "), so "Ctrl-Right arrow"
// is cut there. The list's wider field shows the whole name.
TEST_F(CwTableViewTest, KeyNamesAreCutByTheFieldNotReplaced) {
  region.cw_table[cw_table_index(text_to_morse("."))] = KEY_CTRL_RIGHT;
  region.user_cw_chars[4].key = KEY_CTRL_RIGHT;
  EXPECT_FALSE(run_editor());
  EXPECT_EQ(screen_text(2, 1, 17), "   . = Ctrl-Right");
  EXPECT_EQ(screen_text(39, 12, 38), "        ...-.-. = Ctrl-Right arrow    ");
}

// Sequence 2's text is 20 characters, longer than the 10-column field.
TEST_F(CwTableViewTest, ASequenceTooLongForTheFieldShowsAsKeySeq) {
  region.cw_table[cw_table_index(text_to_morse("."))] = KEY_SEQ_REF + 2;
  EXPECT_FALSE(run_editor());
  EXPECT_EQ(screen_text(2, 1, 17), "   . = <KEY-SEQ.>");
}

// Sixteen entries take rows 8 to 23, with no room for the "new" line.
TEST_F(CwTableViewTest, SixteenCharactersFillTheListWithoutTheNewLine) {
  region = with_user_chars(16);
  EXPECT_FALSE(run_editor());
  // The first code comes from 1 = 0000001, giving "......-", typing 'a'.
  EXPECT_EQ(screen_text(39, 8, 38), "        ......- = 'a'                 ");
  EXPECT_EQ(screen_text(39, 23, 38), "        ..-.... = 'p'                 ");
  EXPECT_EQ(editors_state.cw_editor.user_list_rows, 16);
}

TEST_F(CwTableViewTest, RedrawingAShorterListBlanksTheRowsLeftBelowIt) {
  region = with_user_chars(16);
  EXPECT_FALSE(run_editor());
  // A zero code at index 3 leaves three entries before it, so the list shrinks to them plus the
  // "new" line: 4 rows.
  editors_state.cw_editor.working_copy.user_cw_chars[3].code = 0;
  // Redraws only the list from the working copy; rows it no longer uses must be blanked in the
  // screen colour.
  cw_table_draw(CW_DRAW_USER_LIST);
  EXPECT_EQ(screen_text(39, 11, 38), "    <NEW USER-DEFINED CW-CHARACTER>   ");
  for (int row = 12; row <= 23; ++row) EXPECT_EQ(screen_text(39, row, 38), std::string(38, ' ')) << "row " << row;
  EXPECT_EQ(attribute_at(39, 23), colour(COLOUR_SCREEN));
  EXPECT_EQ(editors_state.cw_editor.user_list_rows, 4);
}

TEST_F(CwTableViewTest, RedrawingOneEntryTouchesNoOther) {
  EXPECT_FALSE(run_editor());
  const TextMemory before = text_memory();
  // Both entries change in the working copy, but only the one at grid column 3, row 5 (screen row
  // 6) is redrawn. The "." entry must keep showing its old value.
  editors_state.cw_editor.working_copy.cw_table[cw_table_index(text_to_morse("-....-"))] = 'Q';
  editors_state.cw_editor.working_copy.cw_table[cw_table_index(text_to_morse("."))] = 'Q';
  cw_table_draw({3, 5});
  EXPECT_EQ(screen_text(58, 6, 19), "-....- = 'Q'       ");
  TextMemory expected = before;
  for (int column = 58; column < 77; ++column) {
    // Text memory holds one element per screen cell, row by row.
    const auto index = static_cast<std::size_t>(6 * SCREEN_COLUMNS + column);
    expected[index] = text_memory()[index];
  }
  EXPECT_EQ(text_memory(), expected);
}

// Where the bar lies after the keys, and where the cursor stands.
struct BarCase {
  const char* name;
  std::vector<std::string_view> keys;  // from the first entry
  int row;
  int first;
  int last;
  int cursor_column;
  // The whole attribute of the cell under the cursor.
  std::uint8_t value_attribute;  // under the bar
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class CwBarTest : public CwEditorTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(CwBarTest, CoversTheEntryAndPutsTheCursorOnItsValue) {
  const BarCase& c = GetParam();
  for (const std::string_view key : c.keys) press({key});
  EXPECT_FALSE(run_editor());
  const std::vector<ShownBar> bars = bars_on_screen();
  ASSERT_EQ(bars.size(), 1u) << screen_dump();
  EXPECT_EQ(bars[0].row, c.row);
  EXPECT_EQ(bars[0].first, c.first);
  EXPECT_EQ(bars[0].last, c.last);
  EXPECT_EQ(terminal.cursor_column, c.cursor_column);
  EXPECT_EQ(terminal.cursor_row, c.row);
  // Characters and foregrounds stay; only the background changes. The
  // user-defined lines have no value colour.
  EXPECT_EQ(attribute_at(c.first, c.row), 0x4F);
  EXPECT_EQ(attribute_at(c.cursor_column, c.row), c.value_attribute);
}

// Cursor columns follow the label. In the first column, 2 plus "   . = " (7) is 9. On the list, 39
// plus "       -.-.--.- = " (18) is 57.
INSTANTIATE_TEST_SUITE_P(
    Entries, CwBarTest,
    ::testing::Values(
        BarCase{"FirstColumn", {}, 1, 2, 18, 9, 0x47},
        BarCase{"SecondColumnDigits",
                {"Right", "Down", "Down", "Down", "Down", "Down", "Down", "Down"},
                9,
                20,
                37,
                28,
                0x47},
        BarCase{"ThirdColumn", {"Right", "Right"}, 1, 39, 56, 47, 0x47},
        BarCase{
            "UserDefinedList", {"Right", "Right", "Down", "Down", "Down", "Down", "Down", "Down"}, 8, 39, 76, 57, 0x4F},
        BarCase{"FourthColumn", {"Right", "Right", "Right"}, 1, 58, 76, 67, 0x47}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

// Marking the entry the editor's bar is on removes that bar, which leaves the screen without one.
// Marking another entry twice then has to give back exactly that screen.
TEST_F(CwTableViewTest, MarkingTwiceRestoresTheEntry) {
  EXPECT_FALSE(run_editor());
  cw_table_mark({0, 0});
  const TextMemory unmarked = text_memory();
  EXPECT_TRUE(bars_on_screen().empty());
  cw_table_mark({3, 2});
  cw_table_mark({3, 2});
  EXPECT_EQ(text_memory(), unmarked);
}

}  // namespace
}  // namespace keytune::testing

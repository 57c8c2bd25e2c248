/*
 * Checks the screen layer: screen_print writes text at a window-relative position in the print
 * colour and records where it stopped in tui_state.screen; put_cell and read_cell work on absolute
 * cells; cursor_to and toggle_highlight are checked too. console_set_window takes 1-based corners
 * that map to 0-based absolute cells. The stored print position stays window-relative and is never
 * wrapped, while the console cursor is absolute. Cells a test never writes read back as character
 * 0.
 */
#include "tui/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen_presenter.h"
#include "platform/text_memory.h"
#include "support/screen_test_fixture.h"
#include "tui/tui_state.h"

namespace keytune::testing {
namespace {

// Failure messages name a parameterised case by its name, not by its bytes.
template <typename Case>
requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

constexpr std::uint8_t PRINT_COLOUR = 0x1F;

class ScreenPrintTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    set_print_colour(PRINT_COLOUR);
  }

  static void expect_print_position(int column, int row) {
    EXPECT_EQ(tui_state.screen.print_column, column);
    EXPECT_EQ(tui_state.screen.print_row, row);
  }

  // Absolute 0-based position of the console cursor.
  static void expect_console_cursor(int column, int row) {
    EXPECT_EQ(console_cursor_column(), column);
    EXPECT_EQ(console_cursor_row(), row);
  }
};

TEST_F(ScreenPrintTest, WritesTheTextInThePrintColourAndEndsWithTheCursorAfterIt) {
  screen_print(3, 2, "abc");

  // Columns 2 and 6 show as blanks in screen_text but hold character 0, so unwritten cells read as
  // blanks there.
  EXPECT_EQ(screen_text(2, 2, 5), " abc ");
  EXPECT_EQ(character_at(2, 2), 0) << "the cell before the text is not touched";
  EXPECT_EQ(character_at(6, 2), 0) << "nor the cell after it";
  for (int column = 3; column <= 5; ++column) EXPECT_EQ(attribute_at(column, 2), PRINT_COLOUR);
  // With no window set, the print position and the console cursor agree: column 6, just after c.
  expect_print_position(6, 2);
  expect_console_cursor(6, 2);
}

struct KeptPositionCase {
  const char* name;
  std::int16_t column;
  std::int16_t row;
  int expected_column;
  int expected_row;
};

class KeptPositionTest : public ScreenPrintTest, public ::testing::WithParamInterface<KeptPositionCase> {};

TEST_P(KeptPositionTest, MinusOneTakesTheColumnOrRowWhereTheLastPrintEnded) {
  const KeptPositionCase& c = GetParam();
  // This first print leaves the print position at (13, 4).
  screen_print(10, 4, "abc");

  screen_print(c.column, c.row, "XY");

  EXPECT_EQ(screen_text(c.expected_column, c.expected_row, 2), "XY") << screen_dump();
  expect_print_position(c.expected_column + 2, c.expected_row);
}

// A kept column continues at 13, right after abc; a kept row stays at 4.
INSTANTIATE_TEST_SUITE_P(Positions, KeptPositionTest,
                         ::testing::Values(KeptPositionCase{"both_kept_continues_after_the_text", KEEP, KEEP, 13, 4},
                                           KeptPositionCase{"column_kept_row_given", KEEP, 9, 13, 9},
                                           KeptPositionCase{"row_kept_column_given", 30, KEEP, 30, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenPrintTest, EmptyTextAtKeptPositionWritesNothingAndPlacesTheCursor) {
  // The stored position is set directly; KEEP, KEEP reads it back and moves the console cursor
  // there even though nothing is written.
  tui_state.screen.print_column = 7;
  tui_state.screen.print_row = 9;
  const TextMemory before = text_memory();

  screen_print(KEEP, KEEP, "");

  EXPECT_EQ(text_memory(), before);
  expect_print_position(7, 9);
  expect_console_cursor(7, 9);
}

TEST_F(ScreenPrintTest, TextInAnAttributeOfItsOwnLeavesThePrintColourAsItIs) {
  screen_print(0, 0, "ab");
  // The attribute argument colours only CD; ef after it is back in the print colour.
  screen_print(KEEP, KEEP, "CD", 0x4E);
  screen_print(KEEP, KEEP, "ef");

  EXPECT_EQ(screen_text(0, 0, 6), "abCDef");
  const std::vector<std::uint8_t> expected = {PRINT_COLOUR, PRINT_COLOUR, 0x4E, 0x4E, PRINT_COLOUR, PRINT_COLOUR};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(attribute_at(static_cast<int>(i), 0), expected[i]) << "column " << i;
  }
  EXPECT_EQ(tui_state.screen.print_colour, PRINT_COLOUR);
  expect_print_position(6, 0);
}

// Key names and file names may hold any of these characters.
TEST_F(ScreenPrintTest, EveryCharacterOfTheTextIsShownAsItIs) {
  for (const std::string_view text : {"%s%n%d%%", "Key = ~A.", "A~", "[~]", "~"}) {
    // Clears the row between texts so a shorter text is not read against the tail of a longer one.
    screen_print(0, 0, std::string(20, ' '));
    screen_print(0, 0, text);
    EXPECT_EQ(screen_text(0, 0, static_cast<int>(text.size())), text);
    for (int column = 0; column < static_cast<int>(text.size()); ++column) {
      EXPECT_EQ(attribute_at(column, 0), PRINT_COLOUR) << text << ", column " << column;
    }
    expect_print_position(static_cast<int>(text.size()), 0);
  }
}

TEST_F(ScreenPrintTest, OnlyTheFirst127BytesAreWritten) {
  screen_print(0, 3, std::string(200, 'x'));

  // 200 bytes from (0, 3): 80 fill row 3 and 47 spill onto row 4 (columns 0-46), 127 in all.
  EXPECT_EQ(screen_text(0, 3, 80), std::string(80, 'x'));
  EXPECT_EQ(screen_text(0, 4, 48), std::string(47, 'x') + ' ');
  EXPECT_EQ(character_at(47, 4), 0) << "nothing written past the 127th byte";
  // The stored column is 127 on row 3, not wrapped to the row where the text ended.
  expect_print_position(127, 3);
}

// A window whose left edge is at absolute column 16 and top at row 3.
TEST_F(ScreenPrintTest, LineFeedContinuesAtTheWindowsLeftEdgeOneRowDown) {
  // Window corners are 1-based, so the origin is absolute (16, 3).
  console_set_window(17, 4, 60, 12);

  screen_print(1, 0, "abc\n def");

  EXPECT_EQ(screen_text(16, 3, 5), " abc ");
  EXPECT_EQ(screen_text(16, 4, 5), " def ");
  EXPECT_EQ(character_at(16, 3), 0);
  // Column 16 of row 3 is window column 0, skipped because printing starts at column 1; column 16
  // of row 4 holds the space that follows the line feed.
  EXPECT_EQ(character_at(16, 4), ' ') << "the space of the text is written";
  expect_print_position(4, 1);
  // Window position (4, 1) is absolute (20, 4).
  expect_console_cursor(20, 4);
}

struct LineFeedCase {
  const char* name;
  std::function<void()> print;    // prints at (5, 2)
  std::vector<std::string> rows;  // columns 0-9 of rows 2 onwards
  int print_column;
  int print_row;
};

class LineFeedTest : public ScreenPrintTest, public ::testing::WithParamInterface<LineFeedCase> {};

// A line feed restarts the column at 0, so the final column is the count of characters after the
// last line feed: 0 for "abc\n", 2 for "bc", 3 for "xyz".
TEST_P(LineFeedTest, LineFeedsMoveDownAndLeaveTheColumnCountedFromTheLastOne) {
  const LineFeedCase& c = GetParam();

  c.print();

  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    EXPECT_EQ(screen_text(0, 2 + static_cast<int>(i), 10), c.rows[i]) << "row " << 2 + i;
  }
  expect_print_position(c.print_column, c.print_row);
  expect_console_cursor(c.print_column, c.print_row);
}

INSTANTIATE_TEST_SUITE_P(
    LineFeeds, LineFeedTest,
    ::testing::Values(
        LineFeedCase{
            "text_ending_in_a_line_feed", [] { screen_print(5, 2, "abc\n"); }, {"     abc  ", "          "}, 0, 3},
        LineFeedCase{"empty_line_between",
                     [] { screen_print(5, 2, "a\n\nbc"); },
                     {"     a    ", "          ", "bc        "},
                     2,
                     4},
        LineFeedCase{"leading_line_feed", [] { screen_print(5, 2, "\nxyz"); }, {"          ", "xyz       "}, 3, 3},
        LineFeedCase{"line_feed_in_a_built_text",
                     [] { screen_print(5, 2, std::string("ab\ncd")); },
                     {"     ab   ", "cd        "},
                     2,
                     3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenPrintTest, PositionIsRelativeToTheCurrentWindow) {
  screen_print(0, 0, "A");
  // The origin moves to absolute (10, 5).
  console_set_window(11, 6, 30, 10);
  screen_print(0, 0, "B");
  screen_print(2, 3, "C");

  EXPECT_EQ(character_at(0, 0), 'A');
  EXPECT_EQ(character_at(10, 5), 'B');
  EXPECT_EQ(character_at(12, 8), 'C');
  // After C at window (2, 3), the print position is (3, 3), which is absolute (13, 8).
  expect_print_position(3, 3);
  expect_console_cursor(13, 8);
}

TEST_F(ScreenPrintTest, LongLineRunsOverTheWindowsRightEdge) {
  console_set_window(17, 4, 26, 8);  // ten columns wide: absolute columns 16-25

  screen_print(0, 0, "0123456789ABCDE");

  EXPECT_EQ(screen_text(16, 3, 15), "0123456789ABCDE");
  // Column 30 lies outside the ten-column window, yet it still takes the print colour.
  EXPECT_EQ(attribute_at(30, 3), PRINT_COLOUR);
  EXPECT_EQ(screen_text(16, 4, 5), "     ") << "no wrap to the window's next row";
  expect_print_position(15, 0);
}

TEST_F(ScreenPrintTest, ColumnsBeyond79LandOnTheFollowingRow) {
  // Column 85 of row 3 is 3 * 80 + 85 = 325 cells from the start, which is row 4, column 5.
  screen_print(85, 3, "xy");
  // abcdefg from (76, 10) fills columns 76-79 and continues with efg on row 11; the stored column
  // becomes 76 + 7 = 83, not reduced.
  screen_print(76, 10, "abcdefg");

  EXPECT_EQ(screen_text(5, 4, 2), "xy");
  EXPECT_EQ(screen_text(76, 10, 4), "abcd");
  EXPECT_EQ(screen_text(0, 11, 4), "efg ");
  expect_print_position(83, 10);
}

TEST_F(ScreenPrintTest, TextPastTheLastCellOfTheScreenIsDropped) {
  // Only columns 77-79 of the last row exist, so def is dropped, yet the stored column still
  // advances to 83.
  screen_print(77, 24, "abcdef");

  EXPECT_EQ(screen_text(77, 24, 3), "abc");
  expect_print_position(83, 24);
}

TEST_F(ScreenPrintTest, ControlAndHighCodesAreStoredAsTheirBytes) {
  const std::string codes = "\x01\a\t\r\x1b\x1f\x7f\x80\xb0\xdb\xff";

  // The same bytes come once as a character literal and once as a std::string, and both are stored
  // alike.
  screen_print(0, 0, "\x01\a\t\r\x1b\x1f\x7f\x80\xb0\xdb\xff");
  screen_print(0, 1, codes);

  for (int row = 0; row <= 1; ++row) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
      EXPECT_EQ(character_at(static_cast<int>(i), row), static_cast<std::uint8_t>(codes[i]))
          << "row " << row << " column " << i;
      EXPECT_EQ(attribute_at(static_cast<int>(i), row), PRINT_COLOUR);
    }
  }
  expect_print_position(static_cast<int>(codes.size()), 1);
}

TEST_F(ScreenPrintTest, CharacterCodeZeroEndsTheText) {
  // The string_view has length 3, but the 0 stops the print after a.
  screen_print(0, 0, std::string_view("a\0b", 3));

  EXPECT_EQ(screen_text(0, 0, 2), "a ");
  EXPECT_EQ(character_at(1, 0), 0);
  expect_print_position(1, 0);
}

TEST_F(ScreenPrintTest, PutCellWritesAtAnAbsolutePositionWhateverTheWindow) {
  console_set_window(11, 6, 30, 10);

  put_cell(79, 24, 0xDB, 0x4F);

  EXPECT_EQ(character_at(79, 24), 0xDB);
  EXPECT_EQ(attribute_at(79, 24), 0x4F);
  // read_cell returns the attribute in the high byte and the character in the low byte.
  EXPECT_EQ(read_cell(79, 24), 0x4FDB);
}

TEST_F(ScreenPrintTest, CursorToPlacesTheConsoleCursorInsideTheWindow) {
  console_set_window(11, 6, 40, 15);

  // (3, 2) in a window whose origin is (10, 5) is absolute (13, 7); present_screen hands that
  // cursor to the terminal.
  cursor_to(3, 2);
  present_screen();

  expect_print_position(3, 2);
  expect_console_cursor(13, 7);
  EXPECT_EQ(terminal.cursor_column, 13);
  EXPECT_EQ(terminal.cursor_row, 7);
}

TEST_F(ScreenPrintTest, PrintEndingAtTheRightEdgeCountsTheColumnPastIt) {
  // 80 characters from column 0 leave the stored column at 80, one past the last cell of the row.
  screen_print(0, 24, std::string(80, '-'));

  expect_print_position(80, 24);
}

struct HighlightCase {
  const char* name;
  std::uint16_t colour_flag;
  std::uint8_t normal;   // attribute of the cells before
  std::uint8_t shown;    // after the first toggle
  std::uint8_t removed;  // after the second toggle
};

class HighlightTest : public ScreenTest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(HighlightTest, ToggleShowsAndRemovesTheBar) {
  const HighlightCase& c = GetParam();
  tui_state.colour_flag = c.colour_flag;
  for (int column = 0; column < 10; ++column) put_cell(column, 5, static_cast<std::uint8_t>('a' + column), c.normal);

  // Tests cell (1, 5) and toggles the run of columns 0-7 on row 5; the second call undoes the
  // first.
  toggle_highlight(1, 5, 0, 7, 5);
  for (int column = 0; column <= 7; ++column) EXPECT_EQ(attribute_at(column, 5), c.shown) << "column " << column;
  EXPECT_EQ(attribute_at(8, 5), c.normal) << "cells after the run are not touched";

  toggle_highlight(1, 5, 0, 7, 5);
  for (int column = 0; column <= 7; ++column) EXPECT_EQ(attribute_at(column, 5), c.removed) << "column " << column;
  EXPECT_EQ(screen_text(0, 5, 10), "abcdefghij") << "characters are not touched";
}

// In the colour scheme, showing puts 4 in the high nibble and removing puts 1, so 0x17 becomes
// 0x47 and then 0x17 again. The 0x80 bit is cleared either way, so 0x9F becomes 0x4F and then
// 0x1F. Monochrome uses 7 and 0: 0x87 becomes 0x77 and then 0x07.
INSTANTIATE_TEST_SUITE_P(Schemes, HighlightTest,
                         ::testing::Values(HighlightCase{"colour_value", 1, 0x17, 0x47, 0x17},
                                           HighlightCase{"colour_screen", 1, 0x1F, 0x4F, 0x1F},
                                           HighlightCase{"colour_blinking", 1, 0x9F, 0x4F, 0x1F},
                                           HighlightCase{"monochrome_screen", 0, 0x0F, 0x7F, 0x0F},
                                           HighlightCase{"monochrome_blinking", 0, 0x87, 0x77, 0x07}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, TheTestCellDecidesForEveryCellOfTheRun) {
  tui_state.colour_flag = 1;
  put_cell(10, 3, 'x', 0x1E);
  put_cell(11, 3, 'y', 0x4F);  // already on the bar's background
  put_cell(12, 3, 'z', 0x27);

  // The test cell (10, 3) holds 0x1E, which is not on the bar's background, so both run cells get
  // the bar: 0x4F stays 0x4F and 0x27 becomes 0x47.
  toggle_highlight(10, 3, 11, 12, 3);
  EXPECT_EQ(attribute_at(11, 3), 0x4F);
  EXPECT_EQ(attribute_at(12, 3), 0x47);
  EXPECT_EQ(attribute_at(10, 3), 0x1E) << "the test cell lies outside the run";

  // With the test cell now at 0x4E, the toggle removes the bar from every run cell, 0x4F to 0x1F
  // and 0x47 to 0x17, whatever each cell held.
  put_cell(10, 3, 'x', 0x4E);
  toggle_highlight(10, 3, 11, 12, 3);
  EXPECT_EQ(attribute_at(11, 3), 0x1F);
  EXPECT_EQ(attribute_at(12, 3), 0x17);
}

}  // namespace
}  // namespace keytune::testing

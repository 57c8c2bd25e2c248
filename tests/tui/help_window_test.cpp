/*
 * Tests wrap_help_text and show_help: how a help text breaks into lines, how its window is framed,
 * coloured and scrolled, and that closing it restores the screen, the console and the print state.
 * Keys are queued on the scripted terminal before show_help runs. When they run out, show_help
 * ends in ScriptEnded and the show helper returns false, leaving the window on screen for
 * inspection. A closing key makes it return, and show returns true. Golden screens cover the whole
 * window in both schemes, and the other tests check single rows, cells and attributes.
 */
#include "tui/help_window.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/text_memory.h"
#include "support/case_name.h"
#include "support/golden_screen.h"
#include "support/screen_test_fixture.h"
#include "tui/colour_scheme.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/title.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

constexpr char HORIZONTAL = '\xCD';
constexpr std::uint8_t VERTICAL = 0xBA;
// These are compared through character_at in MARK_COLUMN, top row and last text row, when text is
// hidden above or below.
constexpr std::uint8_t MORE_ABOVE = 30;
constexpr std::uint8_t MORE_BELOW = 31;
// The window's frame: columns 7-72, rows 3-21; the text from column 10 of
// row 4, the scroll marks in column 71.
constexpr int FRAME_LEFT = 7;
// The frame is 66 columns wide, the count the bottom-row reads below use.
constexpr int FRAME_RIGHT = 72;
constexpr int FRAME_TOP = 3;
constexpr int FRAME_BOTTOM = 21;
constexpr int TEXT_LEFT = 10;
constexpr int TEXT_TOP = 4;
constexpr int MARK_COLUMN = 71;
// With the 17 text rows the scroll cases imply, this is row 20, just above the bottom frame row.
constexpr int LAST_TEXT_ROW = TEXT_TOP + static_cast<int>(HELP_TEXT_ROWS) - 1;

constexpr std::string_view SHORT_HELP =
    "Default CW-speed\n"
    "\n"
    "The speed at which Tonegram starts, in words per minute: 12 to 50.\n"
    "\n"
    "Built-in value: 28 wpm.";

std::string numbered_lines(int count) {
  std::string text;
  // Line feeds go between lines only, with none at the end. Each line is its own paragraph and
  // wraps to a single row.
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + (i < count ? "\n" : "");
  return text;
}

// Reads one full-width text row, so padded() fills short expectations with blanks to match.
std::string text_row(int row) { return screen_text(TEXT_LEFT, row, static_cast<int>(HELP_TEXT_WIDTH)); }

std::string padded(std::string_view text) {
  std::string line(text);
  line.resize(HELP_TEXT_WIDTH, ' ');
  return line;
}

// Every cell different, so that a cell restored to the wrong place shows.
void fill_screen_with_pattern() {
  // Characters cycle every 90 cells and attributes every 251. Since 251 is prime, no (character,
  // attribute) pair repeats within 22590 cells.
  for (int i = 0; i < SCREEN_CELLS; ++i) {
    text_memory()[static_cast<std::size_t>(i)] =
        make_cell(static_cast<std::uint8_t>('!' + i % 90), static_cast<std::uint8_t>(i % 251));
  }
}

// A list screen as the program draws it, with the bar on its second item.
void draw_list_screen() {
  show_title(SCREEN_GLOBAL_OPTIONS);
  set_print_colour(colour(COLOUR_HEADING));
  screen_print(16, 5, "The global options (stored in USERCFG.TGM):");
  for (int i = 0; i < 20; ++i)
    std::snprintf(tui_state.menu_items[static_cast<std::size_t>(i)], MENU_ITEM_LENGTH, "Option %d = %d", i, i);
  // The cursor is set before menu_setup, so the list opens with item 1 current, and
  // menu_mark_row(1) puts the bar there.
  tui_state.menu.menu_cursor[SCREEN_GLOBAL_OPTIONS] = 1;
  menu_setup(SCREEN_GLOBAL_OPTIONS, 20, 61);
  menu_mark_row(1);
}

class HelpWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Colour mode for every test here; HelpSchemeTest switches it per case.
    set_colour_flag(1);
  }

  // Shows the help on the queued keys; true when it closed.
  bool show(std::string_view text) {
    // ScriptEnded means the keys ran out while the window was still open.
    try {
      show_help(text);
    } catch (const ScriptEnded&) {
      return false;
    }
    return true;
  }
};

struct WrapCase {
  const char* name;
  std::string_view text;
  std::size_t width;
  std::vector<std::string> lines;
  // The number of wrapped lines from the first paragraph. For example, "abcd efgh ijkl" at width 9
  // wraps its single paragraph into two lines, so it counts 2.
  std::size_t heading_lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksBetweenWordsAndKeepsEveryCharacter) {
  const WrappedHelp help = wrap_help_text(GetParam().text, GetParam().width);
  EXPECT_EQ(help.lines, GetParam().lines);
  EXPECT_EQ(help.heading_lines, GetParam().heading_lines);
}

// Traces: "abcd efgh" is exactly 9 characters, so it stays on the line, while "abcd efghi" would
// be 10. "  Ctrl-X stores" would be 15 at width 12, so each word goes down with the two-blank
// indent. A word of 13 characters at width 6 splits as 6 + 6 + 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTest,
    ::testing::Values(
        WrapCase{"OneShortLine", "Monitor type", 20, {"Monitor type"}, 1},
        WrapCase{"AWordThatEndsOnTheLastColumnStays", "abcd efgh ijkl", 9, {"abcd efgh", "ijkl"}, 2},
        WrapCase{"TheNextWordGoesDown", "abcd efghi", 9, {"abcd", "efghi"}, 2},
        WrapCase{"EachLineFeedEndsAParagraph",
                 "Heading\n\nFirst one.\nSecond one.",
                 20,
                 {"Heading", "", "First one.", "Second one."},
                 1},
        WrapCase{"ContinuationLinesKeepTheIndent", "  Ctrl-X stores NONE", 12, {"  Ctrl-X", "  stores", "  NONE"}, 3},
        WrapCase{"ADashHangsItsLines", "- one two three", 9, {"- one two", "  three"}, 2},
        WrapCase{"RunsOfBlanksCountAsOne", "a   b  c ", 10, {"a b c"}, 1},
        WrapCase{"AWordLongerThanALineIsSplit", "ab 0123456789xyz", 6, {"ab", "012345", "6789xy", "z"}, 4},
        WrapCase{"AnEmptyTextIsOneEmptyLine", "", 10, {""}, 1},
        WrapCase{"ABlankParagraphIsAnEmptyLine", "a\n   \nb", 10, {"a", "", "b"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class HelpSchemeTest : public HelpWindowTest, public ::testing::WithParamInterface<std::uint16_t> {};

// The frame, the title, the heading and the hint of a text that fits, over
// a list screen.
TEST_P(HelpSchemeTest, OpensFramedAndTitledInTheWindowColoursOfTheScheme) {
  // Set before the list is drawn, so the screen under the window and the window use the same
  // scheme.
  set_colour_flag(GetParam());
  draw_list_screen();
  EXPECT_FALSE(show(SHORT_HELP));
  EXPECT_TRUE(
      matches_golden_screen(GetParam() == 1 ? "help_window_colour" : "help_window_monochrome", shown_screen(terminal)));
}

INSTANTIATE_TEST_SUITE_P(Schemes, HelpSchemeTest, ::testing::Values(1, 0),
                         [](const auto& info) { return std::string(info.param == 1 ? "Colour" : "Monochrome"); });

TEST_F(HelpWindowTest, TheTitleIsCentredAndTheTextAndHeadingHaveTheirColours) {
  EXPECT_FALSE(show(SHORT_HELP));
  const std::string top = screen_text(FRAME_LEFT, FRAME_TOP, FRAME_RIGHT - FRAME_LEFT + 1);
  // 29 + 6 for " Help " + 29 + 2 corners = 66, which centres the title.
  EXPECT_EQ(top, '\xC9' + std::string(29, HORIZONTAL) + " Help " + std::string(29, HORIZONTAL) + '\xBB');
  EXPECT_EQ(character_at(FRAME_LEFT, FRAME_BOTTOM), 0xC8);
  EXPECT_EQ(character_at(FRAME_RIGHT, FRAME_BOTTOM), 0xBC);
  EXPECT_EQ(screen_text(FRAME_LEFT, FRAME_BOTTOM, 66),
            '\xC8' + std::string(25, HORIZONTAL) + " ESC = close " + std::string(26, HORIZONTAL) + '\xBC');
  EXPECT_EQ(text_row(TEXT_TOP), padded("Default CW-speed"));
  EXPECT_EQ(text_row(TEXT_TOP + 2), padded("The speed at which Tonegram starts, in words per minute: 12"));
  EXPECT_EQ(text_row(TEXT_TOP + 3), padded("to 50."));
  // The first paragraph, the heading, takes the heading colour; later paragraphs take the window
  // colour.
  EXPECT_EQ(attribute_at(TEXT_LEFT, TEXT_TOP), colour(COLOUR_HEADING));
  EXPECT_EQ(attribute_at(TEXT_LEFT, TEXT_TOP + 2), colour(COLOUR_WINDOW));
  EXPECT_EQ(character_at(FRAME_LEFT, TEXT_TOP), VERTICAL);
  EXPECT_EQ(character_at(FRAME_RIGHT, LAST_TEXT_ROW), VERTICAL);
  // No more above or below.
  EXPECT_EQ(character_at(MARK_COLUMN, TEXT_TOP), ' ');
  EXPECT_EQ(character_at(MARK_COLUMN, LAST_TEXT_ROW), ' ');
  EXPECT_EQ(terminal.cursor_column, TEXT_LEFT);
  EXPECT_EQ(terminal.cursor_row, TEXT_TOP);
}

struct ScrollCase {
  std::vector<std::string_view> keys;
  int first_line;  // the number of the line on the first text row
};

class HelpScrollTest : public HelpWindowTest, public ::testing::WithParamInterface<ScrollCase> {};

// 40 lines in a window of 17: the first line shown runs from 1 to 24, and
// a page is 16 lines, so that one line of the last page stays in view.
TEST_P(HelpScrollTest, TheScrollKeysMoveTheTextAndTheMarksShowWhatIsHidden) {
  // From 40 lines and 17 rows the last first line is 40 - 17 + 1 = 24. For example, PgDn twice: 1
  // → 17 → 33, held at 24. End then PgUp: 24 - 16 = 8, and once more it is held at 1.
  for (const std::string_view key : GetParam().keys) terminal.press(key);
  EXPECT_FALSE(show(numbered_lines(40)));
  const int first = GetParam().first_line;
  for (int row = 0; row < static_cast<int>(HELP_TEXT_ROWS); ++row) {
    EXPECT_EQ(text_row(TEXT_TOP + row), padded("line " + std::to_string(first + row))) << "row " << row;
  }
  EXPECT_EQ(character_at(MARK_COLUMN, TEXT_TOP), first > 1 ? MORE_ABOVE : ' ');
  EXPECT_EQ(character_at(MARK_COLUMN, LAST_TEXT_ROW), first < 24 ? MORE_BELOW : ' ');
  EXPECT_EQ(attribute_at(MARK_COLUMN, TEXT_TOP), colour(COLOUR_WINDOW));
  // With text hidden, the bottom frame names the scroll keys as well as ESC.
  EXPECT_NE(screen_text(FRAME_LEFT, FRAME_BOTTOM, 66).find(" Up/Down, PgUp/PgDn = scroll; ESC = close "),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpScrollTest,
                         ::testing::Values(ScrollCase{{}, 1}, ScrollCase{{"Up"}, 1}, ScrollCase{{"Down"}, 2},
                                           ScrollCase{{"Down", "Down", "Up"}, 2}, ScrollCase{{"PgDn"}, 17},
                                           ScrollCase{{"PgDn", "PgDn"}, 24}, ScrollCase{{"End", "Down"}, 24},
                                           ScrollCase{{"End", "PgUp"}, 8}, ScrollCase{{"End", "PgUp", "PgUp"}, 1},
                                           ScrollCase{{"PgDn", "Home"}, 1}),
                         [](const auto& info) {
                           // An empty key list would give an empty test name, which gtest rejects.
                           return info.param.keys.empty() ? std::string("NoKey") : keys_name(info.param.keys);
                         });

struct CloseCase {
  const char* key;
  bool long_text;
};

class HelpCloseTest : public HelpWindowTest, public ::testing::WithParamInterface<CloseCase> {};

// Whatever was on the screen, the console and the print state come back
// exactly, and the key that closed the window is used up.
TEST_P(HelpCloseTest, AKeyClosesItAndEverythingIsAsBefore) {
  fill_screen_with_pattern();
  // Non-default console window, attribute, cursor, print colour and position, so that resetting to
  // defaults instead of the saved values fails.
  console_set_window(3, 2, 70, 20);
  console_set_attribute(0x2E);
  console_goto(7, 4);
  set_print_colour(0x5A);
  tui_state.screen.print_column = 12;
  tui_state.screen.print_row = 9;
  const TextMemory before = text_memory();
  const TextWindowState console_before = console_state();

  terminal.press({"Down", GetParam().key});
  if (!GetParam().long_text) terminal.press("x");  // left over: Down closed it already
  // With the short text Down already closes the window, leaving the close key and "x" (2 keys).
  // With the long text Down scrolls and the second key closes it (0 keys). So Enter, Left, q and
  // F2 close it too.
  EXPECT_TRUE(show(GetParam().long_text ? numbered_lines(30) : std::string(SHORT_HELP)));
  EXPECT_EQ(terminal.keys_left(), GetParam().long_text ? 0U : 2U);

  // Comparing dumps gives a readable difference instead of raw cell memory.
  EXPECT_EQ(screen_dump(), screen_dump(before));
  EXPECT_TRUE(console_state() == console_before) << "the text window, its attribute and its cursor";
  EXPECT_EQ(tui_state.screen.print_colour, 0x5A);
  EXPECT_EQ(tui_state.screen.print_column, 12);
  EXPECT_EQ(tui_state.screen.print_row, 9);
  // The help's own window is off the window stack after closing.
  EXPECT_EQ(tui_state.windows.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpCloseTest,
                         ::testing::Values(CloseCase{"F1", true}, CloseCase{"Esc", true}, CloseCase{"Enter", true},
                                           CloseCase{"Left", true}, CloseCase{"q", true}, CloseCase{"F2", true},
                                           CloseCase{"F1", false}, CloseCase{"Esc", false}),
                         [](const auto& info) {
                           return case_name({info.param.key, info.param.long_text ? "long_text" : "short_text"});
                         });

// Over the CW-character table, itself a window over the whole screen.
TEST_F(HelpWindowTest, OpensOverAFullScreenWindowAndLeavesItOpen) {
  // Covers the whole screen, 0,0 to 78,23, so the help must open over an existing full-screen
  // window.
  window_open(0, 0, 78, 23, "CW-character settings", WindowStyle::NORMAL);
  screen_print(1, 0, "   . = 'E'");
  const TextMemory before = text_memory();
  // The check expects two open windows, the full-screen one and the help window, while the help is
  // shown.
  terminal.check([] { EXPECT_EQ(tui_state.windows.count, 2); });
  terminal.press("Esc");
  EXPECT_TRUE(show(SHORT_HELP));
  EXPECT_EQ(text_memory(), before);
  // Only the caller's window stays open, with its text restored under the closed help.
  EXPECT_EQ(tui_state.windows.count, 1);
}

}  // namespace
}  // namespace keytune::testing

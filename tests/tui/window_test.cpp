/*
 * Exercises window_open and window_close: the double-line frame with its centred title, the
 * interior cleared in the style's colour and made the console text window, and the stack of saved
 * screen areas that closing restores in reverse order. Restores are checked against a screen where
 * every cell differs, together with the console state from before the window opened. A fifth open
 * window and a failed cell allocation both end the program; here that shows up as a thrown
 * ProcessExited carrying the exit code, plus the bytes written to the terminal.
 */
#include "tui/window.h"

#include <string>

#include "platform/console.h"
#include "platform/text_memory.h"
#include "support/case_name.h"
#include "support/screen_test_fixture.h"
#include "tui/colour_scheme.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune::testing {
namespace {

constexpr char TOP_LEFT = '\xC9';
constexpr char TOP_RIGHT = '\xBB';
constexpr char BOTTOM_LEFT = '\xC8';
constexpr char BOTTOM_RIGHT = '\xBC';
constexpr char HORIZONTAL = '\xCD';
constexpr char VERTICAL = '\xBA';

std::string edge(int count) { return std::string(static_cast<std::size_t>(count), HORIZONTAL); }

// Every cell different, so that a cell restored to the wrong place shows.
void fill_screen_with_pattern() {
  // The character cycles through 90 codes from '!' and the attribute through 251 values; as 251 is
  // prime, a pair repeats only after 90 × 251 = 22590 cells, so no two cells match. Cell i sits at
  // column i % 80, row i / 80.
  for (int i = 0; i < SCREEN_CELLS; ++i) {
    text_memory()[static_cast<std::size_t>(i)] =
        make_cell(static_cast<std::uint8_t>('!' + i % 90), static_cast<std::uint8_t>(i % 251));
  }
}

// The program's exit arrives as a thrown ProcessExited; -1 means the action returned normally. A
// plain function pointer admits only lambdas without captures.
int exit_code_of(void (*action)()) {
  try {
    action();
  } catch (const ProcessExited& exited) {
    return exited.code;
  }
  return -1;
}

class WindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    tui_state.colour_flag = 1;
  }
};

TEST_F(WindowTest, NestedWindowsRestoreEveryCellInReverseOrder) {
  fill_screen_with_pattern();
  // The text window, attribute and cursor are set to non-default values before any window opens,
  // so the later checks show that they come back rather than being reset.
  console_set_window(3, 2, 70, 20);
  console_set_attribute(0x2E);
  console_goto(7, 4);
  const TextMemory before = text_memory();
  const TextWindowState console_before = console_state();

  window_open(10, 5, 30, 8, "One", WindowStyle::NORMAL);
  screen_print(0, 0, "first window");
  const TextMemory with_first = text_memory();
  const TextWindowState console_in_first = console_state();

  // Covers the first window's frame on its right and bottom edges.
  window_open(25, 9, 40, 10, "Two", WindowStyle::ERROR);
  screen_print(2, 3, "second window");
  // The second window covered part of the first one's frame, so matching with_first shows those
  // frame cells were put back too.
  window_close();
  EXPECT_EQ(text_memory(), with_first);
  const TextWindowState console_back_in_first = console_state();
  EXPECT_EQ(console_back_in_first.left, console_in_first.left);
  EXPECT_EQ(console_back_in_first.bottom, console_in_first.bottom);
  EXPECT_EQ(console_back_in_first.cursor_x, console_in_first.cursor_x);

  window_close();
  EXPECT_EQ(text_memory(), before);
  EXPECT_TRUE(console_state() == console_before) << "the text window, its attribute and its cursor";
  EXPECT_EQ(tui_state.windows.count, 0);
  EXPECT_EQ(tui_state.windows.windows[0].saved_cells, nullptr);
}

struct TitleCase {
  const char* title;
  int width;
  std::string top_edge;  // columns x to x + width + 1
};

class WindowTitleTest : public WindowTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(WindowTitleTest, CentresTheTitleWithTheExtraEdgeCharacterOnTheRight) {
  const TitleCase& c = GetParam();
  window_open(2, 3, static_cast<std::int16_t>(c.width), 2, c.title, WindowStyle::NORMAL);
  EXPECT_EQ(screen_text(2, 3, c.width + 2), c.top_edge);
  // The cell right of the top-right corner must still hold character 0, so no title, however long,
  // is written past the frame.
  EXPECT_EQ(character_at(2 + c.width + 2, 3), 0);
}

// Centring, worked through: " ERROR! " is 8 wide, which leaves 48 - 8 = 40 edge characters, 20 on
// each side. " Confirm " is 9 wide, which leaves 35, so 17 go left and the extra one makes 18 on
// the right. "~%s" appears as written.
INSTANTIATE_TEST_SUITE_P(
    Titles, WindowTitleTest,
    ::testing::Values(TitleCase{"ERROR!", 48, TOP_LEFT + edge(20) + " ERROR! " + edge(20) + TOP_RIGHT},
                      TitleCase{"Confirm", 44, TOP_LEFT + edge(17) + " Confirm " + edge(18) + TOP_RIGHT},
                      TitleCase{"WARNING!", 48, TOP_LEFT + edge(19) + " WARNING! " + edge(19) + TOP_RIGHT},
                      TitleCase{nullptr, 10, TOP_LEFT + edge(10) + TOP_RIGHT},
                      TitleCase{"", 10, TOP_LEFT + edge(10) + TOP_RIGHT},
                      // w - 1 characters: one blank, then the title up to the corner.
                      TitleCase{"123456789", 10, std::string(1, TOP_LEFT) + " 123456789" + TOP_RIGHT},
                      // A longer title is cut at the corner; nothing beyond the frame is written.
                      TitleCase{"1234567890", 10, std::string(1, TOP_LEFT) + " 123456789" + TOP_RIGHT},
                      TitleCase{"~%s", 9, TOP_LEFT + edge(2) + " ~%s " + edge(2) + TOP_RIGHT}),
    [](const auto& info) {
      return case_name({info.param.title == nullptr ? "no_title"
                        : info.param.title[0] == 0  ? "empty"
                                                    : info.param.title,
                        "width", std::to_string(info.param.width)});
    });

TEST_F(WindowTest, DrawsTheFrameAndClearsTheInteriorInTheWindowColour) {
  fill_screen_with_pattern();
  // Width 3 and height 2 give a frame of 5 columns by 4 rows, spanning columns 4 to 8 and rows 2
  // to 5; the interior is columns 5 to 7, rows 3 to 4.
  window_open(4, 2, 3, 2, nullptr, WindowStyle::NORMAL);
  const std::uint8_t window_colour = 0x1B;
  EXPECT_EQ(screen_text(4, 2, 5), TOP_LEFT + edge(3) + TOP_RIGHT);
  EXPECT_EQ(screen_text(4, 3, 5), std::string(1, VERTICAL) + "   " + VERTICAL);
  EXPECT_EQ(screen_text(4, 4, 5), std::string(1, VERTICAL) + "   " + VERTICAL);
  EXPECT_EQ(screen_text(4, 5, 5), BOTTOM_LEFT + edge(3) + BOTTOM_RIGHT);
  for (int row = 2; row <= 5; ++row) {
    for (int column = 4; column <= 8; ++column) {
      EXPECT_EQ(attribute_at(column, row), window_colour) << column << "," << row;
    }
  }
  // Nothing outside the frame is touched.
  EXPECT_EQ(character_at(9, 3), '!' + (3 * 80 + 9) % 90);
  EXPECT_EQ(character_at(4, 6), '!' + (6 * 80 + 4) % 90);
}

TEST_F(WindowTest, ErrorStyleUsesTheErrorWindowColourOfTheSchemeInForce) {
  for (const std::uint16_t scheme : {0, 1}) {
    tui_state.colour_flag = scheme;
    window_open(15, 10, 48, 3, "ERROR!", WindowStyle::ERROR);
    EXPECT_EQ(attribute_at(15, 10), colour(COLOUR_ERROR_WINDOW));
    EXPECT_EQ(attribute_at(40, 12), colour(COLOUR_ERROR_WINDOW));
    EXPECT_EQ(console_state().attribute, colour(COLOUR_ERROR_WINDOW));
    window_close();
  }
  EXPECT_EQ(COLOUR_SCHEMES[0][COLOUR_ERROR_WINDOW], 0x70);
}

TEST_F(WindowTest, InteriorBecomesTheTextWindow) {
  // This frame sits at screen column 10, row 5, and is 20 wide and 4 high. The console window is
  // 1-based: left 12 = x + 2, top 7 = y + 2, right 31 = x + w + 1 and bottom 10 = y + h + 1. So
  // print (0, 0) lands on the 0-based cell (11, 6).
  window_open(10, 5, 20, 4, nullptr, WindowStyle::NORMAL);
  const TextWindowState interior = console_state();
  EXPECT_EQ(interior.left, 12);
  EXPECT_EQ(interior.top, 7);
  EXPECT_EQ(interior.right, 31);
  EXPECT_EQ(interior.bottom, 10);
  screen_print(0, 0, "x");
  EXPECT_EQ(character_at(11, 6), 'x');
}

TEST_F(WindowTest, LeavesThePrintColourAndPositionAlone) {
  // The print colour and position survive both calls. Printing "ab" at column 3 moves the column
  // to 5, and printing "inside" at column 1 leaves it at 7, still 7 after closing.
  set_print_colour(0x5A);
  screen_print(3, 4, "ab");
  window_open(10, 5, 20, 4, "T", WindowStyle::NORMAL);
  EXPECT_EQ(tui_state.screen.print_colour, 0x5A);
  EXPECT_EQ(tui_state.screen.print_column, 5);
  EXPECT_EQ(tui_state.screen.print_row, 4);
  screen_print(1, 2, "inside");
  window_close();
  EXPECT_EQ(tui_state.screen.print_colour, 0x5A);
  EXPECT_EQ(tui_state.screen.print_column, 7);
  EXPECT_EQ(tui_state.screen.print_row, 2);
}

TEST_F(WindowTest, ClosingWithNoWindowOpenChangesNothing) {
  fill_screen_with_pattern();
  const TextMemory before = text_memory();
  window_close();
  EXPECT_EQ(text_memory(), before);
  EXPECT_EQ(tui_state.windows.count, 0);
  EXPECT_EQ(console_state().right, 80);
}

TEST_F(WindowTest, AFifthWindowEndsTheProgramWithCode101) {
  // Four windows, 5 columns apart, fill the stack up to the limit that the fifth one breaks.
  for (int n = 0; n < 4; ++n) window_open(static_cast<std::int16_t>(n * 5), 2, 30, 10, nullptr, WindowStyle::NORMAL);
  EXPECT_EQ(exit_code_of([] { window_open(0, 0, 10, 2, nullptr, WindowStyle::NORMAL); }), 101);
  EXPECT_EQ(terminal.standard_output(), "\a\nFATAL ERROR 101: Too many windows! (should never occur)\n");
  const TextWindowState whole_screen = console_state();
  EXPECT_EQ(whole_screen.left, 1);
  EXPECT_EQ(whole_screen.top, 1);
  EXPECT_EQ(whole_screen.right, 80);
  // Before exiting, the console text window is reset to the whole screen, 1 to 80 by 1 to 25.
  EXPECT_EQ(whole_screen.bottom, 25);
}

TEST_F(WindowTest, AFailedAllocationEndsTheProgramWithCode50) {
  fill_screen_with_pattern();
  const TextMemory before = text_memory();
  window_open(10, 5, 20, 4, nullptr, WindowStyle::NORMAL);
  // allocate_cells is the hook that supplies save buffers; returning an empty pointer makes the
  // next open fail as if memory ran out.
  tui_state.windows.allocate_cells = [](std::size_t) { return std::unique_ptr<std::uint16_t[]>(); };
  EXPECT_EQ(exit_code_of([] { window_open(0, 0, 10, 2, nullptr, WindowStyle::NORMAL); }), 50);
  EXPECT_EQ(terminal.standard_output(), "\a\a\a\n*** FATAL ERROR 102: Out of memory! ***\n");
  EXPECT_EQ(console_state().left, 1);
  EXPECT_EQ(console_state().right, 80);
  // The failed window was never counted, so closing the first one still restores the pattern
  // screen exactly.
  EXPECT_EQ(tui_state.windows.count, 1);
  window_close();
  EXPECT_EQ(text_memory(), before);
}

}  // namespace
}  // namespace keytune::testing

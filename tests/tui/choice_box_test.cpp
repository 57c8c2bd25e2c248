/*
 * Drives choice_box on the test screen with scripted key presses and checks what it draws, where
 * it leaves the bar and the cursor, and what it returns. With no key left to read, choice_box ends
 * in ScriptEnded, which lets a test stop it with the box still on screen. With a closing key
 * queued, it returns the chosen index, or nullopt on Esc, and must leave the text memory and the
 * window stack as they were. The cases use sixteen items, "Item 0" to "Item 15", in colour mode
 * with WINDOW_COLOUR as the print colour.
 */
#include "tui/choice_box.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "support/case_name.h"
#include "support/screen_test_fixture.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

constexpr char HORIZONTAL = '\xCD';
constexpr std::uint8_t WINDOW_COLOUR = 0x1B;
constexpr std::uint8_t BAR_COLOUR = 0x4B;

class ChoiceBoxTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    tui_state.colour_flag = 1;
    set_print_colour(WINDOW_COLOUR);
    for (int i = 0; i < 16; ++i) std::snprintf(items[i], CHOICE_ITEM_SIZE, "Item %d", i);
  }

  // The bar covers the interior row and the frame cell to its right.
  bool bar_on(int item) const {
    // The frame spans columns 40-61, so 41-60 are the interior and 61 is the right frame cell.
    // Item n sits on row 5 + n, below the title row 4.
    for (int column = 41; column <= 61; ++column) {
      if (attribute_at(column, 5 + item) != BAR_COLOUR) return false;
    }
    return true;
  }

  char items[16][CHOICE_ITEM_SIZE] = {};
};

TEST_F(ChoiceBoxTest, ShowsTheItemsBelowTheTitleWithTheBarOnTheInitialOne) {
  EXPECT_THROW(choice_box(items, 16, "Port", 2), ScriptEnded);
  // Width 22 = 2 corners + 7 + 6 for " Port " + 7. The bottom row, 21, is 4 + 16 items + 1.
  EXPECT_EQ(screen_text(40, 4, 22),
            '\xC9' + std::string(7, HORIZONTAL) + " Port " + std::string(7, HORIZONTAL) + '\xBB');
  EXPECT_EQ(screen_text(40, 21, 1), "\xC8");
  // Item 0's row is a blank, the text padded to the 20 interior cells, then the right frame.
  EXPECT_EQ(screen_text(41, 5, 21), " Item 0             \xBA");
  EXPECT_EQ(screen_text(42, 20, 7), "Item 15");
  EXPECT_TRUE(bar_on(2));
  // Only row 7 (item 2) has the bar: the row above, the right frame of row 8 and the left frame of
  // row 7 keep the window colour.
  EXPECT_EQ(attribute_at(41, 6), WINDOW_COLOUR);
  EXPECT_EQ(attribute_at(61, 8), WINDOW_COLOUR);
  EXPECT_EQ(attribute_at(40, 7), WINDOW_COLOUR);
  // The cursor waits on the first interior column of the barred row, 5 + 2 = 7.
  EXPECT_EQ(terminal.cursor_column, 41);
  EXPECT_EQ(terminal.cursor_row, 7);
}

TEST_F(ChoiceBoxTest, TheArrowsMoveTheBar) {
  EXPECT_THROW(choice_box(items, 16, "Port", 2), ScriptEnded);
  // The first call ended part-way through by exception, so program state is reset and the colour
  // settings set again before the second run.
  reset_program_state();
  tui_state.colour_flag = 1;
  set_print_colour(WINDOW_COLOUR);
  // From item 2: Down, Down, Up ends on item 3, row 8.
  terminal.press({"Down", "Down", "Up"});
  EXPECT_THROW(choice_box(items, 16, "Port", 2), ScriptEnded);
  EXPECT_TRUE(bar_on(3));
  EXPECT_FALSE(bar_on(2));
  EXPECT_FALSE(bar_on(4));
  EXPECT_EQ(terminal.cursor_row, 8);
}

TEST_F(ChoiceBoxTest, ShowsItemsAsText) {
  std::snprintf(items[0], CHOICE_ITEM_SIZE, "%s", "~A%s%n");
  EXPECT_THROW(choice_box(items, 2, "T", 0), ScriptEnded);
  EXPECT_EQ(screen_text(42, 5, 6), "~A%s%n");
}

struct ChoiceCase {
  std::uint16_t count;
  std::uint16_t initial;
  std::vector<std::string_view> keys;
  std::optional<std::uint16_t> chosen;  // none: cancelled
};

class ChoiceBoxKeysTest : public ChoiceBoxTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The keys are queued before the call, and the call must use up all of them.
TEST_P(ChoiceBoxKeysTest, ReturnsTheChosenIndexAndRestoresTheScreen) {
  const ChoiceCase& c = GetParam();
  const TextMemory before = text_memory();
  for (const std::string_view key : c.keys) terminal.press(key);
  EXPECT_EQ(choice_box(items, c.count, "Title", c.initial), c.chosen);
  EXPECT_EQ(terminal.keys_left(), 0u);
  EXPECT_EQ(text_memory(), before);
  EXPECT_EQ(tui_state.windows.count, 0);
}

// The bar stops at both ends instead of wrapping: Up at 0 stays at 0, Down at 15 stays at 15, and
// with a count of 2 it stays at 1. Letters, Space, Tab, Home, End, PgUp and Left leave it in
// place, and Esc cancels even after a move.
INSTANTIATE_TEST_SUITE_P(Keys, ChoiceBoxKeysTest,
                         ::testing::Values(ChoiceCase{16, 0, {"Up", "Enter"}, 0},
                                           ChoiceCase{16, 15, {"Down", "Enter"}, 15},
                                           ChoiceCase{16, 0, {"Down", "Down", "Down", "Enter"}, 3},
                                           ChoiceCase{16, 5, {"Esc"}, std::nullopt},
                                           ChoiceCase{2, 1, {"Down", "Down", "Enter"}, 1},
                                           ChoiceCase{4, 2, {"a", "Space", "Tab", "Enter"}, 2},
                                           ChoiceCase{4, 2, {"Home", "End", "PgUp", "Left", "Enter"}, 2},
                                           ChoiceCase{4, 3, {"Up", "Esc"}, std::nullopt}),
                         [](const auto& info) {
                           // For example, 16 items from 5 with Esc give a name made of "of", "16",
                           // "from", "5" and the key name.
                           return case_name({"of", std::to_string(info.param.count), "from",
                                             std::to_string(info.param.initial), keys_name(info.param.keys)});
                         });

}  // namespace
}  // namespace keytune::testing

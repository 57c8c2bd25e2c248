/*
 * Checks the whole 80x25 screen that show_title draws. The title goes on rows 0 and 1, rows 2 to
 * 22 are cleared, and rows 23 and 24 get help bars chosen by the screen kind. Everything is drawn
 * in the attributes of the scheme that tui_state.colour_flag selects. The fixture first covers
 * every cell with a marker, so any cell that show_title leaves alone fails its row check.
 */
#include "tui/title.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_memory.h"
#include "support/screen_test_fixture.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune::testing {
namespace {

// Right-pads with spaces to the 80-column row, so the result compares with screen_row's full row;
// the text must be at most 80 characters, as the count is size_t arithmetic.
std::string padded(std::string text) { return text.append(80 - text.size(), ' '); }

const std::string TITLE_ROW_0 = padded("      KEYTUNE allows you to configure Tonegram for your particular system");
const std::string TITLE_ROW_1 = padded("               KEYTUNE version 1.0 (use with Tonegram 1.0 only!)");
const std::string EXIT_BAR = " Arrow keys = move; ENTER = select; ESC = exit program; F2 = Toggle color/mono  ";
const std::string PREVIOUS_MENU_BAR =
    "  Arrow keys = move; ENTER = select; ESC = prev. menu; F2 = Toggle color/mono   ";
const std::string RESET_LINE = "                     Space = reset to default global option                     ";
const std::string BLANK_LINE(80, ' ');

class TitleTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    tui_state.colour_flag = 1;
    // The '#' on 0x4E differs from every expected character and attribute, so each cell show_title
    // fails to overwrite shows up.
    text_memory().fill(make_cell('#', 0x4E));  // whatever the previous screen left
  }

  // Text is checked with EXPECT so the whole row is reported; attributes use ASSERT so only the
  // first wrong column of a row is reported, not up to 80 of them.
  static void expect_row(int row, const std::string& text, std::uint8_t attribute) {
    EXPECT_EQ(screen_row(row), text) << "row " << row;
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      ASSERT_EQ(attribute_at(column, row), attribute) << "column " << column << " row " << row;
    }
  }

  static void expect_title_and_cleared_middle(std::uint8_t screen_colour) {
    expect_row(0, TITLE_ROW_0, screen_colour);
    expect_row(1, TITLE_ROW_1, screen_colour);
    for (int row = 2; row <= 22; ++row) expect_row(row, BLANK_LINE, screen_colour);
  }
};

struct HelpBarCase {
  std::uint16_t kind;
  const std::string* row_23;
  const std::string* row_24;
};

class HelpBarTest : public TitleTest, public ::testing::WithParamInterface<HelpBarCase> {};

TEST_P(HelpBarTest, KindSelectsTheHelpBars) {
  show_title(static_cast<ScreenKind>(GetParam().kind));

  expect_title_and_cleared_middle(0x1F);
  expect_row(23, *GetParam().row_23, 0x20);
  expect_row(24, *GetParam().row_24, 0x20);
  EXPECT_EQ(tui_state.screen.print_colour, 0x20) << "left at the help bar colour";
}

// Kind 0 gets the exit bar, kinds 1 to 3 the previous-menu bar, and kind 4 that bar plus the reset
// line; test names read kind_N.
INSTANTIATE_TEST_SUITE_P(Kinds, HelpBarTest,
                         ::testing::Values(HelpBarCase{0, &EXIT_BAR, &BLANK_LINE},
                                           HelpBarCase{1, &PREVIOUS_MENU_BAR, &BLANK_LINE},
                                           HelpBarCase{2, &PREVIOUS_MENU_BAR, &BLANK_LINE},
                                           HelpBarCase{3, &PREVIOUS_MENU_BAR, &BLANK_LINE},
                                           HelpBarCase{4, &PREVIOUS_MENU_BAR, &RESET_LINE}),
                         [](const auto& info) { return "kind_" + std::to_string(info.param.kind); });

class NoHelpBarTest : public TitleTest, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(NoHelpBarTest, KindAbove4DrawsOnlyTheTitle) {
  show_title(static_cast<ScreenKind>(GetParam()));

  expect_title_and_cleared_middle(0x1F);
  expect_row(23, BLANK_LINE, 0x1F);
  expect_row(24, BLANK_LINE, 0x1F);
  // Even with no bar drawn the print colour ends at 0x20, while rows 23 and 24 stay blank in the
  // screen colour 0x1F.
  EXPECT_EQ(tui_state.screen.print_colour, 0x20) << "left at the help bar colour";
}

// 0xFFFF read as signed would be -1, below 4; the test requires it to draw no bar, like 5, 6 and
// 0x7FFF.
INSTANTIATE_TEST_SUITE_P(Kinds, NoHelpBarTest, ::testing::Values(5, 6, 0x7FFF, 0xFFFF),
                         [](const auto& info) { return "kind_" + std::to_string(info.param); });

TEST_F(TitleTest, MonochromeSchemeDrawsInItsOwnAttributes) {
  tui_state.colour_flag = 0;

  show_title(SCREEN_PROGRAM_GLOBAL_OPTIONS);

  // The monochrome scheme uses 0x0F for the title and cleared rows and 0x07 for both bars, where
  // the colour scheme uses 0x1F and 0x20.
  expect_title_and_cleared_middle(0x0F);
  expect_row(23, PREVIOUS_MENU_BAR, 0x07);
  expect_row(24, RESET_LINE, 0x07);
}

}  // namespace
}  // namespace keytune::testing

/*
 * Checks input_box, which centres a framed window holding a prompt and an edit field, waits for
 * keys, and returns the field's text or nothing. The drawing tests press no keys, so the box stops
 * at its first key wait and the terminal throws ScriptEnded with the window still on screen. The
 * key cases queue their keys first, then expect the returned value, the screen as it was before
 * the call, and no windows left open.
 */
#include "tui/input_box.h"

#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/screen_test_fixture.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune::testing {
namespace {

constexpr char HORIZONTAL = '\xCD';
constexpr char VERTICAL = '\xBA';

class InputBoxTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Selects the colour scheme whose attributes the expectations use; 0x1E becomes the print
    // colour the prompt is drawn in.
    tui_state.colour_flag = 1;
    set_print_colour(0x1E);
  }
};

// "Enter your callsign:" (20 characters) with a field of 15: frame columns
// 21-60 and rows 11-15, prompt from column 23 of the middle row, field from
// 44, its extra cell at 59, the last interior column.
TEST_F(InputBoxTest, CentresTheWindowAroundPromptAndField) {
  // The interior is prompt plus field plus 3 cells, 20 + 15 + 3 = 38, so it starts at (80 - 38) /
  // 2 + 1 = 22 and the frame sits at 21 and 60.
  EXPECT_THROW(input_box({}, nullptr, "Enter your callsign:", 15), ScriptEnded);
  EXPECT_EQ(screen_text(21, 11, 40), '\xC9' + std::string(38, HORIZONTAL) + '\xBB');
  EXPECT_EQ(screen_text(21, 12, 40), VERTICAL + std::string(38, ' ') + VERTICAL);
  EXPECT_EQ(screen_text(21, 13, 40), VERTICAL + std::string(" Enter your callsign:") + std::string(17, ' ') + VERTICAL);
  EXPECT_EQ(screen_text(21, 15, 40), '\xC8' + std::string(38, HORIZONTAL) + '\xBC');
  // Cells just beside the frame stay untouched.
  EXPECT_EQ(character_at(20, 13), 0);
  EXPECT_EQ(character_at(61, 13), 0);
  EXPECT_EQ(terminal.cursor_column, 44);
  EXPECT_EQ(terminal.cursor_row, 13);
  EXPECT_EQ(attribute_at(22, 13), 0x1B);  // interior cleared in the window colour
  EXPECT_EQ(attribute_at(23, 13), 0x1E);  // the prompt in the caller's print colour
  // The field's extra cell takes the print colour, while the right frame column at 60 keeps the
  // window colour.
  EXPECT_EQ(attribute_at(59, 13), 0x1E);
  EXPECT_EQ(attribute_at(60, 13), 0x1B);
}

TEST_F(InputBoxTest, ShowsTheTitleWhenGiven) {
  EXPECT_THROW(input_box({}, "Name", "P:", 5), ScriptEnded);
  // Interior 2 + 5 + 3 = 10 at column (80 - 10) / 2 + 1.
  EXPECT_EQ(screen_text(35, 11, 12),
            '\xC9' + std::string(2, HORIZONTAL) + " Name " + std::string(2, HORIZONTAL) + '\xBB');
}

TEST_F(InputBoxTest, ShowsThePromptAsText) {
  // The interior of 7 + 3 + 3 = 13 cells starts at (80 - 13) / 2 + 1 = 34 with integer division,
  // so the prompt begins at 35; its % and ~ are printed as they stand.
  EXPECT_THROW(input_box({}, nullptr, "%s~A%n:", 3), ScriptEnded);
  EXPECT_EQ(screen_text(35, 13, 7), "%s~A%n:");
}

struct InputCase {
  const char* prefilled;
  std::uint16_t width;
  std::vector<std::string_view> keys;
  std::optional<std::string> result;
};

class InputBoxKeysTest : public InputBoxTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputBoxKeysTest, ReturnsWhatTheFieldReturnedAndRestoresTheScreen) {
  const InputCase& c = GetParam();
  // Dots on the box's middle row make the restore check compare against more than blanks.
  screen_print(0, 13, std::string(80, '.'));
  const TextMemory before = text_memory();
  for (const std::string_view key : c.keys) terminal.press(key);
  EXPECT_EQ(input_box(c.prefilled == nullptr ? std::string_view() : c.prefilled, nullptr, "Speed:", c.width), c.result);
  EXPECT_EQ(text_memory(), before);
  EXPECT_EQ(tui_state.windows.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, InputBoxKeysTest,
                         ::testing::Values(InputCase{"28", 2, {"Enter"}, "28"}, InputCase{"28", 2, {"3", "Enter"}, "3"},
                                           InputCase{"28", 2, {"Esc"}, std::nullopt},
                                           InputCase{nullptr, 31, {"C", "Q", "Space", "W", "W", "Enter"}, "CQ WW"},
                                           InputCase{"", 7, {"Enter"}, ""}),
                         [](const auto& info) {
                           // Null and empty prefilled texts both reach input_box as an empty view,
                           // so the name tells them apart as none and empty.
                           return case_name({info.param.prefilled == nullptr ? "none"
                                             : info.param.prefilled[0] == 0  ? "empty"
                                                                             : info.param.prefilled,
                                             "width", std::to_string(info.param.width), keys_name(info.param.keys)});
                         });

}  // namespace
}  // namespace keytune::testing

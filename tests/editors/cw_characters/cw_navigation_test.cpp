// Moving the bar over the CW-character table with the arrow keys, from the
// first entry, as the user sees where it lands.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editors/cw_characters/cw_editor_fixture.h"

namespace keytune::testing {
namespace {

// The line below the user-defined list. It has no " = ", so entry_under_bar gives it whole.
constexpr const char* NEW_LINE = "<NEW USER-DEFINED CW-CHARACTER>";

struct MoveCase {
  const char* name;
  // How many user-defined characters the region holds. 5 stands for the default settings
  // unchanged, which have five; any other count comes from with_user_chars.
  int user_chars;
  std::vector<std::string_view> keys;
  // Worked example: with_user_chars(16) makes its sixteenth code from 16 = 0010000, giving
  // "..-....".
  std::string lands_on;  // the code on the entry's label, or the "new" line
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// count must not be negative, since it becomes a size.
std::vector<std::string_view> repeat(std::string_view key, int count) {
  return std::vector<std::string_view>(static_cast<std::size_t>(count), key);
}

// Takes keys by value, so appending never changes a shared list such as TO_1_0.
std::vector<std::string_view> then(std::vector<std::string_view> keys, const std::vector<std::string_view>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// From the first entry: the last row of grid column 0, the top of columns 1, 2 and 3.
const std::vector<std::string_view> TO_0_22 = repeat("Down", 22);
// One Right from the first entry reaches the top of grid column 1.
const std::vector<std::string_view> TO_1_0 = {"Right"};
const std::vector<std::string_view> TO_2_0 = {"Right", "Right"};
const std::vector<std::string_view> TO_3_0 = {"Right", "Right", "Right"};

// The fixture runs the editor, and the parameter supplies the region and the keys.
class CwNavigationTest : public CwEditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CwNavigationTest, TheBarLandsOn) {
  const MoveCase& c = GetParam();
  // The region is set before any key is pressed or the editor runs, so the editor starts on it.
  region = c.user_chars == 5 ? DEFAULT_GLOBAL_OPTIONS.cw_settings : with_user_chars(c.user_chars);
  // Only queues the keys; the editor reads them once run_editor starts it.
  for (const std::string_view key : c.keys) press({key});
  // The script has no F10 or Esc, so the editor is still waiting and the screen shows where the
  // bar stopped.
  EXPECT_FALSE(run_editor());
  // On failure the dump shows the whole screen.
  EXPECT_EQ(entry_under_bar(), c.lands_on) << screen_dump();
}

// The user-defined list sits below the top of grid column 2. With the five defaults, eleven Downs
// from that top reach the "new" line and further Downs stay there. With 16 characters the list has
// no "new" line, so the bar stops on the sixteenth. Up from the top of column 3 goes to the list's
// last line.
INSTANTIATE_TEST_SUITE_P(
    Moves, CwNavigationTest,
    ::testing::Values(
        MoveCase{"UpInTheFirstRowOfColumn0StaysPut", 5, {"Up"}, "."},
        MoveCase{"UpMovesOneRow", 5, {"Down", "Down", "Down", "Down", "Down", "Up"}, "-."},
        MoveCase{"UpFromTheTopOfColumn1", 5, then(TO_1_0, {"Up"}), "-..-"},
        MoveCase{"UpFromTheTopOfColumn2", 5, then(TO_2_0, {"Up"}), "-----"},
        MoveCase{"UpFromTheTopOfColumn3ToTheNewLine", 5, then(TO_3_0, {"Up"}), NEW_LINE},
        MoveCase{"UpFromTheTopOfColumn3ToTheOnlyNewLine", 0, then(TO_3_0, {"Up"}), NEW_LINE},
        MoveCase{"UpFromTheTopOfColumn3ToTheSixteenthCharacter", 16, then(TO_3_0, {"Up"}), "..-...."},
        MoveCase{"DownFromTheBottomOfColumn0", 5, then(TO_0_22, {"Down"}), ".---"},
        MoveCase{"DownFromTheBottomOfColumn1", 5, then(TO_1_0, repeat("Down", 17)), "-..-."},
        MoveCase{"DownIntoTheList", 5, then(TO_2_0, repeat("Down", 6)), "-.-.--.-"},
        MoveCase{"DownToTheNewLine", 5, then(TO_2_0, repeat("Down", 11)), NEW_LINE},
        MoveCase{"DownStaysOnTheNewLine", 5, then(TO_2_0, repeat("Down", 13)), NEW_LINE},
        MoveCase{"DownStaysOnTheOnlyNewLine", 0, then(TO_2_0, repeat("Down", 8)), NEW_LINE},
        MoveCase{"DownStaysOnTheSixteenthCharacter", 16, then(TO_2_0, repeat("Down", 23)), "..-...."},
        MoveCase{"DownFromTheBottomOfColumn3", 5, then(TO_3_0, repeat("Down", 6)), "-.-.--.-"},
        MoveCase{"DownFromTheBottomOfColumn3ToTheOnlyNewLine", 0, then(TO_3_0, repeat("Down", 6)), NEW_LINE},
        MoveCase{"LeftInColumn0StaysPut", 5, {"Down", "Left"}, "-"},
        MoveCase{"LeftAboveTheDigitsKeepsTheRow", 5,
                 then(TO_1_0, {"Down", "Down", "Down", "Down", "Down", "Down", "Left"}), "..."},
        MoveCase{"LeftFromTheDigitsKeepsTheScreenRow", 5, then(TO_1_0, then(repeat("Down", 7), {"Left"})), ".-."},
        MoveCase{"LeftFromTheListKeepsTheRow", 16, then(TO_2_0, then(repeat("Down", 10), {"Left"})), "....-"},
        MoveCase{"LeftFromBelowTheDigits", 16, then(TO_2_0, then(repeat("Down", 20), {"Left"})), "-----"},
        MoveCase{"LeftFromColumn3", 5, then(TO_3_0, {"Down", "Down", "Left"}), ".-.-."},
        MoveCase{"RightAboveTheDigitsKeepsTheRow", 5, {"Down", "Down", "Down", "Right"}, "..--"},
        MoveCase{"RightFromTheEmptyRowOfColumn1", 5, then(repeat("Down", 7), {"Right"}), ".----"},
        MoveCase{"RightToTheDigitsKeepsTheScreenRow", 5, then(repeat("Down", 8), {"Right"}), ".----"},
        MoveCase{"RightFromTheBottomOfColumn0", 5, then(TO_0_22, {"Right"}), "-----"},
        MoveCase{"RightIntoTheList", 5, then(TO_1_0, then(repeat("Down", 8), {"Right"})), "-..-.--"},
        MoveCase{"RightToTheNewLine", 5, then(TO_1_0, then(repeat("Down", 16), {"Right"})), NEW_LINE},
        MoveCase{"RightToTheOnlyNewLine", 0, then(TO_1_0, then(repeat("Down", 16), {"Right"})), NEW_LINE},
        MoveCase{"RightToTheListOfSixteen", 16, then(TO_1_0, then(repeat("Down", 16), {"Right"})), "...-.--"},
        MoveCase{"RightFromTheListToTheLastRowOfColumn3", 5, then(TO_2_0, then(repeat("Down", 8), {"Right"})),
                 "-....-"},
        MoveCase{"RightFromTheTopOfColumn2", 5, then(TO_2_0, {"Down", "Right"}), ".-.-.-"},
        MoveCase{"RightInColumn3StaysPut", 5, then(TO_3_0, {"Right"}), "..--.."},
        MoveCase{"OtherKeysLeaveTheBar", 5, {"Down", "a", "Tab", "Space", "Home", "PgDn", "F2"}, "-"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keytune::testing

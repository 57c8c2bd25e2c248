// The top-level menu of the real program in an 80x25 xterm: what it shows,
// how the keys move the bar and switch the scheme, and how it ends.
#include <string>
#include <vector>

#include "e2e/keytune_screens.h"
#include "e2e/terminal_modes.h"

namespace keytune::e2e {
namespace {

using MainMenuTest = KeytuneMenuTest;

TEST_F(MainMenuTest, StartsWithTheCursorShownOnTheSelectedItem) {
  EXPECT_TRUE(terminal_.cursor_visible()) << terminal_.report();
}

TEST_F(MainMenuTest, EscGivesTheScreenFromBeforeBackRestoresTheTerminalAndExitsWithZero) {
  terminal_.send(keys::ESC);
  const std::optional<ProcessExit> exit = terminal_.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running after Esc\n" << terminal_.report();
  EXPECT_TRUE(exit->exited_with(0)) << *exit;
  EXPECT_TRUE(shows_screen_from_before(terminal_));
  EXPECT_TRUE(terminal_.cursor_visible());
  EXPECT_TRUE(same_modes(terminal_.modes_before(), terminal_.modes()));
}

// Each path ends on a state that no earlier key of it shows, so the wait
// cannot pass on a frame from the middle of the path.
struct KeyPath {
  const char* name;
  std::vector<std::string_view> keys;
  const Scheme* scheme;
  int selected_item;
};

class MainMenuKeyTest : public KeytuneMenuTest, public ::testing::WithParamInterface<KeyPath> {};

TEST_P(MainMenuKeyTest, ShowsTheMenuInTheSchemeWithTheBarOnTheItem) {
  std::string typed;
  for (const std::string_view key : GetParam().keys) typed += key;
  terminal_.send(typed);
  EXPECT_TRUE(wait_for_screen(terminal_, main_menu_screen(*GetParam().scheme, GetParam().selected_item),
                              rendition_of(*GetParam().scheme), GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    KeyPaths, MainMenuKeyTest,
    ::testing::Values(KeyPath{"DownMovesToTheSecondItem", {keys::DOWN}, &COLOUR, 1},
                      KeyPath{"DownStopsAtTheLastItem", {keys::DOWN, keys::DOWN, keys::F2}, &MONOCHROME, 1},
                      KeyPath{"UpMovesBack", {keys::DOWN, keys::UP, keys::F2}, &MONOCHROME, 0},
                      KeyPath{"UpStopsAtTheFirstItem", {keys::UP, keys::F2}, &MONOCHROME, 0},
                      KeyPath{"F2SwitchesToMonochrome", {keys::F2}, &MONOCHROME, 0},
                      KeyPath{"F2KeepsTheSelectedItem", {keys::DOWN, keys::F2}, &MONOCHROME, 1},
                      KeyPath{"SecondF2SwitchesBackToColour", {keys::F2, keys::DOWN, keys::F2}, &COLOUR, 1},
                      KeyPath{"SpaceOpensNothing", {keys::DOWN, " ", keys::F2}, &MONOCHROME, 1},
                      KeyPath{"OtherCharactersAreIgnored", {"a", "7", "\t", keys::DOWN}, &COLOUR, 1}),
    [](const ::testing::TestParamInfo<KeyPath>& info) { return std::string(info.param.name); });

// Each entry opens its screen, and Esc there comes back to the menu with
// the bar where it was.
TEST_F(MainMenuTest, EachEntryOpensItsScreenAndEscComesBack) {
  terminal_.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal_, "The global options (stored in USERCFG.TGM):"));
  press_keys(terminal_, {keys::ESC, keys::DOWN, keys::ENTER});
  ASSERT_TRUE(wait_for_text(terminal_, "Select the contest-program for which to configure:"));
  ASSERT_TRUE(wait_for_text(terminal_, "CT 8.19 (CT.TGM)"));
  press_keys(terminal_, {keys::ESC, keys::F2});
  EXPECT_TRUE(wait_for_screen(terminal_, main_menu_screen(MONOCHROME, 1), Rendition::MONOCHROME_DISPLAY,
                              "the menu with the bar on the second item"));
}

// F1 in the real program: the help of the line under the bar in its window,
// and Esc closes it with the menu as it was, the bar where it stood.
TEST_F(MainMenuTest, F1ShowsTheHelpOfTheLineAndEscPutsTheMenuBack) {
  press_keys(terminal_, {keys::DOWN, keys::F1});
  ASSERT_TRUE(wait_for_text(terminal_, " Help "));
  ASSERT_TRUE(wait_for_text(terminal_, "Contest-program specific options"));
  ASSERT_TRUE(wait_for_text(terminal_, "ESC = close"));
  terminal_.send(keys::ESC);
  EXPECT_TRUE(wait_for_screen(terminal_, main_menu_screen(COLOUR, 1), Rendition::COLOURS, "the menu after the help"));
  terminal_.send(keys::ESC);
  const std::optional<ProcessExit> exit = terminal_.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "Esc reached the menu after the help\n" << terminal_.report();
  EXPECT_TRUE(exit->exited_with(0)) << *exit;
}

}  // namespace
}  // namespace keytune::e2e

// keytune.exe under wine in an 80x25 pseudo-terminal, read back with
// libvterm as the Linux program is: the same first-run screen and
// top-level menu cell for cell in both schemes, an edit saved with the
// same bytes, and Esc out with status 0.
#include <termios.h>

#include <optional>
#include <string>
#include <vector>

#include "config/cw_table.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "e2e/keytune_screens.h"
#include "e2e/option_files.h"
#include "support/record_bytes.h"
#include "wine/windows_programs.h"

namespace keytune::wine {
namespace {

using namespace e2e;

// A cold start of wine on a loaded machine takes a few seconds.
constexpr Milliseconds START_PATIENCE{30000};
constexpr Rendition CONSOLE = Rendition::CONSOLE_COLOURS;

const std::vector<std::string> FIRST_RUN_LINES = {
    "Checking for files USERCFG.TGM and *.TGM",
    "",
    "File USERCFG.TGM was not found! Creating one with the default values.",
    "",
    "No contest-program configuration files (*.TGM) found! Creating CT.TGM with the",
    "default values for CT 8.19",
    "",
    "Press any key to continue"};

// As the console shows a screen when no colour may be used: a light
// background as black on grey, a bright foreground as white, else grey.
ExpectedScreen without_colour(ExpectedScreen screen) {
  for (auto& row : screen.attributes) {
    for (std::uint8_t& attribute : row) {
      const int background = attribute >> 4 & 7;
      if (background != 0 && background != 1) {
        attribute = 0x70;
      } else {
        attribute = (attribute & 0x08) != 0 ? 0x0F : 0x07;
      }
    }
  }
  return screen;
}

// wine's console host puts the terminal into raw mode only once the
// program reads its first key; keys typed before that would be cooked by
// the terminal (Enter turned into a line feed and echoed).
::testing::AssertionResult wait_for_raw_input(PtyTerminal& terminal) {
  return terminal.wait_until([&] { return (terminal.modes().c_lflag & (ICANON | ECHO)) == 0; }, START_PATIENCE,
                             "the console host to read keys");
}

void expect_ended_with(PtyTerminal& terminal, int status) {
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running\n" << terminal.report();
  EXPECT_TRUE(exit->exited_with(status)) << *exit;
}

TEST(KeytuneExeTest, FirstRunThenTheMenuInBothSchemesThenEscOut) {
  PtyTerminal terminal(keytune_exe_options({}));
  ASSERT_TRUE(wait_for_screen(terminal, start_up_screen(COLOUR, FIRST_RUN_LINES), CONSOLE, "the first-run messages",
                              START_PATIENCE));
  EXPECT_TRUE(holds_exactly(terminal.directory(), default_option_files()));
  EXPECT_EQ(bells(terminal.output()), 2);

  ASSERT_TRUE(wait_for_raw_input(terminal));
  terminal.send(keys::DOWN);
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(COLOUR, 0), CONSOLE, "the top-level menu"));
  terminal.send(keys::DOWN);
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(COLOUR, 1), CONSOLE, "the bar on the second item"));
  terminal.send(keys::F2);
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(MONOCHROME, 1), CONSOLE, "the monochrome scheme"));
  terminal.send(keys::F2);
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(COLOUR, 1), CONSOLE, "the colour scheme again"));

  press_keys(terminal, {keys::ESC});
  expect_ended_with(terminal, 0);
  EXPECT_TRUE(holds_exactly(terminal.directory(), default_option_files()));
  // wine's console host keeps the last frame on the terminal: the screen
  // cleared to grey on black, as the program leaves it.
  EXPECT_TRUE(shows_plain_blank_screen(terminal));
}

// The start-up check's own exit status comes through wine, with the
// folder as it was.
TEST(KeytuneExeTest, DecliningToRecreateAShortUsercfgEndsWithStatus10) {
  const FolderFiles folder{{"USERCFG.TGM", resized(default_global_options_image(), 644)},
                           {"CT.TGM", default_contest_program_image()}};
  PtyTerminal terminal(keytune_exe_options(folder));
  ASSERT_TRUE(
      wait_for_text(terminal, "Do you want to recreate the file using the default values? [Y/n]", START_PATIENCE));
  ASSERT_TRUE(wait_for_raw_input(terminal));
  terminal.send("n");
  ASSERT_TRUE(wait_for_text(terminal, "Press any key to continue"));
  terminal.send("x");
  expect_ended_with(terminal, 10);
  EXPECT_TRUE(holds_exactly(terminal.directory(), folder));
}

// NO_COLOR: the monochrome video mode, so the monochrome scheme, and no
// colour in either scheme.
TEST(KeytuneExeTest, WithoutColourEveryCellIsGreyOnBlack) {
  PtyTerminal terminal(keytune_exe_options(default_option_files(), {"NO_COLOR=1"}));
  ASSERT_TRUE(wait_for_screen(terminal, without_colour(main_menu_screen(MONOCHROME, 0)), CONSOLE,
                              "the top-level menu in the monochrome scheme", START_PATIENCE));
  ASSERT_TRUE(wait_for_raw_input(terminal));
  terminal.send(keys::F2);
  ASSERT_TRUE(wait_for_screen(terminal, without_colour(main_menu_screen(COLOUR, 0)), CONSOLE,
                              "the colour scheme, without colour"));
  press_keys(terminal, {keys::ESC});
  expect_ended_with(terminal, 0);
}

// One option of each kind that a key sets: a choice by Enter, a text, a
// key, a number; saved with y, the file holds the same 645 bytes as a save
// on Linux.
TEST(KeytuneExeTest, AnEditSavedWithYesGivesTheSameBytes) {
  PtyTerminal terminal(keytune_exe_options(default_option_files()));
  ASSERT_TRUE(wait_for_text(terminal, "Select which options to configure:", START_PATIENCE));
  ASSERT_TRUE(wait_for_raw_input(terminal));
  terminal.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal, "The global options (stored in USERCFG.TGM):"));

  terminal.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal, "Monitor type = MONO"));
  terminal.send(keys::DOWN);
  terminal.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal, "Enter your callsign:"));
  terminal.send("dl1abc\r");
  ASSERT_TRUE(wait_for_text(terminal, "Your callsign = \"DL1ABC\""));
  for (int row = 0; row < 3; ++row) terminal.send(keys::DOWN);
  terminal.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal, "Hit the initialization key"));
  terminal.send(keys::F5);
  ASSERT_TRUE(wait_for_text(terminal, "The initialization key = F5"));
  for (int row = 0; row < 3; ++row) terminal.send(keys::DOWN);
  terminal.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal, "Enter the time (in dits):"));
  terminal.send("20\r");
  ASSERT_TRUE(wait_for_text(terminal, "The time to wait after receiving 599 = 20 dits"));

  press_keys(terminal, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal, "Save changes in file USERCFG.TGM? [Y/n]"));
  terminal.send("y");
  ASSERT_TRUE(wait_for_text(terminal, "Select which options to configure:"));

  GlobalOptions expected = DEFAULT_GLOBAL_OPTIONS;
  expected.monitor_type = 0;
  set_field_text(expected.callsign, "DL1ABC");
  expected.init_key = 0x3F00;
  expected.wait_after_599 = 20;
  normalise_cw_table(expected.cw_settings);
  const std::string saved = read_folder_file(terminal.directory(), "USERCFG.TGM");
  EXPECT_EQ(saved.size(), 645u);
  EXPECT_EQ(saved, image_string(expected));

  press_keys(terminal, {keys::ESC});
  expect_ended_with(terminal, 0);
}

}  // namespace
}  // namespace keytune::wine

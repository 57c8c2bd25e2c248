/*
 * Drives the main menu with scripted key presses and checks what reaches the text screen and the
 * option files. Each run presses its keys and runs the whole program until the script is used up
 * and ScriptEnded is thrown, then returns the last screen. Tests compare that screen against a
 * stored golden dump, or against a fresh run whose shorter script should end on the same screen.
 * Parameterised suites cover the video modes, keys that open nothing and an unreadable
 * USERCFG.TGM. The save tests read the option file back after the run.
 */
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "app/program_state.h"
#include "config/contest_program.h"
#include "config/cw_table.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "platform/dos_files.h"
#include "platform/platform_state.h"
#include "platform/text_memory.h"
#include "support/golden_screen.h"
#include "support/record_bytes.h"
#include "support/scratch_directory.h"
#include "support/screen_test_fixture.h"
#include "support/shown_screen.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune::testing {
namespace {

// Failure messages name a parameterised case by its name, not by its bytes.
template <typename Case>
requires requires(const Case& c) { std::string(c.name); }
// The case structs below sit in this same namespace, so gtest finds this overload by
// argument-dependent lookup for each of them.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using Keys = std::vector<std::string_view>;

class MainMenuTest : public ScreenTest {
 protected:
  // Both option files are there, so the program starts at the menu.
  void SetUp() override {
    ScreenTest::SetUp();
    write_file("USERCFG.TGM", image_bytes(DEFAULT_GLOBAL_OPTIONS));
    write_file("CT.TGM", image_bytes(DEFAULT_CONTEST_PROGRAM));
  }

  // Members are constructed before gtest calls SetUp, so this is in place before SetUp writes the
  // two option files.
  ScratchDirectory directory_;

  // Runs the whole program on the display until its key script runs out and
  // returns the screen the user saw last.
  static std::string run_until_script_ends(ScriptedTerminal& display, const Keys& keys) {
    // Program input and output go to the given display for the run, and the keys are queued before
    // the program starts reading.
    attach_terminal(display);
    for (std::string_view key : keys) display.press(key);
    // Running out of keys is the only expected way out here; if run_program returned normally, for
    // example because the keys quit the program, this expectation fails.
    EXPECT_THROW(run_program(), ScriptEnded);
    return screen_dump(display.shown());
  }

  // The same in a fresh run of the program on a display in the video mode.
  std::string fresh_run_until_script_ends(unsigned video_mode, const Keys& keys) {
    // The earlier run leaves state behind, such as the remembered menu row and the colour flag,
    // which would otherwise carry into the comparison run.
    reset_program_state();
    ScriptedTerminal display(video_mode);
    const std::string shown = run_until_script_ends(display, keys);
    // The local display dies on return, so the fixture's own terminal is attached again for any
    // later presses and checks in the test.
    attach_terminal(terminal);
    return shown;
  }
};

TEST_F(MainMenuTest, TopLevelMenuInColour) {
  run_until_script_ends(terminal, {});
  EXPECT_TRUE(matches_golden_screen("top_level_menu_colour", shown_screen(terminal)));
}

// Coordinates are column then row. Columns 48 and 79 lie after the menu text on rows 7 and 8 and
// hold code 0. Column 18 lies just before the bar, which starts at column 19. Column 0 lies
// outside the menu lines and keeps the space of the cleared screen.
TEST_F(MainMenuTest, MenuLinesAreBlankedWithCodeZeroAfterTheirText) {
  run_until_script_ends(terminal, {});

  EXPECT_EQ(character_at(48, 7), 0);
  EXPECT_EQ(character_at(79, 8), 0);
  EXPECT_EQ(character_at(18, 7), 0) << "no scroll mark";
  EXPECT_EQ(character_at(0, 7), ' ') << "the cleared screen";
}

// The colour flag and the attributes expected for one video mode, taken at the screen body, the
// heading, the help bar and the highlight bar.
struct VideoModeCase {
  unsigned mode;
  std::uint16_t colour_flag;
  std::uint8_t screen;
  std::uint8_t heading;
  std::uint8_t help_bar;
  std::uint8_t bar;
};

class VideoModeTest : public MainMenuTest, public ::testing::WithParamInterface<VideoModeCase> {};

// Only mode 7 yields colour flag 0. Modes 0, 2, 3, 0x13 and 0xFF all yield the same colour
// attributes, so an unusual mode number falls to the colour scheme.
TEST_P(VideoModeTest, ModeSevenSelectsTheMonochromeSchemeAndEveryOtherModeTheColourOne) {
  const VideoModeCase& c = GetParam();
  ScriptedTerminal display(c.mode);

  run_until_script_ends(display, {});

  EXPECT_EQ(tui_state.colour_flag, c.colour_flag);
  // Each area is probed at both ends, for example the help bar at (0,23) and (79,24) and the bar
  // on the first menu row at columns 19 and 53.
  EXPECT_EQ(attribute_at(0, 0), c.screen);
  EXPECT_EQ(attribute_at(79, 22), c.screen);
  EXPECT_EQ(attribute_at(16, 5), c.heading);
  EXPECT_EQ(attribute_at(0, 23), c.help_bar);
  EXPECT_EQ(attribute_at(79, 24), c.help_bar);
  EXPECT_EQ(attribute_at(19, 7), c.bar);
  EXPECT_EQ(attribute_at(53, 7), c.bar);
}

// Cases are named by the mode in decimal, so 0x13 becomes mode_19 and 0xFF becomes mode_255.
INSTANTIATE_TEST_SUITE_P(
    Modes, VideoModeTest,
    ::testing::Values(VideoModeCase{7, 0, 0x0F, 0x0F, 0x07, 0x7F}, VideoModeCase{3, 1, 0x1F, 0x1E, 0x20, 0x4F},
                      VideoModeCase{2, 1, 0x1F, 0x1E, 0x20, 0x4F}, VideoModeCase{0, 1, 0x1F, 0x1E, 0x20, 0x4F},
                      VideoModeCase{0x13, 1, 0x1F, 0x1E, 0x20, 0x4F}, VideoModeCase{0xFF, 1, 0x1F, 0x1E, 0x20, 0x4F}),
    [](const auto& info) { return "mode_" + std::to_string(info.param.mode); });

// Down moves the bar to the second row before F2. Matching a fresh mode-7 run that only pressed
// Down shows that F2 redrew every cell in monochrome and kept row 1 highlighted. Pressing F2 twice
// returns to a screen equal to a plain mode-3 run.
TEST_F(MainMenuTest, F2RedrawsEverythingInTheOtherSchemeWithTheSameRowHighlighted) {
  const std::string monochrome = run_until_script_ends(terminal, {"Down", "F2"});
  EXPECT_EQ(tui_state.colour_flag, 0);
  EXPECT_EQ(monochrome, fresh_run_until_script_ends(7, {"Down"}));

  const std::string colour_again = fresh_run_until_script_ends(3, {"Down", "F2", "F2"});
  EXPECT_EQ(tui_state.colour_flag, 1);
  EXPECT_EQ(colour_again, fresh_run_until_script_ends(3, {"Down"}));
}

// Starting in monochrome, one F2 gives exactly the golden screen of a colour start.
TEST_F(MainMenuTest, MonochromeF2SwitchesToTheColourScheme) {
  ScriptedTerminal display(7);
  run_until_script_ends(display, {"F2"});
  EXPECT_TRUE(matches_golden_screen("top_level_menu_colour", shown_screen(display)));
}

// The keys to press and the shorter script whose last screen the result must equal.
struct NothingOpensCase {
  const char* name;
  Keys keys;
  Keys same_screen_as;
};

class NothingOpensTest : public MainMenuTest, public ::testing::WithParamInterface<NothingOpensCase> {};

// Space opens nothing, and Enter followed at once by Esc opens an entry and closes it, leaving the
// same menu as before with the bar on the same row.
TEST_P(NothingOpensTest, KeyRedrawsTheTopLevelMenuAndOpensNothing) {
  const std::string after = run_until_script_ends(terminal, GetParam().keys);
  EXPECT_EQ(after, fresh_run_until_script_ends(3, GetParam().same_screen_as));
}

INSTANTIATE_TEST_SUITE_P(Keys, NothingOpensTest,
                         ::testing::Values(NothingOpensCase{"space_on_item_0", {"Space"}, {}},
                                           NothingOpensCase{"space_on_item_1", {"Down", "Space"}, {"Down"}},
                                           NothingOpensCase{"global_options_left_at_once", {"Enter", "Esc"}, {}},
                                           NothingOpensCase{
                                               "selection_left_at_once", {"Down", "Enter", "Esc"}, {"Down"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Down and Enter open the selection screen, the keys in between act there, the first Esc leaves it
// and the second Esc leaves the menu. The program therefore returns normally, without ScriptEnded.
TEST_F(MainMenuTest, EscLeavesEveryCellBlankInLightGreyOnBlack) {
  terminal.press({"Down", "Enter", "Space", "F2", "F2", "Esc", "Esc"});

  run_program();

  // No keys are left, so every pressed key was consumed before the program ended.
  EXPECT_EQ(terminal.keys_left(), 0u);
  for (std::size_t cell = 0; cell < text_memory().size(); ++cell) {
    // ASSERT stops at the first wrong cell. The message turns the index into a position on the
    // 80-column screen, so cell 165 is column 5, row 2.
    ASSERT_EQ(text_memory()[cell], make_cell(' ', 0x07)) << "column " << cell % 80 << " row " << cell / 80;
  }
}

struct UnreadableCase {
  const char* name;
  // The text written as the new USERCFG.TGM, and the message the error box must show for it.
  const char* content;  // nullptr: the file is gone
  const char* message;
};

class UnreadableUsercfgTest : public MainMenuTest, public ::testing::WithParamInterface<UnreadableCase> {};

// The file became unreadable after the start-up check.
TEST_P(UnreadableUsercfgTest, ChoosingTheGlobalOptionsShowsTheErrorAndLeavesTheMenu) {
  // main_menu is called directly, without what sets the colour flag in a full run, so the flag is
  // set here.
  tui_state.colour_flag = 1;
  if (GetParam().content == nullptr) {
    std::remove("USERCFG.TGM");
  } else {
    write_file("USERCFG.TGM", GetParam().content);
  }
  // Enter chooses the global options on row 0, and x dismisses the error box.
  terminal.press({"Enter", "x"});

  main_menu();

  EXPECT_EQ(terminal.keys_left(), 0u);
  // The frame at the last key wait is the one shown while the program waited for x, with the error
  // box still up.
  const TextMemory& box = terminal.shown_at_key_waits().back();
  EXPECT_TRUE(frame_shows(box, GetParam().message));
  EXPECT_TRUE(frame_shows(box, "ERROR!"));
  if (GetParam().content == nullptr) {
    // A failed open does not create a replacement file.
    EXPECT_EQ(directory_entries(), std::set<std::string>{"CT.TGM"}) << "nothing is created";
  } else {
    EXPECT_EQ(read_file("USERCFG.TGM"), GetParam().content);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableUsercfgTest,
                         ::testing::Values(UnreadableCase{"gone", nullptr, "Error opening file USERCFG.TGM!"},
                                           UnreadableCase{"cut_short", "only a few bytes",
                                                          "Error reading file USERCFG.TGM!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// main_menu returns on Esc. The chosen row stays in menu_cursor[0], and the second menu line on
// row 8 goes back to the body attribute with its text intact.
TEST_F(MainMenuTest, MainMenuReturnsOnEscAndRemembersItsRow) {
  tui_state.colour_flag = 1;
  terminal.press({"Down", "Esc"});

  main_menu();

  EXPECT_EQ(tui_state.menu.menu_cursor[0], 1);
  EXPECT_EQ(attribute_at(20, 8), 0x1F) << "the bar is removed on the way out";
  EXPECT_EQ(screen_text(20, 8, 32), "Contest-program specific options");
}

// Enter on row 0 opens the global options, and Down then Enter opens the selection screen, which
// lists CT.TGM from the fixture's files.
TEST_F(MainMenuTest, EachEntryOpensItsScreen) {
  const std::string global = run_until_script_ends(terminal, {"Enter"});
  EXPECT_NE(global.find("The global options (stored in USERCFG.TGM):"), std::string::npos) << global;
  const std::string selection = fresh_run_until_script_ends(3, {"Down", "Enter"});
  EXPECT_NE(selection.find("Select the contest-program for which to configure:"), std::string::npos) << selection;
  EXPECT_NE(selection.find("CT 8.19 (CT.TGM)"), std::string::npos);
}

// USERCFG.TGM after the monitor type was switched to MONO and saved.
std::string saved_with_monochrome_monitor() {
  // A save writes the CW table in normalised form, so the expected image normalises it too before
  // it is compared byte for byte.
  GlobalOptions expected = DEFAULT_GLOBAL_OPTIONS;
  expected.monitor_type = 0;
  normalise_cw_table(expected.cw_settings);
  return image_string(expected);
}

TEST_F(MainMenuTest, GlobalOptionsAreSavedOnYesAndTheMenuComesBack) {
  // The second Enter is the edit that switches the monitor type to MONO, Esc leaves the editor and
  // y answers the save question. The run ends back at the menu.
  const std::string shown = run_until_script_ends(terminal, {"Enter", "Enter", "Esc", "y"});
  EXPECT_NE(shown.find("Select which options to configure:"), std::string::npos);
  EXPECT_EQ(read_file("USERCFG.TGM"), saved_with_monochrome_monitor());
}

TEST_F(MainMenuTest, GlobalOptionsAreNotSavedOnNo) {
  run_until_script_ends(terminal, {"Enter", "Enter", "Esc", "n"});
  // Answering n leaves the default image untouched.
  EXPECT_EQ(read_file("USERCFG.TGM"), image_string(DEFAULT_GLOBAL_OPTIONS));
}

// A save that fails goes back into the editor with the edits, which can be
// saved once the cause is gone, or dropped.
TEST_F(MainMenuTest, AFailedSaveKeepsTheEditsInTheEditor) {
  // With creation failing, the key waits come before Enter, Enter, Esc, y and x, so wait 4 is the
  // one before x, with the error box up. After x the editor is shown again with MONO.
  platform_state.file_faults.fail_create = true;
  const std::string after_error = run_until_script_ends(terminal, {"Enter", "Enter", "Esc", "y", "x"});
  EXPECT_TRUE(frame_shows(terminal.shown_at_key_waits()[4], "Error creating file USERCFG.TGM!"));
  EXPECT_NE(after_error.find("Monitor type = MONO"), std::string::npos) << after_error;
  EXPECT_EQ(read_file("USERCFG.TGM"), image_string(DEFAULT_GLOBAL_OPTIONS));
}

TEST_F(MainMenuTest, EditsKeptAfterAFailedSaveCanBeDropped) {
  tui_state.colour_flag = 1;
  // Writing fails after 10 bytes. The waits at indices 5, 6 and 7 come before the second Esc, the
  // n and the last Esc: the editor, the save question and then the menu. The file keeps its
  // default bytes despite the partial write.
  platform_state.file_faults.fail_write_after_bytes = 10;
  terminal.press({"Enter", "Enter", "Esc", "y", "x", "Esc", "n", "Esc"});
  main_menu();
  EXPECT_TRUE(frame_shows(terminal.shown_at_key_waits()[5], "Monitor type = MONO"));
  EXPECT_TRUE(frame_shows(terminal.shown_at_key_waits()[6], "Save changes in file USERCFG.TGM? [Y/n]"));
  EXPECT_TRUE(frame_shows(terminal.shown_at_key_waits()[7], "Select which options to configure:"));
  EXPECT_EQ(read_file("USERCFG.TGM"), image_string(DEFAULT_GLOBAL_OPTIONS));
  EXPECT_EQ(directory_entries(), (std::set<std::string>{"CT.TGM", "USERCFG.TGM"})) << "no temporary file stays";
}

// Another program replaces USERCFG.TGM while the editor has it: y to the
// save asks again before its bytes are lost; N goes back to the editor with
// the edits, which the user may still save or drop.
TEST_F(MainMenuTest, AFileChangedByAnotherProgramIsOverwrittenOnlyAfterASecondYes) {
  // Another program's image differs from the defaults only in its callsign, so the final
  // comparison tells whose bytes were saved.
  tui_state.colour_flag = 1;
  GlobalOptions others = DEFAULT_GLOBAL_OPTIONS;
  set_field_text(others.callsign, "OTHER");
  terminal.press({"Enter", "Enter"});
  // The callback runs at this point in the key script, after the editor has opened. The rename
  // replaces USERCFG.TGM in one step.
  terminal.check([&] {
    write_file("other.tmp", image_bytes(others));
    std::filesystem::rename("other.tmp", "USERCFG.TGM");
  });
  terminal.press({"Esc", "y"});
  terminal.check([] {
    EXPECT_TRUE(frame_shows(text_memory(), "File USERCFG.TGM was changed by another program! Overwrite? [y/N]"));
  });
  terminal.press({"n"});
  terminal.check([] { EXPECT_TRUE(frame_shows(text_memory(), "Monitor type = MONO")) << "back in the editor"; });
  // Leaving without saving keeps the other program's file as it is.
  terminal.press({"Esc", "n"});
  terminal.check([&] { EXPECT_EQ(read_file("USERCFG.TGM"), image_string(others)); });
  // Reopening the editor reads the replaced file afresh. The same edit is then saved with no
  // overwrite question, and the last Esc makes main_menu return.
  terminal.press({"Enter", "Enter", "Esc", "y", "Esc"});
  main_menu();
  GlobalOptions expected = others;
  expected.monitor_type = 0;
  normalise_cw_table(expected.cw_settings);
  EXPECT_EQ(read_file("USERCFG.TGM"), image_string(expected)) << "read afresh, then saved without a question";
}

}  // namespace
}  // namespace keytune::testing

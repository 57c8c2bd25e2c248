/*
 * Checks the options editor by queueing keys, running edit_global_options in global or
 * program-specific mode, and reading back the working copy, the buffer and the frames the terminal
 * showed. SetUp gives every test the default files and DEFAULT_GLOBAL_OPTIONS in the buffer, and
 * tests that need other options overwrite the buffer before calling edit(). The parameterised
 * tables name each option by its list row and its byte offset in the record. Toggles, numbers,
 * texts, the CQ and connection choice windows, DEFAULT resets and the save question are each
 * checked against both stored bytes and screen text.
 */
#include "editors/global_options/global_options_editor.h"

#include <gtest/gtest.h>

#include <optional>

#include <cstdint>
#include <string>
#include <vector>

#include "config/cw_table.h"
#include "config/file_store.h"
#include "config/record_image.h"
#include "editors/editors_state.h"
#include "support/editor_test.h"
#include "support/golden_screen.h"
#include "support/record_bytes.h"
#include "support/shown_screen.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune::testing {
namespace {

constexpr int LIST_ROW = 7;  // screen row of the first visible option

// The all-DEFAULT program-specific image of the built-in contest program.
GlobalOptions all_default_program_options() {
  // Every byte before cw_settings is set to 0xFF, the DEFAULT marker of the numeric fields, as
  // ResetTest checks.
  GlobalOptions options{};
  std::fill_n(reinterpret_cast<unsigned char*>(&options), offsetof(GlobalOptions, cw_settings), 0xFF);
  // A text's DEFAULT marker is an empty string, so both texts start with a zero byte, and their
  // other bytes (callsign 16, exchange 8) are zeroed too instead of keeping 0xFF.
  options.callsign[0] = '\0';
  options.exchange_after_599[0] = '\0';
  for (int i = 1; i < 16; ++i) options.callsign[i] = 0;
  for (int i = 1; i < 8; ++i) options.exchange_after_599[i] = 0;
  // The CW settings are replaced with a value-initialised block whose only set field is the
  // default flag.
  options.cw_settings = CwSettings{};
  options.cw_settings.cw_settings_default = 1;
  return options;
}

class GlobalOptionsEditorTest : public EditorTest {
 protected:
  // The base SetUp runs first; the files and the default buffer come after it.
  void SetUp() override {
    EditorTest::SetUp();
    put_default_files();
    editors_state.global_options_buffer = DEFAULT_GLOBAL_OPTIONS;
  }

  // Runs the editor on the queued keys: whether it asks to save, or none
  // while it waits.
  std::optional<bool> edit(OptionsMode mode = OptionsMode::GLOBAL, std::string_view file_name = {}) {
    // Stays nullopt if the keys run out before edit_global_options returns.
    std::optional<bool> result;
    run([&] { result = edit_global_options(mode, file_name); });
    return result;
  }

  // Returns the fixture so a press can follow, as in down(2).press({"Enter"}).
  EditorTest& down(int rows) {
    for (int i = 0; i < rows; ++i) press({"Down"});
    return *this;
  }

  // The copy the editor changes; the buffer itself is only updated when the editor hands the
  // options back.
  const GlobalOptions& working() const { return editors_state.global_options_editor.working_copy; }
  // The option line of a row as the menu shows it, scrolled as it is.
  std::string line(int row) const {
    // Subtracts the current menu level's top row so a scrolled list still maps: with a top of 5,
    // option row 19 is on screen row 21.
    return screen_text(20, LIST_ROW + row - tui_state.menu.menu_top[tui_state.menu.level], 60);
  }
  // Looks only at the final frame; was_shown searches every frame shown at a key wait.
  bool shows(std::string_view text) const { return frame_shows(terminal.shown(), text); }
  // Whether a frame the user saw while the script ran showed the text.
  bool was_shown(std::string_view text) const {
    for (const TextMemory& frame : terminal.shown_at_key_waits()) {
      if (frame_shows(frame, text)) return true;
    }
    return false;
  }
};

// edit() returns nullopt because no key is queued and the editor is still waiting.
TEST_F(GlobalOptionsEditorTest, DefaultOptionsInTheColourScheme) {
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_TRUE(matches_golden_screen("global_options_colour"));
}

TEST_F(GlobalOptionsEditorTest, DefaultOptionsInTheMonochromeScheme) {
  use_monochrome_scheme();
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_TRUE(matches_golden_screen("global_options_monochrome"));
}

// Nineteen Downs scroll the list down to the CW character settings.
TEST_F(GlobalOptionsEditorTest, ScrolledToTheCwCharacterSettings) {
  down(19);
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_TRUE(matches_golden_screen("global_options_scrolled_to_row_19"));
}

TEST_F(GlobalOptionsEditorTest, AllDefaultProgramSpecificOptions) {
  editors_state.global_options_buffer = all_default_program_options();
  EXPECT_EQ(edit(OptionsMode::PROGRAM_SPECIFIC, "CT.TGM"), std::nullopt);
  EXPECT_TRUE(matches_golden_screen("program_specific_options_all_default"));
}

// An empty file name leaves "()" with nothing between in the heading.
TEST_F(GlobalOptionsEditorTest, ANewProgramShowsAnEmptyFileNameInTheHeading) {
  editors_state.global_options_buffer = all_default_program_options();
  EXPECT_EQ(edit(OptionsMode::PROGRAM_SPECIFIC, ""), std::nullopt);
  EXPECT_EQ(screen_text(16, 5, 52), "Program specific 'global options' (stored in ):     ");
}

// After 16 Downs the list has scrolled so that row 16 is on screen row LIST_ROW + 14; F2 must
// redraw in the monochrome scheme with the bar still there.
TEST_F(GlobalOptionsEditorTest, F2RedrawsInTheOtherSchemeKeepingTheRow) {
  down(16).press({"F2"});
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_EQ(tui_state.colour_flag, 0);
  EXPECT_EQ(attribute_at(19, LIST_ROW + 14), 0x7F) << "the bar stays on the row";
  EXPECT_EQ(attribute_at(20, LIST_ROW + 13), 0x0F);
  EXPECT_EQ(screen_text(16, 5, 43), "The global options (stored in USERCFG.TGM):");
}

// Enter on a toggle row adds one and wraps, from DEFAULT to the first value.
struct ToggleCase {
  const char* name;
  int row;
  // Offset into the record image, not into the list.
  std::size_t offset;  // of the 16-bit field in the record
  std::int16_t before;
  std::int16_t after;
};

class ToggleTest : public GlobalOptionsEditorTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, EnterStepsTheValue) {
  const ToggleCase& c = GetParam();
  // Overwrites the 16-bit value in the buffer's bytes at the case's offset.
  auto& field =
      *reinterpret_cast<le_i16*>(reinterpret_cast<unsigned char*>(&editors_state.global_options_buffer) + c.offset);
  field = c.before;
  down(c.row).press({"Enter"});
  EXPECT_EQ(edit(OptionsMode::PROGRAM_SPECIFIC, "CT.TGM"), std::nullopt);
  // Reads the word back signed, so a DEFAULT of -1 and 32767 compare as written.
  EXPECT_EQ(static_cast<std::int16_t>(word_at(working(), c.offset)), c.after);
}

// Monitor type has two values and wraps any other, such as 7, to 0; the action rows have three, so
// 2 wraps to 0. DEFAULT (-1) steps to 0, and 32767 wraps to 0.
INSTANTIATE_TEST_SUITE_P(Rows, ToggleTest,
                         ::testing::Values(ToggleCase{"monitor_colour_to_mono", 0, 0x000, 1, 0},
                                           ToggleCase{"monitor_default_to_mono", 0, 0x000, -1, 0},
                                           ToggleCase{"monitor_mono_to_colour", 0, 0x000, 0, 1},
                                           ToggleCase{"monitor_odd_value_wraps", 0, 0x000, 7, 0},
                                           ToggleCase{"detect_599_off_to_on", 8, 0x026, 0, 1},
                                           ToggleCase{"detect_tu_default_to_off", 9, 0x028, -1, 0},
                                           ToggleCase{"detect_tu_call_on_to_off", 10, 0x02A, 1, 0},
                                           ToggleCase{"x_as_tu_default_to_no", 12, 0x030, -1, 0},
                                           ToggleCase{"hnn_as_599_no_to_yes", 13, 0x032, 0, 1},
                                           ToggleCase{"bunch_of_dits_none_to_clear_call", 14, 0x034, 0, 1},
                                           ToggleCase{"dots_dash_dot_clear_call_to_reset", 15, 0x036, 1, 2},
                                           ToggleCase{"three_slow_dits_reset_wraps_to_none", 16, 0x038, 2, 0},
                                           ToggleCase{"action_default_to_none", 16, 0x038, -1, 0},
                                           ToggleCase{"largest_value_wraps", 16, 0x038, 32767, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter on row 0 steps the default monitor type, and the row shows MONO without any other redraw
// key.
TEST_F(GlobalOptionsEditorTest, AChangedLineIsRedrawnAtOnce) {
  press({"Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_EQ(line(0).substr(0, 19), "Monitor type = MONO");
}

TEST_F(GlobalOptionsEditorTest, TextIsUpperCasedLettersOnly) {
  // End and six Backspaces clear the six characters of the default callsign "QQ0XYZ".
  down(1).press({"Enter", "End", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace"});
  // Letters are upper-cased; the digit, '#' and byte 0xE4 are stored as typed.
  type("dl1#\xE4z").press({"Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_EQ(field_text(working().callsign), "DL1#\xE4Z");
  // The six new characters overwrite all six old ones, so byte 6 ends the text and the field's
  // other nine bytes stay zero.
  EXPECT_EQ(bytes_at(working(), 0x002, 16), std::string("DL1#\xE4Z\0", 7) + std::string(9, '\0'));
}

TEST_F(GlobalOptionsEditorTest, TheExchangeIsEnteredInAFieldOfSeven) {
  down(6).press({"Enter"});
  // Eight characters are typed, but the field takes seven, so the final z is dropped.
  type("5nn14xyz").press({"Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_EQ(field_text(working().exchange_after_599), "5NN14XY");
}

TEST_F(GlobalOptionsEditorTest, AShorterTextKeepsTheBytesAfterItsEnd) {
  down(1).press({"Enter"});
  type("K1").press({"Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  // Only "K1" and its zero byte are written; "XYZ" from the old "QQ0XYZ" stays in the bytes after
  // it.
  EXPECT_EQ(bytes_at(working(), 0x002, 8), std::string("K1\0XYZ\0\0", 8));
}

TEST_F(GlobalOptionsEditorTest, AnEmptyCallsignOrExchangeIsTheDefaultMarker) {
  editors_state.global_options_buffer = all_default_program_options();
  set_field_text(editors_state.global_options_buffer.callsign, "W1AW");
  set_field_text(editors_state.global_options_buffer.exchange_after_599, "5NN");
  // The first Del only turns the pre-filled text into typed text.
  down(1).press({"Enter", "Del", "Del", "Del", "Del", "Del", "Enter", "Down", "Down", "Down", "Down", "Down", "Enter"});
  // Four Dels clear "5NN" the same way.
  press({"Del", "Del", "Del", "Del", "Enter"});
  EXPECT_EQ(edit(OptionsMode::PROGRAM_SPECIFIC, "CT.TGM"), std::nullopt);
  EXPECT_EQ(working().callsign[0], '\0');
  EXPECT_EQ(working().exchange_after_599[0], '\0');
  EXPECT_EQ(line(1), "Your callsign = DEFAULT" + std::string(37, ' '));
  EXPECT_EQ(line(6).substr(0, 51), "The exchange to send after receiving 599 = DEFAULT ");
}

TEST_F(GlobalOptionsEditorTest, EscInATextEntryChangesNothing) {
  down(1).press({"Enter"});
  type("W1AW").press({"Esc"});
  EXPECT_EQ(edit(), std::nullopt);
  // Still the default callsign, with nothing of the typed "W1AW".
  EXPECT_EQ(field_text(working().callsign), "QQ0XYZ");
}

// The number rows: what is typed after the pre-filled text is cleared by
// the first character, and what is stored or refused.
struct NumberCase {
  const char* name;
  int row;
  // One press each, so "Del" and digits mix freely.
  std::vector<std::string_view> keys;  // typed into the field, before Enter
  // nullptr when the entry is accepted.
  const char* message;                 // the refusal, or none
  std::size_t offset;                  // of the stored value in the record
  // Read as a signed byte instead of a word.
  bool byte;                           // an 8-bit field
  // The value expected in the working copy afterwards; after a refusal it is the value from
  // before.
  int stored;
};

class NumberEntryTest : public GlobalOptionsEditorTest, public ::testing::WithParamInterface<NumberCase> {};

// Rows 7, 17 and 18 are the time, delay and CW-speed.
TEST_P(NumberEntryTest, StoresOrRefuses) {
  const NumberCase& c = GetParam();
  down(c.row).press({"Enter"});
  for (std::string_view key : c.keys) press({key});
  press({"Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  // Sign-extends either width, so a stored 0xFF byte would read as -1.
  const int value = c.byte ? static_cast<std::int8_t>(byte_at(working(), c.offset))
                           : static_cast<std::int16_t>(word_at(working(), c.offset));
  EXPECT_EQ(value, c.stored);
  // A refusal leaves its error box on screen, since no key follows to close it.
  if (c.message != nullptr) {
    EXPECT_TRUE(shows(c.message)) << screen_dump(terminal.shown());
    EXPECT_TRUE(shows("ERROR!"));
  } else {
    EXPECT_FALSE(shows("ERROR!"));
  }
}

constexpr const char* TIME_MESSAGE = "The time must be between 0 and 32 dits!";
constexpr const char* DELAY_MESSAGE = "The delay must be between 50 and 10000";
constexpr const char* SPEED_MESSAGE = "The CW-speed must be between 12 and 50 wpm!";

// Times are stored as typed and must fit 0 to 32; an empty field stores 0, and digits stop at the
// first non-digit, so "9x" stores 9 and " 5" stores 5. Delays are typed in ms but stored as ticks:
// 28 gives 1, 210 gives 4, 10027 gives 182, while 27, 10028 and an empty field are refused. Speeds
// must be 12 to 50 wpm.
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberEntryTest,
    ::testing::Values(
        NumberCase{"time_kept_prefilled", 7, {}, nullptr, 0x042, true, 16},
        NumberCase{"time_empty_is_zero", 7, {"Del", "Del", "Del"}, nullptr, 0x042, true, 0},
        NumberCase{"time_32", 7, {"3", "2"}, nullptr, 0x042, true, 32},
        NumberCase{"time_33_refused", 7, {"3", "3"}, TIME_MESSAGE, 0x042, true, 16},
        NumberCase{"time_negative_refused", 7, {"-", "1"}, TIME_MESSAGE, 0x042, true, 16},
        NumberCase{"time_digits_then_letters", 7, {"9", "x"}, nullptr, 0x042, true, 9},
        NumberCase{"time_blank_then_digit", 7, {" ", "5"}, nullptr, 0x042, true, 5},
        NumberCase{"delay_kept_prefilled", 17, {}, nullptr, 0x03A, false, 4},
        NumberCase{"delay_27_refused", 17, {"2", "7"}, DELAY_MESSAGE, 0x03A, false, 4},
        NumberCase{"delay_28_is_one_tick", 17, {"2", "8"}, nullptr, 0x03A, false, 1},
        NumberCase{"delay_210_is_four_ticks", 17, {"2", "1", "0"}, nullptr, 0x03A, false, 4},
        NumberCase{"delay_10027_is_182_ticks", 17, {"1", "0", "0", "2", "7"}, nullptr, 0x03A, false, 182},
        NumberCase{"delay_10028_refused", 17, {"1", "0", "0", "2", "8"}, DELAY_MESSAGE, 0x03A, false, 4},
        NumberCase{"delay_99999_refused", 17, {"9", "9", "9", "9", "9", "9"}, DELAY_MESSAGE, 0x03A, false, 4},
        NumberCase{"delay_empty_refused", 17, {"Del", "Del", "Del", "Del"}, DELAY_MESSAGE, 0x03A, false, 4},
        NumberCase{"speed_kept_prefilled", 18, {}, nullptr, 0x03C, false, 28},
        NumberCase{"speed_empty_refused", 18, {"Del", "Del", "Del"}, SPEED_MESSAGE, 0x03C, false, 28},
        NumberCase{"speed_11_refused", 18, {"1", "1"}, SPEED_MESSAGE, 0x03C, false, 28},
        NumberCase{"speed_12", 18, {"1", "2"}, nullptr, 0x03C, false, 12},
        NumberCase{"speed_50", 18, {"5", "0"}, nullptr, 0x03C, false, 50},
        NumberCase{"speed_51_refused", 18, {"5", "1"}, SPEED_MESSAGE, 0x03C, false, 28}),
    [](const auto& info) { return std::string(info.param.name); });

// The speed field is two characters wide, so the 3 of "123" is not taken.
TEST_F(GlobalOptionsEditorTest, ANumberFieldTakesNoMoreCharactersThanItsWidth) {
  down(18).press({"Enter"});
  type("123");
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_TRUE(shows("Enter the CW-speed (in wpm): 12 "));
}

// In program-specific mode a DEFAULT row starts from its first value or
// pre-filled text, never from the global one.
struct DefaultStartCase {
  const char* name;
  int row;
  const char* prompt_and_field;
};

class DefaultStartTest : public GlobalOptionsEditorTest, public ::testing::WithParamInterface<DefaultStartCase> {};

// DEFAULT rows get the pre-filled start of each row from the case, never the global value.
TEST_P(DefaultStartTest, PrefilledTextOfADefaultRow) {
  editors_state.global_options_buffer = all_default_program_options();
  down(GetParam().row).press({"Enter"});
  EXPECT_EQ(edit(OptionsMode::PROGRAM_SPECIFIC, "CT.TGM"), std::nullopt);
  EXPECT_TRUE(shows(GetParam().prompt_and_field)) << screen_dump(terminal.shown());
}

// Texts start empty; the time starts at 7, the delay at 210 ms and the speed at 28 wpm.
INSTANTIATE_TEST_SUITE_P(Rows, DefaultStartTest,
                         ::testing::Values(DefaultStartCase{"callsign", 1, "Enter your callsign:                "},
                                           DefaultStartCase{"exchange", 6, "Enter exchange:        "},
                                           DefaultStartCase{"time", 7, "Enter the time (in dits): 7 "},
                                           DefaultStartCase{"delay", 17, "Enter the delay (in ms): 210  "},
                                           DefaultStartCase{"speed", 18, "Enter the CW-speed (in wpm): 28"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Column 52 of row 13 is on the pre-filled "210", drawn with attribute 0x4F.
TEST_F(GlobalOptionsEditorTest, ThePrefilledNumberShowsInTheEditColour) {
  down(17).press({"Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_TRUE(shows("Enter the delay (in ms): 210"));
  EXPECT_EQ(shown_attribute(terminal, 52, 13), 0x4F);
}

// The CQ window: frame at (8, 3), the rows of words from screen column 33
// (start) and 31 (end), on screen rows 4 and 5.
constexpr int START_ROW = 4;
// The first word of the end row stands two columns left of the start row's first word.
constexpr int END_ROW = 5;
constexpr int START_COLUMN = 33;
constexpr int END_COLUMN = 31;

// Tests only the background bits, with 0x40 the background of the highlight.
bool highlighted(const ScriptedTerminal& terminal, int column, int row) {
  return (shown_attribute(terminal, column, row) & 0x70) == 0x40;
}

// From ON, Enter switches detection off without opening the CQ window, and cq_test_parts keeps
// 0x9.
TEST_F(GlobalOptionsEditorTest, CqTestOnGoesOffAtOnceKeepingTheParts) {
  editors_state.global_options_buffer.cq_test_parts = 0x9;
  down(11).press({"Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_EQ(working().detect_cq_test, 0);
  EXPECT_EQ(working().cq_test_parts, 0x9);
  EXPECT_EQ(line(11).substr(0, 27), "\"CQ TEST\"-detection = OFF  ");
}

// cq_test_parts holds end * 4 + start: 0x9 is end 2, start 1.
TEST_F(GlobalOptionsEditorTest, CqTestFromOffOffersTheKeptParts) {
  editors_state.global_options_buffer.detect_cq_test = 0;
  editors_state.global_options_buffer.cq_test_parts = 0x9;  // start "CQ TEST", end "<space> K"
  down(11).press({"Enter"}).then([&] {
    EXPECT_TRUE(shows("The start of your CQ:  \"TEST\"  \"CQ TEST\"  \"CQ <space> TEST\""));
    EXPECT_FALSE(highlighted(terminal, START_COLUMN, START_ROW));
    // The quoted "CQ TEST" spans START_COLUMN + 8 to + 16, and + 17 is the blank after it.
    EXPECT_TRUE(highlighted(terminal, START_COLUMN + 8, START_ROW));
    EXPECT_TRUE(highlighted(terminal, START_COLUMN + 16, START_ROW));
    EXPECT_FALSE(highlighted(terminal, START_COLUMN + 17, START_ROW));
  });
  // Right moves the start choice to "CQ <space> TEST", and Enter accepts it and opens the end
  // window.
  press({"Right", "Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_TRUE(shows("The end of your CQ:  \"TEST\"  \"K\"  \"<space> K\""));
  // END_COLUMN + 13 is the kept end choice "<space> K".
  EXPECT_TRUE(highlighted(terminal, END_COLUMN + 13, END_ROW));
  EXPECT_TRUE(highlighted(terminal, START_COLUMN + 19, START_ROW)) << "the chosen start stays marked";
}

TEST_F(GlobalOptionsEditorTest, CqTestStoresStartAndEnd) {
  editors_state.global_options_buffer.detect_cq_test = 0;
  // End chooses the third start, "CQ <space> TEST"; Home then Right chooses the second end, "K".
  down(11).press({"Enter", "End", "Enter", "Home", "Right", "Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_EQ(working().detect_cq_test, 1);
  // end 1 * 4 + start 2 gives 6.
  EXPECT_EQ(working().cq_test_parts, 1 * 4 + 2);
  EXPECT_EQ(line(11).substr(0, 48), "\"CQ TEST\"-detection = ON, CQ <space> TEST ... K ");
  EXPECT_FALSE(shows("The start of your CQ")) << "the window is closed";
}

TEST_F(GlobalOptionsEditorTest, CqTestPartThreeOffersTheFirstWords) {
  editors_state.global_options_buffer.detect_cq_test = 0;
  // 0xF gives 3 for both parts, which has no word in either window.
  editors_state.global_options_buffer.cq_test_parts = 0xF;
  // With part 3, the start window opens on its first word.
  down(11).press({"Enter"}).then([&] { EXPECT_TRUE(highlighted(terminal, START_COLUMN, START_ROW)); });
  press({"Down"}).then([&] { EXPECT_TRUE(highlighted(terminal, END_COLUMN, END_ROW)); });
  press({"Down"});
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_EQ(working().detect_cq_test, 1);
  // After the two Downs, detection is on and both parts are 0.
  EXPECT_EQ(working().cq_test_parts, 0);
}

TEST_F(GlobalOptionsEditorTest, EscInEitherCqRowChangesNothing) {
  editors_state.global_options_buffer.detect_cq_test = 0;
  editors_state.global_options_buffer.cq_test_parts = 0x6;
  // The first Esc is in the start window; the second comes after Right and Enter, in the end
  // window.
  down(11).press({"Enter", "Esc", "Enter", "Right", "Enter", "Esc"});
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_EQ(working().detect_cq_test, 0);
  EXPECT_EQ(working().cq_test_parts, 0x6);
  EXPECT_FALSE(shows("The end of your CQ"));
}

// The choice windows stand at (40, 4): entry i on screen row 5 + i, text
// from column 42.
bool entry_highlighted(const ScriptedTerminal& terminal, int entry) { return highlighted(terminal, 42, 5 + entry); }

TEST_F(GlobalOptionsEditorTest, NoneKeepsNumberPinAndPolarityForTheNextChoice) {
  // Row 2 is the keyer connection; the default port is entry 1, LPT1.
  down(2).press({"Enter"}).then([&] {
    EXPECT_TRUE(shows(" Select the port "));
    EXPECT_TRUE(entry_highlighted(terminal, 1)) << "LPT1";
  });
  press({"Up", "Enter"}).then([&] {
    // Choosing entry 0, NONE, sets port_kind to 0 but keeps the bytes after it: 0, then pin 6,
    // then polarity 0.
    EXPECT_EQ(working().keyer_connection.port_kind, 0);
    EXPECT_EQ(bytes_at(working(), 0x014, 4), std::string("\0\0\x06\0", 4));
    EXPECT_EQ(line(2).substr(0, 33), "Keyer connection = NOT CONNECTED ");
  });
  // Enter reopens the port window, and two Downs from entry 0 choose LPT2.
  press({"Enter", "Down", "Down", "Enter"}).then([&] {
    EXPECT_TRUE(shows(" Select the pin "));
    EXPECT_TRUE(entry_highlighted(terminal, 3)) << "ACK, the pin kept";
  });
  press({"Enter"}).then([&] {
    EXPECT_TRUE(shows(" Select the polarity"));
    EXPECT_TRUE(entry_highlighted(terminal, 0));
  });
  press({"Down", "Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  // Port kind 1, number 1, pin 6 (ACK), polarity 1.
  EXPECT_EQ(bytes_at(working(), 0x012, 6), std::string("\x01\0\x01\0\x06\x01", 6));
  EXPECT_EQ(line(2).substr(0, 48), "Keyer connection = LPT2, ACK-pin (no. 10) (1=ON)");
}

TEST_F(GlobalOptionsEditorTest, ComPortAfterAnLptPinOffersCts) {
  // Five Downs from LPT1 reach COM2; the pin window then offers CTS first instead of the kept LPT
  // pin.
  down(2).press({"Enter", "Down", "Down", "Down", "Down", "Down", "Enter"}).then([&] {
    EXPECT_TRUE(entry_highlighted(terminal, 0)) << "CTS, not the LPT pin";
    EXPECT_TRUE(shows("DCD-pin (no. 8)"));
  });
  press({"Down", "Enter", "Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  // Port kind 2, number 1, pin 5 (DSR), polarity 0.
  EXPECT_EQ(bytes_at(working(), 0x012, 6), std::string("\x02\0\x01\0\x05\0", 6));
  EXPECT_EQ(line(2).substr(0, 47), "Keyer connection = COM2, DSR-pin (no. 6) (0=ON)");
}

TEST_F(GlobalOptionsEditorTest, EscInAnyConnectionBoxKeepsTheConnection) {
  down(2);
  // Each key list ends with Esc in the next box: the port, then the pin, then the polarity.
  for (const std::vector<std::string_view>& keys : {std::vector<std::string_view>{"Enter", "Down", "Esc"},
                                                    {"Enter", "Down", "Enter", "Down", "Esc"},
                                                    {"Enter", "Down", "Enter", "Down", "Enter", "Down", "Esc"}}) {
    for (std::string_view key : keys) press({key});
  }
  // Down moves to the disable line on row 3, and Enter opens its port window.
  press({"Down", "Enter"});
  EXPECT_EQ(edit(), std::nullopt);
  EXPECT_EQ(working().keyer_connection.port_kind, 1);
  EXPECT_EQ(bytes_at(working(), 0x012, 6), bytes_at(DEFAULT_GLOBAL_OPTIONS, 0x012, 6));
  EXPECT_TRUE(entry_highlighted(terminal, 0)) << "the disable line is not connected: NONE";
}

TEST_F(GlobalOptionsEditorTest, DefaultConnectionOffersNoneAndAStrangePolarityTheFirstEntry) {
  editors_state.global_options_buffer = all_default_program_options();
  down(3).press({"Enter"}).then([&] { EXPECT_TRUE(entry_highlighted(terminal, 0)); });
  // A pin of 0xFF highlights entry 1, SLCT.
  press({"Down", "Enter"}).then([&] { EXPECT_TRUE(entry_highlighted(terminal, 1)) << "pin 0xFF: SLCT"; });
  press({"Enter"});
  EXPECT_EQ(edit(OptionsMode::PROGRAM_SPECIFIC, "CT.TGM"), std::nullopt);
  // A polarity of 0xFF highlights entry 0.
  EXPECT_TRUE(entry_highlighted(terminal, 0)) << "polarity 0xFF";
  EXPECT_FALSE(entry_highlighted(terminal, 1));
}

TEST_F(GlobalOptionsEditorTest, AResetConnectionOffersThePinItHadBefore) {
  // Space resets the connection to DEFAULT, port_kind -1, before Enter opens the port window.
  down(2).press({"Space", "Enter"}).then([&] {
    EXPECT_EQ(working().keyer_connection.port_kind, -1);
    EXPECT_TRUE(entry_highlighted(terminal, 0)) << "DEFAULT: NONE";
  });
  press({"Down", "Enter"});
  EXPECT_EQ(edit(OptionsMode::PROGRAM_SPECIFIC, "CT.TGM"), std::nullopt);
  // The pin from before the reset is offered again.
  EXPECT_TRUE(entry_highlighted(terminal, 3)) << "ACK, kept through the reset";
}

// Space in program-specific mode puts the row's DEFAULT marker in place.
struct ResetCase {
  const char* name;
  int row;
  std::size_t offset;
  std::string marker;  // the bytes at offset afterwards
};

class ResetTest : public GlobalOptionsEditorTest, public ::testing::WithParamInterface<ResetCase> {};

// Each row's marker must appear at its offset with every other byte of the image unchanged.
TEST_P(ResetTest, SpaceWritesTheMarker) {
  const ResetCase& c = GetParam();
  down(c.row).press({"Space"});
  EXPECT_EQ(edit(OptionsMode::PROGRAM_SPECIFIC, "CT.TGM"), std::nullopt);
  EXPECT_EQ(bytes_at(working(), c.offset, c.marker.size()), c.marker);
  // The marker bytes are put back to their default values, so any remaining difference lies
  // elsewhere in the image.
  GlobalOptions others = working();
  for (std::size_t i = 0; i < c.marker.size(); ++i) {
    reinterpret_cast<unsigned char*>(&others)[c.offset + i] =
        std::to_integer<unsigned char>(image_bytes(DEFAULT_GLOBAL_OPTIONS)[c.offset + i]);
  }
  EXPECT_FALSE(images_differ(others, DEFAULT_GLOBAL_OPTIONS)) << "nothing else changes";
  // The row must also show DEFAULT.
  EXPECT_NE(line(c.row).find("DEFAULT"), std::string::npos) << line(c.row);
}

// Two 0xFF bytes, -1 as a 16-bit marker; the time row is one byte and the texts take a single zero
// byte.
const std::string FF2 = "\xFF\xFF";

INSTANTIATE_TEST_SUITE_P(
    Rows, ResetTest,
    ::testing::Values(ResetCase{"monitor", 0, 0x000, FF2}, ResetCase{"callsign", 1, 0x002, std::string(1, '\0')},
                      ResetCase{"keyer", 2, 0x012, FF2}, ResetCase{"disable_line", 3, 0x018, FF2},
                      ResetCase{"init_key", 4, 0x03E, FF2}, ResetCase{"disable_key", 5, 0x040, FF2},
                      ResetCase{"exchange", 6, 0x01E, std::string(1, '\0')}, ResetCase{"time", 7, 0x042, "\xFF"},
                      ResetCase{"detect_599", 8, 0x026, FF2}, ResetCase{"detect_tu", 9, 0x028, FF2},
                      ResetCase{"detect_tu_call", 10, 0x02A, FF2}, ResetCase{"detect_cq_test", 11, 0x02C, FF2},
                      ResetCase{"x_as_tu", 12, 0x030, FF2}, ResetCase{"hnn_as_599", 13, 0x032, FF2},
                      ResetCase{"bunch_of_dits", 14, 0x034, FF2}, ResetCase{"dots_dash_dot", 15, 0x036, FF2},
                      ResetCase{"three_slow_dits", 16, 0x038, FF2}, ResetCase{"delay", 17, 0x03A, FF2},
                      ResetCase{"speed", 18, 0x03C, FF2}),
    [](const auto& info) { return std::string(info.param.name); });

// In global mode Space neither changes the row nor counts as an edit, so Esc leaves without a
// question.
TEST_F(GlobalOptionsEditorTest, SpaceDoesNothingInGlobalMode) {
  press({"Space", "Down", "Space", "Esc"});
  EXPECT_EQ(edit(), false);
  EXPECT_FALSE(images_differ(editors_state.global_options_buffer, DEFAULT_GLOBAL_OPTIONS));
  EXPECT_FALSE(was_shown("Confirm"));
}

TEST_F(GlobalOptionsEditorTest, LeavingUnchangedAsksNothing) {
  press({"Esc"});
  EXPECT_EQ(edit(), false);
  EXPECT_FALSE(was_shown("Save changes"));
}

TEST_F(GlobalOptionsEditorTest, AValueChangedBackAsksNothing) {
  // Two Enters step the monitor type and step it back, so the working copy equals the buffer and
  // no question is asked.
  press({"Enter", "Enter", "Esc"});
  EXPECT_EQ(edit(), false);
  EXPECT_FALSE(was_shown("Save changes"));
}

struct LeaveCase {
  const char* name;
  std::string_view answer;
  bool save;
};

class LeaveTest : public GlobalOptionsEditorTest, public ::testing::WithParamInterface<LeaveCase> {};

// The question names the global file and accepts y or Enter as yes, N or n as no.
TEST_P(LeaveTest, TheSaveQuestionDecides) {
  press({"Enter", "Esc"}).then([&] {
    EXPECT_TRUE(shows(" Confirm "));
    EXPECT_TRUE(shows("Save changes in file USERCFG.TGM? [Y/n]"));
  });
  press({GetParam().answer});
  EXPECT_EQ(edit(), GetParam().save);
  // The buffer holds the edits after either answer; the return value alone decides whether to
  // save.
  EXPECT_EQ(editors_state.global_options_buffer.monitor_type, 0) << "the buffer holds the edits after an answer";
}

INSTANTIATE_TEST_SUITE_P(Answers, LeaveTest,
                         ::testing::Values(LeaveCase{"yes", "y", true}, LeaveCase{"enter_means_yes", "Enter", true},
                                           LeaveCase{"no", "N", false}, LeaveCase{"small_no", "n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlobalOptionsEditorTest, EscAtTheQuestionGoesBackToTheList) {
  // The first Esc asks the question and the second closes it; the changed detect_599 value is kept
  // but not yet in the buffer.
  down(8).press({"Enter", "Esc", "Esc"}).then([&] {
    EXPECT_FALSE(shows("Save changes"));
    EXPECT_EQ(working().detect_599, 0) << "the change is kept";
    EXPECT_EQ(attribute_at(19, LIST_ROW + 8), 0x4F) << "the bar where it was";
    EXPECT_FALSE(images_differ(editors_state.global_options_buffer, DEFAULT_GLOBAL_OPTIONS));
  });
  // Leaving again asks again, and y returns true.
  press({"Esc", "y"});
  EXPECT_EQ(edit(), true);
}

// Program-specific mode returns true without a question, with or without a change.
TEST_F(GlobalOptionsEditorTest, ProgramSpecificModeAlwaysHandsTheOptionsBack) {
  editors_state.global_options_buffer = all_default_program_options();
  press({"Esc"});
  EXPECT_EQ(edit(OptionsMode::PROGRAM_SPECIFIC, "CT.TGM"), true);
  EXPECT_FALSE(was_shown("Save changes"));
  press({"Enter", "Esc"});
  EXPECT_EQ(edit(OptionsMode::PROGRAM_SPECIFIC, "CT.TGM"), true);
  EXPECT_EQ(editors_state.global_options_buffer.monitor_type, 0);
}

// After a failed save the buffer holds the edits; leaving compares them
// with what the file still holds.
TEST_F(GlobalOptionsEditorTest, AResumedEditAsksAboutTheEditsThatWereNotSaved) {
  // The buffer already holds an unsaved edit, and resume_global_options compares it with the
  // default options the file still holds.
  editors_state.global_options_buffer.monitor_type = 0;
  std::optional<bool> result;
  press({"Esc", "y"});
  run([&] { result = resume_global_options(DEFAULT_GLOBAL_OPTIONS); });
  // The unsaved edit shows in the list, and the save question is asked, answered with y.
  EXPECT_EQ(result, true);
  EXPECT_TRUE(was_shown("Monitor type = MONO"));
  EXPECT_TRUE(was_shown("Save changes in file USERCFG.TGM? [Y/n]"));
  EXPECT_EQ(editors_state.global_options_buffer.monitor_type, 0);
}

}  // namespace
}  // namespace keytune::testing

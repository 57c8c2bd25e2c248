/*
 * Checks how each global option row becomes menu text, both in the global mode of USERCFG.TGM and
 * in the program-specific mode, where marker values read as DEFAULT. Whole records are compared
 * row by row through global_option_line. Single fields are changed on a copy of the default record
 * to reach the edges of each rule. describe_connection is tested alone for every port and pin and
 * for stray values, and format_global_options is checked to write only the requested rows into the
 * shared tui_state menu items. A seeded random run checks that any record image gives terminated
 * lines of at most 60 characters.
 */
#include "editors/global_options/option_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "config/contest_program.h"
#include "config/record_image.h"
#include "editors/editors_state.h"
#include "tui/tui_state.h"

namespace keytune {
namespace {

// Returns the line as a string read up to the first zero byte of the buffer; program_specific
// picks between the two modes.
std::string line_of(const GlobalOptions& options, int row, bool program_specific) {
  char line[MENU_ITEM_LENGTH];
  global_option_line(options, row, program_specific ? OptionsMode::PROGRAM_SPECIFIC : OptionsMode::GLOBAL, line);
  return line;
}

// Compares all rows of one record and names the row that fails.
void expect_lines(const GlobalOptions& options, bool program_specific,
                  const std::string_view (&expected)[GLOBAL_OPTION_ROWS]) {
  for (int row = 0; row < GLOBAL_OPTION_ROWS; ++row) {
    EXPECT_EQ(line_of(options, row, program_specific), expected[row]) << "row " << row;
  }
}

TEST(GlobalOptionLinesTest, DefaultRecordInGlobalMode) {
  constexpr std::string_view EXPECTED[GLOBAL_OPTION_ROWS] = {
      "Monitor type = COLOR",
      "Your callsign = \"QQ0XYZ\"",
      "Keyer connection = LPT1, ACK-pin (no. 10) (0=ON)",
      "Ext. disable conn. = NOT CONNECTED",
      "The initialization key = Alt-I",
      "The disable key = Alt-D",
      "The exchange to send after receiving 599 = \"#\"",
      "The time to wait after receiving 599 = 16 dits",
      "\"599\"-detection = ON",
      "\"TU\"-detection = ON",
      "\"TU <call>\"-detection = ON",
      "\"CQ TEST\"-detection = ON, TEST ... TEST",
      "Interpret \"X\" as \"TU\" = YES",
      "Interpret \"HNN\" as \"599\" = YES",
      "Action on 'bunch-of-dits' type of error = Clear call",
      "Action on \"...-.\" type of error = Clear call",
      "Action on 'three-slow-dits' type of error = Clear call",
      "Initialization delay = 210 ms",
      "Default CW-speed = 28 wpm",
      "<THE CW-CHARACTER SETTINGS>",
  };
  expect_lines(DEFAULT_GLOBAL_OPTIONS, false, EXPECTED);
}

// The options of the default contest program hold the marker in every field, so all rows show
// DEFAULT, including the CW row, which gains its suffix only in this mode.
TEST(GlobalOptionLinesTest, EveryMarkerShowsDefaultInProgramSpecificMode) {
  constexpr std::string_view EXPECTED[GLOBAL_OPTION_ROWS] = {
      "Monitor type = DEFAULT",
      "Your callsign = DEFAULT",
      "Keyer connection = DEFAULT",
      "Ext. disable conn. = DEFAULT",
      "The initialization key = DEFAULT",
      "The disable key = DEFAULT",
      "The exchange to send after receiving 599 = DEFAULT",
      "The time to wait after receiving 599 = DEFAULT",
      "\"599\"-detection = DEFAULT",
      "\"TU\"-detection = DEFAULT",
      "\"TU <call>\"-detection = DEFAULT",
      "\"CQ TEST\"-detection = DEFAULT",
      "Interpret \"X\" as \"TU\" = DEFAULT",
      "Interpret \"HNN\" as \"599\" = DEFAULT",
      "Action on 'bunch-of-dits' type of error = DEFAULT",
      "Action on \"...-.\" type of error = DEFAULT",
      "Action on 'three-slow-dits' type of error = DEFAULT",
      "Initialization delay = DEFAULT",
      "Default CW-speed = DEFAULT",
      "<THE CW-CHARACTER SETTINGS> = DEFAULT",
  };
  expect_lines(DEFAULT_CONTEST_PROGRAM.program_options, true, EXPECTED);
}

// In USERCFG.TGM a marker is an ordinary value: the same image read by the
// rules of every field, all of them 0xFF bytes except the empty texts.
TEST(GlobalOptionLinesTest, MarkersReadAsValuesInGlobalMode) {
  // The same marker bytes read as -1 for the wait and the speed but as -50 ms for the delay, so
  // each field applies its own rule to them.
  constexpr std::string_view EXPECTED[GLOBAL_OPTION_ROWS] = {
      "Monitor type = COLOR",
      "Your callsign = \"\"",
      "Keyer connection = COM65536, unknown pin (code 255) (1=ON)",
      "Ext. disable conn. = COM65536, unknown pin (code 255) (1=ON)",
      "The initialization key = '\xFF'",
      "The disable key = '\xFF'",
      "The exchange to send after receiving 599 = \"\"",
      "The time to wait after receiving 599 = -1 dits",
      "\"599\"-detection = ON",
      "\"TU\"-detection = ON",
      "\"TU <call>\"-detection = ON",
      "\"CQ TEST\"-detection = ON",
      "Interpret \"X\" as \"TU\" = YES",
      "Interpret \"HNN\" as \"599\" = YES",
      "Action on 'bunch-of-dits' type of error = Reset variables",
      "Action on \"...-.\" type of error = Reset variables",
      "Action on 'three-slow-dits' type of error = Reset variables",
      "Initialization delay = -50 ms",
      "Default CW-speed = -1 wpm",
      "<THE CW-CHARACTER SETTINGS>",
  };
  expect_lines(DEFAULT_CONTEST_PROGRAM.program_options, false, EXPECTED);
}

// One field change and the single line it should produce: what labels a failure, change edits a
// copy of DEFAULT_GLOBAL_OPTIONS, and row and program_specific pick the line compared with line.
struct LineCase {
  std::string_view what;
  std::function<void(GlobalOptions&)> change;
  bool program_specific;
  int row;
  std::string_view line;
};

TEST(GlobalOptionLinesTest, ValuesAtTheEdgesOfTheirRules) {
  // cq_test_parts keeps the start choice in its low two bits and the end choice in the two above
  // them, so 1 * 4 + 2 is start 2, end 1, and 0xFFF3 shows that higher bits are ignored. The delay
  // cases pin its conversion at three points: 1 gives 50, 18 gives 980 and 182 gives 10000 ms.
  const LineCase CASES[] = {
      {"own CW settings", [](GlobalOptions& o) { o.cw_settings.cw_settings_default = 0; }, true, 19,
       "<THE CW-CHARACTER SETTINGS> =   *** C H A N G E D ***"},
      {"any nonzero CW flag", [](GlobalOptions& o) { o.cw_settings.cw_settings_default = 0x8000; }, true, 19,
       "<THE CW-CHARACTER SETTINGS> = DEFAULT"},
      {"no CW flag in global mode", [](GlobalOptions& o) { o.cw_settings.cw_settings_default = 0; }, false, 19,
       "<THE CW-CHARACTER SETTINGS>"},
      {"CQ parts 3 and 3", [](GlobalOptions& o) { o.cq_test_parts = 3 * 4 + 3; }, false, 11,
       "\"CQ TEST\"-detection = ON,  ... "},
      {"CQ start 2, end 1", [](GlobalOptions& o) { o.cq_test_parts = 1 * 4 + 2; }, false, 11,
       "\"CQ TEST\"-detection = ON, CQ <space> TEST ... K"},
      {"CQ start 1, end 2", [](GlobalOptions& o) { o.cq_test_parts = 2 * 4 + 1; }, true, 11,
       "\"CQ TEST\"-detection = ON, CQ TEST ... <space> K"},
      {"CQ start 3, end 0, high bits set", [](GlobalOptions& o) { o.cq_test_parts = 0xFFF3; }, false, 11,
       "\"CQ TEST\"-detection = ON,  ... TEST"},
      {"CQ detection 2 hides the parts",
       [](GlobalOptions& o) {
         // Detection value 2 shows ON without naming the parts, even with parts set that would
         // otherwise be named.
         o.detect_cq_test = 2;
         o.cq_test_parts = 1 * 4 + 2;
       },
       false, 11, "\"CQ TEST\"-detection = ON"},
      {"CQ detection off", [](GlobalOptions& o) { o.detect_cq_test = 0; }, true, 11, "\"CQ TEST\"-detection = OFF"},
      {"delay 182", [](GlobalOptions& o) { o.init_delay = 182; }, false, 17, "Initialization delay = 10000 ms"},
      {"delay 1", [](GlobalOptions& o) { o.init_delay = 1; }, true, 17, "Initialization delay = 50 ms"},
      {"delay 18", [](GlobalOptions& o) { o.init_delay = 18; }, false, 17, "Initialization delay = 980 ms"},
      {"no init key", [](GlobalOptions& o) { o.init_key = 0; }, true, 4, "The initialization key = NONE"},
      {"no disable key", [](GlobalOptions& o) { o.disable_key = 0; }, false, 5, "The disable key = NONE"},
      {"monitor 0", [](GlobalOptions& o) { o.monitor_type = 0; }, true, 0, "Monitor type = MONO"},
      {"monitor 7", [](GlobalOptions& o) { o.monitor_type = 7; }, false, 0, "Monitor type = COLOR"},
      {"action 0", [](GlobalOptions& o) { o.error_actions[1] = 0; }, false, 15,
       "Action on \"...-.\" type of error = None"},
      {"action 2", [](GlobalOptions& o) { o.error_actions[2] = 2; }, true, 16,
       "Action on 'three-slow-dits' type of error = Reset variables"},
      {"action 3", [](GlobalOptions& o) { o.error_actions[0] = 3; }, false, 14,
       "Action on 'bunch-of-dits' type of error = Reset variables"},
      {"one marker among values", [](GlobalOptions& o) { o.error_actions[1] = DEFAULT_NUMBER; }, true, 14,
       "Action on 'bunch-of-dits' type of error = Clear call"},
      {"no wait", [](GlobalOptions& o) { o.wait_after_599 = 0; }, true, 7,
       "The time to wait after receiving 599 = 0 dits"},
      {"wait -128", [](GlobalOptions& o) { o.wait_after_599 = -128; }, false, 7,
       "The time to wait after receiving 599 = -128 dits"},
      {"detections off", [](GlobalOptions& o) { o.detect_tu = 0; }, false, 9, "\"TU\"-detection = OFF"},
      {"interpretation off", [](GlobalOptions& o) { o.hnn_as_599 = 0; }, true, 13, "Interpret \"HNN\" as \"599\" = NO"},
      {"callsign in program-specific mode", [](GlobalOptions&) {}, true, 1, "Your callsign = \"QQ0XYZ\""},
      {"callsign filling its field",
       [](GlobalOptions& o) {
         // sizeof copies just the sixteen letters and leaves no zero in the field; the nonzero
         // bytes put into the port kind must not show up, so the text stops at the field's size.
         std::memcpy(o.callsign, "ABCDEFGHIJKLMNOP", sizeof o.callsign);
         o.keyer_connection.port_kind = 0x5858;
       },
       false, 1, "Your callsign = \"ABCDEFGHIJKLMNOP\""},
      {"exchange filling its field",
       [](GlobalOptions& o) {
         // The same check for the eight-byte exchange field, with nonzero bytes written into
         // detect_599.
         std::memcpy(o.exchange_after_599, "5NN 123X", sizeof o.exchange_after_599);
         o.detect_599 = 0x5858;
       },
       true, 6, "The exchange to send after receiving 599 = \"5NN 123X\""},
      {"callsign that looks like a format", [](GlobalOptions& o) { set_field_text(o.callsign, "%s%n%d~"); }, false, 1,
       "Your callsign = \"%s%n%d~\""},
      {"text marker is the first byte only", [](GlobalOptions& o) { o.callsign[0] = '\0'; }, true, 1,
       "Your callsign = DEFAULT"},
      {"connection marker is the port kind only",
       [](GlobalOptions& o) { o.disable_connection.port_kind = DEFAULT_PORT_KIND; }, true, 3,
       "Ext. disable conn. = DEFAULT"},
      {"not connected in program-specific mode", [](GlobalOptions&) {}, true, 3, "Ext. disable conn. = NOT CONNECTED"},
  };
  // Each case starts from a fresh copy, so no change carries over into the next case.
  for (const LineCase& each : CASES) {
    GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
    each.change(options);
    EXPECT_EQ(line_of(options, each.row, each.program_specific), each.line) << each.what;
  }
}

TEST(GlobalOptionLinesTest, RowsOutsideTheListGiveAnEmptyLine) {
  // A negative row, the first row past the list and a far row all count as outside.
  for (const int row : {-1, GLOBAL_OPTION_ROWS, 64}) {
    char line[MENU_ITEM_LENGTH];
    // Filling with 'x' first proves that the call writes the terminating zero itself rather than
    // leaving an old one in place.
    std::memset(line, 'x', sizeof line);
    global_option_line(DEFAULT_GLOBAL_OPTIONS, row, OptionsMode::GLOBAL, line);
    EXPECT_EQ(std::string(line), "") << "row " << row;
  }
}

// The raw connection fields passed to describe_connection and the text expected from them.
struct ConnectionCase {
  std::int16_t port_kind;
  std::uint16_t port_number;
  std::uint8_t pin;
  std::uint8_t polarity;
  std::string_view text;
};

// Port numbers count from zero and print from one; the LPT pins are codes 3 to 7 and the COM pins
// codes 4 to 7.
TEST(DescribeConnectionTest, NamesEveryPinOfBothPorts) {
  constexpr ConnectionCase CASES[] = {
      {1, 0, 3, 0, "LPT1, ERROR-pin (no. 15) (0=ON)"}, {1, 1, 4, 1, "LPT2, SLCT-pin (no. 13) (1=ON)"},
      {1, 2, 5, 0, "LPT3, PAPER-pin (no. 12) (0=ON)"}, {1, 3, 6, 1, "LPT4, ACK-pin (no. 10) (1=ON)"},
      {1, 0, 7, 0, "LPT1, BUSY-pin (no. 11) (0=ON)"},  {2, 0, 4, 0, "COM1, CTS-pin (no. 5) (0=ON)"},
      {2, 1, 5, 1, "COM2, DSR-pin (no. 6) (1=ON)"},    {2, 2, 6, 0, "COM3, RI-pin (no. 22) (0=ON)"},
      {2, 3, 7, 1, "COM4, DCD-pin (no. 8) (1=ON)"},
  };
  for (const ConnectionCase& each : CASES) {
    EXPECT_EQ(std::string(describe_connection(each.port_kind, each.port_number, each.pin, each.polarity)), each.text);
  }
}

TEST(DescribeConnectionTest, ReadsStrayValuesWithoutLeavingItsTables) {
  // Port kind 0 is NOT CONNECTED whatever the other fields hold, 1 is LPT and every other kind
  // here reads as COM. Any nonzero polarity prints as 1=ON, and a pin code outside the port's
  // table prints as unknown with its code. 0xFFFF plus one prints as 65536, so the port number
  // does not wrap.
  constexpr ConnectionCase CASES[] = {
      {0, 0xFFFF, 0xFF, 0xFF, "NOT CONNECTED"},
      {3, 0, 4, 0, "COM1, CTS-pin (no. 5) (0=ON)"},
      {-1, 0, 7, 0, "COM1, DCD-pin (no. 8) (0=ON)"},
      {1, 0, 6, 2, "LPT1, ACK-pin (no. 10) (1=ON)"},
      {2, 0, 3, 0, "COM1, unknown pin (code 3) (0=ON)"},
      {1, 0, 0, 0, "LPT1, unknown pin (code 0) (0=ON)"},
      {1, 0, 2, 0, "LPT1, unknown pin (code 2) (0=ON)"},
      {1, 0, 8, 0, "LPT1, unknown pin (code 8) (0=ON)"},
      {2, 0, 8, 1, "COM1, unknown pin (code 8) (1=ON)"},
      {1, 4, 6, 0, "LPT5, ACK-pin (no. 10) (0=ON)"},
      {1, 0xFFFF, 5, 1, "LPT65536, PAPER-pin (no. 12) (1=ON)"},
      {2, 0xFFFF, 0xFF, 0xFF, "COM65536, unknown pin (code 255) (1=ON)"},
  };
  for (const ConnectionCase& each : CASES) {
    const std::string text = describe_connection(each.port_kind, each.port_number, each.pin, each.polarity);
    EXPECT_EQ(text, each.text);
    // The text must also leave room for its zero within CONNECTION_TEXT_SIZE.
    EXPECT_LT(text.size(), static_cast<std::size_t>(CONNECTION_TEXT_SIZE));
  }
}

TEST(DescribeConnectionTest, EachTextIsAValueOfItsOwn) {
  // Two calls in a row with different inputs each give their own text.
  const std::string first = describe_connection(1, 0, 6, 0);
  const std::string second = describe_connection(0, 0, 0, 0);
  EXPECT_EQ(first, "LPT1, ACK-pin (no. 10) (0=ON)");
  EXPECT_EQ(second, "NOT CONNECTED");
}

class FormatGlobalOptionsTest : public ::testing::Test {
 protected:
  // Marks every menu item so that a row formatting skips still reads untouched, and starts from
  // the contest program's options, which hold markers.
  void SetUp() override {
    for (std::size_t i = 0; i < tui_state.menu_items.size(); ++i) set_field_text(tui_state.menu_items[i], "untouched");
    editors_state.global_options_editor.working_copy = DEFAULT_CONTEST_PROGRAM.program_options;
  }
};

TEST_F(FormatGlobalOptionsTest, AllRowsFillTheFirstTwentyLines) {
  // Row -1 asks for all rows.
  format_global_options(-1, OptionsMode::PROGRAM_SPECIFIC);
  for (int row = 0; row < GLOBAL_OPTION_ROWS; ++row) {
    EXPECT_EQ(std::string(tui_state.menu_items[row]),
              line_of(editors_state.global_options_editor.working_copy, row, true))
        << "row " << row;
  }
  // The first item past the option rows is left alone.
  EXPECT_EQ(std::string(tui_state.menu_items[GLOBAL_OPTION_ROWS]), "untouched");
}

TEST_F(FormatGlobalOptionsTest, OneRowRebuildsThatLineOnly) {
  editors_state.global_options_editor.working_copy.default_cw_speed = 35;
  format_global_options(18, OptionsMode::PROGRAM_SPECIFIC);
  EXPECT_EQ(std::string(tui_state.menu_items[18]), "Default CW-speed = 35 wpm");
  // In global mode, row 0 reads the monitor marker as a value, which shows COLOR.
  format_global_options(0, OptionsMode::GLOBAL);
  EXPECT_EQ(std::string(tui_state.menu_items[0]), "Monitor type = COLOR");
  for (int row = 1; row < MENU_ITEM_COUNT; ++row) {
    if (row != 18) {
      EXPECT_EQ(std::string(tui_state.menu_items[row]), "untouched") << "row " << row;
    }
  }
}

TEST_F(FormatGlobalOptionsTest, OtherRowsChangeNothing) {
  // Only -1 means all rows; any other row outside the list, negative or past it, writes nothing.
  for (const int row : {-2, GLOBAL_OPTION_ROWS, 63, 256}) format_global_options(row, OptionsMode::GLOBAL);
  for (std::size_t i = 0; i < tui_state.menu_items.size(); ++i)
    EXPECT_EQ(std::string(tui_state.menu_items[i]), "untouched");
}

// Whatever USERCFG.TGM holds, every line ends within its 80 bytes and fits
// the 60 columns that the menu shows.
TEST(GlobalOptionLinesTest, RandomRecordsGiveLinesWithinSixtyColumns) {
  // A fixed seed makes the 20000 records the same on every run.
  std::mt19937 random(645);
  std::uniform_int_distribution<int> byte(0, 255);
  std::bernoulli_distribution sometimes(0.25);
  for (int record = 0; record < 20000; ++record) {
    GlobalOptions options;
    // image_bytes exposes the record's bytes, so every field gets random content.
    for (auto& each : image_bytes(options)) each = static_cast<std::byte>(byte(random));
    // Markers and the values around them, which random bytes seldom hit.
    if (sometimes(random)) options.detect_cq_test = static_cast<std::int16_t>(byte(random) % 3 - 1);
    // Port kinds -1 to 2 cover not connected, LPT, COM and a stray kind; the pins 0 to 9 below
    // cover both ends of the pin tables.
    if (sometimes(random)) options.keyer_connection.port_kind = static_cast<std::int16_t>(byte(random) % 4 - 1);
    if (sometimes(random)) options.disable_connection.pin = static_cast<std::uint8_t>(byte(random) % 10);
    if (sometimes(random)) options.callsign[0] = '\0';
    for (const OptionsMode mode : {OptionsMode::GLOBAL, OptionsMode::PROGRAM_SPECIFIC}) {
      for (int row = 0; row < GLOBAL_OPTION_ROWS; ++row) {
        char line[MENU_ITEM_LENGTH];
        std::memset(line, 'x', sizeof line);
        global_option_line(options, row, mode, line);
        // The zero must lie within the buffer, which was filled with 'x', before strlen can be
        // trusted.
        const void* end = std::memchr(line, '\0', sizeof line);
        ASSERT_NE(end, nullptr) << "record " << record << " row " << row;
        // ASSERT ends the test at the first bad line instead of reporting the same fault for
        // thousands of records.
        ASSERT_LE(std::strlen(line), 60u) << line;
      }
    }
  }
}

}  // namespace
}  // namespace keytune

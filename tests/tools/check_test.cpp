// tgmtool check: crafted bad records, each finding named by its field,
// byte offset and value; and the command's lines and exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "config/morse_code.h"
#include "config/record_image.h"
#include "support/record_bytes.h"
#include "tools/tgmtool/findings.h"
#include "tools/tool_runs.h"

namespace keytune::testing {
namespace {

using tgmtool::Finding;
using tgmtool::record_findings;

// One way to spoil a default record, and the single finding it must give: the field as the checker
// spells it, its byte offset in the file image, the value as printed and some words of the problem
// text.
template <typename Record>
struct BadRecord {
  // Doubles as the test instance's name through the name generator of each instantiation, so it
  // must be unique and made of letters, digits and underscores, as gtest requires.
  const char* name;
  std::function<void(Record&)> spoil;
  std::string field;
  std::size_t offset;
  // The value in the checker's own form: decimal for numbers, hex with 0x for key and code words,
  // quoted for text fields, and for a Morse code its dots and dashes followed by the word in hex.
  std::string value;
  std::string problem;  // a part of it
};

// gtest prints a parameter through PrintTo when a case fails; with this overload it shows the
// case's name instead of the raw bytes of the struct.
template <typename Record>
void PrintTo(const BadRecord<Record>& c, std::ostream* os) {
  *os << c.name;
}

template <typename Record>
void expect_one_finding(const Record& record, const BadRecord<Record>& bad) {
  // Each case must raise exactly one finding, which holds only while the default record raises
  // none; the first test below guards that.
  const std::vector<Finding> findings = record_findings(record);
  // On a wrong count, the message names the first and the last finding's fields, enough to tell a
  // missing finding from an extra one.
  ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "none" : findings[0].field + ", " + findings.back().field);
  EXPECT_EQ(findings[0].field, bad.field);
  EXPECT_EQ(findings[0].offset, bad.offset);
  EXPECT_EQ(findings[0].value, bad.value);
  // The problem is matched as a part, so the words around the expected range or name may change
  // without breaking every case.
  EXPECT_NE(findings[0].problem.find(bad.problem), std::string::npos) << findings[0].problem;
}

// The CW-table index of the character with this code, so a case can spoil the entry for "." or "-"
// without knowing where it sits.
int table_index(const char* code) { return cw_table_index(text_to_morse(code)); }

TEST(CheckTest, TheDefaultRecordsAreClean) {
  // Every parameterized case starts from one of these defaults and expects only the finding of its
  // own spoil.
  EXPECT_TRUE(record_findings(DEFAULT_GLOBAL_OPTIONS).empty());
  EXPECT_TRUE(record_findings(DEFAULT_CONTEST_PROGRAM).empty());
}

using BadGlobalOptions = BadRecord<GlobalOptions>;
class BadGlobalOptionsTest : public ::testing::TestWithParam<BadGlobalOptions> {};

TEST_P(BadGlobalOptionsTest, IsFound) {
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  // The spoil works on a copy, never on the shared default.
  GetParam().spoil(options);
  expect_one_finding(options, GetParam());
}

// Expected offsets follow the global-options image. Table words are two bytes each from 0x45. User
// characters are four bytes each from 0x145, with the code at +0 and the key at +2, so entry 4
// sits at 0x145 + 16 and + 18. Key sequences are 16 bytes each from 0x185, so sequence 3, element
// 2 is at 0x185 + 48 + 4. Range checks come as pairs just outside each end, for example 0 and 183
// against 1-182, or 11 and 51 against 12-50 wpm.
INSTANTIATE_TEST_SUITE_P(
    Findings, BadGlobalOptionsTest,
    ::testing::Values(
        BadGlobalOptions{"WaitTooLong", [](GlobalOptions& o) { o.wait_after_599 = 33; }, "wait_after_599", 0x42, "33",
                         "0-32 dits"},
        BadGlobalOptions{"WaitAtTheMarker", [](GlobalOptions& o) { o.wait_after_599 = -1; }, "wait_after_599", 0x42,
                         "-1", "0-32 dits"},
        BadGlobalOptions{"NoDelay", [](GlobalOptions& o) { o.init_delay = 0; }, "init_delay", 0x3A, "0", "1-182"},
        BadGlobalOptions{"DelayTooLong", [](GlobalOptions& o) { o.init_delay = 183; }, "init_delay", 0x3A, "183",
                         "1-182"},
        BadGlobalOptions{"SpeedTooLow", [](GlobalOptions& o) { o.default_cw_speed = 11; }, "default_cw_speed", 0x3C,
                         "11", "12-50 wpm"},
        BadGlobalOptions{"SpeedTooHigh", [](GlobalOptions& o) { o.default_cw_speed = 51; }, "default_cw_speed", 0x3C,
                         "51", "12-50 wpm"},
        BadGlobalOptions{"PortKind", [](GlobalOptions& o) { o.keyer_connection.port_kind = 3; },
                         "keyer_connection.port_kind", 0x12, "3", "port kind"},
        BadGlobalOptions{"PortNumber", [](GlobalOptions& o) { o.keyer_connection.port_number = 4; },
                         "keyer_connection.port_number", 0x14, "4", "LPT1-LPT4"},
        BadGlobalOptions{"PrinterPin", [](GlobalOptions& o) { o.keyer_connection.pin = 2; }, "keyer_connection.pin",
                         0x16, "2", "printer port"},
        BadGlobalOptions{"SerialPortHasNoPinThree",
                         [](GlobalOptions& o) {
                           // Port kind 2 on its own raises nothing; the one finding is the pin,
                           // judged together with the port kind beside it.
                           o.disable_connection.port_kind = 2;
                           o.disable_connection.pin = 3;
                         },
                         "disable_connection.pin", 0x1C, "3", "serial port"},
        BadGlobalOptions{"Polarity", [](GlobalOptions& o) { o.keyer_connection.polarity = 2; },
                         "keyer_connection.polarity", 0x17, "2", "polarity"},
        BadGlobalOptions{"CqStartThree", [](GlobalOptions& o) { o.cq_test_parts = 3; }, "cq_test_parts", 0x2E, "3",
                         "start (0-2) and end (0-2)"},
        BadGlobalOptions{"CqHighBits", [](GlobalOptions& o) { o.cq_test_parts = 0x10; }, "cq_test_parts", 0x2E, "16",
                         "start (0-2) and end (0-2)"},
        BadGlobalOptions{"Detection", [](GlobalOptions& o) { o.detect_cq_test = 2; }, "detect_cq_test", 0x2C, "2",
                         "OFF (0) or ON (1)"},
        BadGlobalOptions{"MonitorMarkerMeansNothingHere", [](GlobalOptions& o) { o.monitor_type = -1; }, "monitor_type",
                         0x00, "-1", "MONO (0) or COLOR (1)"},
        BadGlobalOptions{"ErrorAction", [](GlobalOptions& o) { o.error_actions[2] = 3; }, "error_actions[2]", 0x38, "3",
                         "Reset variables (2)"},
        BadGlobalOptions{"KeyWithoutName", [](GlobalOptions& o) { o.init_key = 0x0100; }, "init_key", 0x3E, "0x0100",
                         "without a name"},
        BadGlobalOptions{"KeyMarkerMeansNothingHere", [](GlobalOptions& o) { o.init_key = DEFAULT_KEY; }, "init_key",
                         0x3E, "0xFFFF", "DEFAULT marker"},
        BadGlobalOptions{"TheExchangeIsNoKey", [](GlobalOptions& o) { o.disable_key = KEY_AFTER599; }, "disable_key",
                         0x40, "0xFFFE", "<AFTER599>"},
        BadGlobalOptions{"CallsignWithoutEnd",
                         [](GlobalOptions& o) { std::fill(std::begin(o.callsign), std::end(o.callsign), 'Q'); },
                         "callsign", 0x02, "\"QQQQQQQQQQQQQQQQ\"", "longer than 15"},
        BadGlobalOptions{"LowerCaseCallsign", [](GlobalOptions& o) { set_field_text(o.callsign, "dl1abc"); },
                         "callsign", 0x02, "\"dl1abc\"", "upper case"},
        BadGlobalOptions{
            "ExchangeWithoutEnd",
            [](GlobalOptions& o) { std::fill(std::begin(o.exchange_after_599), std::end(o.exchange_after_599), '5'); },
            "exchange_after_599", 0x1E, "\"55555555\"", "longer than 7"},
        BadGlobalOptions{"NoSuchSequence", [](GlobalOptions& o) { o.cw_settings.cw_table[table_index(".")] = 0xFF10; },
                         "cw_settings.cw_table[.]", 0x45 + 2 * 124, "0xFF10", "no key sequence"},
        BadGlobalOptions{"EmptySequence", [](GlobalOptions& o) { o.cw_settings.cw_table[table_index("-")] = 0xFF05; },
                         "cw_settings.cw_table[-]", 0x45 + 2 * 125, "0xFF05", "key sequence #6, which is empty"},
        BadGlobalOptions{"UserCodeOfANormalCharacter",
                         [](GlobalOptions& o) { o.cw_settings.user_cw_chars[4].code = text_to_morse(".-.-.-"); },
                         "cw_settings.user_cw_chars[4].code", 0x145 + 16, ".-.-.- (0xFF95)", "normal character"},
        BadGlobalOptions{"UserCodeOfFourElements",
                         [](GlobalOptions& o) { o.cw_settings.user_cw_chars[4].code = text_to_morse("...."); },
                         "cw_settings.user_cw_chars[4].code", 0x145 + 16, ".... (0xFFE0)", "normal character"},
        BadGlobalOptions{"UserCodeOfAllDots",
                         [](GlobalOptions& o) { o.cw_settings.user_cw_chars[4].code = text_to_morse("......."); },
                         "cw_settings.user_cw_chars[4].code", 0x145 + 16, "....... (0xFF00)", "all dots"},
        BadGlobalOptions{"UserCodeWithoutSeparator",
                         [](GlobalOptions& o) { o.cw_settings.user_cw_chars[4].code = 0xFFFF; },
                         "cw_settings.user_cw_chars[4].code", 0x145 + 16, "0xFFFF", "no Morse code"},
        BadGlobalOptions{"DuplicateUserCode",
                         [](GlobalOptions& o) { o.cw_settings.user_cw_chars[4].code = text_to_morse("-.-.--.-"); },
                         "cw_settings.user_cw_chars[4].code", 0x145 + 16, "-.-.--.- (0xFEAD)",
                         "user-defined character #1"},
        BadGlobalOptions{"UserKeyOfAnEmptySequence",
                         [](GlobalOptions& o) { o.cw_settings.user_cw_chars[4].key = KEY_SEQ_REF + 7; },
                         "cw_settings.user_cw_chars[4].key", 0x145 + 18, "0xFF07", "which is empty"},
        BadGlobalOptions{"ExchangeInAKeySequence",
                         [](GlobalOptions& o) { o.cw_settings.key_sequences[0][1] = KEY_AFTER599; },
                         "cw_settings.key_sequences[0][1]", 0x185 + 2, "0xFFFE", "<AFTER599>"},
        BadGlobalOptions{"UnnamedKeyInAKeySequence",
                         [](GlobalOptions& o) { o.cw_settings.key_sequences[3][2] = 0x0200; },
                         "cw_settings.key_sequences[3][2]", 0x185 + 48 + 4, "0x0200", "without a name"}),
    [](const auto& info) { return std::string(info.param.name); });

using BadContestProgram = BadRecord<ContestProgramConfig>;
class BadContestProgramTest : public ::testing::TestWithParam<BadContestProgram> {};

// As for the global options: a copy of the default is spoiled and must give exactly one finding.
TEST_P(BadContestProgramTest, IsFound) {
  ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;
  GetParam().spoil(program);
  expect_one_finding(program, GetParam());
}

// A contest-program record carries global options of its own from byte 224, so those cases expect
// 224 plus the global offset, for example default_cw_speed at 224 + 0x3C. Init sequences are 30
// bytes apart, placing sequence 3 at 104 + 90.
INSTANTIATE_TEST_SUITE_P(
    Findings, BadContestProgramTest,
    ::testing::Values(BadContestProgram{"NameWithoutEnd",
                                        [](ContestProgramConfig& p) {
                                          // Filling the whole field leaves no NUL, so all 32 bytes
                                          // are printed while the limit is 31 characters.
                                          std::fill(std::begin(p.program_name), std::end(p.program_name), 'N');
                                        },
                                        "program_name", 0, "\"" + std::string(32, 'N') + "\"", "longer than 31"},
                      BadContestProgram{"SpeedColumn", [](ContestProgramConfig& p) { p.speed_display_x = 1000; },
                                        "speed_display_x", 32, "1000", "-99 to 999"},
                      BadContestProgram{"SpeedRow", [](ContestProgramConfig& p) { p.speed_display_y = 100; },
                                        "speed_display_y", 34, "100", "-9 to 99"},
                      BadContestProgram{"Blinking", [](ContestProgramConfig& p) { p.speed_display_colour = 0x80; },
                                        "speed_display_colour", 36, "128", "background colour"},
                      BadContestProgram{"SpeedUnit", [](ContestProgramConfig& p) { p.speed_unit = 2; }, "speed_unit",
                                        37, "2", "WPM (0) or CPM (1)"},
                      BadContestProgram{"CallField", [](ContestProgramConfig& p) { p.call_field_x = -100; },
                                        "call_field_x", 39, "-100", "-99 to 999"},
                      BadContestProgram{"KeyWithoutName", [](ContestProgramConfig& p) { p.clear_key = 0x0200; },
                                        "clear_key", 41, "0x0200", "without a name"},
                      BadContestProgram{"TestProgramLoaded", [](ContestProgramConfig& p) { p.test_program_loaded = 2; },
                                        "test_program_loaded", 47, "2", "NO (0) or YES (1)"},
                      BadContestProgram{"SpaceTooShort",
                                        [](ContestProgramConfig& p) {
                                          // copy_spaces set to 1 raises no finding of its own; the
                                          // single finding is the length of 3, below 4-15 dits.
                                          p.copy_spaces = 1;
                                          p.space_length = 3;
                                        },
                                        "space_length", 51, "3", "4-15 dits"},
                      BadContestProgram{"ExchangeInATrappedSequence",
                                        [](ContestProgramConfig& p) { p.trapped_keys[0].sequence[1] = KEY_AFTER599; },
                                        "trapped_keys[0].sequence[1]", 64 + 4, "0xFFFE", "<AFTER599>"},
                      BadContestProgram{"UnnamedKeyInAnInitSequence",
                                        [](ContestProgramConfig& p) { p.init_sequences[3][0] = 0x0200; },
                                        "init_sequences[3][0]", 104 + 90, "0x0200", "without a name"},
                      BadContestProgram{"ProgramSpecificSpeed",
                                        [](ContestProgramConfig& p) { p.program_options.default_cw_speed = 60; },
                                        "program_options.default_cw_speed", 224 + 0x3C, "60", "12-50 wpm"},
                      BadContestProgram{"ProgramSpecificWaitBelowTheMarker",
                                        [](ContestProgramConfig& p) { p.program_options.wait_after_599 = -2; },
                                        "program_options.wait_after_599", 224 + 0x42, "-2", "0-32 dits"},
                      BadContestProgram{
                          "CwSettingsNeitherOwnNorDefault",
                          [](ContestProgramConfig& p) { p.program_options.cw_settings.cw_settings_default = 2; },
                          "program_options.cw_settings.cw_settings_default", 224 + 0x43, "2", "DEFAULT (1)"},
                      BadContestProgram{"OwnCwSettings",
                                        [](ContestProgramConfig& p) {
                                          // Own settings start from a copy of the clean global
                                          // ones, so with the flag at 0 only the spoiled table
                                          // entry is found, under the program_options prefix.
                                          p.program_options.cw_settings = DEFAULT_GLOBAL_OPTIONS.cw_settings;
                                          p.program_options.cw_settings.cw_settings_default = 0;
                                          p.program_options.cw_settings.cw_table[table_index(".")] = 0xFF10;
                                        },
                                        "program_options.cw_settings.cw_table[.]", 224 + 0x45 + 2 * 124, "0xFF10",
                                        "no key sequence"}),
    [](const auto& info) { return std::string(info.param.name); });

// While they are DEFAULT, a program's CW-character settings are only a
// copy of the global ones, and nothing in them counts.
TEST(CheckTest, DefaultCwSettingsOfAProgramAreNotLookedAt) {
  ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;
  // The same kinds of spoil that OwnCwSettings and the user-character cases find must raise
  // nothing while the settings stay DEFAULT.
  program.program_options.cw_settings.cw_table[0] = 0xFF10;
  program.program_options.cw_settings.user_cw_chars[0].code = 0xFFFF;
  EXPECT_TRUE(record_findings(program).empty());
}

// Runs the built tool on files in a temporary folder. The exit status is 0 with no output when the
// files are clean, 1 when any finding is printed, and 2 when a file cannot be read.
TEST(CheckCommandTest, LinesAndExitStatuses) {
  ToolFolder folder;
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  options.default_cw_speed = 60;
  // Two faults in one file, so both of its lines must appear, in offset order: 60 before 62.
  options.init_key = 0x0100;
  folder.put("USERCFG.TGM", image_string(options));
  folder.put("CT.TGM", image_string(DEFAULT_CONTEST_PROGRAM));
  // One byte short of the 869-byte record, which is reported as too short instead of being checked
  // field by field.
  folder.put("SHORT.TGM", image_string(DEFAULT_CONTEST_PROGRAM).substr(0, 868));

  const ToolRun clean = run_tgmtool({"check", folder / "CT.TGM"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "");

  // The clean CT.TGM adds no line; the other files' lines follow in the order they were named
  // here.
  const ToolRun found = run_tgmtool({"check", folder / "CT.TGM", folder / "USERCFG.TGM", folder / "SHORT.TGM"});
  EXPECT_EQ(found.status, 1);
  // Each line gives the path, the offset in decimal and as three hex digits, then field = value
  // and the problem text.
  EXPECT_EQ(found.out, folder / "USERCFG.TGM" +
                           ": byte 60 (0x03C): default_cw_speed = 60: outside the 12-50 wpm the editor takes\n" +
                           folder / "USERCFG.TGM" +
                           ": byte 62 (0x03E): init_key = 0x0100: a key code without a name\n" + folder / "SHORT.TGM" +
                           ": shorter than the 869 bytes of a contest-program record\n");
  // Findings go only to standard output; standard error stays empty.
  EXPECT_EQ(found.err, "");

  // A file that cannot be read at all outweighs every finding.
  const ToolRun missing = run_tgmtool({"check", folder / "USERCFG.TGM", folder / "GONE.TGM"});
  // Status 2 wins even though USERCFG.TGM has findings, and the unreadable file is reported on
  // standard error, prefixed with the tool's name.
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "tgmtool: " + folder / "GONE.TGM" + ": no such file\n");
}

}  // namespace
}  // namespace keytune::testing

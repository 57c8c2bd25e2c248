// tgmtool import: what it refuses, with the line and the field named, and
// that it then writes nothing; what it writes, and when it replaces.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "e2e/option_files.h"
#include "e2e/pty_terminal.h"
#include "support/record_bytes.h"
#include "tools/tgmtool/json_export.h"
#include "tools/tgmtool/json_import.h"
#include "tools/tgmtool/json_text.h"
#include "tools/tool_runs.h"

namespace keytune::testing {
namespace {

using namespace tgmtool;

// Each refusal starts from a valid export of a record and changes one part of it.
Json exported(const OptionRecord& record) { return record_to_json(record); }

// The line of the text on which `part` first stands; 1 without a part.
int line_of(const std::string& text, const std::string& part) {
  if (part.empty()) return 1;
  const std::size_t at = text.find(part);
  // A part that does not occur gives 0. Lines count from 1, so a wrong `at` makes the test fail
  // instead of matching by chance.
  if (at == std::string::npos) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// One refused document. record is exported, edit changes the export, and at finds the line the
// error must name. field is the path the error must give, with dots and brackets, and message must
// occur within the error text.
struct Refusal {
  const char* name;
  OptionRecord record;
  std::function<void(Json&)> edit;  // of the record's export
  std::string at;                   // a text on the line named; none for line 1
  std::string field;
  std::string message;  // a part of it
};

// Lets gtest print a parameter by its name instead of by its bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

const OptionRecord GLOBAL = DEFAULT_GLOBAL_OPTIONS;
const OptionRecord CONTEST = DEFAULT_CONTEST_PROGRAM;

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

// The edited export is written out as text first, so the errors have lines to name. Both reading
// the text and building the record may refuse it; an error of any other type fails the test too.
TEST_P(RefusalTest, NamesTheLineAndTheField) {
  Json json = exported(GetParam().record);
  GetParam().edit(json);
  const std::string text = json_text(json);
  try {
    record_from_json(parse_lined_json(text));
    FAIL() << "accepted";
  } catch (const JsonFieldError& error) {
    EXPECT_EQ(error.line, line_of(text, GetParam().at)) << text;
    EXPECT_EQ(error.field, GetParam().field);
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
  }
}

// The cases cover: ranges set by a field's width, wrong types and fractions, unknown and missing
// fields, names of values and keys, text length and code page, a field that depends on another,
// list ends and limits, and unused bytes. PinOfTheOtherPort changes only port_kind, yet the error
// names the pin, which is now invalid for that port.
INSTANTIATE_TEST_SUITE_P(
    Documents, RefusalTest,
    ::testing::Values(
        Refusal{"OutOfRange", GLOBAL, [](Json& j) { j["default_cw_speed"] = 70000; }, "\"default_cw_speed\"",
                "default_cw_speed", "70000 is out of range: -32768 to 32767"},
        Refusal{"BelowTheRange", CONTEST, [](Json& j) { j["space_length"] = -1; }, "\"space_length\"", "space_length",
                "-1 is out of range: 0 to 255"},
        Refusal{"WrongType", GLOBAL, [](Json& j) { j["default_cw_speed"] = "fast"; }, "\"default_cw_speed\"",
                "default_cw_speed", "\"fast\" is no number"},
        Refusal{"Fraction", GLOBAL, [](Json& j) { j["default_cw_speed"] = 28.5; }, "\"default_cw_speed\"",
                "default_cw_speed", "not a whole number"},
        Refusal{"UnknownField", GLOBAL, [](Json& j) { j["default_cw_sped"] = 28; }, "\"default_cw_sped\"",
                "default_cw_sped", "no such field"},
        Refusal{"MissingField", GLOBAL, [](Json& j) { j.erase("default_cw_speed"); }, "", "default_cw_speed",
                "missing"},
        Refusal{"MissingInAnObject", GLOBAL, [](Json& j) { j["keyer_connection"].erase("pin"); },
                "\"keyer_connection\"", "keyer_connection.pin", "missing"},
        Refusal{"UnknownName", GLOBAL, [](Json& j) { j["monitor_type"] = "GREEN"; }, "\"monitor_type\"", "monitor_type",
                "\"GREEN\" is neither a number nor one of \"MONO\", \"COLOR\""},
        Refusal{"DefaultOnlyInProgramSpecificOptions", GLOBAL, [](Json& j) { j["monitor_type"] = "DEFAULT"; },
                "\"monitor_type\"", "monitor_type", "DEFAULT stands only in program-specific options"},
        Refusal{"NoSuchKey", GLOBAL, [](Json& j) { j["init_key"] = "Alt-Ä"; }, "\"init_key\"", "init_key",
                "no key is named \"Alt-Ä\""},
        Refusal{"NameAndCodeDisagree", GLOBAL, [](Json& j) { j["init_key"] = "Alt-D (0x1700)"; }, "\"init_key\"",
                "init_key", "the name \"Alt-D\" is not that of key 0x1700, \"Alt-I\""},
        Refusal{"TextTooLong", GLOBAL, [](Json& j) { j["callsign"] = "QQ0XYZ/PORTABLE/MM"; }, "\"callsign\"",
                "callsign", "longer than the 16 characters"},
        Refusal{"CharacterOutsideTheCodePage", GLOBAL, [](Json& j) { j["callsign"] = "QQ0€"; }, "\"callsign\"",
                "callsign", "code page"},
        Refusal{"PinOfTheOtherPort", GLOBAL, [](Json& j) { j["keyer_connection"]["port_kind"] = "COM"; },
                "\"keyer_connection\"", "keyer_connection.pin",
                "\"ACK\" is neither a number nor one of \"CTS\", \"DSR\", \"RI\", \"DCD\""},
        Refusal{"NoneInAKeyList", CONTEST, [](Json& j) { j["trapped_keys"][0]["sequence"][1] = "NONE"; }, "\"NONE\"]",
                "trapped_keys[0].sequence[1]", "NONE would end the list"},
        Refusal{"TooManyKeys", CONTEST,
                [](Json& j) {
                  // Five keys where at most four fit. The error names the whole sequence, on the
                  // line where the fifth key stands.
                  j["trapped_keys"][0]["sequence"] = {"F1", "F2", "F3", "F4", "F5"};
                },
                "\"F5\"", "trapped_keys[0].sequence", "more than the 4 keys"},
        Refusal{"ASequenceForNoTrappedKey", CONTEST, [](Json& j) { j["trapped_keys"][3]["sequence"] = {"F1"}; },
                "\"F1\"]", "trapped_keys[3].sequence", "a trapped key of NONE has no sequence"},
        Refusal{"FifteenDotsEndTheList", GLOBAL,
                [](Json& j) { j["cw_settings"]["user_cw_chars"][1]["code"] = "..............."; },
                "\"...............\"", "cw_settings.user_cw_chars[1].code", "end the list"},
        Refusal{"NoMorseCode", GLOBAL, [](Json& j) { j["cw_settings"]["cw_table"]["-"] = "key sequence #17"; },
                "\"-\":", "cw_settings.cw_table[-]", "no CW key value is named \"key sequence #17\""},
        Refusal{"UnknownRecord", GLOBAL, [](Json& j) { j["record"] = "Options"; }, "\"record\"", "record",
                "\"Options\" is no record"},
        Refusal{"UnusedBytesOfNoField", GLOBAL, [](Json& j) { j["unused_bytes"] = {{"monitor_type", "00"}}; },
                "\"unused_bytes\"", "unused_bytes[monitor_type]", "no field with bytes"},
        Refusal{"UnusedBytesOfTheWrongLength", GLOBAL, [](Json& j) { j["unused_bytes"] = {{"callsign", "00 41"}}; },
                "\"unused_bytes\"", "unused_bytes[callsign]", "not 16 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// The unchanged exports as text. Later tests take valid input and expected line numbers from them.
const std::string GLOBAL_JSON = json_text(exported(GLOBAL));
const std::string CONTEST_JSON = json_text(exported(CONTEST));

TEST(ImportTextTest, NotJsonNamesTheLine) {
  // Cuts the export just before detect_599 and adds that member without its colon. The part before
  // it is unchanged, so the error's line is the one detect_599 has in the full export.
  const std::string text = GLOBAL_JSON.substr(0, GLOBAL_JSON.find("\"detect_599\"")) + "\"detect_599\" \"ON\",";
  try {
    parse_lined_json(text);
    FAIL() << "accepted";
  } catch (const JsonTextError& error) {
    const std::string line = std::to_string(line_of(GLOBAL_JSON, "\"detect_599\""));
    EXPECT_NE(std::string(error.what()).find("line " + line), std::string::npos) << error.what();
  }
}

TEST(ImportTextTest, AMemberNamedTwice) {
  try {
    parse_lined_json("{\n  \"record\": \"GlobalOptions\",\n  \"record\": \"GlobalOptions\"\n}");
    FAIL() << "accepted";
  } catch (const JsonTextError& error) {
    EXPECT_STREQ(error.what(), "line 3: the member \"record\" is named twice");
  }
}

// A number no double holds is refused while the text is read, in the words
// of every other refused value: its line and the field it stands for.
TEST(ImportTextTest, ANumberBeyondAnyRangeNamesTheLineAndTheField) {
  struct Case {
    const char* name;
    OptionRecord record;
    std::function<void(Json&)> place;  // puts MARK where the number goes
    std::string number;
    std::string field;
  };
  // A whole number the export can hold, written as plain digits so it can be found in the text. No
  // double holds 1e400, so the number is only swapped in after the export is turned into text.
  static constexpr int MARK = 987654321;
  const Case cases[] = {
      {"a member", CONTEST, [](Json& j) { j["speed_display_x"] = MARK; }, "1e400", "speed_display_x"},
      {"below any range", CONTEST, [](Json& j) { j["speed_display_x"] = MARK; }, "-1e400", "speed_display_x"},
      {"in an object", GLOBAL, [](Json& j) { j["keyer_connection"]["pin"] = MARK; }, "1E+999", "keyer_connection.pin"},
      {"in a list", CONTEST,
       [](Json& j) {
         j["trapped_keys"][2]["sequence"] = {"F1", MARK};
       },
       "1e400", "trapped_keys[2].sequence[1]"},
      {"of a name in brackets", GLOBAL, [](Json& j) { j["cw_settings"]["cw_table"]["-"] = MARK; }, "1e400",
       "cw_settings.cw_table[-]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json json = exported(c.record);
    c.place(json);
    std::string text = json_text(json);
    // Only the first match is replaced, so MARK must not occur elsewhere in the export.
    text.replace(text.find(std::to_string(MARK)), std::to_string(MARK).size(), c.number);
    try {
      parse_lined_json(text);
      ADD_FAILURE() << "accepted";
    } catch (const JsonFieldError& error) {
      EXPECT_EQ(error.line, line_of(text, c.number));
      EXPECT_EQ(error.field, c.field);
      // A number that did not fit a double is reported with no range after it, unlike values that
      // were read.
      EXPECT_EQ(std::string(error.what()), c.number + " is out of range");
    }
  }
}

// An export nests a few levels deep. A deeper document is refused at the
// first level too many, before anything below it is read.
TEST(ImportTextTest, NestingDeeperThanAnyExport) {
  // For example, nested(3, "") gives "[[[]]]".
  const auto nested = [](int levels, const std::string& between) {
    return std::string(static_cast<std::size_t>(levels), '[') + between +
           std::string(static_cast<std::size_t>(levels), ']');
  };
  // Exactly MAX_NESTING levels still parse. The expected message names 16, so it must change
  // together with MAX_NESTING.
  EXPECT_NO_THROW(parse_lined_json(nested(MAX_NESTING, "")));
  for (const auto& [text, line] :
       {std::pair{nested(MAX_NESTING + 1, ""), 1},
        std::pair{"{\n  \"a\":\n" + nested(MAX_NESTING, "[\n  ]") + "\n}", 3}, std::pair{nested(40'000, ""), 1}}) {
    try {
      parse_lined_json(text);
      ADD_FAILURE() << "accepted " << text.substr(0, 40);
    } catch (const JsonTextError& error) {
      EXPECT_EQ(std::string(error.what()),
                "line " + std::to_string(line) + ": nested more than 16 deep, deeper than any export");
    }
  }
}

// The command as a user meets it: one line on standard error, status 2,
// and no file left behind.
class ImportCommandTest : public ::testing::Test {
 protected:
  // Extra arguments go right after "import": {"--force"} gives import --force in.json CT.TGM. The
  // target is always CT.TGM, a contest-program name.
  ToolRun import(const std::string& json, const std::vector<std::string>& extra = {}) {
    folder.put("in.json", json);
    std::vector<std::string> arguments = {"import"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.push_back(folder / "in.json");
    arguments.push_back(folder / "CT.TGM");
    return run_tgmtool(arguments);
  }
  ToolFolder folder;
};

TEST_F(ImportCommandTest, BadJsonWritesNothing) {
  const ToolRun run = import("{\n  \"record\": \"ContestProgramConfig\",\n  \"program_name\" \"CT\"\n}");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.starts_with("tgmtool: " + folder / "in.json" + ": parse error at line 3")) << run.err;
  EXPECT_EQ(std::ranges::count(run.err, '\n'), 1);
  EXPECT_FALSE(folder.holds("CT.TGM"));
}

TEST_F(ImportCommandTest, AnOutOfRangeValueWritesNothing) {
  Json json = exported(CONTEST);
  json["space_length"] = 256;
  const ToolRun run = import(json_text(json));
  EXPECT_EQ(run.status, 2);
  // Changing a value keeps the layout of the export, so the expected line comes from the unchanged
  // text. The format is file:line: field: message.
  EXPECT_EQ(run.err, "tgmtool: " + folder / "in.json" + ":" +
                         std::to_string(line_of(CONTEST_JSON, "\"space_length\"")) +
                         ": space_length: 256 is out of range: 0 to 255\n");
  EXPECT_FALSE(folder.holds("CT.TGM"));
}

TEST_F(ImportCommandTest, ANumberBeyondAnyRangeIsNamedAsEveryOtherValue) {
  std::string text = CONTEST_JSON;
  const std::string member = "\"speed_display_x\": ";
  const std::size_t value = text.find(member) + member.size();
  // Replaces the value text up to the next comma with 1e400, so the import must name the member's
  // line and field, as it does for a value out of range.
  text.replace(value, text.find(',', value) - value, "1e400");
  const ToolRun run = import(text);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "tgmtool: " + folder / "in.json" + ":" + std::to_string(line_of(text, "1e400")) +
                         ": speed_display_x: 1e400 is out of range\n");
  EXPECT_FALSE(folder.holds("CT.TGM"));
}

// Inputs that no export could be end at once, whatever follows: one line
// that names the input, status 2, little memory, nothing written.
TEST_F(ImportCommandTest, InputsBeyondAnyExportEndAtOnce) {
  // Nesting that is valid as brackets but 40,000 levels deep, far past the limit.
  folder.put("deep.json", std::string(40'000, '[') + std::string(40'000, ']'));
  const std::string target = "'" + folder / "CT.TGM" + "'";
  struct Case {
    const char* name;
    std::string command;
    std::string error;
  };
  // /dev/zero never ends, so import must stop once it has read more than its size limit. The name
  // "-" makes it read standard input, which gets the same limit.
  const Case cases[] = {
      {"nested 40,000 deep", "\"$TGMTOOL\" import '" + folder / "deep.json" + "' " + target,
       folder / "deep.json" + ": line 1: nested more than 16 deep, deeper than any export"},
      {"an endless file", "\"$TGMTOOL\" import /dev/zero " + target, "/dev/zero: over 1 MB, larger than any export"},
      {"an endless standard input", "\"$TGMTOOL\" import - " + target + " < /dev/zero",
       "standard input: over 1 MB, larger than any export"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = run_shell(c.command);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tgmtool: " + c.error + "\n");
    // The time and peak-memory limits show the input was not read in full. A peak above zero shows
    // the memory was actually measured.
    EXPECT_LT(run.seconds, 2.0);
    EXPECT_GT(run.peak_rss_kib, 0);
    EXPECT_LT(run.peak_rss_kib, 100 * 1024);
    EXPECT_FALSE(folder.holds("CT.TGM"));
  }
}

TEST_F(ImportCommandTest, AnExistingFileOnlyWithForce) {
  folder.put("CT.TGM", "the old file");
  // Without --force the existing file is refused and left exactly as it was.
  const ToolRun refused = import(CONTEST_JSON);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "tgmtool: " + folder / "CT.TGM" + ": exists; --force replaces it\n");
  EXPECT_EQ(folder.read("CT.TGM"), "the old file");

  // With --force the import is silent, and the file becomes the image of the default contest
  // program the export came from.
  const ToolRun forced = import(CONTEST_JSON, {"--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.out + forced.err, "");
  EXPECT_EQ(folder.read("CT.TGM"), image_string(DEFAULT_CONTEST_PROGRAM));
}

// Ctrl-C while the import flushes the new file: the old file stays, and no
// hidden file of the save is left behind.
TEST(ImportSignalTest, AnImportStoppedInItsFlushLeavesTheFolderAsItWas) {
  // The note lives outside the working folder, so holds_exactly sees only the two input files.
  e2e::TempDirectory note_folder;
  const std::filesystem::path note = note_folder.path() / "stalled";
  e2e::PtyOptions options;
  options.program = TGMTOOL_BINARY;
  options.arguments = {"import", "in.json", "CT.TGM", "--force"};
  options.files = {{"in.json", CONTEST_JSON}, {"CT.TGM", "the old file"}};
  // The preloaded library and the note path let the test see when the save reaches its flush. The
  // ASAN_OPTIONS entry turns off AddressSanitizer's check on library load order, which a preloaded
  // library would otherwise trip.
  options.environment = {std::string("LD_PRELOAD=") + KEYTUNE_SLOW_SAVE, "KEYTUNE_TEST_STALL_NOTE=" + note.string(),
                         "ASAN_OPTIONS=verify_asan_link_order=0"};
  e2e::PtyTerminal terminal(options);
  // The note appearing means the import has reached its flush, so the interrupt lands there.
  ASSERT_TRUE(terminal.wait_until([&] { return std::filesystem::exists(note); }, std::chrono::seconds(10),
                                  "the import at its flush"));
  terminal.kill(SIGINT);
  const auto exit = terminal.wait_exit(std::chrono::seconds(10));
  // The import must be ended by the signal itself, not exit with a status of its own.
  ASSERT_TRUE(exit && exit->killed_by(SIGINT)) << terminal.report();
  // Exactly the two original files with their old contents: the target is unchanged, and no
  // temporary file of the save remains.
  EXPECT_TRUE(e2e::holds_exactly(terminal.directory(), {{"in.json", CONTEST_JSON}, {"CT.TGM", "the old file"}}));
}

// A name gives the kind its file is read as; a record of the other kind
// does not go there.
TEST_F(ImportCommandTest, TheRecordMustSuitTheName) {
  // A global options record is refused for CT.TGM, with one error line and no file written.
  const ToolRun run = import(GLOBAL_JSON);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << run.err;
  EXPECT_FALSE(folder.holds("CT.TGM"));

  folder.put("in.json", GLOBAL_JSON);
  // A name that is neither kind is refused as well, even for the same valid record.
  const ToolRun unlisted = run_tgmtool({"import", folder / "in.json", folder / "CONTEST2024.TGM"});
  EXPECT_EQ(unlisted.status, 2);
  EXPECT_FALSE(folder.holds("CONTEST2024.TGM"));
}

}  // namespace
}  // namespace keytune::testing

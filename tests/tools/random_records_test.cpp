// Records of any bytes, as files written elsewhere may hold them: export
// and import give back every byte, and show, check and diff never fail on
// them and never cut a line.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "config/contest_option_lines.h"
#include "config/contest_program.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "keys/key_names.h"
#include "support/record_bytes.h"
#include "tools/tgmtool/findings.h"
#include "tools/tgmtool/json_export.h"
#include "tools/tgmtool/json_import.h"
#include "tools/tgmtool/json_text.h"
#include "tools/tgmtool/option_changes.h"
#include "tools/tgmtool/shown_lines.h"
#include "tools/tool_runs.h"

namespace keytune::testing {
namespace {

using namespace tgmtool;

constexpr unsigned SEEDS = 400;

// Zeros and 0xFF bytes are frequent, so that texts end, lists end early
// and DEFAULT markers turn up; every other byte is as likely as the next.
template <typename Record>
Record random_record(std::mt19937& random) {
  Record record;
  for (std::byte& byte : image_bytes(record)) {
    const unsigned draw = random() % 8;
    byte = static_cast<std::byte>(draw < 2 ? 0x00 : draw == 2 ? 0xFF : random() & 0xFF);
  }
  return record;
}

OptionRecord random_option_record(unsigned seed) {
  std::mt19937 random(seed);
  if (seed % 2 == 0) return random_record<GlobalOptions>(random);
  return random_record<ContestProgramConfig>(random);
}

std::string bytes_of(const OptionRecord& record) {
  return std::visit([](const auto& r) { return image_string(r); }, record);
}

TEST(RandomRecordsTest, ExportAndImportGiveBackEveryByte) {
  for (unsigned seed = 1; seed <= SEEDS; ++seed) {
    const OptionRecord record = random_option_record(seed);
    const std::string text = json_text(record_to_json(record));
    OptionRecord imported;
    try {
      imported = record_from_json(parse_lined_json(text));
    } catch (const std::exception& error) {
      FAIL() << "seed " << seed << ": " << error.what() << "\n" << text;
    }
    ASSERT_EQ(bytes_of(imported), bytes_of(record)) << "seed " << seed << "\n" << text;
  }
}

// The whole key list is there: nothing is cut at the menu's columns.
TEST(RandomRecordsTest, ShowListsEveryKeyOfASequence) {
  for (unsigned seed = 1; seed <= SEEDS; ++seed) {
    std::mt19937 random(seed);
    const auto program = random_record<ContestProgramConfig>(random);
    const std::vector<std::string> lines = shown_lines(program);
    for (int i = 0; i < INIT_SEQUENCE_COUNT; ++i) {
      std::string keys;
      for (int k = 0; k < INIT_SEQUENCE_LENGTH && program.init_sequences[i][k] != KEY_NONE; ++k) {
        keys += (k == 0 ? "" : ", ") + std::string(key_name(program.init_sequences[i][k]));
      }
      EXPECT_EQ(lines[static_cast<std::size_t>(16 + i)], "Init sequence #" + std::to_string(i + 1) + " = " + keys)
          << "seed " << seed;
    }
    for (const std::string& line : lines) EXPECT_EQ(line.find("<KEY-SEQ.>"), std::string::npos) << line;
  }
}

TEST(RandomRecordsTest, ShowCheckAndDiffTakeAnything) {
  for (unsigned seed = 1; seed <= SEEDS; ++seed) {
    const OptionRecord record = random_option_record(seed);
    const OptionRecord other = random_option_record(seed + 2);  // of the same kind
    const std::vector<std::string> lines = shown_lines(record);
    const std::vector<std::string> other_lines = shown_lines(other);
    for (const std::string& line : lines) {
      ASSERT_LT(line.size(), static_cast<std::size_t>(WHOLE_CONTEST_LINE_LENGTH)) << "seed " << seed;
    }
    const std::size_t size = bytes_of(record).size();
    for (const Finding& finding : record_findings(record)) {
      ASSERT_LT(finding.offset, size) << "seed " << seed << ": " << finding.field;
    }
    // Any two can be compared (the sanitizers watch); every label stands
    // once, so that a file compared with itself differs nowhere.
    option_changes(lines, other_lines);
    EXPECT_TRUE(option_changes(lines, lines).empty()) << "seed " << seed;
  }
}

// The same through the built command and a pipe, as a user keeps a file
// in version control and writes it back.
TEST(RandomRecordsTest, ThroughThePipeOfTheCommand) {
  ToolFolder folder;
  std::mt19937 random(7);
  const std::string bytes = image_string(random_record<ContestProgramConfig>(random));
  folder.put("RANDOM.TGM", bytes);
  const ToolRun run = run_shell("\"$TGMTOOL\" export '" + folder / "RANDOM.TGM" + "' | \"$TGMTOOL\" import - '" +
                                folder / "BACK.TGM" + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.read("BACK.TGM"), bytes);
}

}  // namespace
}  // namespace keytune::testing

// tgmtool diff: the options in which two files differ, in the words of
// show, with diff's exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "config/morse_code.h"
#include "support/record_bytes.h"
#include "tools/tool_runs.h"

namespace keytune::testing {
namespace {

class DiffTest : public ::testing::Test {
 protected:
  // Writes the two records as BEFORE and USERCFG.TGM, then diffs them in that order, so each arrow
  // in the output points from the first record's value to the second's.
  ToolRun diff(const GlobalOptions& first, const GlobalOptions& second) {
    folder.put("BEFORE", image_string(first));
    folder.put("USERCFG.TGM", image_string(second));
    return run_tgmtool({"diff", folder / "BEFORE", folder / "USERCFG.TGM"});
  }
  // A fresh folder for each test, used by both diff() and the test body.
  ToolFolder folder;
};

TEST_F(DiffTest, ThreeChangedOptionsOneOfThemInTheCwTable) {
  GlobalOptions changed = DEFAULT_GLOBAL_OPTIONS;
  set_field_text(changed.callsign, "DL1ABC");
  changed.default_cw_speed = 32;
  // cw_table is indexed by the encoded Morse pattern, so this changes the entry that diff names
  // "CW-character ..--". Its default value is shown as NONE.
  changed.cw_settings.cw_table[cw_table_index(text_to_morse("..--"))] = 0x009A;
  folder.put("USERCFG.TGM", image_string(DEFAULT_GLOBAL_OPTIONS));
  folder.put("NEW", image_string(changed));

  const ToolRun run = run_tgmtool({"diff", folder / "USERCFG.TGM", folder / "NEW"});
  // Status 1 means the files differ, 0 that they are equal and 2 that something went wrong, as the
  // later tests also check.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "Your callsign = \"QQ0XYZ\" → \"DL1ABC\"\n"
            "Default CW-speed = 28 wpm → 32 wpm\n"
            "CW-character ..-- = NONE → 'Ü'\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(DiffTest, ANewUserDefinedCharacterAndItsKeySequence) {
  GlobalOptions changed = DEFAULT_GLOBAL_OPTIONS;
  changed.cw_settings.user_cw_chars[5].code = text_to_morse("..-..");
  // The character's key points KEY_SEQ_REF + 4 into the key sequences, so diff shows the character
  // with the text of sequence 4. It also lists that sequence as its own line. Indexes 5 and 4 are
  // printed counting from one, as #6 and #5.
  changed.cw_settings.user_cw_chars[5].key = KEY_SEQ_REF + 4;
  const KeyCode test[] = {'T', 'E', 'S', 'T'};
  std::copy(std::begin(test), std::end(test), changed.cw_settings.key_sequences[4]);

  const ToolRun run = diff(DEFAULT_GLOBAL_OPTIONS, changed);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "User-defined CW-character #6 = (none) → ..-.. = \"TEST\"\n"
            "Key sequence #5 = (none) → \"TEST\"\n");
}

TEST_F(DiffTest, AContestProgramAndItsProgramSpecificOptions) {
  ContestProgramConfig changed = DEFAULT_CONTEST_PROGRAM;
  set_field_text(changed.program_name, "RTTY 1.0");
  // In program-specific options a value of 0 shows as MONO, while the unchanged default shows as
  // DEFAULT.
  changed.program_options.monitor_type = 0;
  folder.put("CT.TGM", image_string(DEFAULT_CONTEST_PROGRAM));
  folder.put("RTTY.TGM", image_string(changed));

  const ToolRun run = run_tgmtool({"diff", folder / "CT.TGM", folder / "RTTY.TGM"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "Program name = CT 8.19 → RTTY 1.0\n"
            "Monitor type = DEFAULT → MONO\n");
}

TEST_F(DiffTest, EqualRecordsSayNothing) {
  // Bytes after the record are ignored, so a longer file still compares equal, with status 0 and
  // no output.
  folder.put("LONGER.TGM", image_string(DEFAULT_CONTEST_PROGRAM) + "bytes after the record");
  folder.put("CT.TGM", image_string(DEFAULT_CONTEST_PROGRAM));
  const ToolRun run = run_tgmtool({"diff", folder / "CT.TGM", folder / "LONGER.TGM"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

// Bytes after a text's end carry no meaning, but the files are not equal.
TEST_F(DiffTest, BytesThatShowDoesNotList) {
  GlobalOptions changed = DEFAULT_GLOBAL_OPTIONS;
  // Byte 12 lies past the end of the callsign text, so show prints the same callsign. diff must
  // still return status 1, with one summary line in place of option lines.
  changed.callsign[12] = 'X';
  const ToolRun run = diff(DEFAULT_GLOBAL_OPTIONS, changed);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "No option differs; the files differ in bytes that show does not list.\n");
}

TEST_F(DiffTest, FilesOfTwoKindsCannotBeCompared) {
  folder.put("USERCFG.TGM", image_string(DEFAULT_GLOBAL_OPTIONS));
  folder.put("CT.TGM", image_string(DEFAULT_CONTEST_PROGRAM));
  // A global options file and a contest-program file cannot be compared. This is an error with
  // status 2 and one line, not a difference.
  const ToolRun run = run_tgmtool({"diff", folder / "USERCFG.TGM", folder / "CT.TGM"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << run.err;
}

}  // namespace
}  // namespace keytune::testing

/*
 * Tests the start-up check: it looks for USERCFG.TGM and any *.TGM contest-program file, creates
 * missing ones with default bytes, offers to recreate a damaged USERCFG.TGM, and ends the program
 * with an exit code when a file cannot be made. run_check catches ProcessExited and returns its
 * code, or -1 when the check returns and start-up goes on. Screens are read as rows captured at
 * each key wait and each beep, so tests check both the messages and that every beep comes before
 * its message. Fault switches in platform_state make creating, writing or syncing fail. A helper
 * reruns the check as an ordinary user in a folder with reduced rights.
 */
#include "app/start_up_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "platform/dos_files.h"
#include "platform/platform_state.h"
#include "platform/text_memory.h"
#include "support/ordinary_user.h"
#include "support/record_bytes.h"
#include "support/scratch_directory.h"
#include "support/screen_test_fixture.h"
#include "support/shown_screen.h"
#include "tui/screen.h"

namespace keytune::testing {
namespace {

// The exact bytes a newly created file must hold, computed once from the default records.
const std::string DEFAULT_USERCFG = image_string(DEFAULT_GLOBAL_OPTIONS);
const std::string DEFAULT_CT = image_string(DEFAULT_CONTEST_PROGRAM);

// Tests compare these against whole rows with trailing blanks removed. NO_CONTEST_FILE and
// CT_DEFAULTS are one message wrapped over rows 4 and 5.
constexpr std::string_view CHECKING = "Checking for files USERCFG.TGM and *.TGM";
constexpr std::string_view NOT_FOUND = "File USERCFG.TGM was not found! Creating one with the default values.";
constexpr std::string_view NO_CONTEST_FILE =
    "No contest-program configuration files (*.TGM) found! Creating CT.TGM with the";
constexpr std::string_view CT_DEFAULTS = "default values for CT 8.19";
constexpr std::string_view PRESS_ANY_KEY = "Press any key to continue";
constexpr std::string_view QUESTION = "Do you want to recreate the file using the default values? [Y/n] ";

// The rows of a frame without trailing blanks.
std::array<std::string, 25> rows_of(const TextMemory& frame) {
  std::array<std::string, 25> rows;
  for (int row = 0; row < 25; ++row) {
    std::string text = frame_row(frame, row);
    // An all-blank row makes find_last_not_of return npos, and npos + 1 wraps to 0, so the whole
    // row is erased to "".
    text.erase(text.find_last_not_of(' ') + 1);
    rows[static_cast<std::size_t>(row)] = std::move(text);
  }
  return rows;
}

// The rows the user saw at the last key wait.
std::array<std::string, 25> shown_rows(const ScriptedTerminal& terminal) {
  // With no key wait at all, 25 empty rows come back, so row checks fail with a readable mismatch.
  if (terminal.shown_at_key_waits().empty()) return {};
  return rows_of(terminal.shown_at_key_waits().back());
}

class StartUpCheckTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // As the entry point leaves the screen for the check.
    set_print_colour(0x1F);
  }

  // Runs the check and returns the exit code, or -1 when it returned.
  int run_check() {
    try {
      // The check ends the program by throwing ProcessExited, so the exit code is caught here and
      // the test process survives.
      check_files();
    } catch (const ProcessExited& exited) {
      return exited.code;
    }
    return -1;
  }

  // What a check run as a user without special rights showed at its last
  // key wait; the files it left are in the folder. The folder and its files
  // are that user's.
  struct UserRun {
    // Same convention as run_check: -1 means the check returned.
    int exit_code = 0;
    std::size_t tones = 0;
    std::size_t keys_left = 0;
    std::array<std::string, 25> rows;
  };

  // Every entry and the folder itself are handed to the ordinary user before the folder gets the
  // mode under test. The run's results come back only as the report string, so they are written
  // one value per line and read back in the same order. nullopt means as_ordinary_user gave no
  // report.
  std::optional<UserRun> run_check_as_ordinary_user(std::filesystem::perms folder_mode) {
    for (const std::string& name : directory_entries()) give_to_ordinary_user(name);
    give_to_ordinary_user(".");
    std::filesystem::permissions(".", folder_mode);
    const std::optional<std::string> report = as_ordinary_user([this] {
      std::ostringstream out;
      out << run_check() << '\n' << terminal.tone_count() << '\n' << terminal.keys_left() << '\n';
      for (const std::string& row : shown_rows(terminal)) out << row << '\n';
      return out.str();
    });
    // The folder is made listable again before the report is looked at, so later read_file calls
    // and the directory cleanup still work.
    std::filesystem::permissions(".", std::filesystem::perms(0755));
    if (!report) return std::nullopt;
    UserRun run;
    std::istringstream in(*report);
    in >> run.exit_code >> run.tones >> run.keys_left;
    // Skips the newline after keys_left, so the first getline reads row 0 and not an empty rest of
    // line.
    in.ignore();
    for (std::string& row : run.rows) std::getline(in, row);
    return run;
  }

  ScratchDirectory directory_;
};

// With no files at all, both are created, and the single x answers the closing pause.
TEST_F(StartUpCheckTest, FirstRunCreatesBothFilesWithTheDefaultBytesAfterOneKey) {
  terminal.press("x");

  EXPECT_EQ(run_check(), -1);

  const auto rows = shown_rows(terminal);
  EXPECT_EQ(rows[0], CHECKING);
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], NOT_FOUND);
  EXPECT_EQ(rows[3], "");
  EXPECT_EQ(rows[4], NO_CONTEST_FILE);
  EXPECT_EQ(rows[5], CT_DEFAULTS);
  EXPECT_EQ(rows[6], "");
  EXPECT_EQ(rows[7], PRESS_ANY_KEY);
  EXPECT_EQ(rows[8], "");
  // The cursor is left just after the pause prompt on row 7, at column 25 for its 25 characters.
  EXPECT_EQ(terminal.cursor_column, static_cast<int>(PRESS_ANY_KEY.size()));
  EXPECT_EQ(terminal.cursor_row, 7);
  // Cell 2 * 80 is column 0 of row 2, the first letter of the not-found message.
  EXPECT_EQ(cell_attribute(terminal.shown_at_key_waits().back()[2 * 80]), 0x1F) << "messages in the print colour";
  ASSERT_EQ(terminal.tone_count(), 2u) << "one beep for each missing file";
  // Each beep sounds before its message appears.
  EXPECT_EQ(rows_of(terminal.shown_at_tones()[0])[2], "");
  // At the second beep row 2 already shows the first message, while row 4 is still empty.
  EXPECT_EQ(rows_of(terminal.shown_at_tones()[1])[2], NOT_FOUND);
  EXPECT_EQ(rows_of(terminal.shown_at_tones()[1])[4], "");
  EXPECT_EQ(terminal.keys_left(), 0u);
  EXPECT_EQ(read_file("USERCFG.TGM"), DEFAULT_USERCFG);
  EXPECT_EQ(read_file("CT.TGM"), DEFAULT_CT);
  EXPECT_EQ(directory_entries(), (std::set<std::string>{"CT.TGM", "USERCFG.TGM"}));
}

// 700 bytes of one letter pass the check and are not rewritten. A one-byte ZZ.TGM counts as a
// contest-program file, so no CT.TGM is made.
TEST_F(StartUpCheckTest, UsableFilesShowOnlyTheFirstLineAndWaitForNothing) {
  write_file("USERCFG.TGM", std::string(700, 'u'));
  write_file("ZZ.TGM", "x");

  EXPECT_EQ(run_check(), -1);

  EXPECT_EQ(screen_row(0).substr(0, CHECKING.size()), CHECKING);
  EXPECT_EQ(screen_row(1), std::string(80, ' '));
  EXPECT_TRUE(terminal.sounds().empty());
  // Nothing is presented, so no message or pause reaches the user.
  EXPECT_EQ(terminal.presents(), 0u) << "no pause: the next screen replaces the line";
  EXPECT_EQ(read_file("USERCFG.TGM"), std::string(700, 'u'));
  EXPECT_EQ(directory_entries(), (std::set<std::string>{"USERCFG.TGM", "ZZ.TGM"})) << "no CT.TGM";
}

// Lower-case names count as the files, and no upper-case copies are created beside them.
TEST_F(StartUpCheckTest, FilesAreFoundWhateverTheirCase) {
  write_file("usercfg.tgm", DEFAULT_USERCFG);
  write_file("ct.tgm", DEFAULT_CT);

  EXPECT_EQ(run_check(), -1);

  EXPECT_EQ(directory_entries(), (std::set<std::string>{"ct.tgm", "usercfg.tgm"}));
  EXPECT_TRUE(terminal.sounds().empty());
}

// A lower-case usercfg.tgm counts as USERCFG.TGM but not as a *.TGM contest-program file, so
// CT.TGM is still created.
TEST_F(StartUpCheckTest, ALowerCaseUsercfgIsNoContestProgramFile) {
  write_file("usercfg.tgm", DEFAULT_USERCFG);
  terminal.press("x");

  EXPECT_EQ(run_check(), -1);

  EXPECT_EQ(shown_rows(terminal)[2], NO_CONTEST_FILE);
  EXPECT_EQ(read_file("CT.TGM"), DEFAULT_CT);
}

struct ShortFileAnswer {
  const char* name;
  // The key script entry that answers the question, the text echoed after it, and the expected
  // exit code.
  const char* key;
  std::string_view echoed;  // what follows the question on its row
  int exit_code;            // -1: the check returns
};

class ShortUsercfgTest : public StartUpCheckTest, public ::testing::WithParamInterface<ShortFileAnswer> {};

TEST_P(ShortUsercfgTest, AsksWhetherToRecreateTheFile) {
  const ShortFileAnswer& answer = GetParam();
  // 644 bytes count as damaged, while the 700-byte file above passes.
  const std::string damaged(644, 'd');
  write_file("USERCFG.TGM", damaged);
  write_file("CT.TGM", DEFAULT_CT);
  terminal.press({answer.key, "x"});

  EXPECT_EQ(run_check(), answer.exit_code);

  const auto rows = shown_rows(terminal);
  EXPECT_EQ(rows[2], "Error reading file USERCFG.TGM!");
  const std::string question_row = std::string(QUESTION) + std::string(answer.echoed);
  // The row is trimmed like the captured rows. For Esc the echo is empty and the question's
  // trailing space goes too, while for n the row ends "[Y/n] n".
  EXPECT_EQ(rows[3], question_row.substr(0, question_row.find_last_not_of(' ') + 1));
  EXPECT_EQ(terminal.keys_left(), 0u) << "the answer and the pause";
  ASSERT_EQ(terminal.tone_count(), 1u);
  EXPECT_EQ(rows_of(terminal.shown_at_tones()[0])[2], "") << "the beep comes first";
  // A declined recreate leaves the damaged bytes, shows the end message and clears the whole
  // screen to blanks in attribute 0x07 on exit.
  if (answer.exit_code == EXIT_USERCFG_FAILED) {
    EXPECT_EQ(rows[4], "Program terminating.");
    EXPECT_EQ(rows[6], PRESS_ANY_KEY);
    EXPECT_EQ(read_file("USERCFG.TGM"), damaged);
    for (const std::uint16_t cell : text_memory()) ASSERT_EQ(cell, make_cell(' ', 0x07));
  } else {
    EXPECT_EQ(rows[4], PRESS_ANY_KEY);
    EXPECT_EQ(read_file("USERCFG.TGM"), DEFAULT_USERCFG);
  }
}

// n, N, Esc and Ctrl-C decline and end the program. Enter, y and even F2 recreate the file with
// the defaults.
INSTANTIATE_TEST_SUITE_P(Answers, ShortUsercfgTest,
                         ::testing::Values(ShortFileAnswer{"n", "n", "n", EXIT_USERCFG_FAILED},
                                           ShortFileAnswer{"N", "N", "N", EXIT_USERCFG_FAILED},
                                           ShortFileAnswer{"Esc", "Esc", "", EXIT_USERCFG_FAILED},
                                           ShortFileAnswer{"CtrlC", "Ctrl-C", "", EXIT_USERCFG_FAILED},
                                           ShortFileAnswer{"Enter", "Enter", "", -1},
                                           ShortFileAnswer{"y", "y", "y", -1}, ShortFileAnswer{"F2", "F2", "", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty file gets the same question, and Enter accepts the recreate.
TEST_F(StartUpCheckTest, AnEmptyUsercfgIsDamagedToo) {
  write_file("USERCFG.TGM", "");
  write_file("CT.TGM", DEFAULT_CT);
  terminal.press({"Enter", "x"});

  EXPECT_EQ(run_check(), -1);

  EXPECT_EQ(shown_rows(terminal)[2], "Error reading file USERCFG.TGM!");
  EXPECT_EQ(read_file("USERCFG.TGM"), DEFAULT_USERCFG);
}

TEST_F(StartUpCheckTest, AUsercfgOfSeveralMegabytesIsAcceptedAndLeftAlone) {
  // 5 << 20 is 5,242,880 bytes, accepted and left at full size.
  const std::string huge(5 << 20, '\x5A');
  write_file("USERCFG.TGM", huge);
  write_file("CT.TGM", DEFAULT_CT);

  EXPECT_EQ(run_check(), -1);

  EXPECT_EQ(read_file("USERCFG.TGM").size(), huge.size());
}

// The user's own file, which he may write but not read, is not missing: it
// is neither replaced nor offered for replacing.
TEST_F(StartUpCheckTest, AnUnreadableUsercfgIsReportedAndLeftAlone) {
  // Mode 0200 lets the owner write but not read. The folder stays listable at 0755.
  const std::string own = std::string(645, 'o');
  write_file("USERCFG.TGM", own);
  std::filesystem::permissions("USERCFG.TGM", std::filesystem::perms(0200));
  terminal.press({"y", "x"});

  const std::optional<UserRun> run = run_check_as_ordinary_user(std::filesystem::perms(0755));

  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->exit_code, EXIT_USERCFG_FAILED);
  EXPECT_EQ(run->rows[2], "Error reading file USERCFG.TGM!");
  EXPECT_EQ(run->rows[3], "") << "no question";
  EXPECT_EQ(run->rows[4], "Program terminating.");
  EXPECT_EQ(run->rows[6], PRESS_ANY_KEY);
  EXPECT_EQ(run->tones, 1u);
  // Of the keys y and x, the pause took y and x is left, so no key was read as an answer.
  EXPECT_EQ(run->keys_left, 1u) << "only the pause took a key";
  // The owner's read right is restored so the test itself can read the file back.
  std::filesystem::permissions("USERCFG.TGM", std::filesystem::perms(0600));
  EXPECT_EQ(read_file("USERCFG.TGM"), own);
  EXPECT_EQ(directory_entries(), std::set<std::string>{"USERCFG.TGM"}) << "no contest-program check";
}

// A folder that may be written but not listed: the search sees no file, and
// a CT.TGM may be there unseen, so none is created.
class UnlistedFolderTest : public StartUpCheckTest, public ::testing::WithParamInterface<bool> {};

// Folder mode 0300 allows writing and entering but not listing. Four beeps sound: one for the
// unseen contest file and three for the failed creation. An existing CT.TGM keeps its bytes.
TEST_P(UnlistedFolderTest, EndsTheCheckWithoutCreatingCtTgm) {
  const bool ct_present = GetParam();
  const std::string user_ct = std::string(869, 'c');
  write_file("USERCFG.TGM", DEFAULT_USERCFG);
  if (ct_present) write_file("CT.TGM", user_ct);
  terminal.press("x");

  const std::optional<UserRun> run = run_check_as_ordinary_user(std::filesystem::perms(0300));

  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->exit_code, EXIT_CT_FAILED);
  EXPECT_EQ(run->rows[2], NO_CONTEST_FILE);
  EXPECT_EQ(run->rows[3], CT_DEFAULTS);
  EXPECT_EQ(run->rows[4], "Error creating file CT.TGM! Program terminating.");
  EXPECT_EQ(run->rows[6], PRESS_ANY_KEY);
  EXPECT_EQ(run->tones, 4u);
  EXPECT_EQ(read_file("USERCFG.TGM"), DEFAULT_USERCFG);
  if (ct_present) {
    EXPECT_EQ(read_file("CT.TGM"), user_ct);
    EXPECT_EQ(directory_entries(), (std::set<std::string>{"CT.TGM", "USERCFG.TGM"}));
  } else {
    EXPECT_EQ(directory_entries(), std::set<std::string>{"USERCFG.TGM"});
  }
}

// The parameter says whether a CT.TGM is already in the folder.
INSTANTIATE_TEST_SUITE_P(Folders, UnlistedFolderTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "with_ct" : "without_ct"); });

// The appear hook goes into file_faults.before_naming. The message row and exit code depend on
// which file appears.
struct AppearingFile {
  const char* name;
  void (*appear)();  // makes the file while the check writes the defaults
  std::string_view message;
  int message_row;
  int exit_code;
};

class AppearingFileTest : public StartUpCheckTest, public ::testing::WithParamInterface<AppearingFile> {};

// Another program makes the file between the check and the creation: the
// creation fails and the file stays as that program wrote it.
TEST_P(AppearingFileTest, IsNotReplacedByTheDefaults) {
  const AppearingFile& appearing = GetParam();
  // For the CT.TGM case USERCFG.TGM must already exist, so the check gets as far as the contest
  // files, whose error falls on row 4 below the two-row notice. The USERCFG.TGM error falls on row
  // 3.
  if (appearing.exit_code == EXIT_CT_FAILED) write_file("USERCFG.TGM", DEFAULT_USERCFG);
  platform_state.file_faults.before_naming = appearing.appear;
  terminal.press("x");

  EXPECT_EQ(run_check(), appearing.exit_code);

  EXPECT_EQ(shown_rows(terminal)[static_cast<std::size_t>(appearing.message_row)], appearing.message);
  const std::string appeared_file = appearing.exit_code == EXIT_CT_FAILED ? "CT.TGM" : "USERCFG.TGM";
  EXPECT_EQ(read_file(appeared_file), "appeared");
  // In the USERCFG.TGM case both names are equal, so the set holds a single entry: a failed
  // USERCFG.TGM stops the check before any CT.TGM is made.
  EXPECT_EQ(directory_entries(), (std::set<std::string>{"USERCFG.TGM", appeared_file})) << "no temporary file";
}

INSTANTIATE_TEST_SUITE_P(
    Races, AppearingFileTest,
    ::testing::Values(AppearingFile{"usercfg", [] { write_file("USERCFG.TGM", "appeared"); },
                                    "Error creating file USERCFG.TGM! Program terminating.", 3, EXIT_USERCFG_FAILED},
                      AppearingFile{"ct", [] { write_file("CT.TGM", "appeared"); },
                                    "Error creating file CT.TGM! Program terminating.", 4, EXIT_CT_FAILED}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  bool usercfg_present;
  FileFaults faults;
  std::string_view message;
  int message_row;
  int exit_code;
};

class CreationFailureTest : public StartUpCheckTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CreationFailureTest, EndsTheProgramAfterAKeyWithTheExitCode) {
  const FailureCase& failure = GetParam();
  if (failure.usercfg_present) write_file("USERCFG.TGM", DEFAULT_USERCFG);
  // The whole fault set is replaced, so each case turns on exactly one fault.
  platform_state.file_faults = failure.faults;
  terminal.press("x");

  EXPECT_EQ(run_check(), failure.exit_code);

  const auto rows = shown_rows(terminal);
  EXPECT_EQ(rows[static_cast<std::size_t>(failure.message_row)], failure.message);
  EXPECT_EQ(rows[static_cast<std::size_t>(failure.message_row) + 2], PRESS_ANY_KEY);
  EXPECT_EQ(terminal.keys_left(), 0u);
  // The beep for the missing file comes first, so shown_at_tones()[1] is the first beep of the
  // failure, taken before its message is on screen.
  ASSERT_EQ(terminal.tone_count(), 4u) << "one beep for the missing file, three for the failure";
  EXPECT_EQ(rows_of(terminal.shown_at_tones()[1])[static_cast<std::size_t>(failure.message_row)], "")
      << "the failure's beeps come before its message";
  // After the exit the screen is all blanks in attribute 0x07.
  for (const std::uint16_t cell : text_memory()) ASSERT_EQ(cell, make_cell(' ', 0x07));
  const auto entries = directory_entries();
  EXPECT_EQ(entries.count("CT.TGM"), 0u);
  EXPECT_EQ(entries.count("USERCFG.TGM"), failure.usercfg_present ? 1u : 0u);
  // The entry count also covers temporary names, so a leftover partial file would show up here.
  EXPECT_EQ(entries.size(), failure.usercfg_present ? 1u : 0u) << "no temporary file is left";
}

// A failed sync of CT.TGM is reported as a writing error, the same as a write that fails after 100
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Failures, CreationFailureTest,
    ::testing::Values(FailureCase{"usercfg_cannot_be_created", false, FileFaults{.fail_create = true},
                                  "Error creating file USERCFG.TGM! Program terminating.", 3, EXIT_USERCFG_FAILED},
                      FailureCase{"usercfg_cannot_be_written", false, FileFaults{.fail_write_after_bytes = 100},
                                  "Error writing file USERCFG.TGM! Program terminating.", 3, EXIT_USERCFG_FAILED},
                      FailureCase{"ct_cannot_be_created", true, FileFaults{.fail_create = true},
                                  "Error creating file CT.TGM! Program terminating.", 4, EXIT_CT_FAILED},
                      FailureCase{"ct_cannot_be_written", true, FileFaults{.fail_sync = true},
                                  "Error writing file CT.TGM! Program terminating.", 4, EXIT_CT_FAILED}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed USERCFG.TGM ends the program before any contest-program message is printed.
TEST_F(StartUpCheckTest, AFailedUsercfgSkipsTheContestProgramCheck) {
  platform_state.file_faults.fail_create = true;
  terminal.press("x");

  EXPECT_EQ(run_check(), EXIT_USERCFG_FAILED);

  for (const std::string& row : shown_rows(terminal)) EXPECT_EQ(row.find("contest-program"), std::string::npos);
}

struct OddEntryCase {
  const char* name;
  void (*make)();
  // The S_IFMT value the entry must still have after the check.
  mode_t type;  // what the entry stays
};

class OddUsercfgEntryTest : public StartUpCheckTest, public ::testing::WithParamInterface<OddEntryCase> {};

// Something named like the file that is no file reads as missing, without
// blocking on it; a directory, FIFO or link is never replaced.
TEST_P(OddUsercfgEntryTest, ReadsAsMissingAndIsNotReplaced) {
  // An ASSERT inside make only leaves the lambda, but its failure is still recorded for the test.
  GetParam().make();
  write_file("CT.TGM", DEFAULT_CT);
  terminal.press("x");

  alarm(5);  // a check that blocked on the FIFO would end the test run here
  EXPECT_EQ(run_check(), EXIT_USERCFG_FAILED);
  alarm(0);

  const auto rows = shown_rows(terminal);
  // The odd entry is reported as not found. Creation then fails because the name is taken, and the
  // program ends.
  EXPECT_EQ(rows[2], NOT_FOUND);
  EXPECT_EQ(rows[3], "Error creating file USERCFG.TGM! Program terminating.");
  struct stat status {};
  // lstat looks at the entry itself, so a dangling link is found and its type read, where stat
  // would fail on the missing target.
  ASSERT_EQ(lstat("USERCFG.TGM", &status), 0);
  EXPECT_EQ(status.st_mode & S_IFMT, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, OddUsercfgEntryTest,
    ::testing::Values(OddEntryCase{"directory", [] { ASSERT_EQ(mkdir("USERCFG.TGM", 0755), 0); }, S_IFDIR},
                      OddEntryCase{"fifo", [] { ASSERT_EQ(mkfifo("USERCFG.TGM", 0644), 0); }, S_IFIFO},
                      OddEntryCase{"dangling_symlink", [] { ASSERT_EQ(symlink("gone", "USERCFG.TGM"), 0); }, S_IFLNK}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keytune::testing

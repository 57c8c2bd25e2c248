/*
 * Tests the loading and saving of the global options record (USERCFG.TGM) and of a contest program
 * record, and the check of whether a file changed since it was read. A load takes the first whole
 * record of the file; a missing or short file shows an error box and leaves the destination
 * untouched. A save prepares the CW table in the caller's record, writes through a temporary file
 * that a rename puts in place, and keeps links, owner, mode and the case of an existing name.
 * Faults injected through platform_state.file_faults show that a failed save keeps the old file
 * whole. A key pressed before each failing call answers the error box the call waits on.
 */
#include "editors/record_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "config/cw_table.h"
#include "config/file_store.h"
#include "platform/dos_files.h"
#include "platform/platform_state.h"
#include "support/ordinary_user.h"
#include "support/record_bytes.h"
#include "support/scratch_directory.h"
#include "support/screen_test_fixture.h"
#include "support/shown_screen.h"

namespace keytune::testing {
namespace {

// The record a file of these bytes holds.
template <typename Record>
Record record_of(std::string_view bytes) {
  Record record;
  std::memcpy(&record, bytes.data(), sizeof(Record));
  return record;
}

// A recognisable record image: byte i holds i * 7 + seed.
std::string patterned(std::size_t size, int seed) {
  std::string bytes(size, '\0');
  // Seed 2 gives byte 0 = 2, byte 1 = 9 and byte 40 = 282, stored as 26; since 7 and 256 share no
  // factor, two seeds give images that differ at every byte.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + static_cast<std::size_t>(seed));
  return bytes;
}

// The default records as a save writes them: with the CW table prepared.
GlobalOptions prepared_global_options() {
  // The tests expect what a save writes, which is the default with its table normalised, not the
  // raw default.
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  normalise_cw_table(options.cw_settings);
  return options;
}

ContestProgramConfig prepared_contest_program() {
  ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;
  normalise_cw_table(program.program_options.cw_settings);
  return program;
}

class RecordFilesTest : public ScreenTest {
 protected:
  // The error box the user acknowledged last said the message: its frame,
  // shown while it waited for the key, holds the title and the message.
  bool box_said(std::string_view message) const {
    // With no key wait recorded, no box was shown, and back() on the empty list must not be
    // reached.
    if (terminal.shown_at_key_waits().empty()) return false;
    const TextMemory& frame = terminal.shown_at_key_waits().back();
    // Title and message must both appear in the same frame, the last one the user answered.
    return frame_shows(frame, "ERROR!") && frame_shows(frame, message);
  }

  ScratchDirectory directory_;
};

TEST_F(RecordFilesTest, LoadsTheFirstWholeRecordOfAFile) {
  // The file is longer than a record; only its first 645 bytes count, and the tail is ignored.
  const std::string bytes = patterned(700, 1);
  write_file("USERCFG.TGM", bytes);
  // The file is written in lower case but loaded as CT.TGM, so the load finds the name regardless
  // of case.
  write_file("ct.tgm", patterned(869, 2));
  GlobalOptions options{};
  ContestProgramConfig program{};

  EXPECT_TRUE(load_global_options(options));
  EXPECT_TRUE(load_contest_program("CT.TGM", program));

  EXPECT_EQ(image_string(options), bytes.substr(0, 645));
  EXPECT_EQ(image_string(program), patterned(869, 2));
  // A load that succeeds makes no sound.
  EXPECT_TRUE(terminal.sounds().empty());
}

struct LoadFailure {
  const char* name;
  // When true, each file is written one byte shorter than its record; when false, neither file
  // exists.
  bool files_present;  // too short by one byte, or missing
  const char* usercfg_message;
  const char* contest_message;
};

class LoadFailureTest : public RecordFilesTest, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(LoadFailureTest, ShowsTheErrorBoxAndLeavesTheDestinationAsItWas) {
  const LoadFailure& failure = GetParam();
  if (failure.files_present) {
    // The files are 644 and 868 bytes, each one short of the 645 and 869 a record needs.
    write_file("USERCFG.TGM", std::string(644, 'x'));
    write_file("CT.TGM", std::string(868, 'x'));
  }
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;

  // This key, pressed beforehand, answers the error box, so the call's wait for a key returns.
  terminal.press("x");
  EXPECT_FALSE(load_global_options(options));
  EXPECT_TRUE(box_said(failure.usercfg_message));
  // Each error box sounds two tones, so the count reaches 2 after the first failure and 4 after
  // the second.
  EXPECT_EQ(terminal.tone_count(), 2u) << "the error box";

  terminal.press("x");
  EXPECT_FALSE(load_contest_program("CT.TGM", program));
  EXPECT_TRUE(box_said(failure.contest_message));
  EXPECT_EQ(terminal.tone_count(), 4u) << "the second error box";

  // A failed load writes nothing into the record it was given.
  EXPECT_EQ(image_string(options), image_string(DEFAULT_GLOBAL_OPTIONS));
  EXPECT_EQ(image_string(program), image_string(DEFAULT_CONTEST_PROGRAM));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadFailureTest,
    ::testing::Values(LoadFailure{"missing", false, "Error opening file USERCFG.TGM!", "Error opening file CT.TGM!"},
                      LoadFailure{"short", true, "Error reading file USERCFG.TGM!", "Error reading fle CT.TGM!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordFilesTest, SavingPreparesTheCwTableInTheCallersRecordAndWritesIt) {
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;
  const GlobalOptions expected_options = prepared_global_options();
  const ContestProgramConfig expected_program = prepared_contest_program();

  // A save changes the caller's record as well as the file, which the next two checks confirm.
  EXPECT_TRUE(save_global_options(options));
  EXPECT_TRUE(save_contest_program("NEW.TGM", program));

  EXPECT_EQ(image_string(options), image_string(expected_options));
  EXPECT_EQ(image_string(program), image_string(expected_program));
  EXPECT_EQ(read_file("USERCFG.TGM"), image_string(expected_options));
  EXPECT_EQ(read_file("NEW.TGM"), image_string(expected_program));
  // The first 291 bytes stay as in the default while something from byte 291 on changes, so the
  // prepared table lies past that offset.
  EXPECT_NE(read_file("NEW.TGM").substr(291), image_string(DEFAULT_CONTEST_PROGRAM).substr(291))
      << "the table inside the program options was prepared";
  EXPECT_EQ(read_file("NEW.TGM").substr(0, 291), image_string(DEFAULT_CONTEST_PROGRAM).substr(0, 291));
  EXPECT_TRUE(terminal.sounds().empty());
}

TEST_F(RecordFilesTest, SavingOverAFileOfAnotherCaseKeepsItsName) {
  // An existing lower-case file is overwritten by a save named in upper case, and no second entry
  // appears beside it.
  write_file("ct.tgm", std::string(869, 'o'));
  ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;

  EXPECT_TRUE(save_contest_program("CT.TGM", program));

  EXPECT_EQ(directory_entries(), std::set<std::string>{"ct.tgm"});
  EXPECT_EQ(read_file("ct.tgm"), image_string(program));
}

// Links and owners that the user set up survive a save of either record.
TEST_F(RecordFilesTest, SavingThroughALinkReplacesTheFileItLeadsToWithItsOwnerAndMode) {
  std::filesystem::create_directory("shared");
  write_file("shared/options.bin", patterned(645, 5));
  write_file("shared/contest.bin", patterned(869, 6));
  for (const char* file : {"shared/options.bin", "shared/contest.bin"}) {
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    give_to_ordinary_user(file);
  }
  std::filesystem::create_symlink("shared/options.bin", "USERCFG.TGM");
  std::filesystem::create_symlink("shared/contest.bin", "ct.tgm");
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;

  EXPECT_TRUE(save_global_options(options));
  EXPECT_TRUE(save_contest_program("CT.TGM", program));

  EXPECT_EQ(read_file("shared/options.bin"), image_string(prepared_global_options()));
  EXPECT_EQ(read_file("shared/contest.bin"), image_string(prepared_contest_program()));
  // The links still point where they did, instead of being replaced by regular files.
  EXPECT_EQ(std::filesystem::read_symlink("USERCFG.TGM"), "shared/options.bin");
  EXPECT_EQ(std::filesystem::read_symlink("ct.tgm"), "shared/contest.bin");
  for (const char* file : {"shared/options.bin", "shared/contest.bin"}) {
    struct stat status {};
    ASSERT_EQ(stat(file, &status), 0);
    // Masking with 07777 compares the setuid, setgid and sticky bits as well as the permissions.
    EXPECT_EQ(status.st_mode & 07777, 0640u) << file;
    // Only root can hand a file to another owner, so the owner and group are compared only when
    // running as root.
    if (geteuid() == 0) {
      EXPECT_EQ(std::make_pair(status.st_uid, status.st_gid), std::make_pair(65534u, 65534u)) << file;
    }
  }
  EXPECT_TRUE(terminal.sounds().empty());
}

// A save under a new name that another program takes meanwhile leaves that
// program's file, as a file that could not be created.
TEST_F(RecordFilesTest, ANewFileThatAppearsWhileSavingIsLeftAlone) {
  // The hook runs before the new file takes its name, so NEW.TGM exists by the time the save would
  // claim it.
  platform_state.file_faults.before_naming = [] { write_file("NEW.TGM", "appeared"); };
  ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;
  terminal.press("x");

  EXPECT_FALSE(save_contest_program("NEW.TGM", program));

  EXPECT_TRUE(box_said("Error creating file NEW.TGM!"));
  EXPECT_EQ(read_file("NEW.TGM"), "appeared");
  // Only the other program's file remains; the save's temporary file was removed.
  EXPECT_EQ(directory_entries(), std::set<std::string>{"NEW.TGM"}) << "no temporary file";
  EXPECT_EQ(image_string(program), image_string(DEFAULT_CONTEST_PROGRAM));
}

struct SaveFailure {
  const char* name;
  FileFaults faults;
  const char* usercfg_message;
  const char* contest_message;
  // Whether the save normalised the caller's record before it failed.
  bool record_prepared;
};

class SaveFailureTest : public RecordFilesTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(SaveFailureTest, KeepsTheOldFileWholeAndShowsTheErrorBox) {
  const SaveFailure& failure = GetParam();
  const std::string old_usercfg = patterned(645, 3);
  const std::string old_contest = patterned(869, 4);
  write_file("USERCFG.TGM", old_usercfg);
  write_file("CT.TGM", old_contest);
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  ContestProgramConfig program = DEFAULT_CONTEST_PROGRAM;

  // The same faults apply to both saves that follow.
  platform_state.file_faults = failure.faults;
  terminal.press("x");
  EXPECT_FALSE(save_global_options(options));
  EXPECT_TRUE(box_said(failure.usercfg_message));
  EXPECT_EQ(terminal.tone_count(), 2u);

  terminal.press("x");
  EXPECT_FALSE(save_contest_program("CT.TGM", program));
  EXPECT_TRUE(box_said(failure.contest_message));
  EXPECT_EQ(terminal.tone_count(), 4u) << "the second error box";

  EXPECT_EQ(read_file("USERCFG.TGM"), old_usercfg);
  EXPECT_EQ(read_file("CT.TGM"), old_contest);
  // Exactly the two old files remain, so no temporary file was left behind by any fault.
  EXPECT_EQ(directory_entries(), (std::set<std::string>{"CT.TGM", "USERCFG.TGM"})) << "no temporary file";
  // Once the file could be created, the caller's record carries the prepared table.
  EXPECT_EQ(image_string(options),
            image_string(failure.record_prepared ? prepared_global_options() : DEFAULT_GLOBAL_OPTIONS));
  EXPECT_EQ(image_string(program),
            image_string(failure.record_prepared ? prepared_contest_program() : DEFAULT_CONTEST_PROGRAM));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFailureTest,
    ::testing::Values(SaveFailure{"create", FileFaults{.fail_create = true}, "Error creating file USERCFG.TGM!",
                                  "Error creating file CT.TGM!", false},
                      SaveFailure{"write_in_the_middle", FileFaults{.fail_write_after_bytes = 300},
                                  "Error writing file USERCFG.TGM!", "Error writing file CT.TGM!", true},
                      SaveFailure{"flush", FileFaults{.fail_sync = true}, "Error writing file USERCFG.TGM!",
                                  "Error writing file CT.TGM!", true},
                      SaveFailure{"rename", FileFaults{.fail_rename = true}, "Error writing file USERCFG.TGM!",
                                  "Error writing file CT.TGM!", true}),
    [](const auto& info) { return std::string(info.param.name); });

// What a save compares: the file read, its length and the record it holds.
struct ChangeCase {
  const char* name;
  void (*change)();
  // The result changed_since_read must give after the change.
  bool changed;
};

// GoogleTest prints the case's name in failure messages instead of dumping its bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangedSinceReadTest : public RecordFilesTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedSinceReadTest, TellsWhetherAnotherProgramChangedTheFile) {
  // The file is four bytes longer than its record, so a change to its length can be told apart
  // from a change to the record.
  write_file("CT.TGM", image_string(DEFAULT_CONTEST_PROGRAM) + "tail");
  ContestProgramConfig as_read{};
  ASSERT_TRUE(load_contest_program("CT.TGM", as_read));
  // The stamp is taken after the load, as a caller would take it.
  const std::optional<FileStamp> stamp = file_stamp("CT.TGM");
  ASSERT_TRUE(stamp.has_value());
  GetParam().change();
  EXPECT_EQ(changed_since_read("CT.TGM", stamp, image_bytes(as_read)), GetParam().changed);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedSinceReadTest,
    ::testing::Values(ChangeCase{"Untouched", [] {}, false},
                      ChangeCase{"SameBytesWrittenInPlace",
                                 [] { write_file("CT.TGM", image_string(DEFAULT_CONTEST_PROGRAM) + "tail"); }, false},
                      ChangeCase{"OtherBytesOfTheSameLength",
                                 [] { write_file("CT.TGM", image_string(DEFAULT_CONTEST_PROGRAM) + "TAIL"); }, false},
                      ChangeCase{"ARecordByteChangedInPlace",
                                 [] {
                                   std::string bytes = image_string(DEFAULT_CONTEST_PROGRAM) + "tail";
                                   // Flipping one bit of byte 40 changes the record itself while
                                   // keeping the file's length, unlike a change to the tail, which
                                   // does not count.
                                   bytes[40] ^= 1;
                                   write_file("CT.TGM", bytes);
                                 },
                                 true},
                      ChangeCase{"Longer",
                                 [] { write_file("CT.TGM", image_string(DEFAULT_CONTEST_PROGRAM) + "tails"); }, true},
                      ChangeCase{"SameBytesThroughANewFile",
                                 [] {
                                   // The bytes and the length match what was read, so only the
                                   // stamp can tell this file apart from the one read.
                                   write_file("new.tmp", image_string(DEFAULT_CONTEST_PROGRAM) + "tail");
                                   std::filesystem::rename("new.tmp", "CT.TGM");
                                 },
                                 true},
                      ChangeCase{"Removed", [] { std::filesystem::remove("CT.TGM"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keytune::testing

// The DOS file layer on a Windows file system (under wine, wine's mapping
// of a Linux folder): creation that never replaces, saving that replaces
// at once and keeps what the user set on the file, and no temporary file
// left after a failure.
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/platform_state.h"
#include "platform/win32/windows_api.h"
#include "support/scratch_directory.h"

namespace keytune {
namespace {

// The tests use bare file names and expect entries() to list only what they made, so they rely on
// scratch_ giving each test its own empty directory for its lifetime. Injected faults are reset on
// both sides so one test's faults never reach the next.
class WindowsDosFiles : public ::testing::Test {
 protected:
  void SetUp() override { platform_state.file_faults = FileFaults{}; }
  void TearDown() override { platform_state.file_faults = FileFaults{}; }

 private:
  testing::ScratchDirectory scratch_;
};

// Views the string's characters as bytes without copying, so the string must outlive the call that
// receives the span.
std::span<const std::byte> bytes(const std::string& text) { return std::as_bytes(std::span(text)); }

std::set<std::string> entries() { return testing::directory_entries(); }

DWORD attributes_of(const char* name) { return GetFileAttributesA(name); }

// Fills the buffer with 'x' first, so a read that fails shows it untouched, as the too-short case
// checks with eleven 'x's.
std::string read_prefix(std::string_view name, std::size_t size, ReadResult& result) {
  std::string buffer(size, 'x');
  result = read_file_prefix(name, std::as_writable_bytes(std::span(buffer)));
  return buffer;
}

TEST_F(WindowsDosFiles, CreatesANewFileAndNothingElse) {
  EXPECT_EQ(create_file("CT.TGM", bytes("record")), WriteResult::written);
  EXPECT_EQ(testing::read_file("CT.TGM"), "record");
  EXPECT_EQ(entries(), std::set<std::string>{"CT.TGM"});
}

// The file exists in lower case; creating it in upper case must treat it as the same name, fail
// and leave it alone.
TEST_F(WindowsDosFiles, NeverCreatesOverAFileOfTheNameInAnySpelling) {
  testing::write_file("ct.tgm", "theirs");
  EXPECT_EQ(create_file("CT.TGM", bytes("mine")), WriteResult::cannot_create);
  EXPECT_EQ(testing::read_file("ct.tgm"), "theirs");
  EXPECT_EQ(entries(), std::set<std::string>{"ct.tgm"});
}

// Another program creates the file while ours is being written: the
// temporary file does not take its name, and goes.
TEST_F(WindowsDosFiles, NeverCreatesOverAFileThatAppearsMeanwhile) {
  // The hook runs after the temporary file is written and before it is given its name, so the
  // rival file appears exactly in that window.
  platform_state.file_faults.before_naming = [] { testing::write_file("CT.TGM", "theirs"); };
  EXPECT_EQ(create_file("CT.TGM", bytes("mine")), WriteResult::cannot_create);
  EXPECT_EQ(testing::read_file("CT.TGM"), "theirs");
  EXPECT_EQ(entries(), std::set<std::string>{"CT.TGM"});
}

// The name is given in another case: the existing spelling must stay, and the 700 old bytes must
// shrink to the 3 new ones.
TEST_F(WindowsDosFiles, ReplacesTheWholeContentUnderTheHostSpelling) {
  testing::write_file("Usercfg.tgm", std::string(700, 'o'));
  EXPECT_EQ(replace_file("USERCFG.TGM", bytes("new")), WriteResult::written);
  EXPECT_EQ(testing::read_file("Usercfg.tgm"), "new");
  EXPECT_EQ(entries(), std::set<std::string>{"Usercfg.tgm"});
}

TEST_F(WindowsDosFiles, ReplaceCreatesAMissingFile) {
  EXPECT_EQ(replace_file("USERCFG.TGM", bytes("new")), WriteResult::written);
  EXPECT_EQ(testing::read_file("USERCFG.TGM"), "new");
}

// Windows keeps attributes where the file system can hold them; wine on a
// Linux folder may not.
TEST_F(WindowsDosFiles, AReplacedFileKeepsItsAttributes) {
  testing::write_file("CT.TGM", "old");
  // Skips the test where the hidden bit cannot be set or does not stick, so the check below runs
  // only where attributes survive.
  if (!SetFileAttributesA("CT.TGM", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN) ||
      (attributes_of("CT.TGM") & FILE_ATTRIBUTE_HIDDEN) == 0) {
    GTEST_SKIP() << "this file system keeps no hidden attribute";
  }
  EXPECT_EQ(replace_file("CT.TGM", bytes("new")), WriteResult::written);
  EXPECT_EQ(testing::read_file("CT.TGM"), "new");
  EXPECT_NE(attributes_of("CT.TGM") & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(WindowsDosFiles, AReadOnlyFileIsLeftAsItIs) {
  testing::write_file("CT.TGM", "old");
  ASSERT_TRUE(SetFileAttributesA("CT.TGM", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(replace_file("CT.TGM", bytes("new")), WriteResult::cannot_create);
  EXPECT_EQ(testing::read_file("CT.TGM"), "old");
  EXPECT_EQ(entries(), std::set<std::string>{"CT.TGM"});
  // Clears the read-only bit, which otherwise stays on the file after the test.
  SetFileAttributesA("CT.TGM", FILE_ATTRIBUTE_NORMAL);
}

// A directory with the file's name reads as no_file, and replacing it fails and leaves the
// directory in place.
TEST_F(WindowsDosFiles, AFolderOfTheNameIsNeitherReadNorReplaced) {
  std::filesystem::create_directory("CT.TGM");
  ReadResult result{};
  read_prefix("CT.TGM", 3, result);
  EXPECT_EQ(result, ReadResult::no_file);
  EXPECT_EQ(replace_file("CT.TGM", bytes("new")), WriteResult::cannot_create);
  EXPECT_TRUE(std::filesystem::is_directory("CT.TGM"));
}

struct Fault {
  const char* name;
  FileFaults faults;
};

class InjectedFault : public WindowsDosFiles, public ::testing::WithParamInterface<Fault> {};

// Each fault stays set for both calls. replace must keep the old content, create must leave no
// NEW.TGM, and entries() holding only CT.TGM shows that neither call left a temporary file. The
// faults are cleared before reading, so the checks themselves are not disturbed.
TEST_P(InjectedFault, LeavesTheOldFileAsItWasAndNoTemporaryFile) {
  testing::write_file("CT.TGM", "old");
  platform_state.file_faults = GetParam().faults;
  EXPECT_EQ(replace_file("CT.TGM", bytes("a longer new record")), WriteResult::cannot_write);
  EXPECT_EQ(create_file("NEW.TGM", bytes("a new record")), WriteResult::cannot_write);
  platform_state.file_faults = FileFaults{};
  EXPECT_EQ(testing::read_file("CT.TGM"), "old");
  EXPECT_EQ(entries(), std::set<std::string>{"CT.TGM"});
}

// The lambda turns each fault's name into the instance's suffix in the test output.
INSTANTIATE_TEST_SUITE_P(WindowsDosFiles, InjectedFault,
                         ::testing::Values(Fault{"WriteCutShort", {.fail_write_after_bytes = 2}},
                                           Fault{"FlushFails", {.fail_sync = true}},
                                           Fault{"NamingFails", {.fail_rename = true}}),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST_F(WindowsDosFiles, ReadsThePrefixOrTellsItIsTooShort) {
  testing::write_file("ct.tgm", "0123456789");
  ReadResult result{};
  EXPECT_EQ(read_prefix("CT.TGM", 4, result), "0123");
  EXPECT_EQ(result, ReadResult::read);
  // Eleven bytes are asked of a ten-byte file: the result is too_short, and the buffer keeps the
  // 'x' fill.
  EXPECT_EQ(read_prefix("CT.TGM", 11, result), std::string(11, 'x'));
  EXPECT_EQ(result, ReadResult::too_short);
  read_prefix("GONE.TGM", 4, result);
  EXPECT_EQ(result, ReadResult::no_file);
}

TEST_F(WindowsDosFiles, NamesOfDevicesAndPathsAreNoFiles) {
  // Device names, paths with either separator, a drive-relative name and a trailing dot are all
  // refused. Reading reports no_file and replacing does not succeed, and the final check shows
  // nothing was created.
  for (const char* name : {"NUL.TGM", "CON", "sub\\CT.TGM", "sub/CT.TGM", "C:CT.TGM", "CT.TGM."}) {
    SCOPED_TRACE(name);
    ReadResult result{};
    read_prefix(name, 1, result);
    EXPECT_EQ(result, ReadResult::no_file);
    EXPECT_NE(replace_file(name, bytes("x")), WriteResult::written);
  }
  EXPECT_TRUE(entries().empty());
}

TEST_F(WindowsDosFiles, TheSearchShowsOrdinaryFilesOnlyInUpperCase) {
  testing::write_file("ct.tgm", "1");
  testing::write_file("Rtty.Tgm", "2");
  testing::write_file("notes.txt", "3");
  testing::write_file("long name.tgm", "4");
  testing::write_file("HIDDEN.TGM", "5");
  std::filesystem::create_directory("FOLDER.TGM");
  // Where the hidden bit is not kept, HIDDEN.TGM counts as an ordinary file and is expected
  // between CT.TGM and RTTY.TGM.
  const bool hides = SetFileAttributesA("HIDDEN.TGM", FILE_ATTRIBUTE_HIDDEN) &&
                     (attributes_of("HIDDEN.TGM") & FILE_ATTRIBUTE_HIDDEN) != 0;
  std::vector<std::string> expected{"CT.TGM", "RTTY.TGM"};
  if (!hides) expected.insert(expected.begin() + 1, "HIDDEN.TGM");
  EXPECT_EQ(find_files("*.TGM"), expected);
  // The pattern matches regardless of case, but results always come back in upper case; no
  // usercfg.tgm exists, so the result is empty.
  EXPECT_EQ(find_files("usercfg.tgm"), std::vector<std::string>{});
  EXPECT_EQ(find_files("ct.TGM"), std::vector<std::string>{"CT.TGM"});
}

// A temporary file names the process that writes it: the start-up removes
// those whose process has ended, never one of a process that runs.
TEST_F(WindowsDosFiles, TheTemporaryFilesOfEndedProcessesAreRemoved) {
  // Built from the current process id, this name belongs to a running process and must survive.
  const std::string running = ".keytune-" + std::to_string(GetCurrentProcessId()) + "-1";
  for (const std::string& name : {std::string(".keytune-4294967292-1"), running, std::string(".keytune-x-1"),
                                  std::string(".keytune-4294967292"), std::string("CT.TGM")}) {
    testing::write_file(name, "data");
  }
  remove_abandoned_saves();
  // Only the name with an ended process id and a trailing part is removed; a non-numeric id, a
  // name without the trailing part and an ordinary file all stay.
  EXPECT_EQ(entries(), (std::set<std::string>{running, ".keytune-x-1", ".keytune-4294967292", "CT.TGM"}));
}

}  // namespace
}  // namespace keytune

#include "platform/posix/temporary_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <string>

#include "platform/dos_files.h"
#include "platform/platform_state.h"
#include "support/scratch_directory.h"

namespace keytune {
namespace {

namespace fs = std::filesystem;
using testing::directory_entries;
using testing::read_file;
using testing::write_file;

// Whether another KEYTUNE could take the file's lock now. flock() locks
// belong to an open file, so a second open in this process stands for
// another process.
bool lock_is_free(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

std::span<const std::byte> bytes(const std::string& text) { return std::as_bytes(std::span(text)); }

// Both ways to a hidden file: made without a name and locked before it is
// linked, or made and then locked, where the file system has no unnamed
// files.
class TemporaryFileTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    platform_state.file_faults = FileFaults{};
    platform_state.file_faults.unnamed_files_unsupported = !GetParam();
  }
  void TearDown() override { platform_state.file_faults = FileFaults{}; }

  std::optional<TemporaryFile> create() { return TemporaryFile::create(".", GetParam()); }

 private:
  testing::ScratchDirectory scratch_;
};

TEST_P(TemporaryFileTest, IsHiddenAndLockedWhileItLivesAndRemovedAtItsEnd) {
  std::string path;
  {
    const std::optional<TemporaryFile> file = create();
    ASSERT_TRUE(file.has_value());
    path = file->path();
    EXPECT_TRUE(std::regex_match(fs::path(path).filename().string(), std::regex(R"(\.keytune-[A-Za-z0-9]{6})")))
        << path;
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_FALSE(lock_is_free(path));
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(directory_entries().empty());
}

TEST_P(TemporaryFileTest, ASignalHandlerRemovesItUntilItIsNamed) {
  const std::optional<TemporaryFile> removed = create();
  ASSERT_TRUE(removed.has_value());
  remove_unfinished_save();
  EXPECT_FALSE(fs::exists(removed->path()));

  std::optional<TemporaryFile> named = create();
  ASSERT_TRUE(named.has_value());
  {
    const SignalsHeld held;
    named->named();
  }
  remove_unfinished_save();
  EXPECT_TRUE(fs::exists(named->path()));
  fs::remove(named->path());
}

// As when a signal comes between the flush and the rename: the handler
// removes the hidden file, and the old file is as it was.
TEST_P(TemporaryFileTest, ASignalBeforeTheRenameLeavesTheOldFileAlone) {
  write_file("CT.TGM", "old");
  platform_state.file_faults.before_naming = [] { remove_unfinished_save(); };
  EXPECT_EQ(replace_file("CT.TGM", bytes("new")), WriteResult::cannot_write);
  EXPECT_EQ(directory_entries(), std::set<std::string>{"CT.TGM"});
  EXPECT_EQ(read_file("CT.TGM"), "old");
}

// The start-up clean-up of another KEYTUNE running while a save is under
// way leaves its hidden file alone, and the save ends as it should.
TEST_P(TemporaryFileTest, ACleanUpDuringASaveLeavesItsFileAlone) {
  write_file("CT.TGM", "old");
  platform_state.file_faults.before_naming = [] {
    ASSERT_EQ(directory_entries().size(), 2u);
    remove_abandoned_saves();
    EXPECT_EQ(directory_entries().size(), 2u);
  };
  EXPECT_EQ(replace_file("CT.TGM", bytes("new")), WriteResult::written);
  EXPECT_EQ(directory_entries(), std::set<std::string>{"CT.TGM"});
  EXPECT_EQ(read_file("CT.TGM"), "new");
}

INSTANTIATE_TEST_SUITE_P(Ways, TemporaryFileTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "UnnamedThenLinked" : "NamedThenLocked"; });

class AbandonedSavesTest : public ::testing::Test {
 private:
  testing::ScratchDirectory scratch_;
};

// Only the hidden files of saves go, and only when nobody holds their lock.
TEST_F(AbandonedSavesTest, OnlyUnlockedHiddenFilesOfSavesAreRemoved) {
  for (const char* name : {".keytune-Ab3xY9", ".keytune-000000", ".keytune-abc", ".keytune-ABCDEFG", ".keytune-AB-DEF",
                           "keytune-ABCDEF", ".Keytune-ABCDEF", ".keytune-HELDxx", "CT.TGM", "target.txt"}) {
    write_file(name, "data");
  }
  fs::permissions(".keytune-000000", fs::perms::owner_write);
  fs::create_directory(".keytune-DIRDIR");
  fs::create_symlink("target.txt", ".keytune-LINKED");
  ASSERT_EQ(mkfifo(".keytune-FIFOxx", 0600), 0);
  const int held = open(".keytune-HELDxx", O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const std::optional<TemporaryFile> saving = TemporaryFile::create(".");
  ASSERT_TRUE(saving.has_value());

  remove_abandoned_saves();

  close(held);
  std::set<std::string> expected = {".keytune-abc",    ".keytune-ABCDEFG", ".keytune-AB-DEF", "keytune-ABCDEF",
                                    ".Keytune-ABCDEF", ".keytune-HELDxx",  "CT.TGM",          "target.txt",
                                    ".keytune-DIRDIR", ".keytune-LINKED",  ".keytune-FIFOxx"};
  expected.insert(fs::path(saving->path()).filename().string());
  EXPECT_EQ(directory_entries(), expected);
  EXPECT_EQ(read_file("target.txt"), "data");
}

}  // namespace
}  // namespace keytune

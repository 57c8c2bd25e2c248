/*
 * Tests the DOS-style file layer. Names are matched to host files without regard to case. Reads
 * take an exact-size prefix or nothing. create_file and replace_file write through a temporary
 * file that then takes the name, so a failure leaves the old file and no stray entry. Each fixture
 * resets platform_state.file_faults, a shared global that tests set to inject failures into
 * create, write, sync and rename or to switch platform features off. Permission tests run the call
 * as an ordinary user through a helper that passes the result back as text. FolderIndex tests show
 * that names read once by find_files serve later lookups through the same index.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/platform_state.h"
#include "support/ordinary_user.h"
#include "support/scratch_directory.h"

namespace keytune {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh current directory of its own.
class DosFiles : public ::testing::Test {
 protected:
  // The fault set is global, so it is cleared both before and after each test, and a fault one
  // test injects cannot reach the next.
  void SetUp() override { platform_state.file_faults = FileFaults{}; }
  void TearDown() override { platform_state.file_faults = FileFaults{}; }

 private:
  testing::ScratchDirectory scratch_;
};

template <typename Param>
class DosFilesWith : public DosFiles, public ::testing::WithParamInterface<Param> {};

// Returns only the permission bits, or 0 when stat fails. Since 0000 is also a real mode here,
// tests that expect 0 pair this check with a listing of the folder.
mode_t mode_of(const std::string& name) {
  struct stat status {};
  return stat(name.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A view without a copy: the string must outlive the span while the write uses it.
std::span<const std::byte> bytes(const std::string& text) { return std::as_bytes(std::span(text)); }

// Byte i is i modulo 251. A prefix of the wrong length or offset therefore differs from the
// expected one.
std::string numbered_bytes(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i % 251);
  return text;
}

// Reads size bytes into a buffer that starts as all 'x'.
std::string read_prefix(std::string_view name, std::size_t size, ReadResult& result) {
  // Bytes the call does not fill stay 'x', so a test can tell an untouched buffer from a read one.
  std::string buffer(size, 'x');
  // The buffer's size is the prefix length asked for. The result goes out through the parameter
  // because the return value is the buffer.
  result = read_file_prefix(name, std::as_writable_bytes(std::span(buffer)));
  return buffer;
}

// ASSERT in a void helper only leaves the helper, so the test itself goes on after a failed
// mkfifo.
void make_fifo(const std::string& name) { ASSERT_EQ(mkfifo(name.c_str(), 0644), 0); }

// name is the test's name, host_files are created with their own names as content, asked is the
// name passed in, and opened is the host file whose bytes must come back.
struct LookupCase {
  const char* name;
  std::vector<std::string> host_files;
  std::string asked;
  std::string opened;
};

// gtest prints the asked name for a failing case instead of the struct's raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.asked; }

class Lookup : public DosFilesWith<LookupCase> {};

TEST_P(Lookup, OpensTheHostFileOfTheNameWithoutRegardToCase) {
  // Each host file holds its own name, so the bytes read tell which one opened.
  for (const std::string& name : GetParam().host_files) testing::write_file(name, name);
  ReadResult result{};
  // Reading asked.size() bytes takes the whole content, since every name in a case has the same
  // length: 6 bytes for "CT.TGM".
  const std::string content = read_prefix(GetParam().asked, GetParam().asked.size(), result);
  EXPECT_EQ(result, ReadResult::read);
  EXPECT_EQ(content, GetParam().opened);
}

// A list reads its files through one index of the folder: the same rule.
TEST_P(Lookup, OpensTheSameHostFileThroughAnIndex) {
  for (const std::string& name : GetParam().host_files) testing::write_file(name, name);
  // A fresh index per test: it is filled from the folder after the files above exist.
  FolderIndex folder;
  std::string content(GetParam().asked.size(), 'x');
  EXPECT_EQ(read_file_prefix(GetParam().asked, std::as_writable_bytes(std::span(content)), folder), ReadResult::read);
  EXPECT_EQ(content, GetParam().opened);
}

// In the last case no host spelling matches "cT.tgm" exactly. In byte order 'C' (0x43) comes
// before 'c' (0x63) and 'T' before 't', so "CT.TGM" is picked over "Ct.tgm" and "ct.tgm".
INSTANTIATE_TEST_SUITE_P(
    DosFiles, Lookup,
    ::testing::Values(LookupCase{"LowerCaseFile", {"ct.tgm"}, "CT.TGM", "ct.tgm"},
                      LookupCase{"MixedCaseFile", {"Ct.Tgm"}, "CT.TGM", "Ct.Tgm"},
                      LookupCase{"AskedInLowerCase", {"CT.TGM"}, "ct.tgm", "CT.TGM"},
                      LookupCase{"ExactSpellingWins", {"ct.tgm", "CT.TGM", "Ct.tgm"}, "CT.TGM", "CT.TGM"},
                      LookupCase{"ExactMixedSpellingWins", {"ct.tgm", "CT.TGM", "Ct.tgm"}, "Ct.tgm", "Ct.tgm"},
                      LookupCase{"OtherwiseTheFirstInByteOrder", {"ct.tgm", "Ct.tgm", "CT.TGM"}, "cT.tgm", "CT.TGM"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(DosFiles, ReadFollowsASymlinkToARegularFile) {
  testing::write_file("data.bin", "record");
  // Only the link carries a name matching CT.TGM, so the read must resolve the link to reach the 6
  // bytes.
  fs::create_symlink("data.bin", "Ct.tgm");
  ReadResult result{};
  EXPECT_EQ(read_prefix("CT.TGM", 6, result), "record");
  EXPECT_EQ(result, ReadResult::read);
}

TEST_F(DosFiles, ReadTakesOnlyThePrefixOfALargerFile) {
  testing::write_file("USERCFG.TGM", numbered_bytes(700));
  // 8 << 20 is 8 MiB. Only 869 bytes are wanted from it, and 645 from the 700-byte file.
  testing::write_file("BIG.TGM", numbered_bytes(8 << 20));
  ReadResult result{};
  EXPECT_EQ(read_prefix("USERCFG.TGM", 645, result), numbered_bytes(645));
  EXPECT_EQ(result, ReadResult::read);
  EXPECT_EQ(read_prefix("BIG.TGM", 869, result), numbered_bytes(869));
  EXPECT_EQ(result, ReadResult::read);
}

class ShortFile : public DosFilesWith<std::size_t> {};

TEST_P(ShortFile, IsTooShortAndLeavesTheDestinationAlone) {
  // Files of 0, 1 and 644 bytes all fall short of the 645 asked for. The buffer must stay all 'x':
  // a short file yields no partial read.
  testing::write_file("USERCFG.TGM", numbered_bytes(GetParam()));
  ReadResult result{};
  EXPECT_EQ(read_prefix("USERCFG.TGM", 645, result), std::string(645, 'x'));
  EXPECT_EQ(result, ReadResult::too_short);
}

INSTANTIATE_TEST_SUITE_P(DosFiles, ShortFile, ::testing::Values(0, 1, 644),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           // Cases are named "0Bytes", "1Bytes" and "644Bytes".
                           return std::to_string(info.param) + "Bytes";
                         });

// make builds the folder's state before the call, and name is what the call is given. TakenName
// reuses this shape for create_file.
struct UnusableCase {
  const char* label;
  std::function<void()> make;
  std::string name;
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.label; }

std::string label_of(const ::testing::TestParamInfo<UnusableCase>& info) { return info.param.label; }

class UnusableName : public DosFilesWith<UnusableCase> {};

TEST_P(UnusableName, CannotBeOpenedAtOnce) {
  GetParam().make();
  // A read that blocks ends the test run instead of hanging it.
  alarm(5);
  ReadResult result{};
  const std::string content = read_prefix(GetParam().name, 4, result);
  // Cancels the pending alarm, so it cannot fire later in the run.
  alarm(0);
  EXPECT_EQ(result, ReadResult::no_file);
  EXPECT_EQ(content, "xxxx");
}

TEST_P(UnusableName, CannotBeCreatedAndNothingChanges) {
  GetParam().make();
  // A snapshot before the call shows afterwards that no temporary or new entry was left behind.
  const std::set<std::string> before = testing::directory_entries();
  const std::string content = "new content";
  alarm(5);
  const WriteResult result = replace_file(GetParam().name, bytes(content));
  alarm(0);
  EXPECT_EQ(result, WriteResult::cannot_create);
  EXPECT_EQ(testing::directory_entries(), before);
}

// In several cases the file the name would reach does exist, as with "./ct.tgm" and "../CT.TGM".
// Names holding path parts, a NUL or only dots are refused all the same. The NUL case uses the
// length-taking string constructor so that all 8 bytes are kept.
const std::array<UnusableCase, 12> unusable_names{{
    {"Directory", [] { fs::create_directory("ct.tgm"); }, "CT.TGM"},
    {"Fifo", [] { make_fifo("ct.tgm"); }, "CT.TGM"},
    {"SymlinkToDevice", [] { fs::create_symlink("/dev/zero", "ct.tgm"); }, "CT.TGM"},
    {"SymlinkToDirectory",
     [] {
       fs::create_directory("sub");
       fs::create_symlink("sub", "ct.tgm");
     },
     "CT.TGM"},
    {"DanglingSymlink", [] { fs::create_symlink("gone.tgm", "ct.tgm"); }, "CT.TGM"},
    {"NameWithSlash",
     [] {
       fs::create_directory("sub");
       testing::write_file("sub/ct.tgm", "data");
     },
     "sub/ct.tgm"},
    {"NameWithDotSlash", [] { testing::write_file("ct.tgm", "data"); }, "./ct.tgm"},
    {"NameWithParent", [] { testing::write_file("ct.tgm", "data"); }, "../CT.TGM"},
    {"NameWithNul", [] { testing::write_file("ct.tgm", "data"); }, std::string("ct.tgm\0x", 8)},
    {"Dot", [] {}, "."},
    {"DotDot", [] {}, ".."},
    {"Empty", [] {}, ""},
}};

INSTANTIATE_TEST_SUITE_P(DosFiles, UnusableName, ::testing::ValuesIn(unusable_names), label_of);

TEST_F(DosFiles, AMissingFileIsNoFile) {
  // A different file in the folder must not be taken for the missing one.
  testing::write_file("other.tgm", "data");
  ReadResult result{};
  EXPECT_EQ(read_prefix("CT.TGM", 4, result), "xxxx");
  EXPECT_EQ(result, ReadResult::no_file);
}

// Runs the file operation as a user without special rights and returns its
// result as a number, or -1 when it could not run. The folder's mode is the
// caller's to set.
int as_ordinary_user(const std::function<int()>& operation) {
  // The helper carries its result as text, so the int goes over as a string and comes back through
  // stoi. A run that could not happen gives nullopt, turned into -1.
  const std::optional<std::string> result = testing::as_ordinary_user([&] { return std::to_string(operation()); });
  return result ? std::stoi(*result) : -1;
}

// DOS would refuse to open such a file for writing, so it is neither read
// nor replaced, although the folder would allow a rename over it.
TEST_F(DosFiles, AFileThatMayNotBeWrittenIsLeftAsItIs) {
  // 0444 makes ct.tgm readable but not writable, and 0000 makes usercfg.tgm neither.
  testing::write_file("ct.tgm", "read-only");
  fs::permissions("ct.tgm", fs::perms(0444));
  testing::write_file("usercfg.tgm", "private");
  fs::permissions("usercfg.tgm", fs::perms(0000));
  fs::permissions(".", fs::perms::all);  // so that only the files' modes stop the user

  // Results are compared as ints because they come back from the ordinary user's run as numbers.
  EXPECT_EQ(as_ordinary_user([] { return static_cast<int>(replace_file("CT.TGM", bytes("new"))); }),
            static_cast<int>(WriteResult::cannot_create));
  EXPECT_EQ(as_ordinary_user([] { return static_cast<int>(replace_file("USERCFG.TGM", bytes("new"))); }),
            static_cast<int>(WriteResult::cannot_create));
  EXPECT_EQ(as_ordinary_user([] {
              std::array<std::byte, 4> prefix{};
              return static_cast<int>(read_file_prefix("USERCFG.TGM", prefix));
            }),
            static_cast<int>(ReadResult::unreadable));

  // Content, modes and the folder's entries are unchanged: no temporary file remains beside either
  // file.
  EXPECT_EQ(testing::read_file("ct.tgm"), "read-only");
  EXPECT_EQ(mode_of("ct.tgm"), 0444u);
  EXPECT_EQ(mode_of("usercfg.tgm"), 0000u);
  EXPECT_EQ(testing::directory_entries(), (std::set<std::string>{"ct.tgm", "usercfg.tgm"}));
}

TEST_F(DosFiles, NothingIsCreatedInAReadOnlyFolder) {
  testing::write_file("ct.tgm", "old");
  fs::permissions("ct.tgm", fs::perms(0666));  // only the folder stops the user
  // 0555 lets the user read and search the folder but not add or rename entries in it. Replacing
  // the writable ct.tgm therefore fails as well, with cannot_create.
  fs::permissions(".", fs::perms(0555));
  const int replaced = as_ordinary_user([] { return static_cast<int>(replace_file("CT.TGM", bytes("new"))); });
  const int created = as_ordinary_user([] { return static_cast<int>(replace_file("NEW.TGM", bytes("new"))); });
  // The folder is made writable again before the checks, whatever the operations returned.
  fs::permissions(".", fs::perms(0755));

  EXPECT_EQ(replaced, static_cast<int>(WriteResult::cannot_create));
  EXPECT_EQ(created, static_cast<int>(WriteResult::cannot_create));
  EXPECT_EQ(testing::read_file("ct.tgm"), "old");
  EXPECT_EQ(testing::directory_entries(), std::set<std::string>{"ct.tgm"});
}

using WriteFunction = WriteResult (*)(std::string_view, std::span<const std::byte>);

// noreplace_rename_unsupported is copied into the fault set before each test of the case.
struct NewFileCase {
  const char* label;
  WriteFunction write;
  bool noreplace_rename_unsupported;
};

void PrintTo(const NewFileCase& c, std::ostream* os) { *os << c.label; }

class NewFile : public DosFilesWith<NewFileCase> {
 protected:
  void SetUp() override {
    // The base SetUp clears the fault set, so it must run before the flag is set or it would erase
    // it.
    DosFiles::SetUp();
    platform_state.file_faults.noreplace_rename_unsupported = GetParam().noreplace_rename_unsupported;
  }
};

TEST_P(NewFile, IsCreatedAsAnOrdinaryCreateWould) {
  // An ordinary create asks for 0666, and 0666 & ~027 = 0640, which is the mode checked below. The
  // old mask is put back at once so other tests see the process's usual mask.
  const mode_t previous_mask = umask(027);
  const WriteResult result = GetParam().write("CT.TGM", bytes("contest"));
  umask(previous_mask);
  EXPECT_EQ(result, WriteResult::written);
  EXPECT_EQ(testing::directory_entries(), std::set<std::string>{"CT.TGM"});
  EXPECT_EQ(testing::read_file("CT.TGM"), "contest");
  EXPECT_EQ(mode_of("CT.TGM"), 0640u);
}

// Another program may make the file while the new one is being written;
// the new one then takes its name only where nothing has it yet.
TEST_P(NewFile, ThatAppearsMeanwhileIsNotReplaced) {
  // The hook makes CT.TGM in the window the fault set names. Even where rename may replace, the
  // write must then give up with cannot_create and leave "appeared" as it is.
  platform_state.file_faults.before_naming = [] { testing::write_file("CT.TGM", "appeared"); };
  EXPECT_EQ(GetParam().write("CT.TGM", bytes("new")), WriteResult::cannot_create);
  EXPECT_EQ(testing::read_file("CT.TGM"), "appeared");
  EXPECT_EQ(testing::directory_entries(), std::set<std::string>{"CT.TGM"}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(DosFiles, NewFile,
                         ::testing::Values(NewFileCase{"Create", create_file, false},
                                           NewFileCase{"CreateWhereRenameMayReplace", create_file, true},
                                           NewFileCase{"Replace", replace_file, false},
                                           NewFileCase{"ReplaceWhereRenameMayReplace", replace_file, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// What the folder holds: each file's bytes, each link's text.
std::map<std::string, std::string> folder_contents() {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    // The link test comes first because is_regular_file follows links and would report a link to a
    // file as that file.
    if (entry.is_symlink()) {
      contents[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      contents[name] = testing::read_file(name);
    } else {
      contents[name] = "neither file nor link";
    }
  }
  return contents;
}

class TakenName : public DosFilesWith<UnusableCase> {};

// create_file refuses a name already taken in any spelling or by any kind of entry. That includes
// an empty file, a dangling link and a directory, and the whole folder must match its earlier
// state.
TEST_P(TakenName, IsNeverCreatedOver) {
  GetParam().make();
  const std::map<std::string, std::string> before = folder_contents();
  EXPECT_EQ(create_file(GetParam().name, bytes("new")), WriteResult::cannot_create);
  EXPECT_EQ(folder_contents(), before);
}

INSTANTIATE_TEST_SUITE_P(
    DosFiles, TakenName,
    ::testing::Values(UnusableCase{"SameSpelling", [] { testing::write_file("CT.TGM", "user's"); }, "CT.TGM"},
                      UnusableCase{"OtherSpelling", [] { testing::write_file("ct.tgm", "user's"); }, "CT.TGM"},
                      UnusableCase{"EmptyFile", [] { testing::write_file("CT.TGM", ""); }, "CT.TGM"},
                      UnusableCase{"LinkToAFile",
                                   [] {
                                     testing::write_file("data", "user's");
                                     fs::create_symlink("data", "ct.tgm");
                                   },
                                   "CT.TGM"},
                      UnusableCase{"DanglingLink", [] { fs::create_symlink("gone", "Ct.Tgm"); }, "CT.TGM"},
                      UnusableCase{"Directory", [] { fs::create_directory("CT.TGM"); }, "CT.TGM"},
                      UnusableCase{"NameWithSlash", [] { fs::create_directory("sub"); }, "sub/CT.TGM"}),
    label_of);

// A folder that may be written and searched but not listed hides how its
// files are spelt: nothing is created in it, since the name may be taken in
// another spelling, while a file of the exact name is still read and
// replaced.
TEST_F(DosFiles, AFolderThatCannotBeListedGetsNoNewFile) {
  testing::write_file("CT.TGM", "old");
  testing::write_file("usercfg.tgm", "unseen");
  for (const char* path : {".", "CT.TGM", "usercfg.tgm"}) testing::give_to_ordinary_user(path);
  // 0300 lets the owner add entries and open files by name but not list the folder.
  fs::permissions(".", fs::perms(0300));
  const int created = as_ordinary_user([] { return static_cast<int>(create_file("USERCFG.TGM", bytes("new"))); });
  const int saved_new = as_ordinary_user([] { return static_cast<int>(replace_file("USERCFG.TGM", bytes("new"))); });
  const int read = as_ordinary_user([] {
    std::array<std::byte, 3> prefix{};
    return static_cast<int>(read_file_prefix("CT.TGM", prefix));
  });
  const int replaced = as_ordinary_user([] { return static_cast<int>(replace_file("CT.TGM", bytes("new"))); });
  // Without a listing, the search returns no names at all.
  const int found = as_ordinary_user([] { return static_cast<int>(find_files("*.TGM").size()); });
  fs::permissions(".", fs::perms(0755));

  EXPECT_EQ(created, static_cast<int>(WriteResult::cannot_create));
  EXPECT_EQ(saved_new, static_cast<int>(WriteResult::cannot_create));
  EXPECT_EQ(read, static_cast<int>(ReadResult::read));
  EXPECT_EQ(replaced, static_cast<int>(WriteResult::written));
  EXPECT_EQ(found, 0);
  // CT.TGM was replaced under its exact spelling, usercfg.tgm is untouched, and no USERCFG.TGM was
  // made.
  EXPECT_EQ(folder_contents(), (std::map<std::string, std::string>{{"CT.TGM", "new"}, {"usercfg.tgm", "unseen"}}));
}

// Root saving another user's file, as when mending it for him, leaves it
// his, also where a link leads to it.
TEST_F(DosFiles, AReplacedFileKeepsItsOwnerAndGroup) {
  // Only root may hand a file to other owners, so other users skip the test.
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
  testing::write_file("ct.tgm", "old");
  ASSERT_EQ(chown("ct.tgm", 65534, 65534), 0);
  fs::permissions("ct.tgm", fs::perms(0640));
  testing::write_file("target.bin", "old");
  ASSERT_EQ(chown("target.bin", 1234, 5678), 0);
  fs::permissions("target.bin", fs::perms(0604));
  // usercfg.tgm is a link, so replacing USERCFG.TGM must keep target.bin's owner, group and mode.
  fs::create_symlink("target.bin", "usercfg.tgm");

  EXPECT_EQ(replace_file("CT.TGM", bytes("new")), WriteResult::written);
  EXPECT_EQ(replace_file("USERCFG.TGM", bytes("new")), WriteResult::written);

  struct stat status {};
  ASSERT_EQ(stat("ct.tgm", &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  ASSERT_EQ(stat("target.bin", &status), 0);
  EXPECT_EQ(status.st_uid, 1234u);
  EXPECT_EQ(status.st_gid, 5678u);
  EXPECT_EQ(status.st_mode & 07777, 0604u);
  // The folder is opened to others so that the ordinary user can reach ct.tgm for the last check.
  fs::permissions(".", fs::perms(0755));
  EXPECT_EQ(as_ordinary_user([] {
              std::array<std::byte, 3> prefix{};
              return static_cast<int>(read_file_prefix("CT.TGM", prefix));
            }),
            static_cast<int>(ReadResult::read))
      << "its owner can still read it";
}

TEST_F(DosFiles, ReplaceKeepsTheHostSpellingAndModeAndDropsTheOldTail) {
  // The old content is 869 bytes and the new one 3. Only "new" may remain, under the host spelling
  // ct.tgm with mode 0604.
  testing::write_file("ct.tgm", numbered_bytes(869));
  fs::permissions("ct.tgm", fs::perms(0604));
  EXPECT_EQ(replace_file("CT.TGM", bytes("new")), WriteResult::written);
  EXPECT_EQ(testing::directory_entries(), std::set<std::string>{"ct.tgm"});
  EXPECT_EQ(testing::read_file("ct.tgm"), "new");
  EXPECT_EQ(mode_of("ct.tgm"), 0604u);
}

TEST_F(DosFiles, ReplaceWritesEmptyContent) {
  testing::write_file("ct.tgm", "old");
  // An empty span writes a file of zero bytes rather than failing.
  EXPECT_EQ(replace_file("CT.TGM", {}), WriteResult::written);
  EXPECT_EQ(testing::read_file("ct.tgm"), "");
}

struct LinkedFileCase {
  const char* label;
  std::string link_text;   // what the link ct.tgm holds
  std::string replaced;    // the file it leads to, through any further links
  std::string left_alone;  // the other file outside
};

void PrintTo(const LinkedFileCase& c, std::ostream* os) { *os << c.label; }

class LinkedFile : public DosFilesWith<LinkedFileCase> {};

// Lists only the entry names of the given folder.
std::set<std::string> entries_of(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The user's link is part of his setup: the file it leads to is replaced in
// its own folder, where the temporary file is made and removed too.
TEST_P(LinkedFile, IsReplacedWhereTheLinkLeadsAndTheLinkStays) {
  fs::create_directories("outside/deeper");
  for (const char* file : {"outside/data.bin", "outside/deeper/data.bin"}) {
    testing::write_file(file, numbered_bytes(869));
    fs::permissions(file, fs::perms(0604));
  }
  // The link text is relative to outside, so next.lnk leads to outside/deeper/data.bin.
  fs::create_symlink("deeper/data.bin", "outside/next.lnk");
  // Followed through, ct.tgm reaches data.bin in outside, either directly or by way of next.lnk.
  fs::create_symlink(GetParam().link_text, "ct.tgm");

  EXPECT_EQ(replace_file("CT.TGM", bytes("new")), WriteResult::written);

  EXPECT_EQ(fs::read_symlink("ct.tgm"), GetParam().link_text);
  EXPECT_EQ(testing::read_file(GetParam().replaced), "new");
  EXPECT_EQ(mode_of(GetParam().replaced), 0604u);
  EXPECT_EQ(testing::read_file(GetParam().left_alone), numbered_bytes(869));
  // The three listings show that the links kept their text and no temporary file remains in any
  // folder.
  EXPECT_EQ(testing::directory_entries(), (std::set<std::string>{"ct.tgm", "outside"}));
  EXPECT_EQ(entries_of("outside"), (std::set<std::string>{"data.bin", "deeper", "next.lnk"}));
  EXPECT_EQ(entries_of("outside/deeper"), std::set<std::string>{"data.bin"});
}

INSTANTIATE_TEST_SUITE_P(DosFiles, LinkedFile,
                         ::testing::Values(LinkedFileCase{"IntoAnotherFolder", "outside/data.bin", "outside/data.bin",
                                                          "outside/deeper/data.bin"},
                                           LinkedFileCase{"ThroughASecondLink", "outside/next.lnk",
                                                          "outside/deeper/data.bin", "outside/data.bin"}),
                         [](const auto& info) { return std::string(info.param.label); });

struct FaultCase {
  const char* label;
  FileFaults faults;
  WriteResult result;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }

// Each fault runs against an existing file and against none. Combine makes 9 × 2 = 18 cases.
class InjectedFault : public DosFilesWith<std::tuple<FaultCase, bool>> {};

TEST_P(InjectedFault, LeavesTheOldFileAsItWasAndNoTemporaryFile) {
  const auto& [fault, file_exists] = GetParam();
  const std::string old_content = numbered_bytes(869);
  if (file_exists) {
    testing::write_file("ct.tgm", old_content);
    // Mode 0640 here lets the check below show that a failed replace leaves the old mode too.
    fs::permissions("ct.tgm", fs::perms(0640));
  }
  platform_state.file_faults = fault.faults;
  // 869 bytes: fail_write_after_bytes = 868 lets all but the last byte through.
  const std::string new_content(869, 'n');
  EXPECT_EQ(replace_file("CT.TGM", bytes(new_content)), fault.result);
  if (file_exists) {
    EXPECT_EQ(testing::directory_entries(), std::set<std::string>{"ct.tgm"});
    EXPECT_EQ(testing::read_file("ct.tgm"), old_content);
    EXPECT_EQ(mode_of("ct.tgm"), 0640u);
  } else {
    // Where no file existed before, the folder must end empty: no new file and no temporary one.
    EXPECT_TRUE(testing::directory_entries().empty());
  }
}

std::string fault_label(const ::testing::TestParamInfo<std::tuple<FaultCase, bool>>& info) {
  // e.g. "SyncOfExistingFile" or "RenameWithoutUnnamedFilesOfNewFile".
  return std::string(std::get<0>(info.param).label) + (std::get<1>(info.param) ? "OfExistingFile" : "OfNewFile");
}

INSTANTIATE_TEST_SUITE_P(
    DosFiles, InjectedFault,
    ::testing::Combine(
        ::testing::Values(FaultCase{"Create", {.fail_create = true}, WriteResult::cannot_create},
                          FaultCase{"WriteAtOnce", {.fail_write_after_bytes = 0}, WriteResult::cannot_write},
                          FaultCase{"WriteAfter100Bytes", {.fail_write_after_bytes = 100}, WriteResult::cannot_write},
                          FaultCase{
                              "WriteBeforeTheLastByte", {.fail_write_after_bytes = 868}, WriteResult::cannot_write},
                          FaultCase{"Sync", {.fail_sync = true}, WriteResult::cannot_write},
                          FaultCase{"Rename", {.fail_rename = true}, WriteResult::cannot_write},
                          FaultCase{"WriteWithoutUnnamedFiles",
                                    {.fail_write_after_bytes = 100, .unnamed_files_unsupported = true},
                                    WriteResult::cannot_write},
                          FaultCase{"SyncWithoutUnnamedFiles",
                                    {.fail_sync = true, .unnamed_files_unsupported = true},
                                    WriteResult::cannot_write},
                          FaultCase{"RenameWithoutUnnamedFiles",
                                    {.fail_rename = true, .unnamed_files_unsupported = true},
                                    WriteResult::cannot_write}),
        ::testing::Bool()),
    fault_label);

// A directory that holds every kind of entry the search must show or hide.
void make_search_directory() {
  // The search shows only names DOS could give with a .TGM extension. Names with a leading dot, a
  // nine-character base, a space, two dots, '+', other bytes, a longer extension or none are left
  // out. dup.tgm and DUP.TGM appear once.
  for (const char* name : {"ct.tgm", "Usercfg.TGM", "dup.tgm", "DUP.TGM", "12345678.tgm", "{a}-@^_`.tgm",
                           "!#$%&'().tgm", "other.txt", ".hidden.tgm", ".tgm", "123456789.tgm", "has space.tgm",
                           "two.dots.tgm", "caf\xc3\xa9.tgm", "a+b.tgm", "long.tgmx", "x.tgm.", "tgm", "case.tgm"}) {
    testing::write_file(name, "data");
  }
  // link.tgm leads to a regular file and is listed. The dangling link, the directory, the link to
  // it and the fifo are not.
  fs::create_symlink("ct.tgm", "link.tgm");
  fs::create_symlink("gone.tgm", "dangling.tgm");
  fs::create_directory("dir.tgm");
  fs::create_symlink("dir.tgm", "dirlink.tgm");
  make_fifo("fifo.tgm");
  // The name CASE.TGM opens this directory, not case.tgm, so it is not shown.
  fs::create_directory("CASE.TGM");
}

struct SearchCase {
  const char* name;
  std::string pattern;
  std::vector<std::string> found;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.pattern; }

class Search : public DosFilesWith<SearchCase> {};

// Results come in upper case, each DOS name once, sorted by bytes.
TEST_P(Search, ShowsRegularDosFilesInUpperCaseOnceAndSorted) {
  make_search_directory();
  EXPECT_EQ(find_files(GetParam().pattern), GetParam().found);
}

TEST_P(Search, FindsTheSameThroughAnIndex) {
  make_search_directory();
  FolderIndex folder;
  EXPECT_EQ(find_files(GetParam().pattern, folder), GetParam().found);
}

// Byte order puts '!' (0x21) first and '{' (0x7B) last.
const std::vector<std::string> all_tgm_files{"!#$%&'().TGM", "12345678.TGM", "CT.TGM",      "DUP.TGM",
                                             "LINK.TGM",     "USERCFG.TGM",  "{A}-@^_`.TGM"};

INSTANTIATE_TEST_SUITE_P(DosFiles, Search,
                         ::testing::Values(SearchCase{"AllOptionFiles", "*.TGM", all_tgm_files},
                                           SearchCase{"PatternInLowerCase", "*.tgm", all_tgm_files},
                                           SearchCase{"OtherExtension", "*.TXT", {"OTHER.TXT"}},
                                           SearchCase{"OneName", "USERCFG.TGM", {"USERCFG.TGM"}},
                                           SearchCase{"NameInLowerCase", "dup.tgm", {"DUP.TGM"}},
                                           SearchCase{"NoMatch", "*.BAK", {}},
                                           SearchCase{"LongerExtension", "*.TGMX", {}},
                                           SearchCase{"Fifo", "FIFO.TGM", {}}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// A list reads its files through the names its index read once; only
// what is no longer there is looked for in the folder again.
TEST_F(DosFiles, AnIndexReadsTheFolderOnceForAllItsLookUps) {
  // Each file holds its own name. Six-byte reads below show which one opened, e.g. "dup.tg" for
  // dup.tgm.
  for (const char* name : {"ct.tgm", "DUP.TGM", "dup.tgm", "gone.tgm"}) testing::write_file(name, name);
  FolderIndex folder;
  const std::vector<std::string> listed{"CT.TGM", "DUP.TGM", "GONE.TGM"};
  // The search fills the index. GONE.TGM is listed because it existed then.
  ASSERT_EQ(find_files("*.TGM", folder), listed);
  // Without the index this spelling would open first, since 'C' sorts before 'c'; the last read
  // shows it.
  testing::write_file("Ct.tgm", "Ct.tgm");  // a spelling that opens before ct.tgm
  fs::remove("DUP.TGM");
  fs::remove("gone.tgm");
  testing::write_file("late.tgm", "late.tgm");

  const auto read_through = [&](std::string_view name) {
    std::string content(6, '-');
    const ReadResult result = read_file_prefix(name, std::as_writable_bytes(std::span(content)), folder);
    return result == ReadResult::read ? content : "none";
  };
  EXPECT_EQ(read_through("CT.TGM"), "ct.tgm") << "the spelling read first";
  // The index held DUP.TGM, now removed, so the folder is searched again and dup.tgm opens.
  EXPECT_EQ(read_through("DUP.TGM"), "dup.tg") << "the other spelling of a gone one";
  EXPECT_EQ(read_through("GONE.TGM"), "none");
  // LATE.TGM was never in the index and is found in the folder.
  EXPECT_EQ(read_through("LATE.TGM"), "late.t");
  // DUP.TGM drops out even though dup.tgm still exists, because the spelling the index holds is
  // gone. LATE.TGM is absent because the index never read it.
  EXPECT_EQ(find_files("*.TGM", folder), std::vector<std::string>{"CT.TGM"})
      << "of the names first read, those whose spelling is still a file";
  ReadResult result{};
  EXPECT_EQ(read_prefix("CT.TGM", 6, result), "Ct.tgm") << "without the index";
}

// An index of a folder that may be searched but not listed holds no names:
// only a file's own spelling is found.
TEST_F(DosFiles, AnIndexOfAFolderThatCannotBeListedFindsOnlyExactSpellings) {
  testing::write_file("CT.TGM", "ct");
  testing::write_file("usercfg.tgm", "user");
  for (const char* path : {".", "CT.TGM", "usercfg.tgm"}) testing::give_to_ordinary_user(path);
  // Write and search without read: the index cannot list the folder.
  fs::permissions(".", fs::perms(0300));
  const std::optional<std::string> seen = testing::as_ordinary_user([] {
    FolderIndex folder;
    std::string seen = std::to_string(find_files("*.TGM", folder).size());
    for (const char* name : {"CT.TGM", "ct.tgm", "usercfg.tgm", "USERCFG.TGM"}) {
      std::array<std::byte, 2> prefix{};
      seen += read_file_prefix(name, prefix, folder) == ReadResult::read ? " read" : " none";
    }
    return seen;
  });
  fs::permissions(".", fs::perms(0755));
  // Zero names found. Only the exact spellings CT.TGM and usercfg.tgm are read; ct.tgm and
  // USERCFG.TGM are not.
  EXPECT_EQ(seen, "0 read none read none");
}

// file_exists matches any kind of entry in any case: dangling links, directories and fifos count.
// Path names, dot names and the empty name never do.
TEST_F(DosFiles, AnEntryOfAnyKindExistsUnderItsNameInAnyCase) {
  make_search_directory();
  for (const char* name : {"ct.tgm", "CT.TGM", "Dangling.Tgm", "DIR.TGM", "fifo.tgm", "dirlink.tgm"}) {
    EXPECT_TRUE(file_exists(name)) << name;
  }
  for (const char* name : {"GONE.TGM", "", ".", "..", "../CT.TGM", "sub/ct.tgm"}) {
    EXPECT_FALSE(file_exists(name)) << name;
  }
}

// The base name may have up to 8 characters and the extension up to 3, and letter case is free.
// Names are refused for a leading dot, a second dot, a trailing dot, a space, path or wildcard
// characters, quotes, angle brackets, the bar, control bytes or bytes above ASCII.
TEST(DosFileName, OnlyNamesDosCouldHaveGiven) {
  for (const char* name : {"CT.TGM", "12345678.TGM", "A.B", "!#$%&'().TGM", "{A}-@^_`.TGM", "mixed.Tgm"}) {
    EXPECT_TRUE(is_dos_file_name(name)) << name;
  }
  for (const char* name :
       {"", ".TGM", "123456789.TGM", "A.TGMX", "A.", "A B.TGM", "A/B.TGM", "A*.TGM", "A?.TGM", "A\"B.TGM", "A<.TGM",
        "A>.TGM", "A|.TGM", "A\x01.TGM", ".HIDDEN", "A.B.C", "..", "A\xE4.TGM"}) {
    EXPECT_FALSE(is_dos_file_name(name)) << name;
  }
}

}  // namespace
}  // namespace keytune

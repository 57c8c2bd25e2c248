// Which record a file holds, from its name and size, read by KEYTUNE's own
// file rules from the folder its path names.
#include "tools/tgmtool/option_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "support/record_bytes.h"
#include "support/scratch_directory.h"

namespace keytune::testing {
namespace {

using tgmtool::kind_by_name;
using tgmtool::read_option_file;
using tgmtool::ReadOutcome;
using tgmtool::ReadProblem;
using tgmtool::RecordKind;

TEST(KindByNameTest, AsKeytuneSeesItsFolder) {
  EXPECT_EQ(kind_by_name("USERCFG.TGM"), RecordKind::global_options);
  EXPECT_EQ(kind_by_name("usercfg.tgm"), RecordKind::global_options);
  EXPECT_EQ(kind_by_name("CT.TGM"), RecordKind::contest_program);
  EXPECT_EQ(kind_by_name("ct.Tgm"), RecordKind::contest_program);
  // Names the directory search does not list say nothing.
  EXPECT_EQ(kind_by_name("CONTEST2024.TGM"), std::nullopt);
  EXPECT_EQ(kind_by_name("CT.TGM.BAK"), std::nullopt);
  EXPECT_EQ(kind_by_name("ct"), std::nullopt);
}

struct SizedFile {
  const char* name;
  std::size_t size;
  ReadProblem problem;
  RecordKind kind;
};

void PrintTo(const SizedFile& c, std::ostream* os) { *os << c.name << " of " << c.size << " bytes"; }

class ReadOptionFileTest : public ::testing::TestWithParam<SizedFile> {};

// The first bytes of a default record, or the record and more.
std::string image_of(RecordKind kind, std::size_t size) {
  std::string image =
      kind == RecordKind::global_options ? image_string(DEFAULT_GLOBAL_OPTIONS) : image_string(DEFAULT_CONTEST_PROGRAM);
  image.resize(size, 'x');
  return image;
}

TEST_P(ReadOptionFileTest, TheNameThenTheSizeDecide) {
  ScratchDirectory folder;
  const SizedFile& file = GetParam();
  write_file(file.name,
             image_of(file.size >= 869 ? RecordKind::contest_program : RecordKind::global_options, file.size));
  const ReadOutcome read = read_option_file(file.name);
  EXPECT_EQ(read.problem, file.problem);
  EXPECT_EQ(read.kind, file.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadOptionFileTest,
    ::testing::Values(SizedFile{"usercfg.tgm", 645, ReadProblem::none, RecordKind::global_options},
                      SizedFile{"USERCFG.TGM", 700, ReadProblem::none, RecordKind::global_options},
                      SizedFile{"USERCFG.TGM", 644, ReadProblem::short_file, RecordKind::global_options},
                      SizedFile{"CT.TGM", 869, ReadProblem::none, RecordKind::contest_program},
                      SizedFile{"CT.TGM", 868, ReadProblem::short_file, RecordKind::contest_program},
                      SizedFile{"CT.TGM", 645, ReadProblem::short_file, RecordKind::contest_program},
                      SizedFile{"usercfg-2024", 645, ReadProblem::none, RecordKind::global_options},
                      SizedFile{"usercfg-2024", 868, ReadProblem::none, RecordKind::global_options},
                      SizedFile{"ct-2024.backup", 869, ReadProblem::none, RecordKind::contest_program},
                      SizedFile{"notes.txt", 644, ReadProblem::neither_kind, RecordKind::global_options}),
    [](const auto& info) {
      std::string name = std::string(info.param.name) + "_" + std::to_string(info.param.size);
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// A path is looked up from its folder as KEYTUNE started there would look
// a name up: without regard to case. The current directory stays.
TEST(ReadOptionFileTest, InTheFolderOfThePath) {
  ScratchDirectory scratch;
  std::filesystem::create_directory("contests");
  write_file("contests/Ct.tgm", image_string(DEFAULT_CONTEST_PROGRAM));
  const auto here = std::filesystem::current_path();

  const ReadOutcome read = read_option_file("contests/CT.TGM");
  EXPECT_EQ(read.problem, ReadProblem::none);
  EXPECT_EQ(std::get<ContestProgramConfig>(read.record).program_options.monitor_type, -1);
  EXPECT_EQ(std::filesystem::current_path(), here);

  EXPECT_EQ(read_option_file("elsewhere/CT.TGM").problem, ReadProblem::no_file);
  EXPECT_EQ(read_option_file("contests/").problem, ReadProblem::no_file);
  EXPECT_EQ(read_option_file("contests").problem, ReadProblem::no_file);
}

// One reader for all the files of a command line: each is read as on its
// own, also where two folders hold the same names in other spellings.
TEST(OptionFileReaderTest, ReadsEachFileAsOnItsOwn) {
  ScratchDirectory scratch;
  std::filesystem::create_directory("a");
  std::filesystem::create_directory("b");
  write_file("a/ct.tgm", image_string(DEFAULT_CONTEST_PROGRAM));
  write_file("a/usercfg.tgm", image_string(DEFAULT_GLOBAL_OPTIONS));
  write_file("b/Ct.Tgm", image_of(RecordKind::contest_program, 868));

  struct Expected {
    const char* path;
    ReadProblem problem;
    RecordKind kind;
  };
  tgmtool::OptionFileReader reader;
  for (const Expected& file : {Expected{"a/CT.TGM", ReadProblem::none, RecordKind::contest_program},
                               Expected{"b/CT.TGM", ReadProblem::short_file, RecordKind::contest_program},
                               Expected{"a/USERCFG.TGM", ReadProblem::none, RecordKind::global_options},
                               Expected{"b/USERCFG.TGM", ReadProblem::no_file, RecordKind::global_options},
                               Expected{"CT.TGM", ReadProblem::no_file, RecordKind::contest_program},
                               Expected{"a/Ct.tgm", ReadProblem::none, RecordKind::contest_program}}) {
    const ReadOutcome read = reader.read(file.path);
    EXPECT_EQ(read.problem, file.problem) << file.path;
    EXPECT_EQ(read.kind, file.kind) << file.path;
  }
}

}  // namespace
}  // namespace keytune::testing

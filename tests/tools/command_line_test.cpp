// The command line of tgmtool: help for the command and each subcommand,
// the version, wrong command lines, and files that cannot be read, each
// error one line on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "config/global_options.h"
#include "e2e/pty_terminal.h"
#include "support/record_bytes.h"
#include "tools/tool_runs.h"

namespace keytune::testing {
namespace {

using namespace std::chrono_literals;

// True only when the text holds exactly one newline and it is the last character. So "a\n" passes,
// while "", "a" and "a\nb\n" fail, which keeps each error to a single finished line.
bool one_line(const std::string& text) { return std::ranges::count(text, '\n') == 1 && text.ends_with('\n'); }

// Each subcommand must be named in the top-level help and must answer its own --help with status 0
// and a usage line that names it.
TEST(CommandLineTest, HelpForTheCommandAndEachSubcommand) {
  const ToolRun help = run_tgmtool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* subcommand : {"show", "check", "diff", "export", "import"}) {
    EXPECT_NE(help.out.find(subcommand), std::string::npos) << subcommand;
    const ToolRun sub = run_tgmtool({subcommand, "--help"});
    EXPECT_EQ(sub.status, 0) << subcommand;
    EXPECT_NE(sub.out.find(std::string("Usage: tgmtool ") + subcommand), std::string::npos) << sub.out;
  }
  // Only the import help is checked for --force, the switch that lets import replace a file that
  // already exists.
  EXPECT_NE(run_tgmtool({"import", "--help"}).out.find("--force"), std::string::npos);
}

TEST(CommandLineTest, Version) {
  const ToolRun run = run_tgmtool({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "tgmtool 1.0 (KEYTUNE 1.0)\n");
}

// Each list is wrong in its own way: no subcommand, no file, a misspelled subcommand, too few or
// too many files, an import without a target, and an unknown option. Every one must give status 2,
// keep standard output empty and write one error line that starts with the tool's name.
TEST(CommandLineTest, WrongCommandLines) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{},
                                             {"show"},
                                             {"shw", "CT.TGM"},
                                             {"diff", "A.TGM"},
                                             {"export", "A.TGM", "B.TGM"},
                                             {"import", "x.json"},
                                             {"show", "--frobnicate", "CT.TGM"}}) {
    const ToolRun run = run_tgmtool(arguments);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(arguments);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(one_line(run.err)) << run.err;
    EXPECT_TRUE(run.err.starts_with("tgmtool: ")) << run.err;
  }
}

// Missing files and files of neither kind, for each command that reads one.
TEST(CommandLineTest, FilesThatCannotBeRead) {
  // The folder holds a valid global options file to use as diff's first argument, and a text file
  // of neither kind. GONE.TGM and GONE.json are never created.
  ToolFolder folder;
  folder.put("notes.txt", "not an option file");
  folder.put("USERCFG.TGM", image_string(DEFAULT_GLOBAL_OPTIONS));
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const std::string missing = folder / "GONE.TGM" + ": no such file";
  const std::string neither =
      folder / "notes.txt" + ": neither a global options file (645 bytes) nor a contest-program file (869 bytes)";
  // The last case passes the folder itself as the JSON input, so a directory must be reported as
  // "cannot be read", like a missing file.
  for (const Case& c :
       {Case{{"show", folder / "GONE.TGM"}, missing}, Case{{"export", folder / "GONE.TGM"}, missing},
        Case{{"diff", folder / "USERCFG.TGM", folder / "GONE.TGM"}, missing},
        Case{{"show", folder / "notes.txt"}, neither}, Case{{"check", folder / "notes.txt"}, neither},
        Case{{"import", folder / "GONE.json", folder / "NEW.TGM"}, folder / "GONE.json" + ": cannot be read"},
        Case{{"import", folder.path().string(), folder / "NEW.TGM"}, folder.path().string() + ": cannot be read"}}) {
    const ToolRun run = run_tgmtool(c.arguments);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tgmtool: " + c.error + "\n");
  }
  // A failed import must not leave its target behind, whichever input it failed on.
  EXPECT_FALSE(folder.holds("NEW.TGM"));
}

// An export, the help or the version into a full disk fails as loudly as
// a file that cannot be read.
TEST(CommandLineTest, OutputThatCannotBeWritten) {
  ToolFolder folder;
  folder.put("USERCFG.TGM", image_string(DEFAULT_GLOBAL_OPTIONS));
  for (const std::string& arguments : {"export '" + folder / "USERCFG.TGM" + "'", std::string("--help"),
                                       std::string("import --help"), std::string("--version")}) {
    // Every write to /dev/full fails. So help and version, which otherwise succeed, must notice
    // the failed write to standard output and exit with status 2.
    const ToolRun run = run_shell("\"$TGMTOOL\" " + arguments + " > /dev/full");
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.err, "tgmtool: standard output could not be written\n") << arguments;
  }
}

// A file that this user may not read, as KEYTUNE meets it without special
// rights.
TEST(CommandLineTest, AnUnreadableFile) {
  e2e::PtyOptions options;
  options.program = TGMTOOL_BINARY;
  options.arguments = {"export", "USERCFG.TGM"};
  options.files = {{"USERCFG.TGM", image_string(DEFAULT_GLOBAL_OPTIONS)}};
  options.as_ordinary_user = true;
  // Mode 0 takes away every permission. Running as an ordinary user makes the mode count, since a
  // privileged user could read the file anyway.
  options.prepare_folder = [](const std::filesystem::path& folder) { chmod((folder / "USERCFG.TGM").c_str(), 0); };
  e2e::PtyTerminal terminal(options);
  const auto exit = terminal.wait_exit(10s);
  ASSERT_TRUE(exit && exit->exited_with(2)) << terminal.report();
  // The output passes through a pseudo-terminal, which turns the newline into a carriage return
  // and newline. The file is named as it was given on the command line.
  EXPECT_EQ(terminal.output(), "tgmtool: USERCFG.TGM: may not be read\r\n");
}

}  // namespace
}  // namespace keytune::testing

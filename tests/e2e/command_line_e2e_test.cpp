// KEYTUNE's command line: an optional folder to work in, --help and
// --version. Nothing but a run in a folder that exists touches a file,
// whether or not KEYTUNE runs on a terminal.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/keytune_screens.h"
#include "e2e/piped_run.h"
#include "e2e/temp_directory.h"
#include "e2e/terminal_modes.h"

namespace keytune::e2e {
namespace {

// Runs --help through pipes and returns only what it printed on standard output. The list of
// expected words below is checked against this text.
std::string usage() {
  const PipedRun run = run_piped(KEYTUNE_BINARY, {"--help"}, {}, PATIENCE);
  return run.standard_output;
}

TEST(CommandLineTest, HelpTellsWhatItDoesTheFilesTheKeysAndTheExitStatuses) {
  // The long and the short form must both exit 0, print nothing on standard error and leave no
  // file behind.
  for (const char* option : {"--help", "-h"}) {
    const PipedRun run = run_piped(KEYTUNE_BINARY, {option}, {}, PATIENCE);
    ASSERT_TRUE(run.exit.has_value()) << option;
    EXPECT_TRUE(run.exit->exited_with(0)) << option << ": " << *run.exit;
    EXPECT_TRUE(run.standard_error.empty()) << run.standard_error;
    // gtest builds the message only when the check fails. So front() is evaluated only when
    // files_left has an entry.
    EXPECT_TRUE(run.files_left.empty()) << option << " left " << run.files_left.front();
    // The first two lines must match exactly, including the indent that lines up the second form
    // under the first.
    EXPECT_TRUE(run.standard_output.starts_with("Usage: keytune [FOLDER]\n       keytune --help | --version\n"))
        << run.standard_output;
  }
  const std::string text = usage();
  // Each phrase only has to appear somewhere in the usage. The padded numbers fix the layout of
  // the exit-status table: each status is right-aligned in five columns and followed by two
  // spaces, as in "   10  " and "  101  ".
  const std::vector<std::string> told{
      "Tonegram", "FOLDER",      "current folder", "USERCFG.TGM", "*.TGM",     "CT.TGM",
      "Up, Down", "Enter",       "Space",          "Esc",         "F1",        "help",
      "F2",       "Exit status", "    0  ",        "    1  ",     "    2  ",   "   10  ",
      "   11  ",  "   50  ",     "  101  ",        "NO_COLOR",    "keytune(1)"};
  for (const std::string& words : told) EXPECT_NE(text.find(words), std::string::npos) << "no \"" << words << "\"";
}

TEST(CommandLineTest, VersionPrintsTheVersion) {
  const PipedRun run = run_piped(KEYTUNE_BINARY, {"--version"}, {}, PATIENCE);
  ASSERT_TRUE(run.exit.has_value());
  EXPECT_TRUE(run.exit->exited_with(0)) << *run.exit;
  // The whole of standard output is compared, trailing newline included.
  EXPECT_EQ(run.standard_output, "KEYTUNE 1.0\n");
  EXPECT_TRUE(run.standard_error.empty()) << run.standard_error;
  EXPECT_TRUE(run.files_left.empty());
}

// A folder beside the one KEYTUNE starts in, for paths that must stay
// untouched: a file where a folder is expected, and a folder that is not
// there.
class Outside {
 public:
  // Makes a plain file named USERCFG.TGM, so that a path expected to be a folder is a file.
  Outside() { std::ofstream(file()) << "not a folder"; }
  std::string file() const { return (directory_.path() / "USERCFG.TGM").string(); }
  // The missing path is two levels deep. Creating it would leave a "no" folder, which as_before
  // would notice.
  std::string missing() const { return (directory_.path() / "no" / "such").string(); }
  // What the folder holds: the file alone, nothing made for the missing path.
  bool as_before() const {
    // Any extra entry, such as a created "no" folder or another file, makes the list differ from
    // the single expected name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names == std::vector<std::string>{"USERCFG.TGM"};
  }

 private:
  TempDirectory directory_;
};

struct RefusedLine {
  const char* name;
  std::vector<std::string> arguments;  // "<file>" and "<missing>" stand for the paths of Outside
  std::string message;                 // the one line on standard error, with the same stand-ins
};

void PrintTo(const RefusedLine& line, std::ostream* out) { *out << line.name; }

std::string with_paths(std::string text, const Outside& outside) {
  for (const auto& [stand_in, path] : {std::pair<std::string, std::string>{"<file>", outside.file()},
                                       std::pair<std::string, std::string>{"<missing>", outside.missing()}}) {
    for (std::size_t at = text.find(stand_in); at != std::string::npos; at = text.find(stand_in)) {
      text.replace(at, stand_in.size(), path);
    }
  }
  return text;
}

class RefusedCommandLineTest : public ::testing::TestWithParam<RefusedLine> {};

TEST_P(RefusedCommandLineTest, SaysWhyInOneLineExitsWithTwoAndCreatesNothing) {
  // Each case gets its own Outside, so paths and leftovers from one case cannot affect the next.
  const Outside outside;
  std::vector<std::string> arguments;
  for (const std::string& argument : GetParam().arguments) arguments.push_back(with_paths(argument, outside));
  const PipedRun run = run_piped(KEYTUNE_BINARY, arguments, {}, PATIENCE);
  ASSERT_TRUE(run.exit.has_value());
  EXPECT_TRUE(run.exit->exited_with(2)) << *run.exit;
  EXPECT_EQ(run.standard_error, with_paths(GetParam().message, outside));
  EXPECT_TRUE(run.standard_output.empty()) << run.standard_output;
  // files_left covers the folder KEYTUNE starts in. as_before covers the folder beside it, so both
  // must be unchanged.
  EXPECT_TRUE(run.files_left.empty()) << run.files_left.front();
  EXPECT_TRUE(outside.as_before());
}

// Each case must give exit status 2 and exactly one line on standard error. The line feed in a
// name shows as '?'. "--" makes a following "-x" a folder name. An option after a folder is still
// taken as an option.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedCommandLineTest,
    ::testing::Values(
        RefusedLine{"AMissingFolder", {"<missing>"}, "keytune: no such folder: '<missing>'\n"},
        RefusedLine{"AMissingFolderHere", {"work"}, "keytune: no such folder: 'work'\n"},
        RefusedLine{"AnEmptyName", {""}, "keytune: no such folder: ''\n"},
        RefusedLine{"AFile", {"<file>"}, "keytune: not a folder: '<file>'\n"},
        RefusedLine{"ALineFeedInTheName", {"a\nb"}, "keytune: no such folder: 'a?b'\n"},
        RefusedLine{"TwoFolders", {"/tmp", "/tmp"}, "keytune: one folder at most (keytune --help tells more)\n"},
        RefusedLine{
            "AnUnknownOption", {"--colour"}, "keytune: unknown option '--colour' (keytune --help tells more)\n"},
        RefusedLine{
            "AnOptionAfterAFolder", {"/tmp", "-x"}, "keytune: unknown option '-x' (keytune --help tells more)\n"},
        RefusedLine{"ADashNameAfterDoubleDash", {"--", "-x"}, "keytune: no such folder: '-x'\n"}),
    [](const ::testing::TestParamInfo<RefusedLine>& info) { return std::string(info.param.name); });

// A folder that exists but no terminal: the run is refused as before.
TEST(CommandLineTest, AFolderWithoutATerminalIsRefusedForTheTerminal) {
  // /tmp exists, so the folder check passes. The refusal comes from the terminal check and also
  // uses exit status 2.
  const PipedRun run = run_piped(KEYTUNE_BINARY, {"/tmp"}, {}, PATIENCE);
  ASSERT_TRUE(run.exit.has_value());
  EXPECT_TRUE(run.exit->exited_with(2)) << *run.exit;
  EXPECT_EQ(run.standard_error, "keytune: standard input and output must be a terminal\n");
  EXPECT_TRUE(run.files_left.empty());
}

struct FolderCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string folder;  // made before the start, below the folder KEYTUNE starts in
};

void PrintTo(const FolderCase& folder, std::ostream* out) { *out << folder.name; }

class FolderTest : public ::testing::TestWithParam<FolderCase> {};

// The start-up check makes the option files in the folder given and none
// where KEYTUNE starts; after its key the menu shows, and Esc ends it.
TEST_P(FolderTest, KeytuneWorksOnTheFilesOfTheFolderGiven) {
  // No option files are placed beforehand. prepare_folder makes the named folder under the start
  // folder before KEYTUNE runs, so the start-up check has to create the files itself.
  PtyOptions options = keytune_options();
  options.files = {};
  options.arguments = GetParam().arguments;
  const std::string folder = GetParam().folder;
  options.prepare_folder = [folder](const std::filesystem::path& start) {
    std::filesystem::create_directory(start / folder);
  };
  PtyTerminal terminal(options);
  // Row 7 shows the key prompt once the start-up check has made the files, and it waits for a key.
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.row_text(7).starts_with("Press any key to continue"); },
                                  PATIENCE, "the files made"));
  // Any key continues; "x" is only one choice.
  terminal.send("x");
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the top-level menu"));
  terminal.send(keys::ESC);
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << terminal.report();
  EXPECT_TRUE(exit->exited_with(0)) << *exit;
  const std::filesystem::path worked_in = terminal.directory() / folder;
  // Exact byte sizes of the two files made in the folder given.
  EXPECT_EQ(std::filesystem::file_size(worked_in / "USERCFG.TGM"), 645U);
  EXPECT_EQ(std::filesystem::file_size(worked_in / "CT.TGM"), 869U);
  // The start folder must hold only the given folder, so nothing was written where KEYTUNE
  // started.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(terminal.directory())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{folder});
}

// The cases are a relative name, the same name with a trailing slash, and "--" followed by a name
// that looks like an option.
INSTANTIATE_TEST_SUITE_P(Folders, FolderTest,
                         ::testing::Values(FolderCase{"Relative", {"work"}, "work"},
                                           FolderCase{"WithATrailingSlash", {"work/"}, "work"},
                                           FolderCase{"NamedLikeAnOption", {"--", "-work"}, "-work"}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// On a terminal too the answer comes without taking the terminal over.
TEST(CommandLineTest, OnATerminalHelpLeavesTheScreenAndModesAlone) {
  PtyOptions options = keytune_options();
  options.arguments = {"--help"};
  options.files = {};
  PtyTerminal terminal(options);
  // --help must end without any key being sent to the terminal.
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << terminal.report();
  EXPECT_TRUE(exit->exited_with(0)) << *exit;
  // Not one ESC byte may appear, so no cursor, colour or screen-switching sequence was sent.
  EXPECT_EQ(terminal.output().find("\x1b"), std::string::npos) << "an escape sequence was sent";
  // The terminal modes after the run must equal those from before it started.
  EXPECT_TRUE(same_modes(terminal.modes_before(), terminal.modes()));
  EXPECT_TRUE(std::filesystem::is_empty(terminal.directory()));
}

// A refused folder on a terminal: the message, and the terminal untouched.
TEST(CommandLineTest, OnATerminalAMissingFolderLeavesTheScreenAndModesAlone) {
  PtyOptions options = keytune_options();
  options.arguments = {"work"};
  options.files = {};
  PtyTerminal terminal(options);
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << terminal.report();
  EXPECT_TRUE(exit->exited_with(2)) << *exit;
  EXPECT_EQ(terminal.output().find("\x1b"), std::string::npos) << "an escape sequence was sent";
  // The refusal text is searched for in what the terminal received, while the terminal itself must
  // stay untouched.
  EXPECT_NE(terminal.output().find("keytune: no such folder: 'work'"), std::string::npos) << terminal.output();
  EXPECT_TRUE(same_modes(terminal.modes_before(), terminal.modes()));
  EXPECT_TRUE(std::filesystem::is_empty(terminal.directory()));
}

}  // namespace
}  // namespace keytune::e2e

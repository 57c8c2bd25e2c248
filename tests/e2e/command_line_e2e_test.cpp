// KEYTUNE's command line: it takes no arguments, answers --help and
// --version, and touches no file for any of them, whether or not it runs
// on a terminal.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/keytune_screens.h"
#include "e2e/piped_run.h"
#include "e2e/terminal_modes.h"

namespace keytune::e2e {
namespace {

constexpr std::string_view NO_ARGUMENTS =
    "keytune: KEYTUNE takes no arguments; it works on the option files of the current folder "
    "(keytune --help tells more)\n";

std::string usage() {
  const PipedRun run = run_piped(KEYTUNE_BINARY, {"--help"}, {}, PATIENCE);
  return run.standard_output;
}

TEST(CommandLineTest, HelpTellsWhatItDoesTheFilesTheKeysAndTheExitStatuses) {
  for (const char* option : {"--help", "-h"}) {
    const PipedRun run = run_piped(KEYTUNE_BINARY, {option}, {}, PATIENCE);
    ASSERT_TRUE(run.exit.has_value()) << option;
    EXPECT_TRUE(run.exit->exited_with(0)) << option << ": " << *run.exit;
    EXPECT_TRUE(run.standard_error.empty()) << run.standard_error;
    EXPECT_TRUE(run.files_left.empty()) << option << " left " << run.files_left.front();
    EXPECT_TRUE(run.standard_output.starts_with("Usage: keytune [--help | --version]\n")) << run.standard_output;
  }
  const std::string text = usage();
  const std::vector<std::string> told{"Tonegram", "current folder", "USERCFG.TGM", "*.TGM",   "CT.TGM",
                                      "Up, Down", "Enter",          "Esc",         "F2",      "Exit status",
                                      "    0  ",  "    1  ",        "    2  ",     "   10  ", "   11  ",
                                      "   50  ",  "  101  ",        "NO_COLOR"};
  for (const std::string& words : told) EXPECT_NE(text.find(words), std::string::npos) << "no \"" << words << "\"";
}

TEST(CommandLineTest, VersionPrintsTheVersion) {
  const PipedRun run = run_piped(KEYTUNE_BINARY, {"--version"}, {}, PATIENCE);
  ASSERT_TRUE(run.exit.has_value());
  EXPECT_TRUE(run.exit->exited_with(0)) << *run.exit;
  EXPECT_EQ(run.standard_output, "KEYTUNE 1.0\n");
  EXPECT_TRUE(run.standard_error.empty()) << run.standard_error;
  EXPECT_TRUE(run.files_left.empty());
}

struct StrayArguments {
  const char* name;
  std::vector<std::string> arguments;
};

class StrayArgumentTest : public ::testing::TestWithParam<StrayArguments> {};

TEST_P(StrayArgumentTest, SaysThatItTakesNoArgumentsAndExitsWithTwo) {
  const PipedRun run = run_piped(KEYTUNE_BINARY, GetParam().arguments, {}, PATIENCE);
  ASSERT_TRUE(run.exit.has_value());
  EXPECT_TRUE(run.exit->exited_with(2)) << *run.exit;
  EXPECT_EQ(run.standard_error, NO_ARGUMENTS);
  EXPECT_TRUE(run.standard_output.empty()) << run.standard_output;
  EXPECT_TRUE(run.files_left.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, StrayArgumentTest,
    ::testing::Values(StrayArguments{"AFolder", {"/tmp"}}, StrayArguments{"AFileName", {"USERCFG.TGM"}},
                      StrayArguments{"AnUnknownOption", {"--colour"}}, StrayArguments{"AnEmptyOne", {""}},
                      StrayArguments{"HelpWithMore", {"--help", "x"}},
                      StrayArguments{"VersionTwice", {"--version", "--version"}}),
    [](const ::testing::TestParamInfo<StrayArguments>& info) { return std::string(info.param.name); });

// On a terminal too the answer comes without taking the terminal over.
TEST(CommandLineTest, OnATerminalHelpLeavesTheScreenAndModesAlone) {
  PtyOptions options = keytune_options();
  options.arguments = {"--help"};
  options.files = {};
  PtyTerminal terminal(options);
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << terminal.report();
  EXPECT_TRUE(exit->exited_with(0)) << *exit;
  EXPECT_EQ(terminal.output().find("\x1b"), std::string::npos) << "an escape sequence was sent";
  EXPECT_TRUE(same_modes(terminal.modes_before(), terminal.modes()));
  EXPECT_TRUE(std::filesystem::is_empty(terminal.directory()));
}

}  // namespace
}  // namespace keytune::e2e

// tgmtool show, as the user reads it: every option of the default files,
// several files at once, and colour only for a person at a terminal.
#include <gtest/gtest.h>

#include <string>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "e2e/pty_terminal.h"
#include "support/record_bytes.h"
#include "tools/tool_runs.h"

namespace keytune::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view VALUE_COLOUR = "\x1b[36m";

class ShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.put("USERCFG.TGM", image_string(DEFAULT_GLOBAL_OPTIONS));
    folder.put("CT.TGM", image_string(DEFAULT_CONTEST_PROGRAM));
  }
  ToolFolder folder;
};

TEST_F(ShowTest, TheDefaultGlobalOptions) {
  const ToolRun run = run_tgmtool({"show", folder / "USERCFG.TGM"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(matches_golden(run.out, "show_USERCFG.TGM.txt"));
}

TEST_F(ShowTest, TheDefaultContestProgram) {
  const ToolRun run = run_tgmtool({"show", folder / "CT.TGM"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(matches_golden(run.out, "show_CT.TGM.txt"));
}

// The names tell the files apart; one that cannot be read does not stop
// the others, but the status says so.
TEST_F(ShowTest, SeveralFilesUnderTheirNames) {
  const ToolRun single = run_tgmtool({"show", folder / "CT.TGM"});
  const ToolRun run = run_tgmtool({"show", folder / "CT.TGM", folder / "NONE.TGM", folder / "CT.TGM"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, folder / "CT.TGM" + ":\n" + single.out + "\n" + folder / "CT.TGM" + ":\n" + single.out);
  EXPECT_EQ(run.err, "tgmtool: " + folder / "NONE.TGM" + ": no such file\n");
}

// Texts of the file are shown as the screen shows them, and never reach
// the terminal as control characters; a pipe gets no colour either.
TEST_F(ShowTest, TheCodePageOfTheFilesInUtf8) {
  GlobalOptions options = DEFAULT_GLOBAL_OPTIONS;
  const char callsign[] = "\x8E\x1B[2J\x01";
  std::copy(std::begin(callsign), std::end(callsign), options.callsign);
  options.init_key = 0x0081;
  folder.put("USERCFG.TGM", image_string(options));
  const ToolRun run = run_tgmtool({"show", folder / "USERCFG.TGM"});
  EXPECT_NE(run.out.find("Your callsign = \"Ä←[2J☺\"\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("The initialization key = 'ü'\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

struct ColourCase {
  const char* name;
  std::vector<std::string> environment;
  bool coloured;
};

class ShowColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ShowColourTest, OnlyOnATerminalWithoutNoColor) {
  e2e::PtyOptions options;
  options.program = TGMTOOL_BINARY;
  options.arguments = {"show", "USERCFG.TGM"};
  options.environment = GetParam().environment;
  options.files = {{"USERCFG.TGM", image_string(DEFAULT_GLOBAL_OPTIONS)}};
  e2e::PtyTerminal terminal(options);
  const auto exit = terminal.wait_exit(10s);
  ASSERT_TRUE(exit && exit->exited_with(0)) << terminal.report();
  EXPECT_EQ(terminal.output().find(VALUE_COLOUR) != std::string::npos, GetParam().coloured) << terminal.output();
}

INSTANTIATE_TEST_SUITE_P(Terminals, ShowColourTest,
                         ::testing::Values(ColourCase{"Plain", {}, true},
                                           ColourCase{"NoColorSet", {"NO_COLOR=1"}, false},
                                           ColourCase{"NoColorEmpty", {"NO_COLOR="}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keytune::testing

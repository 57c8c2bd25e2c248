// The harness itself, proved against the shell before it judges KEYTUNE.
#include "e2e/pty_terminal.h"

#include <signal.h>

#include <chrono>

#include "e2e/piped_run.h"
#include "e2e/terminal_modes.h"

namespace keytune::e2e {
namespace {

using namespace std::chrono_literals;

// The script runs with sh -c and gets PtyOptions' defaults: an 80 by 25 screen, xterm-256color and
// a fresh folder.
PtyOptions shell(std::string script, std::vector<std::string> environment = {}) {
  PtyOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", std::move(script)};
  options.environment = std::move(environment);
  return options;
}

// Rows come back padded with spaces to the screen width, so tests compare prefixes.
bool row_starts_with(const PtyTerminal& terminal, int row, std::string_view text) {
  return terminal.row_text(row).starts_with(text);
}

// One SGR parameter string, with the DOS colour numbers the emulator should read back for it.
struct ColourCase {
  const char* sgr;
  int foreground;
  int background;
};

TEST(PtyTerminalTest, ReadsAnsiColoursBackAsDosColours) {
  const ColourCase cases[] = {
      {"44;97", 15, 1},                       // bright white on blue
      {"41;30", 0, 4},                        // black on red
      {"42;36", 3, 2},                        // cyan on green
      {"45;33", 6, 5},                        // brown on magenta
      {"47;91", 12, 7},                       // bright red on light grey
      {"1;34", 9, DEFAULT_COLOUR},            // bold reads as bright
      {"0", DEFAULT_COLOUR, DEFAULT_COLOUR},  // the terminal's own colours
      {"38;2;1;2;3", OTHER_COLOUR, DEFAULT_COLOUR},
  };
  // Each case resets with 0 before its own parameters, so nothing carries into the next X. Case i
  // lands in column i of row 0, so the eighth case's X is at column 7.
  std::string script = "printf '";
  for (const ColourCase& c : cases) script += std::string("\\033[0;") + c.sgr + "mX";
  // read line keeps the shell running while the screen is checked.
  PtyTerminal terminal(shell(script + "'; read line"));
  const int count = static_cast<int>(std::size(cases));
  // Cells fill left to right, so the last X appearing means every case has been drawn.
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.cell(count - 1, 0).glyph == "X"; }, 5s, "the coloured cells"));
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].sgr);
    EXPECT_EQ(terminal.cell(i, 0).foreground, cases[i].foreground);
    EXPECT_EQ(terminal.cell(i, 0).background, cases[i].background);
  }
}

TEST(PtyTerminalTest, AttributeShowsReverseVideoAsSeen) {
  PtyTerminal terminal(shell("printf '\\033[7;44;37mR\\033[0;44;37mN'; read line"));
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.cell(1, 0).glyph == "N"; }, 5s, "R and N"));
  // Blue (44, DOS 1) and light grey (37, DOS 7) are swapped by 7 into a light grey background with
  // a blue foreground, giving 0x71. Unreversed, the same pair gives 0x17.
  EXPECT_EQ(terminal.cell(0, 0).attribute(), 0x71);
  EXPECT_EQ(terminal.cell(1, 0).attribute(), 0x17);
  // A cell never written has no attribute.
  EXPECT_EQ(terminal.cell(2, 0).attribute(), std::nullopt);
}

TEST(PtyTerminalTest, ReadsGlyphsRowsAndCursor) {
  // The three octal bytes form one glyph, the test's U+25B2, so " ab" fills columns 1 to 3 and 76
  // spaces complete the 80 columns.
  PtyTerminal terminal(shell("printf '\\342\\226\\262 ab\\033[5;10H\\033[?25l'; read line"));
  ASSERT_TRUE(terminal.wait_until([&] { return !terminal.cursor_visible(); }, 5s, "hidden cursor"));
  EXPECT_EQ(terminal.row_text(0), "\u25B2 ab" + std::string(76, ' '));
  // Row 5, column 10 in the escape is one-based; the emulator reports them zero-based as 4 and 9.
  EXPECT_EQ(terminal.cursor(), (CellPosition{.column = 9, .row = 4}));
}

TEST(PtyTerminalTest, PinsTheEnvironmentAndStartsInAFreshDirectory) {
  PtyTerminal terminal(
      shell("printf '%s|%s|%s|%s' \"$TERM\" \"$LC_ALL\" \"$NO_COLOR\" \"$(pwd)\"; read line", {"NO_COLOR=1"}));
  // canonical resolves any links in the directory path, so it can match what pwd prints.
  const std::string expected = "xterm-256color|C.UTF-8|1|" + std::filesystem::canonical(terminal.directory()).string();
  EXPECT_TRUE(terminal.wait_until([&] { return row_starts_with(terminal, 0, expected); }, 5s, expected));
}

TEST(PtyTerminalTest, SendsInputAndTellsTheProgramOfAResize) {
  PtyTerminal terminal(shell("read line; printf '%s:' \"$line\"; stty size"));
  // The resize comes before the input, so stty size, which runs after read, sees 30 rows and 100
  // columns. The echoed hello takes row 0 and Enter moves the reply to row 1.
  terminal.resize(100, 30);
  terminal.send("hello");
  terminal.send(keys::ENTER);
  EXPECT_TRUE(terminal.wait_until([&] { return row_starts_with(terminal, 1, "hello:30 100"); }, 5s, "the new size"));
  EXPECT_EQ(terminal.screen().columns(), 100);
}

TEST(PtyTerminalTest, ReportsExitStatusAndModesLeftBehind) {
  // stty raw -echo changes the modes before exit 3, so the modes left behind differ from those the
  // program found.
  PtyTerminal terminal(shell("stty raw -echo; exit 3"));
  const std::optional<ProcessExit> exit = terminal.wait_exit(5s);
  ASSERT_TRUE(exit.has_value()) << terminal.report();
  EXPECT_TRUE(exit->exited_with(3)) << *exit;
  EXPECT_FALSE(same_modes(terminal.modes_before(), terminal.modes()));
}

TEST(PtyTerminalTest, ReportsDeathBySignal) {
  PtyTerminal terminal(shell("read line"));
  // Asked before the kill, while the process still exists, since there is no value once it has
  // ended.
  ASSERT_TRUE(terminal.peak_rss_kib().has_value());
  EXPECT_GT(*terminal.peak_rss_kib(), 0);
  terminal.kill(SIGTERM);
  const std::optional<ProcessExit> exit = terminal.wait_exit(5s);
  ASSERT_TRUE(exit.has_value()) << terminal.report();
  EXPECT_TRUE(exit->killed_by(SIGTERM)) << *exit;
}

TEST(PtyTerminalTest, FailedWaitShowsTheScreenAndEndsEarlyWhenTheProgramHasEnded) {
  PtyTerminal terminal(shell("printf 'last words'"));
  const auto start = std::chrono::steady_clock::now();
  // The condition never holds and the program ends at once, so the wait ends after a quiet
  // interval, far under 2 s. Its message carries report, including the screen with "last words".
  const ::testing::AssertionResult result = terminal.wait_until([] { return false; }, 5s, "something that never comes");
  EXPECT_FALSE(result);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_NE(std::string(result.message()).find("last words"), std::string::npos) << result.message();
}

TEST(PipedRunTest, RunsWithoutATerminalAndCollectsBothStreams) {
  // test -t 0 is false on a pipe, so the script exits with 4. The empty standard input does not
  // block it.
  const PipedRun run = run_piped("/bin/sh", {"-c", "echo out; echo err >&2; test -t 0 || exit 4"}, {}, 5s);
  ASSERT_TRUE(run.exit.has_value());
  EXPECT_TRUE(run.exit->exited_with(4)) << *run.exit;
  EXPECT_EQ(run.standard_output, "out\n");
  EXPECT_EQ(run.standard_error, "err\n");
}

}  // namespace
}  // namespace keytune::e2e

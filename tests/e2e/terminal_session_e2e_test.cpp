// The real program's hold on its terminal: raw input, the scheme it picks
// from the terminal, restoring the terminal on every way out, resizes, a
// lost terminal, a flood of input, and running without a terminal.
#include <signal.h>
#include <termios.h>

#include <chrono>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/keytune_screens.h"
#include "e2e/piped_run.h"
#include "e2e/terminal_modes.h"
#include "support/colour_codes.h"

namespace keytune::e2e {
namespace {

using namespace std::chrono_literals;

using TerminalSessionTest = KeytuneMenuTest;

// A paste is 10,000 keys at once; a sanitizer build takes seconds for them.
constexpr Milliseconds PASTE_PATIENCE{10000};

struct ModeFlag {
  const char* name;
  tcflag_t termios::*field;
  tcflag_t bit;
};

TEST_F(TerminalSessionTest, InputIsRawWhileTheMenuShows) {
  const ModeFlag flags[] = {{"ICANON", &termios::c_lflag, ICANON}, {"ECHO", &termios::c_lflag, ECHO},
                            {"ISIG", &termios::c_lflag, ISIG},     {"IEXTEN", &termios::c_lflag, IEXTEN},
                            {"IXON", &termios::c_iflag, IXON},     {"ICRNL", &termios::c_iflag, ICRNL}};
  const termios modes = terminal_.modes();
  for (const ModeFlag& flag : flags) {
    EXPECT_EQ(modes.*flag.field & flag.bit, 0u) << flag.name << " is still on";
  }
}

TEST_F(TerminalSessionTest, PeakMemoryAtStartUpStaysSmall) {
  const std::optional<long> peak = terminal_.peak_rss_kib();
  ASSERT_TRUE(peak.has_value()) << terminal_.report();
  RecordProperty("peak_rss_kib", std::to_string(*peak));
  std::cout << "peak RSS at start-up: " << *peak << " KiB\n";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' shadow memory makes the figure meaningless";
#else
  EXPECT_LT(*peak, 3 * 1024);
#endif
}

// The keys beyond the 15 of the keyboard buffer are lost with a beep, as on
// the PC, and the program answers the next key at once.
TEST_F(TerminalSessionTest, PastedTextIsConsumedAndEscStillExits) {
  std::string paste;
  const std::string words = "CQ TEST DL1ABC K5ZD 599 14 K \xc3\xa9t\xc3\xa9 73 ";
  while (paste.size() < 10000) paste += words;
  paste.resize(10000);
  terminal_.send(paste);
  ASSERT_TRUE(
      terminal_.wait_until([&] { return terminal_.unread_input_bytes() == 0; }, PASTE_PATIENCE, "the paste taken in"));
  ASSERT_TRUE(terminal_.wait_until([&] { return bells(terminal_.output()) > 0; }, PATIENCE, "the beep"));
  terminal_.send(keys::DOWN);
  ASSERT_TRUE(wait_for_screen(terminal_, main_menu_screen(COLOUR, 1), Rendition::COLOURS,
                              "the bar moved by the Down after the paste", PASTE_PATIENCE));
  terminal_.send(keys::ESC);
  const std::optional<ProcessExit> exit = terminal_.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running after Esc\n" << terminal_.report();
  EXPECT_TRUE(exit->exited_with(0)) << *exit;
}

TEST_F(TerminalSessionTest, LosingTheTerminalEndsTheProgramWithoutSpinning) {
  terminal_.close_master();
  const std::optional<ProcessExit> exit = terminal_.wait_exit(2s);
  ASSERT_TRUE(exit.has_value()) << "still running 2 s after its terminal went away";
  EXPECT_LT(exit->cpu_seconds, 0.5) << *exit;
}

TEST_F(TerminalSessionTest, ResizingBelow80x25ShowsTheMessageAndBackRestoresTheMenu) {
  terminal_.send(keys::DOWN);
  ASSERT_TRUE(
      wait_for_screen(terminal_, main_menu_screen(COLOUR, 1), Rendition::COLOURS, "the bar on the second item"));
  terminal_.resize(60, 20);
  ASSERT_TRUE(terminal_.wait_until([&] { return static_cast<bool>(shows_size_message(terminal_)); }, PATIENCE,
                                   "the size message"))
      << shows_size_message(terminal_).message();
  terminal_.resize(80, 25);
  EXPECT_TRUE(wait_for_screen(terminal_, main_menu_screen(COLOUR, 1), Rendition::COLOURS, "the menu again at 80x25"));
}

// Keys that a terminal in its usual modes would turn into signals or flow
// control; the program must get them as keys and keep going.
struct ControlKey {
  const char* name;
  std::string_view byte;
};

class ControlKeyTest : public KeytuneMenuTest, public ::testing::WithParamInterface<ControlKey> {};

TEST_P(ControlKeyTest, IsAKeyNotASignal) {
  terminal_.send(GetParam().byte);
  terminal_.send(keys::DOWN);
  EXPECT_TRUE(wait_for_screen(terminal_, main_menu_screen(COLOUR, 1), Rendition::COLOURS,
                              "the bar moved after the control key"));
}

INSTANTIATE_TEST_SUITE_P(ControlKeys, ControlKeyTest,
                         ::testing::Values(ControlKey{"CtrlC", "\x03"}, ControlKey{"CtrlZ", "\x1a"},
                                           ControlKey{"CtrlBackslash", "\x1c"}, ControlKey{"CtrlS", "\x13"}),
                         [](const ::testing::TestParamInfo<ControlKey>& info) { return std::string(info.param.name); });

// Back in raw mode, with the menu on item 0 answering the next key.
void expect_raw_and_answering(PtyTerminal& terminal, const char* what) {
  const termios modes = terminal.modes();
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ISIG), 0u) << describe_modes(modes);
  terminal.send(keys::DOWN);
  EXPECT_TRUE(wait_for_screen(terminal, main_menu_screen(COLOUR, 1), Rendition::COLOURS, what));
}

// The harness runs the program as a session leader, an orphaned process
// group that the kernel does not stop; the program must give the terminal
// back, carry on at once, take it again and show its screen anew.
TEST_F(TerminalSessionTest, SuspendSignalGivesTheTerminalBackAndCarriesOn) {
  const std::size_t shown_before = terminal_.output().size();
  terminal_.kill(SIGTSTP);
  const auto given_back_at = [&] { return terminal_.output().find("\x1b[?25h", shown_before); };
  ASSERT_TRUE(
      terminal_.wait_until([&] { return given_back_at() != std::string::npos; }, PATIENCE, "the terminal given back"));
  // The menu is still on the screen from before, so only the program's
  // taking the terminal again says that it carries on.
  ASSERT_TRUE(terminal_.wait_until(
      [&] { return terminal_.output().find("\x1b(B\x1b[?7l", given_back_at()) != std::string::npos; }, PATIENCE,
      "the terminal taken again"));
  ASSERT_TRUE(wait_for_screen(terminal_, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the menu drawn again"));
  expect_raw_and_answering(terminal_, "the bar moved after the suspend signal");
  terminal_.send(keys::ESC);
  const std::optional<ProcessExit> exit = terminal_.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running after Esc\n" << terminal_.report();
  EXPECT_TRUE(exit->exited_with(0)) << *exit;
  EXPECT_LT(exit->cpu_seconds, 0.5) << *exit;
}

// A key typed as the suspend signal comes is flushed with the terminal's
// modes; the program must not then wait for it in a read that blocks.
TEST_F(TerminalSessionTest, KeysTypedAroundASuspendNeverStallTheScreen) {
  constexpr std::string_view TAKES_THE_TERMINAL = "\x1b(B\x1b[?7l\x1b[?1l\x1b>";
  const auto times_taken = [&] {
    std::size_t count = 0;
    for (std::size_t at = terminal_.output().find(TAKES_THE_TERMINAL); at != std::string::npos;
         at = terminal_.output().find(TAKES_THE_TERMINAL, at + 1)) {
      ++count;
    }
    return count;
  };
  for (int round = 0; round < 10; ++round) {
    const std::size_t taken = times_taken();
    terminal_.kill(SIGTSTP);
    terminal_.send(keys::UP);
    ASSERT_TRUE(terminal_.wait_until([&] { return times_taken() > taken; }, PATIENCE, "the terminal taken again"));
    ASSERT_TRUE(wait_for_screen(terminal_, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the menu drawn again"))
        << "round " << round;
  }
}

// A stop that the program cannot catch: the shell takes the terminal back
// to its own modes and prints over the screen; the continue must undo both.
TEST_F(TerminalSessionTest, ContinuingAfterAStopTakesTheTerminalAndDrawsTheScreenAgain) {
  terminal_.kill(SIGSTOP);
  terminal_.set_modes(terminal_.modes_before());
  terminal_.write_as_other_program("\r\n[1]+  Stopped    keytune\r\n$ ");
  ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.row_text(terminal_.cursor().row).starts_with("$ "); },
                                   PATIENCE, "the shell's prompt on the screen"));
  terminal_.kill(SIGCONT);
  ASSERT_TRUE(wait_for_screen(terminal_, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the menu drawn again"));
  expect_raw_and_answering(terminal_, "the bar moved after the continue");
}

// Every signal whose default action ends the process, real-time ones
// included, and the crash signals: the terminal gets its modes and the
// shell's screen back.
struct EndingSignal {
  const char* name;
  int number;
};

class SignalTest : public KeytuneMenuTest, public ::testing::WithParamInterface<EndingSignal> {};

TEST_P(SignalTest, RestoresTheTerminalAndEnds) {
  terminal_.kill(GetParam().number);
  const std::optional<ProcessExit> exit = terminal_.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running after the signal\n" << terminal_.report();
  EXPECT_TRUE(exit->killed_by(GetParam().number)) << *exit;
  EXPECT_TRUE(same_modes(terminal_.modes_before(), terminal_.modes()));
  EXPECT_TRUE(terminal_.cursor_visible());
  EXPECT_TRUE(shows_screen_from_before(terminal_));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalTest,
    ::testing::Values(EndingSignal{"TERM", SIGTERM}, EndingSignal{"HUP", SIGHUP}, EndingSignal{"INT", SIGINT},
                      EndingSignal{"QUIT", SIGQUIT}, EndingSignal{"USR1", SIGUSR1}, EndingSignal{"USR2", SIGUSR2},
                      EndingSignal{"ALRM", SIGALRM}, EndingSignal{"PIPE", SIGPIPE}, EndingSignal{"VTALRM", SIGVTALRM},
                      EndingSignal{"PROF", SIGPROF}, EndingSignal{"XCPU", SIGXCPU}, EndingSignal{"XFSZ", SIGXFSZ},
                      EndingSignal{"POLL", SIGPOLL}, EndingSignal{"PWR", SIGPWR}, EndingSignal{"RTMIN", SIGRTMIN},
                      EndingSignal{"RTMAX", SIGRTMAX}, EndingSignal{"SEGV", SIGSEGV}, EndingSignal{"ABRT", SIGABRT}),
    [](const ::testing::TestParamInfo<EndingSignal>& info) { return std::string(info.param.name); });

// A stalled link: the terminal reads none of the program's output while
// the window is made too small and large enough again and again, and each
// time the program draws the size message or its screen anew, until its
// writes block. A signal must still end it at once, the terminal's modes
// restored.
TEST_F(TerminalSessionTest, TerminateEndsWithinASecondWhileTheTerminalReadsNothing) {
  terminal_.stop_reading();
  for (int resize = 0; resize < 300; ++resize) {
    terminal_.resize(resize % 2 == 0 ? 60 : 80, resize % 2 == 0 ? 20 : 25);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(terminal_.wait_until([&] { return terminal_.unread_output_bytes() >= 2048; }, PATIENCE,
                                   "the program's output piling up"));
  const auto sent = std::chrono::steady_clock::now();
  terminal_.kill(SIGTERM);
  const std::optional<ProcessExit> exit = terminal_.wait_exit(1s);
  ASSERT_TRUE(exit.has_value()) << "still running a second after SIGTERM, with " << terminal_.unread_output_bytes()
                                << " bytes unread";
  RecordProperty(
      "ms_to_end",
      static_cast<int>(std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - sent).count()));
  EXPECT_TRUE(exit->killed_by(SIGTERM)) << *exit;
  EXPECT_TRUE(same_modes(terminal_.modes_before(), terminal_.modes()));
}

struct StartCase {
  const char* name;
  const char* term;
  std::vector<std::string> environment;
  const Scheme* scheme;
  Rendition rendition;
};

class StartSchemeTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartSchemeTest, StartsInTheSchemeTheTerminalCalledFor) {
  PtyTerminal terminal(keytune_options(GetParam().term, GetParam().environment));
  EXPECT_TRUE(
      wait_for_screen(terminal, main_menu_screen(*GetParam().scheme, 0), GetParam().rendition, "the top-level menu"));
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, StartSchemeTest,
    ::testing::Values(StartCase{"Xterm256Colours", "xterm-256color", {}, &COLOUR, Rendition::COLOURS},
                      StartCase{"Xterm8Colours", "xterm", {}, &COLOUR, Rendition::COLOURS},
                      StartCase{
                          "NoColorSet", "xterm-256color", {"NO_COLOR=1"}, &MONOCHROME, Rendition::MONOCHROME_DISPLAY},
                      StartCase{"NoColorEmpty", "xterm-256color", {"NO_COLOR="}, &COLOUR, Rendition::COLOURS},
                      StartCase{"UnknownToTerminfo", "no-such-terminal", {}, &COLOUR, Rendition::COLOURS}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The monochrome scheme as a monochrome display shows it, on a terminal
// with colours too: no colour code is sent for it.
class MonochromeSchemeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MonochromeSchemeTest, F2ShowsTheMenuInReverseVideoAndBoldOnly) {
  PtyTerminal terminal(keytune_options(GetParam()));
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the top-level menu"));
  const std::size_t colour_ends = terminal.output().size();
  terminal.send(std::string(keys::F2) + std::string(keys::DOWN));
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(MONOCHROME, 1), Rendition::MONOCHROME_DISPLAY,
                              "the monochrome menu with the bar on the second item"));
  EXPECT_EQ(testing::first_colour_code(std::string_view(terminal.output()).substr(colour_ends)), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Terminals, MonochromeSchemeTest, ::testing::Values("xterm-256color", "xterm"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "xterm" ? "EightColours" : "ManyColours";
                         });

// NO_COLOR: no colour code at all, in either scheme; the colour scheme's
// bar and help bars show in reverse video.
TEST(NoColourTest, NeitherSchemeSendsAColourCode) {
  PtyTerminal terminal(keytune_options("xterm-256color", {"NO_COLOR=1"}));
  ASSERT_TRUE(
      wait_for_screen(terminal, main_menu_screen(MONOCHROME, 0), Rendition::MONOCHROME_DISPLAY, "the top-level menu"));
  terminal.send(keys::F2);
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(COLOUR, 0), Rendition::MONOCHROME_DISPLAY,
                              "the colour scheme without colours"));
  EXPECT_EQ(testing::first_colour_code(terminal.output()), std::nullopt);
}

TEST(PlainTerminalTest, StartsInMonochromeWithoutColourSequences) {
  PtyTerminal terminal(keytune_options("vt100"));
  ASSERT_TRUE(
      wait_for_screen(terminal, main_menu_screen(MONOCHROME, 0), Rendition::MONOCHROME_DISPLAY, "the top-level menu"));
  EXPECT_EQ(testing::first_colour_code(terminal.output()), std::nullopt);
}

// The Linux console has no alternate screen: the program's last screen
// stays, blank at the normal end, and after a signal the shell carries on
// below it.
TEST(NoAlternateScreenTest, EscLeavesThePlainClearedScreen) {
  PtyTerminal terminal(keytune_options("linux"));
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the top-level menu"));
  terminal.send(keys::ESC);
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running after Esc\n" << terminal.report();
  EXPECT_TRUE(exit->exited_with(0)) << *exit;
  EXPECT_TRUE(shows_plain_blank_screen(terminal));
  EXPECT_TRUE(same_modes(terminal.modes_before(), terminal.modes()));
}

TEST(NoAlternateScreenTest, TerminateLeavesTheMenuWithTheCursorBelowIt) {
  PtyTerminal terminal(keytune_options("linux"));
  ASSERT_TRUE(wait_for_screen(terminal, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the top-level menu"));
  terminal.kill(SIGTERM);
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running after SIGTERM\n" << terminal.report();
  EXPECT_TRUE(same_modes(terminal.modes_before(), terminal.modes()));
  // The line feed below the bottom row has scrolled the menu up by one.
  EXPECT_TRUE(terminal.row_text(22).starts_with(" Arrow keys = move; ENTER = select")) << terminal.report();
  EXPECT_EQ(terminal.cursor(), (CellPosition{0, 24}));
}

TEST(SmallTerminalTest, AsksForTheSizeAndShowsTheMenuOnceItFits) {
  PtyOptions options = keytune_options();
  options.columns = 60;
  options.rows = 20;
  PtyTerminal terminal(options);
  ASSERT_TRUE(terminal.wait_until([&] { return static_cast<bool>(shows_size_message(terminal)); }, PATIENCE,
                                  "the size message"));
  terminal.resize(80, 25);
  EXPECT_TRUE(wait_for_screen(terminal, main_menu_screen(COLOUR, 0), Rendition::COLOURS,
                              "the menu once the terminal is 80x25"));
}

TEST(NoTerminalTest, SaysSoOnOneLineAndExitsWithTwo) {
  const PipedRun run = run_piped(KEYTUNE_BINARY, {}, {}, PATIENCE);
  ASSERT_TRUE(run.exit.has_value()) << "still running without a terminal";
  EXPECT_TRUE(run.exit->exited_with(2)) << *run.exit;
  EXPECT_TRUE(run.standard_output.empty()) << run.standard_output;
  ASSERT_FALSE(run.standard_error.empty());
  EXPECT_EQ(run.standard_error.find('\n'), run.standard_error.size() - 1) << run.standard_error;
}

}  // namespace
}  // namespace keytune::e2e

// A save of the real program ended by a signal while it flushes its file:
// nothing of it stays in the user's folder, the old file is whole, and the
// hidden file a SIGKILL leaves is removed by the next start, but never the
// one of another KEYTUNE that is saving at that moment.
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/cw_table.h"
#include "config/global_options.h"
#include "e2e/keytune_screens.h"
#include "e2e/option_files.h"
#include "support/record_bytes.h"

namespace keytune::e2e {
namespace {

// How the hidden file comes about: made without a name and locked before it
// is linked, or, on a file system without unnamed files, made and then
// locked.
struct CreationWay {
  const char* name;
  bool unnamed_files;
};

constexpr CreationWay UNNAMED_THEN_LINKED{"UnnamedThenLinked", true};
constexpr CreationWay NAMED_THEN_LOCKED{"NamedThenLocked", false};

std::vector<std::string> hidden_files(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".keytune-")) names.push_back(name);
  }
  return names;
}

// USERCFG.TGM as the save below writes it: the monitor type MONO.
std::string saved_global_options() {
  GlobalOptions expected = DEFAULT_GLOBAL_OPTIONS;
  expected.monitor_type = 0;
  normalise_cw_table(expected.cw_settings);
  return image_string(expected);
}

// KEYTUNE with its saves held at their flush while a note file exists.
class StalledSave {
 public:
  explicit StalledSave(CreationWay way) {
    PtyOptions options = keytune_options(
        "xterm-256color", {std::string("LD_PRELOAD=") + KEYTUNE_SLOW_SAVE, "KEYTUNE_TEST_STALL_NOTE=" + note().string(),
                           std::string("KEYTUNE_TEST_NO_UNNAMED_FILES=") + (way.unnamed_files ? "0" : "1"),
                           // The sanitizers' runtime wants to be loaded first.
                           "ASAN_OPTIONS=verify_asan_link_order=0"});
    terminal_.emplace(options);
  }

  PtyTerminal& terminal() { return *terminal_; }
  std::filesystem::path note() const { return note_folder_.path() / "stalled"; }

  // Changes the monitor type and answers the save question with yes; true
  // once the save waits in its flush.
  ::testing::AssertionResult save_until_the_flush() {
    PtyTerminal& terminal = *terminal_;
    if (auto shown = wait_for_text(terminal, "Select which options to configure:"); !shown) return shown;
    terminal.send(keys::ENTER);
    if (auto shown = wait_for_text(terminal, "Monitor type = COLOR"); !shown) return shown;
    terminal.send(keys::ENTER);
    if (auto shown = wait_for_text(terminal, "Monitor type = MONO"); !shown) return shown;
    press_keys(terminal, {keys::ESC});
    if (auto shown = wait_for_text(terminal, "Save changes in file USERCFG.TGM? [Y/n]"); !shown) return shown;
    terminal.send("y");
    return terminal.wait_until([&] { return std::filesystem::exists(note()); }, PATIENCE, "the save at its flush");
  }

  void let_the_save_go_on() { std::filesystem::remove(note()); }

 private:
  TempDirectory note_folder_;
  std::optional<PtyTerminal> terminal_;
};

struct EndingSignal {
  const char* name;
  int signal;
  bool by_closing_the_terminal;
};

class SignalDuringASaveTest : public ::testing::TestWithParam<std::tuple<EndingSignal, CreationWay>> {};

TEST_P(SignalDuringASaveTest, LeavesTheFolderAsItWas) {
  const auto& [ending, way] = GetParam();
  StalledSave save(way);
  ASSERT_TRUE(save.save_until_the_flush()) << save.terminal().report();
  PtyTerminal& terminal = save.terminal();
  ASSERT_EQ(hidden_files(terminal.directory()).size(), 1u);
  if (ending.by_closing_the_terminal) {
    terminal.close_master();
  } else {
    terminal.kill(ending.signal);
  }
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << terminal.report();
  EXPECT_TRUE(exit->killed_by(ending.signal)) << *exit;
  EXPECT_TRUE(holds_exactly(terminal.directory(), default_option_files()));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalDuringASaveTest,
    ::testing::Combine(::testing::Values(EndingSignal{"Term", SIGTERM, false}, EndingSignal{"Hangup", SIGHUP, false},
                                         EndingSignal{"Interrupt", SIGINT, false}, EndingSignal{"Quit", SIGQUIT, false},
                                         EndingSignal{"User1", SIGUSR1, false}, EndingSignal{"Pipe", SIGPIPE, false},
                                         EndingSignal{"TerminalClosed", SIGHUP, true}),
                       ::testing::Values(UNNAMED_THEN_LINKED, NAMED_THEN_LOCKED)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

class HiddenFileTest : public ::testing::TestWithParam<CreationWay> {};

// SIGKILL cannot be caught: its hidden file stays, until the next start in
// that folder removes it, and nothing else.
TEST_P(HiddenFileTest, OfAKilledSaveIsRemovedByTheNextStart) {
  StalledSave save(GetParam());
  ASSERT_TRUE(save.save_until_the_flush()) << save.terminal().report();
  PtyTerminal& first = save.terminal();
  first.kill(SIGKILL);
  ASSERT_TRUE(first.wait_exit(PATIENCE).has_value()) << first.report();
  ASSERT_EQ(hidden_files(first.directory()).size(), 1u);

  PtyOptions again = keytune_options();
  again.files.clear();
  again.folder = first.directory();
  PtyTerminal next(again);
  ASSERT_TRUE(wait_for_text(next, "Select which options to configure:"));
  EXPECT_TRUE(holds_exactly(first.directory(), default_option_files()));
}

// A second KEYTUNE starts in the folder while the first is saving: the
// first's hidden file is locked, so the second leaves it alone, and the save
// goes on to its end.
TEST_P(HiddenFileTest, OfASaveUnderWaySurvivesTheStartOfAnotherKeytune) {
  StalledSave save(GetParam());
  ASSERT_TRUE(save.save_until_the_flush()) << save.terminal().report();
  PtyTerminal& first = save.terminal();
  const std::vector<std::string> saving = hidden_files(first.directory());
  ASSERT_EQ(saving.size(), 1u);

  PtyOptions second_options = keytune_options();
  second_options.files.clear();
  second_options.folder = first.directory();
  PtyTerminal second(second_options);
  ASSERT_TRUE(wait_for_text(second, "Select which options to configure:"));
  EXPECT_EQ(hidden_files(first.directory()), saving);
  press_keys(second, {keys::ESC});
  const std::optional<ProcessExit> second_exit = second.wait_exit(PATIENCE);
  ASSERT_TRUE(second_exit.has_value() && second_exit->exited_with(0)) << second.report();
  EXPECT_EQ(hidden_files(first.directory()), saving);

  save.let_the_save_go_on();
  ASSERT_TRUE(wait_for_text(first, "Select which options to configure:"));
  EXPECT_TRUE(holds_exactly(first.directory(),
                            {{"USERCFG.TGM", saved_global_options()}, {"CT.TGM", default_contest_program_image()}}));
}

INSTANTIATE_TEST_SUITE_P(Ways, HiddenFileTest, ::testing::Values(UNNAMED_THEN_LINKED, NAMED_THEN_LOCKED),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keytune::e2e

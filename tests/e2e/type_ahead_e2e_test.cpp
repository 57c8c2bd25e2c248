// Keys typed faster than the real program reads them: kept up to the 15 of
// the PC's keyboard buffer, the rest lost with one beep, and never the
// answer to an error box that appeared after them.
#include <sys/stat.h>

#include <chrono>
#include <iostream>
#include <string>

#include "e2e/keytune_screens.h"
#include "e2e/option_files.h"

namespace keytune::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(TypeAheadE2eTest, FifteenKeysOfAPasteAreKeptAndTheRestLostWithOneBeep) {
  PtyOptions options;
  options.program = KEYTUNE_DIALOG_PROGRAM;
  options.arguments = {"list"};
  PtyTerminal terminal(options);
  ASSERT_TRUE(wait_for_screen(terminal, option_list_screen(COLOUR, 0, 0), Rendition::COLOURS, "the list"));
  std::string nineteen_downs;
  for (int i = 0; i < 19; ++i) nineteen_downs += keys::DOWN;
  terminal.send(nineteen_downs);
  ASSERT_TRUE(
      wait_for_screen(terminal, option_list_screen(COLOUR, 1, 14), Rendition::COLOURS, "the bar 15 items down"));
  terminal.idle(300ms);
  EXPECT_TRUE(shows(terminal, option_list_screen(COLOUR, 1, 14), Rendition::COLOURS));
  EXPECT_EQ(bells(terminal.output()), 1);
  terminal.send(keys::DOWN);
  EXPECT_TRUE(wait_for_screen(terminal, option_list_screen(COLOUR, 2, 14), Rendition::COLOURS, "the next key taken"));
}

bool shows_text(const PtyTerminal& terminal, std::string_view text) {
  for (int row = 0; row < terminal.screen().rows(); ++row) {
    if (terminal.row_text(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Each Space redraws the contest-program list, and each unreadable file
// then has its error box. 200 pasted Spaces once kept the program busy
// with boxes and beeps for a minute, with Esc stuck behind them.
TEST(TypeAheadE2eTest, PastedSpacesInAListOfUnreadableFiles) {
  PtyOptions options = keytune_options();
  for (const char* name : {"BAD1.TGM", "BAD2.TGM"}) options.files.emplace_back(name, default_contest_program_image());
  options.as_ordinary_user = true;
  options.prepare_folder = [](const std::filesystem::path& folder) {
    for (const char* name : {"BAD1.TGM", "BAD2.TGM"}) chmod((folder / name).c_str(), 0);
  };
  PtyTerminal terminal(options);
  const std::string first_box = "Can't open file \"BAD1.TGM\"!";
  const std::string second_box = "Can't open file \"BAD2.TGM\"!";
  const std::string list_heading = "Select the contest-program for which to configure:";
  ASSERT_TRUE(wait_for_text(terminal, "Select which options to configure:"));
  terminal.send(keys::DOWN);
  terminal.send(keys::ENTER);
  ASSERT_TRUE(wait_for_text(terminal, first_box));
  press_keys(terminal, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal, second_box));
  press_keys(terminal, {keys::ESC});
  ASSERT_TRUE(terminal.wait_until([&] { return shows_text(terminal, list_heading) && !shows_text(terminal, "ERROR!"); },
                                  PATIENCE, "the list without a box"));

  const Clock::time_point pasted = Clock::now();
  terminal.send(std::string(200, ' '));
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.unread_input_bytes() == 0 && shows_text(terminal, first_box); },
                                  PATIENCE, "the paste taken in and the first box shown"));
  const auto dealt_with = std::chrono::duration_cast<Milliseconds>(Clock::now() - pasted);
  // The box waits for a key pressed after it appeared, though 199 Spaces
  // came after the one that opened it.
  terminal.idle(1s);
  ASSERT_TRUE(shows_text(terminal, first_box)) << terminal.report();

  press_keys(terminal, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal, second_box));
  press_keys(terminal, {keys::ESC});
  ASSERT_TRUE(terminal.wait_until([&] { return shows_text(terminal, list_heading) && !shows_text(terminal, "ERROR!"); },
                                  PATIENCE, "the list without a box"));
  press_keys(terminal, {keys::ESC});
  ASSERT_TRUE(wait_for_text(terminal, "Select which options to configure:"));

  RecordProperty("paste_dealt_with_ms", std::to_string(dealt_with.count()));
  std::cout << "200 pasted Spaces dealt with in " << dealt_with.count() << " ms\n";
  EXPECT_LT(dealt_with, 5s);
  press_keys(terminal, {keys::ESC});
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << terminal.report();
  EXPECT_TRUE(exit->exited_with(0)) << *exit;
}

}  // namespace
}  // namespace keytune::e2e

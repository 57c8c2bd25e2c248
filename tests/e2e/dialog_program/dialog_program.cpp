// KEYTUNE's dialogs on the real terminal, set up as keytune's main() does,
// for the end-to-end tests: the editors that open them are not built yet.
// Every scenario starts from the top-level menu; the first argument names it:
//   error, warning   the box; its result is 0 once a key closed it
//   confirm          "Save changes ...? [Y/n]"; the result is the answer
//   input [text]     the callsign input box, pre-filled with the text if
//                    given; what is entered goes to the file "entered"
//   windows          five windows in a row, which the program does not survive
//   list             a 20-line option list over the whole screen, until Esc
//   cw               the CW-character editor on the default settings; the
//                    578 bytes it hands back on F10 go to the file "region";
//                    exits with the editor's result
// What the scenario leaves on the screen then waits for one more key, so
// that it can be seen, and the program ends with the scenario's result.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/main_menu.h"
#include "app/program.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "e2e/option_list_lines.h"
#include "editors/cw_characters/edit_cw_characters.h"
#include "platform/keyboard.h"
#include "platform/screen_presenter.h"
#include "platform/terminal.h"
#include "platform/tty/real_terminal.h"
#include "platform/tty/terminal_caps.h"
#include "tui/input_box.h"
#include "tui/menu.h"
#include "tui/message_box.h"
#include "tui/screen.h"
#include "tui/title.h"
#include "tui/window.h"

namespace keytune {
namespace {

// The top-level menu with the bar on its first item, as the program shows it.
void show_top_level_menu() {
  detect_display();
  draw_main_menu();
  menu_mark_row(0);
}

int show_error(const char*) {
  error_box("Error opening file USERCFG.TGM!");
  return 0;
}

int show_warning(const char*) {
  warning_box(
      "File CT.TGM is not a valid options file.\n"
      " Its options are replaced by the defaults\n"
      " when you save.");
  return 0;
}

// The exit status tells the answer: 1 yes, 0 no, 255 cancelled.
int ask_to_save(const char*) {
  switch (confirm_box(DefaultAnswer::YES, EscKey::CANCELS, "Confirm", "Save changes in file USERCFG.TGM? [Y/n] ")) {
    case Answer::YES: return 1;
    case Answer::NO: return 0;
    case Answer::CANCELLED: return 255;
  }
  return 0;
}

int ask_callsign(const char* prefilled) {
  const std::optional<std::string> entered =
      input_box(prefilled == nullptr ? std::string_view() : prefilled, nullptr, "Enter your callsign:", 15);
  if (entered) std::ofstream("entered", std::ios::binary) << *entered;
  return 0;
}

int open_five_windows(const char*) {
  for (int i = 0; i < 5; ++i) {
    window_open(static_cast<std::int16_t>(10 + 4 * i), static_cast<std::int16_t>(3 + 2 * i), 30, 5, nullptr,
                WindowStyle::NORMAL);
  }
  // Reached only if the fifth window were let through.
  return 0;
}

int run_option_list(const char*) {
  draw_option_list();
  while (menu_choose().kind != MenuChoice::Kind::ESCAPE) {
  }
  return 0;
}

int edit_default_cw_characters(const char*) {
  CwSettings region = DEFAULT_GLOBAL_OPTIONS.cw_settings;
  // The exit status tells the way out: 0 accepted, 1 left.
  if (!edit_cw_characters(region)) return 1;
  const auto bytes = image_bytes(region);
  std::ofstream("region", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return 0;
}

struct Scenario {
  const char* name;
  int (*run)(const char* argument);
};

constexpr Scenario SCENARIOS[] = {
    {"error", show_error},
    {"warning", show_warning},
    {"confirm", ask_to_save},
    {"input", ask_callsign},
    {"windows", open_five_windows},
    {"list", run_option_list},
    {"cw", edit_default_cw_characters},
};

const Scenario* find_scenario(const char* name) {
  for (const Scenario& scenario : SCENARIOS) {
    if (std::strcmp(scenario.name, name) == 0) return &scenario;
  }
  return nullptr;
}

}  // namespace
}  // namespace keytune

int main(int argc, char** argv) {
  const keytune::Scenario* scenario = argc >= 2 ? keytune::find_scenario(argv[1]) : nullptr;
  if (scenario == nullptr) {
    std::fputs("usage: keytune_dialog_program error|warning|confirm|input [text]|windows|list|cw\n", stderr);
    return 2;
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("keytune_dialog_program: standard input and output must be a terminal\n", stderr);
    return 2;
  }
  keytune::RealTerminal terminal(keytune::probe_terminal());
  keytune::attach_terminal(terminal);
  keytune::show_top_level_menu();
  const int status = scenario->run(argc >= 3 ? argv[2] : nullptr);
  keytune::key_read();
  terminal.finish();
  return status;
}

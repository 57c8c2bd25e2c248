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
//   help [name]      the help text of that name (main0, global7, specific7,
//                    file, new, contest3, table) over the top-level menu; or,
//                    without a name, every help text in turn over the screen
//                    of its line, with the built-in values, each closed by a
//                    key (the arrow and page keys scroll a long one)
// What the scenario leaves on the screen then waits for one more key, so
// that it can be seen, and the program ends with the scenario's result.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/main_menu_help.h"
#include "app/program.h"
#include "config/contest_option_lines.h"
#include "config/contest_program.h"
#include "config/global_option_lines.h"
#include "config/global_options.h"
#include "config/record_image.h"
#include "e2e/option_list_lines.h"
#include "editors/contest_program/option_help.h"
#include "editors/contest_program/selection_help.h"
#include "editors/cw_characters/cw_table_view.h"
#include "editors/cw_characters/edit_cw_characters.h"
#include "editors/cw_characters/table_help.h"
#include "editors/editors_state.h"
#include "editors/global_options/option_help.h"
#include "platform/keyboard.h"
#include "platform/screen_presenter.h"
#include "platform/terminal.h"
#include "platform/tty/real_terminal.h"
#include "platform/tty/terminal_caps.h"
#include "tui/help_window.h"
#include "tui/input_box.h"
#include "tui/menu.h"
#include "tui/message_box.h"
#include "tui/screen.h"
#include "tui/title.h"
#include "tui/tui_state.h"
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

// A list screen as its editor draws it, with the bar on the item.
void draw_list(ScreenKind kind, const char* heading, int count, std::uint16_t bar_width, int item) {
  show_title(kind);
  set_print_colour(colour(COLOUR_HEADING));
  screen_print(16, 5, heading);
  const int top = std::max(0, item - (MENU_VISIBLE_ROWS - 1));
  tui_state.menu.menu_top[kind] = top;
  tui_state.menu.menu_cursor[kind] = item - top;
  menu_setup(kind, count, bar_width);
  menu_mark_row(item - top);
}

void draw_global_options(int row, bool program_specific) {
  const GlobalOptions& options = program_specific ? DEFAULT_CONTEST_PROGRAM.program_options : DEFAULT_GLOBAL_OPTIONS;
  for (int i = 0; i < GLOBAL_OPTION_ROWS; ++i)
    global_option_line(options, i, program_specific ? OptionsMode::PROGRAM_SPECIFIC : OptionsMode::GLOBAL,
                       tui_state.menu_items[i]);
  if (program_specific) {
    draw_list(SCREEN_PROGRAM_GLOBAL_OPTIONS,
              "Program specific 'global options' (stored in CT.TGM):", GLOBAL_OPTION_ROWS, 61, row);
  } else {
    draw_list(SCREEN_GLOBAL_OPTIONS, "The global options (stored in USERCFG.TGM):", GLOBAL_OPTION_ROWS, 61, row);
  }
}

void draw_contest_options(int item) {
  for (int i = 0; i < CONTEST_OPTION_ITEMS; ++i)
    contest_option_line(DEFAULT_CONTEST_PROGRAM, i, tui_state.menu_items[i]);
  draw_list(SCREEN_PROGRAM_OPTIONS, "The contest-program specific options (stored in CT.TGM):", CONTEST_OPTION_ITEMS,
            61, item);
}

void draw_selection(int item) {
  std::snprintf(tui_state.menu_items[0], MENU_ITEM_LENGTH, "%s", "CT 8.19 (CT.TGM)");
  std::snprintf(tui_state.menu_items[1], MENU_ITEM_LENGTH, "%s", "<NEW CONTEST PROGRAM>");
  draw_list(SCREEN_PROGRAM_SELECTION, "Select the contest-program for which to configure:", 2, 48, item);
}

void draw_main_menu_at(int item) {
  draw_main_menu();
  menu_mark_row(item);
}

struct HelpPage {
  std::string name;
  std::string text;
  void (*draw)(int line);  // the screen of the line; none for the CW-character table
  int line;
};

std::vector<HelpPage> help_pages() {
  std::vector<HelpPage> pages;
  for (int item = 0; item < 2; ++item) {
    pages.push_back({"main" + std::to_string(item), std::string(main_menu_help(item)), draw_main_menu_at, item});
  }
  for (int row = 0; row < GLOBAL_OPTION_ROWS; ++row) {
    pages.push_back({"global" + std::to_string(row), global_option_help(row, false),
                     [](int line) { draw_global_options(line, false); }, row});
  }
  pages.push_back({"file", std::string(program_selection_help(false)), draw_selection, 0});
  pages.push_back({"new", std::string(program_selection_help(true)), draw_selection, 1});
  for (int item = 0; item < CONTEST_OPTION_ITEMS; ++item) {
    pages.push_back({"contest" + std::to_string(item), contest_option_help(item), draw_contest_options, item});
  }
  for (int row = 0; row < GLOBAL_OPTION_ROWS; ++row) {
    pages.push_back({"specific" + std::to_string(row), global_option_help(row, true),
                     [](int line) { draw_global_options(line, true); }, row});
  }
  pages.push_back({"table", std::string(cw_table_help()), nullptr, 0});
  return pages;
}

// The table's own window under the help, as the CW-character editor has it.
void show_table_help(const std::string& text) {
  editors_state.cw_editor.grid = CW_GRID;
  editors_state.cw_editor.working_copy = DEFAULT_GLOBAL_OPTIONS.cw_settings;
  window_open(0, 0, 78, 23, "CW-character settings", WindowStyle::NORMAL);
  set_print_colour(colour(COLOUR_SCREEN));
  cw_table_draw(CW_DRAW_ALL);
  cw_table_mark({0, 0});
  show_help(text);
  window_close();
}

int show_help_pages(const char* name) {
  const std::vector<HelpPage> pages = help_pages();
  if (name != nullptr) {
    for (const HelpPage& page : pages) {
      if (page.name == name) show_help(page.text);
    }
    return 0;
  }
  for (const HelpPage& page : pages) {
    if (page.draw == nullptr) {
      show_table_help(page.text);
    } else {
      page.draw(page.line);
      show_help(page.text);
    }
  }
  show_top_level_menu();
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
    {"help", show_help_pages},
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
    std::fputs("usage: keytune_dialog_program error|warning|confirm|input [text]|windows|list|cw|help [name]\n",
               stderr);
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

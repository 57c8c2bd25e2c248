#include "app/main_menu.h"

#include <cstdio>

#include "config/file_store.h"
#include "editors/contest_program/selection_list.h"
#include "editors/editors_state.h"
#include "editors/global_options/global_options_editor.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/title.h"
#include "tui/tui_state.h"

namespace keytune {
namespace {

constexpr const char* HEADING = "Select which options to configure:";
constexpr const char* ITEMS[] = {"Global options (USERCFG.TGM)", "Contest-program specific options"};
constexpr std::uint16_t BAR_WIDTH = 35;

// Loads, edits and saves USERCFG.TGM; false when it cannot be read, which
// ends the program. A save that fails goes back into the editor with the
// edits, so that they can be saved again or dropped.
bool configure_global_options() {
  if (load_global_options(editors_state.global_options_buffer) != 0) return false;
  const GlobalOptions saved = editors_state.global_options_buffer;
  int save = edit_global_options(0, nullptr);
  while (save != 0 && save_global_options(editors_state.global_options_buffer) != 0)
    save = resume_global_options(saved);
  return true;
}

}  // namespace

void draw_main_menu() {
  show_title(SCREEN_TOP_LEVEL);
  set_print_colour(colour(COLOUR_HEADING));
  screen_print(16, 5, "%s", HEADING);
  for (std::size_t i = 0; i < std::size(ITEMS); ++i)
    std::snprintf(tui_state.menu_items[i], MENU_ITEM_LENGTH, "%s", ITEMS[i]);
  menu_setup(SCREEN_TOP_LEVEL, std::size(ITEMS), BAR_WIDTH);
}

void main_menu() {
  for (;;) {
    draw_main_menu();
    const std::int16_t choice = menu_run();
    if (choice == MENU_ESCAPE) return;
    if (choice == 0 && !configure_global_options()) return;
    if (choice == 1) select_contest_program();
  }
}

}  // namespace keytune

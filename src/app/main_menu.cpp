#include "app/main_menu.h"

#include <cstdio>

#include "config/file_store.h"
#include "editors/record_buffers.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/title.h"

namespace keytune {
namespace {

constexpr const char* HEADING = "Select which options to configure:";
constexpr const char* ITEMS[] = {"Global options (USERCFG.TGM)", "Contest-program specific options"};
constexpr std::uint16_t BAR_WIDTH = 35;

}  // namespace

void draw_main_menu() {
  show_title(SCREEN_TOP_LEVEL);
  set_print_colour(colour(COLOUR_HEADING));
  screen_print(16, 5, "%s", HEADING);
  for (std::size_t i = 0; i < std::size(ITEMS); ++i) std::snprintf(menu_items[i], MENU_ITEM_LENGTH, "%s", ITEMS[i]);
  menu_setup(SCREEN_TOP_LEVEL, std::size(ITEMS), BAR_WIDTH);
}

void main_menu() {
  for (;;) {
    draw_main_menu();
    const std::int16_t choice = menu_run();
    if (choice == MENU_ESCAPE) return;
    // An unreadable USERCFG.TGM ends the program once its error box is
    // acknowledged. The global options editor and the contest-program
    // selection are not reachable yet: otherwise Enter redraws the menu.
    if (choice == 0 && load_global_options(global_options_buffer) != 0) return;
  }
}

}  // namespace keytune

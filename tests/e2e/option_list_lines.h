#pragma once
// Twenty lines as long and as varied as those of the global options list,
// for the scrolling list that the dialog program shows and the benchmarks
// measure.
#include <array>
#include <cstdio>
#include <string_view>

#include "tui/colour_scheme.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui/title.h"
#include "tui/tui_state.h"

namespace keytune {

inline constexpr std::string_view OPTION_LIST_HEADING = "Global options:";
// As wide as the longest line the global options list shows.
inline constexpr int OPTION_LIST_BAR_WIDTH = 61;

inline constexpr std::array<std::string_view, 20> OPTION_LIST_LINES = {
    "Monitor type = COLOR",
    "Your callsign = \"DL1ABC\"",
    "Keyer connection = LPT1, pin 11 (BUSY), active low",
    "Ext. disable conn. = NOT CONNECTED",
    "The initialization key = Alt-F8",
    "The disable key = Ctrl-F10",
    "The exchange to send after receiving 599 = \"#\"",
    "The time to wait after receiving 599 = 3 dits",
    "\"599\"-detection = ON",
    "\"TU\"-detection = ON",
    "\"TU <call>\"-detection = OFF",
    "\"CQ TEST\"-detection = ON, CQ TEST ... K",
    "Interpret \"X\" as \"TU\" = YES",
    "Interpret \"HNN\" as \"599\" = NO",
    "Action on 'bunch-of-dits' type of error = Clear call",
    "Action on \"...-.\" type of error = None",
    "Action on 'three-slow-dits' type of error = Reset variables",
    "Initialization delay = 550 ms",
    "Default CW-speed = 28 wpm",
    "<THE CW-CHARACTER SETTINGS>",
};

// The list's screen with its heading and items, its menu set up to run.
inline void draw_option_list() {
  show_title(SCREEN_GLOBAL_OPTIONS);
  set_print_colour(colour(COLOUR_HEADING));
  screen_print(16, 5, OPTION_LIST_HEADING);
  for (std::size_t i = 0; i < OPTION_LIST_LINES.size(); ++i) {
    const std::string_view line = OPTION_LIST_LINES[i];
    std::snprintf(tui_state.menu_items[i], MENU_ITEM_LENGTH, "%.*s", static_cast<int>(line.size()), line.data());
  }
  menu_setup(SCREEN_GLOBAL_OPTIONS, OPTION_LIST_LINES.size(), OPTION_LIST_BAR_WIDTH);
}

}  // namespace keytune

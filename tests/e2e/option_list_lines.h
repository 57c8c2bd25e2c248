#pragma once
// Twenty lines as long and as varied as those of the global options list,
// for the scrolling list that the dialog program shows and the benchmarks
// measure.
#include <array>
#include <string_view>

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

}  // namespace keytune

#pragma once
// The frame of every full screen: two title lines and two help bars.
#include <cstdint>

namespace keytune {

enum ScreenKind : std::uint16_t {
  SCREEN_TOP_LEVEL = 0,
  SCREEN_GLOBAL_OPTIONS = 1,
  SCREEN_PROGRAM_SELECTION = 2,
  SCREEN_PROGRAM_OPTIONS = 3,
  SCREEN_PROGRAM_GLOBAL_OPTIONS = 4,
};

// Clears the screen and draws the title lines and the help bars of the kind
// (none for kinds above 4). Leaves the print colour at COLOUR_HELP_BAR.
void show_title(ScreenKind kind);

}  // namespace keytune

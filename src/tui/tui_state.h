#pragma once
// Everything the text-screen toolkit keeps for the whole run, in one place:
// the colour scheme in force, where printing goes on, the lines of the list
// screen shown and each list's remembered bar, the open windows, and the
// input fields' modes.
#include <cstdint>

#include "tui/line_edit.h"
#include "tui/menu.h"
#include "tui/option_row.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace keytune {

struct TuiState {
  std::uint16_t colour_flag = 0;  // row of COLOUR_SCHEMES in use: 0 monochrome, 1 colour; see set_colour_flag
  ScreenState screen;
  MenuItems menu_items;
  MenuState menu;
  WindowStack windows;
  LineEditState line_edit;
  OptionRowState option_row;
};

extern TuiState tui_state;

// Back to how a new run starts: no window open, every list's bar on its
// first line, the monochrome scheme until the display is detected.
void reset_tui_state();

}  // namespace keytune

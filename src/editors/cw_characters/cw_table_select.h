#pragma once
// Moving the bar over the CW-character table until the user picks what to do.
#include <cstdint>

#include "editors/cw_characters/cw_grid.h"

namespace keytune {

enum CwAction : std::uint16_t {
  CW_LEAVE = 0,   // Esc
  CW_EDIT = 1,    // Enter on an entry
  CW_DELETE = 2,  // Del or Backspace on a user-defined character
  CW_ADD = 3,     // Ins, or Enter on the "new" line
  CW_ACCEPT = 4,  // F10
};

// Shows the bar on the selection and moves it with the arrow keys, until a
// key asks for an action; the bar is gone when it returns. Del on anything
// but a user-defined character is refused with an error box.
CwAction cw_table_select(CwPosition& selection);

}  // namespace keytune

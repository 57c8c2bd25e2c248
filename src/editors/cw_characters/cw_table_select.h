#pragma once
// Moving the bar over the CW-character table until the user picks what to do.
#include "editors/cw_characters/cw_grid.h"

namespace keytune {

enum class CwAction {
  LEAVE,   // Esc
  EDIT,    // Enter on an entry
  DELETE,  // Del or Backspace on a user-defined character
  ADD,     // Ins, or Enter on the "new" line
  ACCEPT,  // F10
};

// Shows the bar on the selection and moves it with the arrow keys, until a
// key asks for an action; the bar is gone when it returns. Del on anything
// but a user-defined character is refused with an error box.
CwAction cw_table_select(CwPosition& selection);

}  // namespace keytune

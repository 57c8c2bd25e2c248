#pragma once
// What the CW-character editor keeps while it runs.
#include <cstdint>

#include "config/cw_settings.h"
#include "editors/cw_characters/cw_grid.h"

namespace keytune {

struct CwEditorState {
  CwSettings working_copy{};        // every action and every text of the table works on this copy
  CwGrid grid{};                    // CW_GRID, with the user-defined list's places as last drawn
  std::int16_t user_list_rows = 0;  // grid rows of the list: one per character, and the "new" line below 16
};

}  // namespace keytune

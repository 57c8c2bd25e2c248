#pragma once
// The CW-character table on its full-screen window: the 52 normal
// characters in four columns, the key help and the user-defined list, all
// from the editor's working copy, and the bar on the selected entry.
#include <cstdint>

#include "editors/cw_characters/cw_grid.h"

namespace keytune {

// cw_table_draw's whole table, and its user-defined list alone.
inline constexpr CwPosition CW_DRAW_ALL = {-1, -1};
inline constexpr CwPosition CW_DRAW_USER_LIST = {-2, -2};

// Draws the whole table, the user-defined list alone (which also fills in
// its grid places and user_list_rows), or the one normal entry at a
// position; a position in the list draws the list. Leaves the print colour
// at COLOUR_SCREEN.
void cw_table_draw(CwPosition what);

// Shows the bar on the entry, or removes it when it is shown, and puts the
// cursor on the entry's value.
void cw_table_mark(CwPosition position);

}  // namespace keytune

/*
 * Fills the menu's line buffers from the global options editor's working copy, with one call to
 * global_option_line per row into tui_state.menu_items, for all 20 rows or for one.
 */
#include "editors/global_options/option_list.h"

#include "editors/editors_state.h"
#include "tui/menu.h"
#include "tui/tui_state.h"

namespace keytune {

static_assert(MENU_ITEM_LENGTH == OPTION_LINE_SIZE, "a line of the options is a line of the menu");

void format_global_options(int row, OptionsMode mode) {
  const GlobalOptions& options = editors_state.global_options_editor.working_copy;
  if (row == -1) {
    for (int each = 0; each < GLOBAL_OPTION_ROWS; ++each) {
      global_option_line(options, each, mode, tui_state.menu_items[each]);
    }
  } else if (row >= 0 && row < GLOBAL_OPTION_ROWS) {
    global_option_line(options, row, mode, tui_state.menu_items[row]);
  }
}

}  // namespace keytune

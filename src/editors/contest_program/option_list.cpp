/*
 * Writes the options' display lines from the editor's working copy into the menu's shared item
 * buffers, either all of them or one.
 */
#include "editors/contest_program/option_list.h"

#include "editors/editors_state.h"
#include "tui/menu.h"
#include "tui/tui_state.h"

namespace keytune {

// contest_option_line fills a whole menu item, so both sizes must agree.
static_assert(MENU_ITEM_LENGTH == OPTION_LINE_SIZE, "a line of the options is a line of the menu");

void format_contest_options(int item) {
  const ContestProgramConfig& program = editors_state.contest_program_editor.working_copy;
  if (item == -1) {
    for (int each = 0; each < CONTEST_OPTION_ITEMS; ++each) {
      contest_option_line(program, each, tui_state.menu_items[each]);
    }
  } else if (item >= 0 && item < CONTEST_OPTION_ITEMS) {
    contest_option_line(program, item, tui_state.menu_items[item]);
  }
}

}  // namespace keytune

/*
 * Moves the highlight bar over the CW table with the arrow keys and turns every other key it acts
 * on into an action for the caller. Each pass marks the bar, reads a key, then marks it again to
 * remove it, so the bar is gone whenever a key is handled. Column 2's length comes from
 * user_list_rows, so cw_table_draw must have drawn the list before moves there are correct.
 */
#include "editors/cw_characters/cw_table_select.h"

#include <algorithm>

#include "editors/cw_characters/cw_table_view.h"
#include "editors/cw_characters/table_help.h"
#include "editors/cw_characters/user_cw_chars.h"
#include "editors/editors_state.h"
#include "tui/help_window.h"
#include "tui/message_box.h"
#include "tui/read_key.h"

namespace keytune {
namespace {

// Grid column 2 ends with the user-defined list as last drawn.
std::int16_t last_row(std::int16_t g) {
  // For example, 3 characters plus the new line give 4 rows, and a last row of 6-1+4 = 9.
  return g == USER_LIST_COLUMN
             ? static_cast<std::int16_t>(USER_LIST_FIRST_ROW - 1 + editors_state.cw_editor.user_list_rows)
             : cw_last_normal_row(g);
}

// At the top and bottom of a grid column the bar goes on in the column
// beside it; Left and Right keep it on the same screen row where they can.
CwPosition up(CwPosition at) {
  if (at.r > 0) return {at.g, static_cast<std::int16_t>(at.r - 1)};
  // Up at the top of column 0 stays put.
  if (at.g == 0) return at;
  const std::int16_t g = static_cast<std::int16_t>(at.g - 1);
  // Up from the top of a column lands on the last row of the column to its left.
  return {g, last_row(g)};
}

CwPosition down(CwPosition at) {
  if (at.r < last_row(at.g)) return {at.g, static_cast<std::int16_t>(at.r + 1)};
  switch (at.g) {
    case 0: return {1, 0};
    case 1: return {2, 0};
    // Down at the bottom of column 3 wraps to the start of the user list in column 2. Down at the
    // bottom of column 2 stays put.
    case 3: return {2, USER_LIST_FIRST_ROW};
    default: return at;
  }
}

CwPosition left(CwPosition at) {
  switch (at.g) {
    // Column 1's digits are one window row lower, so the same window row in column 0 is one grid
    // row further. For example, column 1 row 7 goes to column 0 row 8.
    case 1: return {0, static_cast<std::int16_t>(at.r >= FIRST_DIGIT_ROW ? at.r + 1 : at.r)};
    case 2: return {1, std::min(at.r, last_row(1))};
    case 3: return {2, at.r};
    default: return at;
  }
}

CwPosition right(CwPosition at) {
  switch (at.g) {
    // The reverse move: column 0 row 9 goes to column 1 row 8, which is shown on the same window
    // row, 9.
    case 0: return {1, std::min(at.r > FIRST_DIGIT_ROW ? static_cast<std::int16_t>(at.r - 1) : at.r, last_row(1))};
    case 1: return {2, std::min(at.r, last_row(2))};
    case 2: return {3, std::min(at.r, last_row(3))};
    default: return at;
  }
}

struct Move {
  KeyCode key;
  CwPosition (*to)(CwPosition);
};

constexpr Move MOVES[] = {{KEY_UP, up}, {KEY_DOWN, down}, {KEY_LEFT, left}, {KEY_RIGHT, right}};

bool on_user_char(CwPosition at) {
  return at.g == USER_LIST_COLUMN && at.r >= USER_LIST_FIRST_ROW &&
         at.r < USER_LIST_FIRST_ROW + user_cw_char_count(editors_state.cw_editor.working_copy);
}

bool on_new_line(CwPosition at) {
  const int count = user_cw_char_count(editors_state.cw_editor.working_copy);
  // A full list has no new line.
  return at.g == USER_LIST_COLUMN && count < USER_CW_CHAR_COUNT && at.r == USER_LIST_FIRST_ROW + count;
}

// Ordinary keys other than these leave the bar where it is.
KeyCode read_table_key() {
  for (;;) {
    const KeyCode key = read_key();
    if (is_extended_key(key) || key == KEY_ESC || key == KEY_ENTER || key == KEY_BACKSPACE) return key;
  }
}

}  // namespace

CwAction cw_table_select(CwPosition& selection) {
  for (;;) {
    // Marking twice toggles the bar on for the wait and off again before the key is handled, so
    // any box or redraw that follows finds no bar.
    cw_table_mark(selection);
    KeyCode key = read_table_key();
    cw_table_mark(selection);
    if (key == KEY_ESC) return CwAction::LEAVE;
    // Enter on any line but the new line is EDIT; edit_entry does nothing on a cell without a
    // value.
    if (key == KEY_ENTER) return on_new_line(selection) ? CwAction::ADD : CwAction::EDIT;
    if (key == KEY_F10) return CwAction::ACCEPT;
    if (key == KEY_F1) {
      show_help(cw_table_help());
      continue;
    }
    if (key == KEY_INSERT) return CwAction::ADD;
    // Backspace is handled as Del.
    if (key == KEY_BACKSPACE) key = KEY_DELETE;
    if (key == KEY_DELETE) {
      if (on_user_char(selection)) return CwAction::DELETE;
      error_box("Only user-defined CW-characters can be deleted!");
      continue;
    }
    for (const Move& move : MOVES) {
      // A key that matches no move leaves the selection as it is, and the loop reads again.
      if (key == move.key) selection = move.to(selection);
    }
  }
}

}  // namespace keytune

/*
 * Draws the CW table from the editor's working copy and toggles the highlight bar, taking every
 * window place from cw_grid. Normal entries come from the fixed CW_GRID. Drawing the user list
 * also writes the list's places into the editor's grid and sets user_list_rows, which bar movement
 * and edit_entry read afterwards. cw_table_draw picks what to redraw from a grid position or from
 * one of the two special positions.
 */
#include "editors/cw_characters/cw_table_view.h"

#include <string>

#include "config/morse_code.h"
#include "editors/cw_characters/cw_key_text.h"
#include "editors/cw_characters/user_cw_chars.h"
#include "editors/editors_state.h"
#include "platform/console.h"
#include "tui/colour_scheme.h"
#include "tui/padded_text.h"
#include "tui/screen.h"

namespace keytune {
namespace {

constexpr std::uint16_t VALUE_FIELD = 10;
constexpr std::uint16_t USER_CODE_FIELD = 15;
constexpr std::uint16_t USER_VALUE_FIELD = 20;
// 15 + " = " + 20 = 38 characters per user line.
constexpr std::size_t USER_LINE_WIDTH = USER_CODE_FIELD + 3 + USER_VALUE_FIELD;
constexpr std::int16_t USER_LIST_WINDOW_COLUMN = 38;
constexpr std::int16_t LAST_WINDOW_ROW = 22;
constexpr std::int16_t KEY_HELP_COLUMN = 19;
constexpr std::int16_t KEY_HELP_ROW = 19;
// Printed one per window row, from row 19 down.
constexpr const char* KEY_HELP[] = {"F10 = accept", "ESC = cancel", "INS/DEL = modify", "user-defined chrs"};

bool in_user_list(CwPosition position) {
  // Accepts the special list position as well as any grid position inside the list.
  return position == CW_DRAW_USER_LIST || (position.g == USER_LIST_COLUMN && position.r >= USER_LIST_FIRST_ROW);
}

bool is_normal_entry(CwPosition position) {
  // The range checks come first, so special or stray positions never index CW_GRID.
  return position.g >= 0 && position.g < CW_GRID_COLUMNS && position.r >= 0 && position.r < CW_GRID_ROWS &&
         CW_GRID[position.g][position.r].kind == CwGridCell::TABLE_ENTRY;
}

void draw_normal_entry(CwPosition position) {
  const CwGridCell& cell = CW_GRID[position.g][position.r];
  // A TABLE_ENTRY cell always maps to a cw_table slot, so the pointer is not null here.
  const std::uint16_t value = *cw_grid_value(cell, editors_state.cw_editor.working_copy);
  const std::string label = right_aligned(morse_to_text(cw_table_code(cell.index)), cw_label_width(position.g));
  screen_print(static_cast<std::int16_t>(cw_window_column(position)),
               static_cast<std::int16_t>(cw_window_row(position)), label + " = ");
  screen_print(KEEP, KEEP, fitted(cw_key_text(value, VALUE_FIELD), VALUE_FIELD), colour(COLOUR_VALUE));
}

void draw_normal_entries() {
  for (std::int16_t g = 0; g < CW_GRID_COLUMNS; ++g) {
    for (std::int16_t r = 0; r < CW_GRID_ROWS; ++r) {
      if (is_normal_entry({g, r})) draw_normal_entry({g, r});
    }
  }
}

void draw_key_help() {
  set_print_colour(colour(COLOUR_HEADING));
  std::int16_t row = KEY_HELP_ROW;
  for (const char* line : KEY_HELP) screen_print(KEY_HELP_COLUMN, row++, line);
  set_print_colour(colour(COLOUR_SCREEN));
}

// Lines left from a longer list are blanked out, down to the last row.
void draw_user_list() {
  const CwSettings& settings = editors_state.cw_editor.working_copy;
  const int count = user_cw_char_count(settings);
  auto& places = editors_state.cw_editor.grid[USER_LIST_COLUMN];
  for (int k = 0; k < count; ++k) {
    const UserCwChar& user = settings.user_cw_chars[k];
    // Each character's grid place stores its index in user_cw_chars; edit_entry uses it to find
    // the character's key.
    places[static_cast<std::size_t>(USER_LIST_FIRST_ROW) + static_cast<std::size_t>(k)] = {
        CwGridCell::USER_CHAR, static_cast<std::uint8_t>(k)};
    // The window row is one below the grid row, as cw_window_row gives: character 0 is drawn on
    // row 7.
    screen_print(USER_LIST_WINDOW_COLUMN, static_cast<std::int16_t>(USER_LIST_FIRST_ROW + 1 + k),
                 right_aligned(morse_to_text(user.code), USER_CODE_FIELD) + " = " +
                     fitted(cw_key_text(user.key, USER_VALUE_FIELD), USER_VALUE_FIELD));
  }
  // Places past the list are emptied, so a deleted character's old place no longer resolves to a
  // value.
  for (int row = USER_LIST_FIRST_ROW + count; row < CW_GRID_ROWS; ++row) places[static_cast<std::size_t>(row)] = {};
  if (count < USER_CW_CHAR_COUNT) {
    screen_print(USER_LIST_WINDOW_COLUMN, static_cast<std::int16_t>(USER_LIST_FIRST_ROW + 1 + count),
                 "    <NEW USER-DEFINED CW-CHARACTER>   ");
    // For example, with 3 characters the new line is on row 10 and rows 11 to 22 are blanked.
    for (int row = USER_LIST_FIRST_ROW + 2 + count; row <= LAST_WINDOW_ROW; ++row) {
      screen_print(USER_LIST_WINDOW_COLUMN, static_cast<std::int16_t>(row), std::string(USER_LINE_WIDTH, ' '));
    }
  }
  // The new line counts as a row when there is one: 3 characters give 4 rows, 16 characters give
  // 16.
  editors_state.cw_editor.user_list_rows =
      static_cast<std::int16_t>(count < USER_CW_CHAR_COUNT ? count + 1 : USER_CW_CHAR_COUNT);
}

}  // namespace

void cw_table_draw(CwPosition what) {
  set_print_colour(colour(COLOUR_SCREEN));
  if (what == CW_DRAW_ALL) {
    draw_normal_entries();
    draw_key_help();
    draw_user_list();
  } else if (in_user_list(what)) {
    draw_user_list();
  } else if (is_normal_entry(what)) {
    draw_normal_entry(what);
  }
}

void cw_table_mark(CwPosition position) {
  const auto column = static_cast<std::int16_t>(cw_window_column(position));
  const auto row = static_cast<std::int16_t>(cw_window_row(position));
  const TextWindowState window = console_state();
  // Adds the window's left and top, less one, to turn window column and row into the screen cells
  // that toggle_highlight takes.
  const int first = window.left - 1 + column;
  const int absolute_row = window.top - 1 + row;
  toggle_highlight(first, absolute_row, first, first + cw_bar_width(position) - 1, absolute_row);
  // The cursor goes to the start of the value, after the label and " = ".
  cursor_to(static_cast<std::int16_t>(cw_value_column(position)), row);
}

}  // namespace keytune

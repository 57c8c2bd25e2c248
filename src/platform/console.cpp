/*
 * Keeps the text window, attribute and cursor in the shared platform_state.console and draws
 * through them into the text memory. Window and cursor positions are 1-based, while memory cells
 * are 0-based and row-major. Setting the window or clearing it puts the cursor at the window's
 * top-left. console_cursor_column and console_cursor_row turn the cursor back into absolute
 * 0-based screen positions.
 */
#include "platform/console.h"

#include "platform/platform_state.h"
#include "platform/text_memory.h"

namespace keytune {
namespace {

TextWindowState& state() { return platform_state.console; }

}  // namespace

// Returns a copy, so callers cannot change the shared state through it.
TextWindowState console_state() { return state(); }

void console_set_window(int left, int top, int right, int bottom) {
  // A refused rectangle leaves the window and the cursor unchanged.
  if (left < 1 || top < 1 || right > SCREEN_COLUMNS || bottom > SCREEN_ROWS || left > right || top > bottom) return;
  state().left = left;
  state().top = top;
  state().right = right;
  state().bottom = bottom;
  state().cursor_x = 1;
  state().cursor_y = 1;
}

void console_set_attribute(std::uint8_t attribute) { state().attribute = attribute; }

void console_clear() {
  TextMemory& cells = text_memory();
  for (int row = state().top - 1; row < state().bottom; ++row) {
    for (int column = state().left - 1; column < state().right; ++column) {
      // The 1-based window bounds become 0-based cells: row r, column c is cell r * SCREEN_COLUMNS
      // + c.
      cells[static_cast<std::size_t>(row) * SCREEN_COLUMNS + static_cast<std::size_t>(column)] =
          make_cell(' ', state().attribute);
    }
  }
  state().cursor_x = 1;
  state().cursor_y = 1;
}

void console_goto(int x, int y) {
  // The limits are the window's own width and height, not the screen's.
  if (x < 1 || y < 1 || x > state().right - state().left + 1 || y > state().bottom - state().top + 1) return;
  state().cursor_x = x;
  state().cursor_y = y;
}

// With left = 5 and cursor_x = 1, the absolute column is 4.
int console_cursor_column() { return state().left - 1 + state().cursor_x - 1; }
int console_cursor_row() { return state().top - 1 + state().cursor_y - 1; }

}  // namespace keytune

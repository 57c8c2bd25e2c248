/*
 * Opens and closes framed windows as a stack kept in tui_state.windows. window_open saves the
 * cells under the frame and interior through the stack's allocator, along with the console text
 * window. It then narrows the console to the interior, clears it, and draws a double-line frame
 * with an optional centred title. window_close pops the top entry, writes its cells back, and
 * restores the console window, cursor and attribute. Windows must therefore close last-opened
 * first. Too many windows or a failed allocation ends the process, with its message written over
 * the full screen.
 */
#include "tui/window.h"

#include <cstring>
#include <new>
#include <utility>

#include "platform/process.h"
#include "platform/text_memory.h"
#include "tui/colour_scheme.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune {

namespace {

constexpr std::uint8_t TOP_LEFT = 201;
constexpr std::uint8_t TOP_RIGHT = 187;
constexpr std::uint8_t BOTTOM_LEFT = 200;
constexpr std::uint8_t BOTTOM_RIGHT = 188;
constexpr std::uint8_t HORIZONTAL = 205;
constexpr std::uint8_t VERTICAL = 186;

constexpr int TOO_MANY_WINDOWS_EXIT_CODE = 101;
constexpr int OUT_OF_MEMORY_EXIT_CODE = 50;

// The message must be readable in the shell, so it goes out over the whole
// screen rather than inside whatever window is open.
[[noreturn]] void fatal_error(const char* message, int exit_code) {
  // Console window coordinates are 1-based, so this spans the whole screen.
  console_set_window(1, 1, SCREEN_COLUMNS, SCREEN_ROWS);
  write_standard_output(message);
  process_exit(exit_code);
}

void draw_top_edge(int x, int y, int width, const char* title, std::uint8_t attribute) {
  put_cell(x, y, TOP_LEFT, attribute);
  int column = x + 1;
  if (title != nullptr && title[0] != '\0') {
    const int length = static_cast<int>(std::strlen(title));
    // Leading edge cells centre the title. With width 20 and "Help", n is 7: the title occupies
    // columns x+8 to x+13, the edge resumes to x+20, and the corner sits at x+21. A title longer
    // than width-2 gets no leading cells.
    for (int n = (width - length - 2) / 2; n > 0; --n) put_cell(column++, y, HORIZONTAL, attribute);
    // A title too long for the edge is cut at the corner rather than
    // spilling over cells that the window has not saved.
    const auto title_cell = [&](char character) {
      if (column <= x + width + 1) put_cell(column, y, static_cast<std::uint8_t>(character), attribute);
      ++column;
    };
    title_cell(' ');
    for (const char* at = title; *at != '\0'; ++at) title_cell(*at);
    title_cell(' ');
  }
  while (column <= x + width) put_cell(column++, y, HORIZONTAL, attribute);
  // After the title, so that a title reaching the corner gives way to it.
  put_cell(x + width + 1, y, TOP_RIGHT, attribute);
}

void draw_frame(int x, int y, int width, int height, const char* title, std::uint8_t attribute) {
  draw_top_edge(x, y, width, title, attribute);
  // Side edges cover rows y+1 to y+height, one row for each interior line.
  for (int row = y + 1; row <= y + height; ++row) {
    put_cell(x, row, VERTICAL, attribute);
    put_cell(x + width + 1, row, VERTICAL, attribute);
  }
  const int bottom = y + height + 1;
  put_cell(x, bottom, BOTTOM_LEFT, attribute);
  for (int column = x + 1; column <= x + width; ++column) put_cell(column, bottom, HORIZONTAL, attribute);
  put_cell(x + width + 1, bottom, BOTTOM_RIGHT, attribute);
}

}  // namespace

std::unique_ptr<std::uint16_t[]> allocate_cells_from_heap(std::size_t cell_count) {
  // A failed nothrow new yields an empty pointer, which window_open treats as out of memory.
  return std::unique_ptr<std::uint16_t[]>(new (std::nothrow) std::uint16_t[cell_count]);
}

void window_open(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, const char* title,
                 WindowStyle style) {
  // Checked before anything is saved, so a failed open changes nothing on screen.
  if (tui_state.windows.count == WINDOW_STACK_DEPTH) {
    fatal_error("\a\nFATAL ERROR 101: Too many windows! (should never occur)\n", TOO_MANY_WINDOWS_EXIT_CODE);
  }
  // The frame adds one cell on each side of the interior.
  const int outer_width = width + 2;
  const int outer_height = height + 2;
  std::unique_ptr<std::uint16_t[]> cells =
      tui_state.windows.allocate_cells(static_cast<std::size_t>(outer_width) * static_cast<std::size_t>(outer_height));
  if (!cells) fatal_error("\a\a\a\n*** FATAL ERROR 102: Out of memory! ***\n", OUT_OF_MEMORY_EXIT_CODE);

  WindowSave& save = tui_state.windows.windows[tui_state.windows.count];
  save.left = x;
  save.top = y;
  save.outer_width = static_cast<std::int16_t>(outer_width);
  save.outer_height = static_cast<std::int16_t>(outer_height);
  std::size_t i = 0;
  // Saved row by row in the same order window_close reads them back. Cells off the screen are
  // saved as 0 by read_cell.
  for (int row = y; row < y + outer_height; ++row) {
    for (int column = x; column < x + outer_width; ++column) cells[i++] = read_cell(column, row);
  }
  save.saved_cells = std::move(cells);
  // Captured before console_set_window narrows the window, so closing can restore the outer one.
  save.saved_text_window = console_state();

  const std::uint8_t attribute = colour(style == WindowStyle::ERROR ? COLOUR_ERROR_WINDOW : COLOUR_WINDOW);
  // The interior spans absolute 0-based columns x+1 to x+width; on the 1-based console these
  // become x+2 to x+width+1. For example, x 10 and width 60 give console columns 12 to 71.
  console_set_window(x + 2, y + 2, x + width + 1, y + height + 1);
  console_set_attribute(attribute);
  console_clear();
  // The count rises only once the slot is fully filled.
  ++tui_state.windows.count;

  // The frame is drawn after the clear because console_clear fills only the narrowed interior.
  draw_frame(x, y, width, height, title, attribute);
}

void window_close() {
  // Closing with no window open does nothing.
  if (tui_state.windows.count == 0) return;
  --tui_state.windows.count;
  WindowSave& save = tui_state.windows.windows[tui_state.windows.count];
  std::size_t i = 0;
  for (int row = save.top; row < save.top + save.outer_height; ++row) {
    for (int column = save.left; column < save.left + save.outer_width; ++column) {
      const std::uint16_t cell = save.saved_cells[i++];
      // Saved cells that lay off the screen are dropped again by put_cell.
      put_cell(column, row, cell_character(cell), cell_attribute(cell));
    }
  }
  // Frees the block, leaving the slot empty for the next open.
  save.saved_cells.reset();

  const TextWindowState& restored = save.saved_text_window;
  // The window is restored before the cursor because console_goto places the cursor relative to
  // the current window.
  console_set_window(restored.left, restored.top, restored.right, restored.bottom);
  console_goto(restored.cursor_x, restored.cursor_y);
  console_set_attribute(restored.attribute);
}

}  // namespace keytune

/*
 * Writes text and single cells straight into the text memory. Printing is window-relative,
 * measured from the console's current text window, and it keeps its position and colour in
 * tui_state.screen. screen_print and cursor_to both move that remembered position, so a print at
 * KEEP continues where the last one ended. put_cell and read_cell use absolute positions, bounded
 * only by the whole screen. toggle_highlight swaps the background of a run of cells while keeping
 * their characters and foregrounds.
 */
#include "tui/screen.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/text_memory.h"
#include "tui/colour_scheme.h"
#include "tui/tui_state.h"

namespace keytune {

namespace {

constexpr std::size_t PRINTED_BYTES = 127;

// Cells past the end of the screen are dropped; a column beyond 79 lands on
// the next row, as in the adapter's memory.
void write_cell(int column, int row, std::uint8_t character, std::uint8_t attribute) {
  const int index = row * SCREEN_COLUMNS + column;
  if (index < 0 || index >= SCREEN_CELLS) return;
  text_memory()[static_cast<std::size_t>(index)] = make_cell(character, attribute);
}

}  // namespace

void set_print_colour(std::uint16_t attribute) { tui_state.screen.print_colour = attribute; }

void screen_print(std::int16_t column, std::int16_t row, std::string_view text) {
  screen_print(column, row, text, static_cast<std::uint8_t>(tui_state.screen.print_colour));
}

void screen_print(std::int16_t column, std::int16_t row, std::string_view text, std::uint8_t attribute) {
  // Each coordinate falls back separately, so (KEEP, 5) keeps the column and moves to row 5.
  if (column == KEEP) column = tui_state.screen.print_column;
  if (row == KEEP) row = tui_state.screen.print_row;
  tui_state.screen.print_column = column;
  tui_state.screen.print_row = row;

  const TextWindowState window = console_state();
  // The console window's edges are 1-based. For example, a window left of 3 and a column of 2 give
  // absolute column 4.
  const int window_left = window.left - 1;
  int absolute_row = window.top - 1 + row;
  int line_origin = window_left + column;

  // find gives npos when there is no zero byte, so the min then falls to the 127-byte limit.
  text = text.substr(0, std::min({text.find('\0'), PRINTED_BYTES}));
  int written = 0;
  bool had_line_feed = false;
  for (const char byte : text) {
    if (byte == '\n') {
      ++absolute_row;
      ++tui_state.screen.print_row;
      // A line feed writes no cell. It restarts at the window's left edge, counting characters
      // again from zero.
      line_origin = window_left;
      written = 0;
      had_line_feed = true;
    } else {
      write_cell(line_origin + written, absolute_row, static_cast<std::uint8_t>(byte), attribute);
      ++written;
    }
  }
  // After a line feed the column counts only the characters since the last feed. Printing
  // "ab\ncde" at column 5 therefore ends at column 3, one row down.
  tui_state.screen.print_column = static_cast<std::int16_t>(had_line_feed ? written : column + written);
  // cursor_to stores the same position again and moves the console cursor to it.
  cursor_to(tui_state.screen.print_column, tui_state.screen.print_row);
}

void put_cell(int column, int row, std::uint8_t character, std::uint8_t attribute) {
  write_cell(column, row, character, attribute);
}

std::uint16_t read_cell(int column, int row) {
  const int index = row * SCREEN_COLUMNS + column;
  // Reads off the screen return 0, meaning character 0 with attribute 0.
  if (index < 0 || index >= SCREEN_CELLS) return 0;
  return text_memory()[static_cast<std::size_t>(index)];
}

void cursor_to(std::int16_t column, std::int16_t row) {
  // console_goto takes 1-based window-relative coordinates.
  console_goto(column + 1, row + 1);
  tui_state.screen.print_column = column;
  tui_state.screen.print_row = row;
}

void toggle_highlight(int test_column, int test_row, int first_column, int last_column, int row) {
  // Only the background bits 4 to 6 of the test cell are compared. When they match the normal bar
  // colour, the run becomes selected; any other background makes it normal.
  const std::uint8_t background = cell_attribute(read_cell(test_column, test_row)) & 0x70;
  const std::uint8_t new_background =
      background == colour(COLOUR_BAR_NORMAL) ? colour(COLOUR_BAR_SELECTED) : colour(COLOUR_BAR_NORMAL);
  for (int column = first_column; column <= last_column; ++column) {
    const std::uint16_t cell = read_cell(column, row);
    // Each cell keeps its character and its low foreground nibble; only the background is
    // replaced.
    write_cell(column, row, cell_character(cell),
               static_cast<std::uint8_t>((cell_attribute(cell) & 0x0F) | new_background));
  }
}

void clear_to_plain_screen() {
  constexpr std::uint8_t LIGHT_GREY_ON_BLACK = 0x07;
  console_set_attribute(LIGHT_GREY_ON_BLACK);
  console_clear();
}

}  // namespace keytune

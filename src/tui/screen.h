#pragma once
// Direct screen output: every character goes straight into the text memory.
#include <cstdint>

#include "tui/colour_scheme.h"

namespace keytune {

struct ScreenState {
  std::uint16_t print_colour = 0;  // attribute every screen_print starts with
  std::int16_t print_column = 0;   // window-relative, where the last print or cursor_to ended
  std::int16_t print_row = 0;
};

inline constexpr std::int16_t KEEP = -1;  // screen_print position: where the last print ended

void set_print_colour(std::uint16_t attribute);

// Formats into 128 bytes (longer results are cut) and writes cell by cell at
// (column, row) of the current text window. In the formatted text "~" and
// the next byte set the attribute for the rest of the call, and a line feed
// continues at the window's left edge one row down. Nothing is clipped.
[[gnu::format(printf, 3, 4)]] void screen_print(std::int16_t column, std::int16_t row, const char* format, ...);

// Writes one cell at an absolute 0-based position.
void put_cell(int column, int row, std::uint8_t character, std::uint8_t attribute);
std::uint16_t read_cell(int column, int row);

// Places the console cursor at a window-relative 0-based position.
void cursor_to(std::int16_t column, std::int16_t row);

// Shows or removes a highlight bar over the cells [first_column, last_column]
// of an absolute row: the background of the test cell decides which.
void toggle_highlight(int test_column, int test_row, int first_column, int last_column, int row);

// Clears the whole screen to blanks in light grey on black, as the program
// leaves it when it ends.
void clear_to_plain_screen();

}  // namespace keytune

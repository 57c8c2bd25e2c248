#pragma once
// Direct screen output: every character goes straight into the text memory.
#include <cstdint>
#include <string_view>

namespace keytune {

struct ScreenState {
  std::uint16_t print_colour = 0;  // attribute every screen_print starts with
  std::int16_t print_column = 0;   // window-relative, where the last print or cursor_to ended
  std::int16_t print_row = 0;
};

inline constexpr std::int16_t KEEP = -1;  // screen_print position: where the last print ended

void set_print_colour(std::uint16_t attribute);

// Writes the text cell by cell at (column, row) of the current text window,
// in the print colour or in the attribute given, which leaves the print
// colour as it is. A line feed continues at the window's left edge one row
// down; a character code 0 ends the text, and only its first 127 bytes are
// written, as the screen output's buffer held no more. Nothing is clipped.
void screen_print(std::int16_t column, std::int16_t row, std::string_view text);
void screen_print(std::int16_t column, std::int16_t row, std::string_view text, std::uint8_t attribute);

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

#pragma once
// The console layer over the text memory: the current text window (a
// rectangle in the console's 1-based counting), its text attribute and its
// cursor, relative to the window.
#include <cstdint>

namespace keytune {

struct TextWindowState {
  int left = 1;  // absolute, 1-based, inclusive
  int top = 1;
  int right = 80;
  int bottom = 25;
  std::uint8_t attribute = 0x07;
  int cursor_x = 1;  // 1-based, relative to the window
  int cursor_y = 1;
  bool operator==(const TextWindowState&) const = default;
};

TextWindowState console_state();
// Makes the rectangle the text window, with the cursor at its top-left;
// a rectangle that does not fit on the screen is refused, as by DOS consoles.
void console_set_window(int left, int top, int right, int bottom);
void console_set_attribute(std::uint8_t attribute);
// Fills the window with blanks in the text attribute; cursor to its top-left.
void console_clear();
// Places the cursor inside the window; positions outside it are ignored.
void console_goto(int x, int y);
// Absolute 0-based position of the cursor, for presenting the screen.
int console_cursor_column();
int console_cursor_row();

}  // namespace keytune

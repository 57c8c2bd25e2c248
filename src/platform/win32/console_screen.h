#pragma once
// The text memory on a console screen buffer of the program's own: the
// cells written as they are (the console's attributes are the PC's),
// only the rows that changed, then the cursor.
#include <array>
#include <cstdint>

#include "platform/text_memory.h"
#include "platform/win32/windows_api.h"

namespace keytune {

// The console attribute that shows a DOS attribute: the same bits where
// colour may be used, else grey on black with a light background as
// reverse video and a bright foreground as white, as a monochrome display.
WORD console_attribute(std::uint8_t dos_attribute, bool colour);

class ConsoleScreen {
 public:
  ConsoleScreen(HANDLE buffer, bool colour);

  // Writes the rows that differ from the frame shown last, and places the
  // cursor at the absolute 0-based position.
  void show(const TextMemory& cells, int cursor_column, int cursor_row);
  // The next frame is written whole.
  void invalidate() { shown_valid_ = false; }
  // Clears the buffer and tells, on its first row, that it is smaller than
  // the screen needs; the next frame is written whole.
  void show_size_message(int columns, int rows);

 private:
  void write_rows(const TextMemory& cells, int first, int last);

  HANDLE buffer_;
  bool colour_;
  TextMemory shown_{};
  bool shown_valid_ = false;
  std::array<CHAR_INFO, SCREEN_CELLS> characters_{};
};

}  // namespace keytune

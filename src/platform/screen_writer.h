#pragma once
// Turns frames of the emulated text screen into the bytes that bring a
// terminal from the last frame to the next: only the cells that look
// different, each row by its cheapest update, then the cursor.
#include <array>
#include <string>

#include "platform/row_update.h"
#include "platform/text_memory.h"

namespace keytune {

struct TerminalCaps {
  bool utf8 = true;  // glyphs as Unicode; otherwise ASCII and DEC line drawing
  int colours = 16;  // 16 or more, 8 (bright as bold), or fewer (monochrome renditions)
  bool bce = true;   // erasing fills with the current background
  bool erase_characters = true;  // the terminal has ECH
};

class ScreenWriter {
 public:
  explicit ScreenWriter(TerminalCaps caps);

  // The bytes from the last frame sent to this one, ending with the cursor at
  // the given 0-based cell (clamped to the screen). The first frame, and the
  // first after invalidate(), resets the pen, clears the terminal and paints
  // everything. Between frames the terminal keeps the pen of the last one.
  std::string render(const TextMemory& cells, int cursor_column, int cursor_row);

  // Forgets what the terminal shows, after something else wrote to it.
  void invalidate();

 private:
  TerminalCaps caps_;
  bool valid_ = false;
  std::array<Appearance, SCREEN_CELLS> shown_{};
  TerminalState state_;
};

}  // namespace keytune

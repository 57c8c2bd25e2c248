#pragma once
// The device behind the console: it shows the text memory, delivers keys,
// sounds tones and ends the process. The real terminal and the scripted
// terminal of the tests are the two kinds; the rest of the program never
// knows which one it talks to.
#include <cstdint>
#include <string_view>

#include "keys/key_code.h"
#include "platform/display.h"
#include "platform/text_memory.h"

namespace keytune {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the cells with the cursor at an absolute 0-based position, their
  // attributes as the display shows them.
  virtual void present(const TextMemory& cells, int cursor_column, int cursor_row, Display display) = 0;
  // Blocks until a key is pressed.
  virtual KeyCode wait_key() = 0;
  // Forgets the keys typed so far that the program has not read, so that
  // the next key is one pressed from now on.
  virtual void discard_typed_ahead() = 0;
  virtual void tone_on(unsigned frequency_hz) = 0;
  virtual void tone_off() = 0;
  virtual void delay(unsigned milliseconds) = 0;
  // The BIOS video mode the display is in: 7 is the monochrome text mode.
  virtual unsigned video_mode() = 0;
  virtual void write_standard_output(std::string_view text) = 0;
  [[noreturn]] virtual void exit_process(int code) = 0;
};

// The terminal the platform services use; it must outlive its use.
void attach_terminal(Terminal& terminal);
Terminal& terminal();

}  // namespace keytune

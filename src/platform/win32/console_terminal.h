#pragma once
// The Windows console the program runs in: key events through the DOS key
// mapping, the text memory on the program's own screen buffer, tones with
// Beep.
#include <string>

#include "platform/host_terminal.h"
#include "platform/type_ahead.h"
#include "platform/win32/console_screen.h"
#include "platform/win32/console_session.h"
#include "platform/win32/windows_api.h"

namespace keytune {

class ConsoleTerminal : public HostTerminal {
 public:
  // Takes over the console of the standard handles. Without colour the
  // program starts in the monochrome video mode and draws grey on black.
  ConsoleTerminal(HANDLE input, HANDLE output, bool colour);

  void present(const TextMemory& cells, int cursor_column, int cursor_row, Display display) override;
  KeyCode wait_key() override;
  void discard_typed_ahead() override;
  void tone_on(unsigned frequency_hz) override { tone_hz_ = frequency_hz; }
  void tone_off() override { tone_hz_ = 0; }
  void delay(unsigned milliseconds) override;
  unsigned video_mode() override { return video_mode_; }
  void write_standard_output(std::string_view text) override { standard_output_ += text; }
  [[noreturn]] void exit_process(int code) override;
  void finish() override;

 private:
  // Shows the last frame presented, if the console does not show it yet.
  void flush();
  void check_size();
  // Takes the console's events into the keys typed ahead; waits for one
  // unless `waiting` is false.
  void take_events(bool waiting);
  [[noreturn]] void console_lost();

  ConsoleSession session_;
  ConsoleScreen screen_;
  unsigned video_mode_;
  bool too_small_ = false;
  COORD message_size_{};  // the size the size message names
  TypeAhead typed_;
  TextMemory last_cells_{};
  int last_cursor_column_ = 0;
  int last_cursor_row_ = 0;
  bool has_frame_ = false;
  bool frame_pending_ = false;
  unsigned tone_hz_ = 0;
  std::string standard_output_;
};

}  // namespace keytune

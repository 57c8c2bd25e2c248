#pragma once
// The terminal the program runs in: raw tty input through the key decoder,
// the text memory presented by the screen writer, tones as the bell.
#include <chrono>
#include <string>

#include "platform/host_terminal.h"
#include "platform/key_decoder.h"
#include "platform/screen_writer.h"
#include "platform/tty/terminal_caps.h"
#include "platform/tty/tty_session.h"
#include "platform/type_ahead.h"

namespace keytune {

class RealTerminal : public HostTerminal {
 public:
  // Takes over the terminal on standard input and output.
  explicit RealTerminal(const TerminalProfile& profile);

  void present(const TextMemory& cells, int cursor_column, int cursor_row, Display display) override;
  KeyCode wait_key() override;
  void discard_typed_ahead() override;
  void tone_on(unsigned frequency_hz) override;
  void tone_off() override {}
  void delay(unsigned milliseconds) override;
  unsigned video_mode() override { return video_mode_; }
  void write_standard_output(std::string_view text) override { standard_output_ += text; }
  [[noreturn]] void exit_process(int code) override;

  // Gives the terminal back as it was: the user's screen where the
  // terminal has an alternate one, otherwise the last frame stays.
  void finish() override;

 private:
  void send(std::string_view bytes);
  // Reads whatever the terminal has sent, without waiting, into the decoder.
  void read_available();
  // The keys decoded so far join those typed ahead, as far as there is room.
  void take_typed_keys();
  // Sends the last frame presented, if the terminal does not show it yet.
  void flush();
  // Acts on what signals reported since: a resize, or a continue after a
  // stop, when the screen may show something else.
  void catch_up();
  void check_size();
  void show_size_message(int columns, int rows);
  [[noreturn]] void terminal_lost();

  TtySession session_;
  ScreenWriter writer_;
  KeyDecoder decoder_;
  TypeAhead typed_;
  unsigned video_mode_;
  bool too_small_ = false;
  TextMemory last_cells_{};
  int last_cursor_column_ = 0;
  int last_cursor_row_ = 0;
  Display last_display_ = Display::COLOUR;
  bool has_frame_ = false;
  bool frame_pending_ = false;
  std::string standard_output_;
};

}  // namespace keytune

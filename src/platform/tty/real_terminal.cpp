#include "platform/tty/real_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/size_message.h"
#include "platform/tty/write_all.h"

namespace keytune {
namespace {

constexpr unsigned MONOCHROME_TEXT_MODE = 7;
constexpr unsigned COLOUR_TEXT_MODE = 3;
// The terminal went away under us (end of input or a hang-up).
constexpr int TERMINAL_LOST_EXIT_CODE = 1;

std::chrono::milliseconds now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

RealTerminal::RealTerminal(const TerminalProfile& profile)
    : session_(STDIN_FILENO, profile.enter_alternate_screen, profile.leave_alternate_screen),
      writer_(profile.caps),
      decoder_({.encoding = profile.caps.utf8 ? InputEncoding::Utf8 : InputEncoding::Latin1,
                .shift_function_keys = profile.shift_function_keys}),
      video_mode_(profile.caps.colours < 8 ? MONOCHROME_TEXT_MODE : COLOUR_TEXT_MODE) {
  check_size();
}

void RealTerminal::send(std::string_view bytes) { write_all(STDOUT_FILENO, bytes); }

void RealTerminal::check_size() {
  winsize size{};
  int columns = SCREEN_COLUMNS;
  int rows = SCREEN_ROWS;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns = size.ws_col;
    rows = size.ws_row;
  }
  const bool too_small = columns < SCREEN_COLUMNS || rows < SCREEN_ROWS;
  if (too_small) show_size_message(columns, rows);
  // A terminal may reset its scroll region, reflow or drop lines when its
  // size changes, even while it reads a frame, and the size message covers
  // the screen: the next frame starts afresh.
  writer_.invalidate();
  too_small_ = too_small;
  frame_pending_ = has_frame_;
  flush();
}

void RealTerminal::show_size_message(int columns, int rows) {
  send("\x1b[0m\x1b(B\x1b[H\x1b[2J");
  send(size_message(columns, rows));
}

// Frames are sent only when the program is about to wait, so that keys
// already typed ahead (a paste) are not slowed down by frames nobody sees.
void RealTerminal::present(const TextMemory& cells, int cursor_column, int cursor_row, Display display) {
  last_cells_ = cells;
  last_cursor_column_ = cursor_column;
  last_cursor_row_ = cursor_row;
  last_display_ = display;
  has_frame_ = true;
  frame_pending_ = true;
}

void RealTerminal::flush() {
  if (!frame_pending_ || too_small_) return;
  frame_pending_ = false;
  send(writer_.render(last_cells_, last_cursor_column_, last_cursor_row_, last_display_));
}

void RealTerminal::catch_up() {
  // Both flags are taken, so that one new frame answers both.
  const bool continued = session_.take_continued();
  const bool resized = session_.take_resize();
  if (continued || resized) check_size();
}

void RealTerminal::read_available() {
  char bytes[4096];
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count <= 0) return;
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), now());
  }
}

// Everything typed while the program was busy is taken in at once, so that
// the bound holds however long the program took.
void RealTerminal::take_typed_keys() {
  read_available();
  while (const auto key = decoder_.next(now())) {
    if (typed_.add(*key) == TypeAhead::Added::first_lost) send("\a");
  }
}

void RealTerminal::discard_typed_ahead() {
  read_available();
  decoder_.discard_received();
  typed_.clear();
}

KeyCode RealTerminal::wait_key() {
  for (;;) {
    catch_up();
    take_typed_keys();
    if (const auto key = typed_.take()) {
      if (!too_small_) return *key;
      continue;
    }
    typed_.caught_up();
    flush();
    int timeout_ms = -1;
    if (const auto deadline = decoder_.deadline()) {
      timeout_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, (*deadline - now()).count()));
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {session_.wake_fd(), POLLIN, 0}};
    if (::poll(fds, 2, timeout_ms) < 0) {
      if (errno == EINTR) continue;
      terminal_lost();
    }
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (::read(session_.wake_fd(), drain, sizeof drain) > 0) {
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      char bytes[4096];
      const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
      const bool hung_up = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
      if (count > 0) {
        decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), now());
      } else if (count < 0 ? errno != EINTR && errno != EAGAIN : hung_up) {
        // An empty read is the end only on a hang-up: raw reads return at
        // once when the input poll() saw has gone meanwhile.
        terminal_lost();
      }
    }
  }
}

void RealTerminal::tone_on(unsigned) {
  catch_up();
  flush();
  send("\a");
}

void RealTerminal::delay(unsigned milliseconds) {
  catch_up();
  flush();
  timespec remaining{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1'000'000L};
  while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

// The last frame matters only where it stays on the screen.
void RealTerminal::finish() {
  if (!session_.uses_alternate_screen()) flush();
  session_.restore();
}

void RealTerminal::exit_process(int code) {
  finish();
  // A message goes where the shell carries on: on its own screen, or below
  // the last frame. An end without one leaves the cursor where it is.
  if (!standard_output_.empty()) {
    if (!session_.uses_alternate_screen()) send("\x1b[25;1H\r\n");
    write_all(STDOUT_FILENO, standard_output_);
  }
  std::_Exit(code);
}

void RealTerminal::terminal_lost() {
  session_.restore();
  std::_Exit(TERMINAL_LOST_EXIT_CODE);
}

}  // namespace keytune

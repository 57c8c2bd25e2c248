#include "platform/win32/console_terminal.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "platform/win32/key_event.h"

namespace keytune {
namespace {

constexpr unsigned MONOCHROME_TEXT_MODE = 7;
constexpr unsigned COLOUR_TEXT_MODE = 3;
// The console went away under us.
constexpr int CONSOLE_LOST_EXIT_CODE = 1;
constexpr DWORD SIZE_CHECK_MS = 250;

void write_to(HANDLE output, std::string_view text) {
  DWORD written = 0;
  while (!text.empty() && WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written > 0) {
    text.remove_prefix(written);
  }
}

}  // namespace

ConsoleTerminal::ConsoleTerminal(HANDLE input, HANDLE output, bool colour)
    : session_(input, output),
      screen_(session_.screen_buffer(), colour),
      video_mode_(colour ? COLOUR_TEXT_MODE : MONOCHROME_TEXT_MODE) {
  check_size();
}

void ConsoleTerminal::check_size() {
  const COORD size = session_.window_size();
  const bool was_too_small = too_small_;
  too_small_ = size.X < SCREEN_COLUMNS || size.Y < SCREEN_ROWS;
  if (too_small_) {
    // The message stays as it is while the size does.
    if (!was_too_small || size.X != message_size_.X || size.Y != message_size_.Y) {
      screen_.show_size_message(size.X, size.Y);
      message_size_ = size;
    }
  } else {
    // The host may have cleared or moved what was shown.
    screen_.invalidate();
    frame_pending_ = has_frame_;
  }
}

// Frames are shown only when the program is about to wait, so that keys
// already typed ahead (a paste) are not slowed down by frames nobody sees.
void ConsoleTerminal::present(const TextMemory& cells, int cursor_column, int cursor_row, Display) {
  last_cells_ = cells;
  last_cursor_column_ = cursor_column;
  last_cursor_row_ = cursor_row;
  has_frame_ = true;
  frame_pending_ = true;
}

void ConsoleTerminal::flush() {
  if (!frame_pending_ || too_small_) return;
  frame_pending_ = false;
  screen_.show(last_cells_, last_cursor_column_, last_cursor_row_);
}

void ConsoleTerminal::take_events(bool waiting) {
  for (bool wait = waiting;; wait = false) {
    DWORD available = 0;
    if (!wait && (!GetNumberOfConsoleInputEvents(session_.input(), &available) || available == 0)) return;
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (!ReadConsoleInputW(session_.input(), records, static_cast<DWORD>(std::size(records)), &count)) console_lost();
    bool resized = false;
    for (DWORD i = 0; i < count; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) resized = true;
      if (record.EventType != KEY_EVENT) continue;
      const auto key = dos_key_of(record.Event.KeyEvent);
      if (!key) continue;
      for (WORD repeat = 0; repeat < std::max<WORD>(record.Event.KeyEvent.wRepeatCount, 1); ++repeat) {
        // A key lost to a full buffer beeps once, as the PC's keyboard did.
        if (typed_.add(*key) == TypeAhead::Added::first_lost) MessageBeep(0xFFFFFFFF);
      }
    }
    if (resized) check_size();
  }
}

void ConsoleTerminal::discard_typed_ahead() {
  take_events(false);
  typed_.clear();
}

// Everything typed while the program was busy is taken in first, so that
// the bound holds however long the program took.
KeyCode ConsoleTerminal::wait_key() {
  for (;;) {
    take_events(false);
    if (const auto key = typed_.take()) {
      // While the size message shows, keys would act on a screen nobody sees.
      if (!too_small_) return *key;
      continue;
    }
    typed_.caught_up();
    flush();
    // The classic console reports a change of its buffer's size, not of its
    // window's: while the window is too small, its size is looked at often.
    if (too_small_ && WaitForSingleObject(session_.input(), SIZE_CHECK_MS) == WAIT_TIMEOUT) {
      check_size();
      continue;
    }
    take_events(true);
  }
}

// Beep sounds for the time it is given; a host without a speaker may
// return at once, and the program's pauses stay as long all the same.
void ConsoleTerminal::delay(unsigned milliseconds) {
  flush();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  if (tone_hz_ != 0) Beep(tone_hz_, milliseconds);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  if (left.count() > 0) Sleep(static_cast<DWORD>(left.count()));
}

// The last frame goes to the program's buffer too: a console host that
// does not repaint the user's buffer when it becomes active again (wine's,
// on a terminal) then leaves that frame, as a terminal without an
// alternate screen does on Linux.
void ConsoleTerminal::finish() {
  flush();
  session_.restore();
}

void ConsoleTerminal::exit_process(int code) {
  finish();
  write_to(session_.user_buffer(), standard_output_);
  ExitProcess(static_cast<UINT>(code));
}

void ConsoleTerminal::console_lost() {
  session_.restore();
  ExitProcess(CONSOLE_LOST_EXIT_CODE);
}

}  // namespace keytune

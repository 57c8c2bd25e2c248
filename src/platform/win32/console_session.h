#pragma once
// Owns the console for the run: a screen buffer of the program's own, 80x25,
// made the active one, and key events read raw (Ctrl-C is a key, not a
// signal). The user's buffer, its size and the input modes come back on
// every way out: the end, an exit with a code, a console control event
// (Ctrl-Break, the window closed, shutdown) and a crash.
#include "platform/win32/windows_api.h"

namespace keytune {

class ConsoleSession {
 public:
  ConsoleSession(HANDLE input, HANDLE user_buffer);
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // Gives the console back; safe to call more than once, and from the
  // thread that delivers console control events.
  void restore();

  HANDLE input() const;
  HANDLE screen_buffer() const;
  HANDLE user_buffer() const;
  // The size of the window onto the program's buffer, in cells.
  COORD window_size() const;
};

}  // namespace keytune

#pragma once
// Owns the tty state for the run: raw mode and the alternate screen in, the
// saved modes and the user's screen back on every way out, including signals
// and crashes.
#include <termios.h>

#include <string_view>

namespace keytune {

class TtySession {
 public:
  // Puts the terminal on the descriptor into raw mode and, where it has
  // one, onto its alternate screen with these bytes (none: empty).
  TtySession(int fd, std::string_view enter_alternate_screen, std::string_view leave_alternate_screen);
  ~TtySession();
  TtySession(const TtySession&) = delete;
  TtySession& operator=(const TtySession&) = delete;

  // Gives the terminal its modes and the user's screen back; safe to call
  // more than once.
  void restore();
  // Whether the program draws on the alternate screen, so that the user's
  // screen comes back by itself at the end.
  bool uses_alternate_screen() const;
  // Reads the self-pipe end that signals of interest (resize, continue
  // after a stop) write to; see take_resize() and take_continued().
  int wake_fd() const;
  bool take_resize();
  bool take_continued();
};

}  // namespace keytune

#pragma once
// Owns the tty state for the run: raw mode in, the saved modes back on every
// way out, including signals and crashes.
#include <termios.h>

namespace keytune {

class TtySession {
 public:
  // Puts the terminal on the descriptor into raw mode.
  explicit TtySession(int fd);
  ~TtySession();
  TtySession(const TtySession&) = delete;
  TtySession& operator=(const TtySession&) = delete;

  // Gives the terminal its modes back; safe to call more than once.
  void restore();
  // Reads the self-pipe end that signals of interest (resize, continue
  // after a stop) write to; see take_resize() and take_continued().
  int wake_fd() const;
  bool take_resize();
  bool take_continued();
};

}  // namespace keytune

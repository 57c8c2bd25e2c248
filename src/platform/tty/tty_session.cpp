#include "platform/tty/tty_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "platform/posix/temporary_file.h"
#include "platform/tty/write_all.h"

namespace keytune {
namespace {

// A byte sequence built before the handlers are installed, so that they
// only ever read it.
class SignalSafeBytes {
 public:
  void assign(std::initializer_list<std::string_view> parts) {
    size_ = 0;
    for (const std::string_view part : parts) {
      std::memcpy(bytes_ + size_, part.data(), part.size());
      size_ += part.size();
    }
  }
  std::string_view view() const { return {bytes_, size_}; }

  // Longer capabilities than this are no alternate screen worth having.
  static constexpr std::size_t LONGEST_SCREEN_SWITCH = 64;
  // Room for one screen switch and the program's own bytes.
  static constexpr std::size_t CAPACITY = 2 * LONGEST_SCREEN_SWITCH;

 private:
  char bytes_[CAPACITY];
  std::size_t size_ = 0;
};

// Everything the signal handlers touch: plain data, set up before the
// handlers are installed.
struct SignalSafeState {
  int fd = -1;
  termios saved{};
  termios raw{};
  SignalSafeBytes enter;          // on the alternate screen, in the program's modes
  SignalSafeBytes restore;        // modes back, off the alternate screen
  SignalSafeBytes leave_quickly;  // the same, and below the last frame without an alternate screen
  bool alternate_screen = false;
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
  int wake_pipe[2] = {-1, -1};
};
SignalSafeState state;

// The crash handler's own stack, so that it runs after a stack overflow too.
alignas(16) char crash_stack[64 * 1024];

void provide_crash_stack() {
  stack_t current{};
  // A sanitizer may have set up its own already; that one serves as well.
  if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) return;
  stack_t stack{};
  stack.ss_sp = crash_stack;
  stack.ss_size = sizeof crash_stack;
  sigaltstack(&stack, nullptr);
}

// ASCII character set; autowrap off, so that writing the last column never
// scrolls; cursor keys in normal mode; numeric keypad.
constexpr std::string_view ENTER_BYTES = "\x1b(B\x1b[?7l\x1b[?1l\x1b>";
// Default rendition, ASCII character set, autowrap and a visible cursor.
constexpr std::string_view RESTORE_BYTES = "\x1b[0m\x1b(B\x1b[?7h\x1b[?25h";
// Without an alternate screen the last frame stays; after a signal the shell
// continues below it.
constexpr std::string_view BELOW_THE_SCREEN_BYTES = "\x1b[25;1H\r\n";

static_assert(std::max(ENTER_BYTES.size(), RESTORE_BYTES.size() + BELOW_THE_SCREEN_BYTES.size()) <=
              SignalSafeBytes::CAPACITY - SignalSafeBytes::LONGEST_SCREEN_SWITCH);

// A terminal that reads nothing (a stalled link) gets this long to take the
// restore bytes before an ending signal goes on without them.
constexpr std::chrono::milliseconds RESTORE_PATIENCE{100};

// Every signal whose default action ends the process, besides the crashes.
constexpr int ENDING_SIGNALS[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,  SIGPIPE,
                                  SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,  SIGSTKFLT};
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

// Only async-signal-safe calls from here on.
void wake() {
  const char byte = 1;
  const int saved_errno = errno;
  (void)!::write(state.wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

// Marked active first, so that a signal in between still restores.
void enter_raw() {
  state.active = 1;
  tcsetattr(state.fd, TCSAFLUSH, &state.raw);
  write_all(state.fd, state.enter.view());
}

// Never waits for the terminal: the modes are set at once, and the bytes
// are written only as far as the terminal takes them in a short while.
void restore_from_signal() {
  if (!state.active) return;
  state.active = 0;
  // Stopped and sent to the background, the shell has the terminal in its
  // own modes; touching it now would only stop the process again (SIGTTOU).
  const pid_t foreground = tcgetpgrp(state.fd);
  if (foreground > 0 && foreground != getpgrp()) return;
  tcsetattr(state.fd, TCSANOW, &state.saved);
  write_within(state.fd, state.leave_quickly.view(), RESTORE_PATIENCE);
}

// The hidden file of a save goes first, before the terminal, which may
// take its while.
void on_ending_signal(int signal_number) {
  remove_unfinished_save();
  restore_from_signal();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// `block_all` keeps every other handler out while this one runs; the
// continue that comes with a kill of a stopped job would otherwise run
// first and stop the process again before it could end.
void install(int signal_number, void (*handler)(int), int flags, bool block_all = false) {
  struct sigaction action {};
  action.sa_handler = handler;
  if (block_all) {
    sigfillset(&action.sa_mask);
  } else {
    sigemptyset(&action.sa_mask);
  }
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

void on_stop(int) {
  const int saved_errno = errno;
  const bool was_active = state.active;
  restore_from_signal();
  // The default action stops the process; SIGTSTP must be unblocked for it,
  // or it would wait until this handler returns and then reach it again.
  install(SIGTSTP, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // Running again after the stop, or at once in an orphaned process group,
  // which the kernel does not stop.
  install(SIGTSTP, on_stop, SA_RESTART);
  if (was_active) enter_raw();
  state.continued = 1;
  wake();
  errno = saved_errno;
}

// Any stop ends here, SIGSTOP too: the shell has had the terminal and may
// have set its own modes and written over the screen.
void on_continue(int) {
  const int saved_errno = errno;
  if (state.active) enter_raw();
  state.continued = 1;
  wake();
  errno = saved_errno;
}

void on_resize(int) {
  state.resized = 1;
  wake();
}

void install_ending_handlers() {
  for (int signal_number : ENDING_SIGNALS) install(signal_number, on_ending_signal, 0, true);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    install(signal_number, on_ending_signal, 0, true);
  }
  provide_crash_stack();
  for (int signal_number : CRASH_SIGNALS) {
    install(signal_number, on_ending_signal, SA_RESETHAND | SA_ONSTACK, true);
  }
}

}  // namespace

TtySession::TtySession(int fd, std::string_view enter_alternate_screen, std::string_view leave_alternate_screen) {
  state.fd = fd;
  if (tcgetattr(fd, &state.saved) != 0) throw std::runtime_error(std::strerror(errno));
  if (pipe2(state.wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error(std::strerror(errno));

  state.raw = state.saved;
  state.raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | INPCK | BRKINT | PARMRK);
  state.raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  state.raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  state.raw.c_cflag |= CS8;
  // Reads never block: input that poll() reported may be gone by the read,
  // flushed by a stop or taken by the shell meanwhile.
  state.raw.c_cc[VMIN] = 0;
  state.raw.c_cc[VTIME] = 0;

  state.alternate_screen =
      !enter_alternate_screen.empty() && !leave_alternate_screen.empty() &&
      std::max(enter_alternate_screen.size(), leave_alternate_screen.size()) <= SignalSafeBytes::LONGEST_SCREEN_SWITCH;
  if (state.alternate_screen) {
    state.enter.assign({enter_alternate_screen, ENTER_BYTES});
    state.restore.assign({RESTORE_BYTES, leave_alternate_screen});
    state.leave_quickly = state.restore;
  } else {
    state.enter.assign({ENTER_BYTES});
    state.restore.assign({RESTORE_BYTES});
    state.leave_quickly.assign({RESTORE_BYTES, BELOW_THE_SCREEN_BYTES});
  }

  install_ending_handlers();
  install(SIGTSTP, on_stop, SA_RESTART);
  install(SIGCONT, on_continue, SA_RESTART);
  install(SIGWINCH, on_resize, SA_RESTART);

  enter_raw();
}

TtySession::~TtySession() { restore(); }

void TtySession::restore() {
  if (!state.active) return;
  // Signals that arrive from now on end the process the default way.
  sigset_t block, previous;
  sigfillset(&block);
  sigprocmask(SIG_BLOCK, &block, &previous);
  state.active = 0;
  tcsetattr(state.fd, TCSADRAIN, &state.saved);
  write_all(state.fd, state.restore.view());
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

bool TtySession::uses_alternate_screen() const { return state.alternate_screen; }

int TtySession::wake_fd() const { return state.wake_pipe[0]; }

bool TtySession::take_resize() {
  if (!state.resized) return false;
  state.resized = 0;
  return true;
}

bool TtySession::take_continued() {
  if (!state.continued) return false;
  state.continued = 0;
  return true;
}

}  // namespace keytune

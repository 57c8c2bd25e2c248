/*
 * Drives a program on a pseudo-terminal for end-to-end tests. The constructor fills the working
 * folder, opens the pty at the requested size, and forks the program onto the slave as its
 * controlling terminal. The harness keeps the master, set non-blocking, and keeps the slave itself
 * open. Every public wait loops over pump, which polls the master in short slices, feeds what it
 * reads to the emulated screen and the output log, writes queued input, and reaps the child
 * without blocking. Once exit_ is set, no further signals are sent to the pid.
 */
#include "e2e/pty_terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "e2e/child_image.h"

namespace keytune::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// How long to keep reading once the program has ended: the kernel may
// still hold the last of its output for a moment.
constexpr Milliseconds QUIET_AFTER_EXIT{50};
// Poll slice while the program runs: its exit makes no event on the
// master, because the harness keeps the slave open.
constexpr Milliseconds POLL_SLICE{20};
// Bounds one send, so input the program never takes becomes a test failure rather than a hang.
constexpr Milliseconds SEND_TIMEOUT{5000};

// The program gets the slave only as its standard streams, never as a
// stray descriptor that would keep the terminal open.
void close_on_exec(int fd) { fcntl(fd, F_SETFD, FD_CLOEXEC); }

// Binary mode writes the bytes unchanged. A failed flush throws before the program can start with
// a partial file.
void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

// This one id is used both as the user and as the group that as_ordinary_user switches to and
// hands the folder to.
constexpr uid_t ORDINARY_USER = 65534;

// The folder and everything in it become the ordinary user's.
void give_to_ordinary_user(const std::filesystem::path& folder) {
  // Only the folder and its direct entries change owner: directory_iterator does not descend, and
  // lchown changes a symbolic link itself, not its target.
  std::vector<std::filesystem::path> paths{folder};
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    paths.push_back(entry.path());
  }
  for (const auto& path : paths) {
    if (lchown(path.c_str(), ORDINARY_USER, ORDINARY_USER) != 0) {
      throw std::system_error(errno, std::generic_category(), "lchown " + path.string());
    }
  }
}

// A passed deadline yields a zero poll timeout, never a negative one that poll would treat as no
// timeout at all.
Milliseconds until(Clock::time_point deadline) {
  return std::max(Milliseconds{0}, std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()));
}

}  // namespace

PtyTerminal::PtyTerminal(PtyOptions options)
    : screen_(options.columns, options.rows, [this](std::string_view reply) { pending_input_ += reply; }) {
  if (options.folder.empty()) {
    // own_directory_ owns the fresh directory, so it lives as long as the terminal. A given folder
    // is used as it is and is not removed.
    directory_ = own_directory_.emplace().path();
  } else {
    directory_ = options.folder;
  }
  for (const auto& [name, bytes] : options.files) write_file(directory_ / name, bytes);
  screen_.feed(options.shown_before);
  for (int row = 0; row < options.rows; ++row) screen_before_.rows.push_back(screen_.row_text(row));
  screen_before_.cursor = screen_.cursor();
  // This runs after the files are written and before the ownership change, so anything it creates
  // is handed over too.
  if (options.prepare_folder) options.prepare_folder(directory_);
  // Rights are dropped only when running as root. Otherwise the flag is ignored and the program
  // runs as the caller.
  const bool drop_rights = options.as_ordinary_user && geteuid() == 0;
  if (drop_rights) give_to_ordinary_user(directory_);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::system_error(errno, std::generic_category(), "openpty");
  }
  // A non-blocking master lets read_output drain until EAGAIN, and lets write_input stop at a full
  // buffer without stalling pump.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  close_on_exec(master_);
  close_on_exec(slave_);
  // The modes are read before the fork, so modes_before_ holds what the program found rather than
  // what it set.
  tcgetattr(slave_, &modes_before_);

  const std::string home = directory_.string();
  const ChildImage image(options.program, options.arguments, home,
                         pinned_environment(home, options.term, options.environment));
  pid_ = fork();
  if (pid_ < 0) {
    // errno is saved first because the close calls may change it.
    const int error = errno;
    close(master_);
    close(slave_);
    throw std::system_error(error, std::generic_category(), "fork");
  }
  if (pid_ == 0) {
    // The tests end it by signals that dump core too; no core file is wanted.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // setsid followed by TIOCSCTTY makes the slave the child's controlling terminal, so resizes
    // reach it as SIGWINCH.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    dup2(slave_, STDERR_FILENO);
    // Exit status 126 tells that the user could not be taken on.
    if (drop_rights && (setgroups(0, nullptr) != 0 || setgid(ORDINARY_USER) != 0 || setuid(ORDINARY_USER) != 0)) {
      _exit(126);
    }
    image.exec();
  }
}

// Only an unreaped child is killed and waited for, so a finished run never signals a pid that may
// since have been reused.
PtyTerminal::~PtyTerminal() {
  if (!exit_) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  close(slave_);
}

void PtyTerminal::send(std::string_view bytes) {
  pending_input_ += bytes;
  const auto deadline = Clock::now() + SEND_TIMEOUT;
  // The loop stops early once the master is closed or hung up. Leftover input is reported and then
  // cleared, so a later send does not send it again.
  while (!pending_input_.empty() && master_ >= 0 && !hung_up_ && Clock::now() < deadline) {
    pump(std::min(POLL_SLICE, until(deadline)));
  }
  if (!pending_input_.empty()) {
    ADD_FAILURE() << "the program did not take " << pending_input_.size() << " bytes of input\n" << report();
    pending_input_.clear();
  }
}

::testing::AssertionResult PtyTerminal::wait_until(const std::function<bool()>& condition, Milliseconds timeout,
                                                   std::string_view what) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (condition()) return ::testing::AssertionSuccess();
    // After the exit, each wait keeps going while output still arrives. The first quiet 50 ms ends
    // it as a failure instead of waiting out the whole timeout.
    if (exit_ && !pump(QUIET_AFTER_EXIT)) {
      return ::testing::AssertionFailure() << "the program ended while waiting for " << what << "\n" << report();
    }
    if (Clock::now() >= deadline) {
      return ::testing::AssertionFailure() << "waited " << timeout.count() << " ms for " << what << "\n" << report();
    }
    pump(std::min(POLL_SLICE, until(deadline)));
  }
}

void PtyTerminal::idle(Milliseconds duration) {
  const auto deadline = Clock::now() + duration;
  while (Clock::now() < deadline) pump(std::min(POLL_SLICE, until(deadline)));
}

std::optional<ProcessExit> PtyTerminal::wait_exit(Milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!exit_) {
    if (Clock::now() >= deadline) return std::nullopt;
    pump(std::min(POLL_SLICE, until(deadline)));
  }
  // Pumps until one whole quiet interval passes with nothing read, so the screen holds all the
  // program wrote.
  while (pump(QUIET_AFTER_EXIT)) {
  }
  return exit_;
}

void PtyTerminal::kill(int signal) {
  // Does nothing once the child has been reaped, since its pid may then belong to another process.
  if (!exit_) ::kill(pid_, signal);
}

void PtyTerminal::resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // The kernel's size is set first and the emulator then matches it, so the screen agrees with the
  // size the program reads.
  ioctl(master_, TIOCSWINSZ, &size);
  screen_.resize(columns, rows);
}

void PtyTerminal::close_master() {
  // Setting -1 makes pump only sleep from now on, and keeps the destructor from closing the
  // descriptor again.
  close(master_);
  master_ = -1;
}

// pump only sleeps from now on, so the output piles up in the kernel, where unread_output_bytes
// counts it.
void PtyTerminal::stop_reading() { reading_ = false; }

std::size_t PtyTerminal::unread_output_bytes() const {
  int count = 0;
  // Returns 0 once the master is closed or if the ioctl fails.
  if (master_ < 0 || ioctl(master_, FIONREAD, &count) != 0) return 0;
  return static_cast<std::size_t>(count);
}

std::size_t PtyTerminal::unread_input_bytes() const {
  int count = 0;
  if (ioctl(slave_, FIONREAD, &count) != 0) return 0;
  return static_cast<std::size_t>(count);
}

void PtyTerminal::set_modes(const termios& modes) { tcsetattr(slave_, TCSANOW, &modes); }

// Bytes written on the slave come out of the master like the program's own output, so they reach
// the screen and output_.
void PtyTerminal::write_as_other_program(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t length = write(slave_, bytes.data(), bytes.size());
    if (length > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(length));
    } else if (!(length < 0 && errno == EINTR)) {
      ADD_FAILURE() << "could not write to the terminal: " << std::strerror(errno);
      return;
    }
  }
}

termios PtyTerminal::modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

std::optional<long> PtyTerminal::peak_rss_kib() const {
  if (exit_) return std::nullopt;
  // Takes the first word of each line and skips the rest of it. The value is read as it appears in
  // the file.
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string name;
  long value = 0;
  while (status >> name) {
    if (name == "VmHWM:" && status >> value) return value;
    status.ignore(1 << 16, '\n');
  }
  return std::nullopt;
}

std::string PtyTerminal::report() const {
  std::ostringstream out;
  out << "program ";
  if (exit_) {
    out << "ended: " << *exit_;
  } else {
    out << "running as pid " << pid_;
  }
  out << "; " << output_.size() << " bytes of output\n" << screen_.dump();
  return out.str();
}

bool PtyTerminal::pump(Milliseconds timeout) {
  bool got_output = false;
  // With nothing to read, pump still sleeps out the timeout and reaps, so callers keep their
  // pacing.
  if (master_ < 0 || hung_up_ || !reading_) {
    poll(nullptr, 0, static_cast<int>(timeout.count()));
  } else {
    pollfd ends{
        .fd = master_, .events = static_cast<short>(POLLIN | (pending_input_.empty() ? 0 : POLLOUT)), .revents = 0};
    if (poll(&ends, 1, static_cast<int>(timeout.count())) > 0) {
      // POLLHUP and POLLERR also go through read_output, where the failing read sets hung_up_.
      if (ends.revents & (POLLIN | POLLHUP | POLLERR)) got_output = read_output();
      // Writes whenever input is queued, even on a read-only wakeup. A full buffer just stops the
      // non-blocking write.
      if (!pending_input_.empty()) write_input();
    }
  }
  reap();
  return got_output;
}

bool PtyTerminal::read_output() {
  bool got_output = false;
  char buffer[1 << 16];
  for (;;) {
    // Drains until the master would block, since one wakeup may bring more than one buffer.
    const ssize_t length = read(master_, buffer, sizeof buffer);
    if (length > 0) {
      const std::string_view bytes(buffer, static_cast<std::size_t>(length));
      output_ += bytes;
      screen_.feed(bytes);
      got_output = true;
    } else if (length < 0 && errno == EINTR) {
      continue;
    } else {
      // EAGAIN means drained for now. End of file, or any other error, marks the terminal hung up,
      // and no further reads are tried.
      hung_up_ = !(length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
      return got_output;
    }
  }
}

void PtyTerminal::write_input() {
  while (!pending_input_.empty()) {
    const ssize_t length = write(master_, pending_input_.data(), pending_input_.size());
    if (length > 0) {
      // Only the written prefix is dropped, so a partial write keeps the rest queued in order.
      pending_input_.erase(0, static_cast<std::size_t>(length));
    } else if (!(length < 0 && errno == EINTR)) {
      // EAGAIN or any other error leaves the rest queued for a later pump.
      return;
    }
  }
}

void PtyTerminal::reap() {
  if (exit_) return;
  int status = 0;
  rusage usage{};
  // WNOHANG returns 0 while the child runs. Only a return equal to pid_ records the exit, and it
  // is recorded once.
  if (wait4(pid_, &status, WNOHANG, &usage) == pid_) exit_ = ProcessExit::from(status, usage);
}

}  // namespace keytune::e2e

/*
 * Runs a program with its three standard streams on pipes, in a new session and in a fresh
 * temporary home. It collects what the program writes on output and error until both pipes close
 * or the deadline passes. It then reaps the program with its resource usage, killing it if it is
 * still running at the deadline. Finally it lists the files left in the home.
 */
#include "e2e/piped_run.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "e2e/child_image.h"
#include "e2e/temp_directory.h"

namespace keytune::e2e {

namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
  Pipe() {
    // Close-on-exec keeps every pipe end out of the executed program except the ones dup2 places
    // on 0, 1 and 2, because dup2 clears that flag on the new descriptor.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  }
  ~Pipe() {
    close_read();
    close_write();
  }
  void close_read() { close_end(0); }
  void close_write() { close_end(1); }
  void close_end(int which) {
    if (ends[which] >= 0) close(ends[which]);
    ends[which] = -1;
  }
  int ends[2]{-1, -1};
};

}  // namespace

PipedRun run_piped(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, std::chrono::milliseconds timeout) {
  const TempDirectory directory;
  const std::string home = directory.path().string();
  const ChildImage image(program, arguments, home, pinned_environment(home, "xterm-256color", environment));
  Pipe input, output, error;

  const pid_t pid = fork();
  if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (pid == 0) {
    // A new session leaves the child with no controlling terminal, so the program sees only the
    // pipes.
    setsid();
    dup2(input.ends[0], STDIN_FILENO);
    dup2(output.ends[1], STDOUT_FILENO);
    dup2(error.ends[1], STDERR_FILENO);
    image.exec();
  }
  // Closing both input ends at once gives the program end of file on its first read. Closing the
  // parent's write ends lets output and error report end of file once the child side closes them.
  input.close_read();
  input.close_write();
  output.close_write();
  error.close_write();

  PipedRun run;
  const auto deadline = Clock::now() + timeout;
  pollfd readers[2]{{.fd = output.ends[0], .events = POLLIN, .revents = 0},
                    {.fd = error.ends[0], .events = POLLIN, .revents = 0}};
  std::string* texts[2]{&run.standard_output, &run.standard_error};
  // A pipe drops out when its fd is set to -1, which poll ignores. The loop ends when both have
  // dropped out or time is up.
  while ((readers[0].fd >= 0 || readers[1].fd >= 0) && Clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The max keeps the timeout from going negative, which poll would take as waiting forever. A
    // timeout or an error such as EINTR just retests the deadline.
    if (poll(readers, 2, static_cast<int>(std::max(left.count(), 0L))) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (readers[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t length = read(readers[i].fd, buffer, sizeof buffer);
      if (length > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(length));
      } else if (!(length < 0 && errno == EINTR)) {
        readers[i].fd = -1;
      }
    }
  }

  int status = 0;
  rusage usage{};
  // WNOHANG lets the same deadline bound the reap, with a 10 ms sleep between tries. A program
  // that closed its streams but keeps running is killed, and its exit stays empty.
  while (wait4(pid, &status, WNOHANG, &usage) != pid) {
    if (Clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return run;
    }
    poll(nullptr, 0, 10);
  }
  run.exit = ProcessExit::from(status, usage);
  // This listing runs only after a normal reap, so it shows what the ended program left in its
  // home.
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    run.files_left.push_back(entry.path().filename().string());
  }
  return run;
}

}  // namespace keytune::e2e

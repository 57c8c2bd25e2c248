/*
 * Turns a wait status and the rusage that wait4 filled in into a ProcessExit, and prints one as a
 * single line for failure messages.
 */
#include "e2e/process_exit.h"

#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace keytune::e2e {

ProcessExit ProcessExit::from(int wait_status, const rusage& usage) {
  ProcessExit result;
  result.exited = WIFEXITED(wait_status);
  result.code = result.exited ? WEXITSTATUS(wait_status) : 0;
  result.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  // Seconds and microseconds are summed separately, so no carry is needed. For example, 1 s 700000
  // µs user plus 0 s 500000 µs system gives 1 + 1200000 / 1e6 = 2.2 s.
  result.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  result.peak_rss_kib = usage.ru_maxrss;
  return result;
}

std::ostream& operator<<(std::ostream& out, const ProcessExit& exit) {
  if (exit.exited) {
    out << "exit status " << exit.code;
  } else {
    out << "killed by signal " << exit.signal << " (" << strsignal(exit.signal) << ")";
  }
  return out << ", " << exit.cpu_seconds << " s CPU, peak RSS " << exit.peak_rss_kib << " KiB";
}

}  // namespace keytune::e2e

#pragma once
// How a child process ended, with what it cost, from wait4().
#include <ostream>

struct rusage;

namespace keytune::e2e {

struct ProcessExit {
  bool exited = false;  // by exit(); otherwise killed by `signal`
  int code = 0;
  int signal = 0;
  double cpu_seconds = 0;  // user plus system time
  long peak_rss_kib = 0;

  static ProcessExit from(int wait_status, const rusage& usage);
  bool exited_with(int exit_code) const { return exited && code == exit_code; }
  bool killed_by(int signal_number) const { return !exited && signal == signal_number; }
};

std::ostream& operator<<(std::ostream& out, const ProcessExit& exit);

}  // namespace keytune::e2e

#pragma once
// A program run without a terminal: standard input, output and error are
// pipes, and it has no controlling terminal to fall back on.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "e2e/process_exit.h"

namespace keytune::e2e {

struct PipedRun {
  std::optional<ProcessExit> exit;  // none when it outlived the timeout and was killed
  std::string standard_output;
  std::string standard_error;
  std::vector<std::string> files_left;  // the names in its directory at the end
};

// Runs the program in a fresh, empty temporary directory with an empty
// standard input.
PipedRun run_piped(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, std::chrono::milliseconds timeout);

}  // namespace keytune::e2e

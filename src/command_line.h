#pragma once
// KEYTUNE takes no arguments: it works on the files of the folder it starts
// in. It answers only the usual requests for its usage and its version.
#include <optional>
#include <span>
#include <string_view>

namespace keytune {

// What the command line gets instead of a run: a text for standard output
// or standard error, and the exit status.
struct CommandLineAnswer {
  std::string_view text;
  bool to_standard_error;
  int exit_status;
};

// None for an empty command line, on which the program runs.
std::optional<CommandLineAnswer> answer_command_line(std::span<const char* const> arguments);

}  // namespace keytune

#pragma once
// KEYTUNE's command line: an optional folder to work in, as an editor takes
// a path, and the usual requests for its usage and its version.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace keytune {

// What the command line gets instead of a run: a text for standard output
// or standard error, and the exit status.
struct CommandLineAnswer {
  std::string text;
  bool to_standard_error;
  int exit_status;
};

// A run in the folder given, or in the current one.
struct RunIn {
  std::optional<std::string_view> folder;
};

std::variant<RunIn, CommandLineAnswer> read_command_line(std::span<const char* const> arguments);

// Makes the folder the current one, creating nothing; an answer with one
// line for standard error when it does not exist, is not a folder, or
// cannot be entered.
std::optional<CommandLineAnswer> enter_folder(std::string_view folder);

}  // namespace keytune

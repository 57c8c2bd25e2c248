#pragma once
// The lines of `show`: every option as KEYTUNE's screens word it, one per
// line, with every key of a key list. Lines are "label = value" in the
// records' code page 437; a line without " = " is a heading.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "tools/tgmtool/option_file.h"

namespace keytune::tgmtool {

// The 20 lines of the global options list, then the CW-character settings.
std::vector<std::string> shown_lines(const GlobalOptions& options);
// The 21 lines of the contest-program list, the program-specific global
// options, and their CW-character settings when they are the program's own.
std::vector<std::string> shown_lines(const ContestProgramConfig& program);
std::vector<std::string> shown_lines(const OptionRecord& record);

inline constexpr std::string_view SHOWN_SEPARATOR = " = ";

// A line's label and value, split at its first " = "; none for a heading.
struct ShownOption {
  std::string_view label;
  std::string_view value;
};
std::optional<ShownOption> split_shown_line(std::string_view line);

}  // namespace keytune::tgmtool

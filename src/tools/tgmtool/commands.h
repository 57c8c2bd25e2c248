#pragma once
// The subcommands of tgmtool. Each writes its result to out and each
// error, one line, to err, and returns the exit status.
#include <ostream>
#include <string>
#include <vector>

#include "tools/tgmtool/output_style.h"

namespace keytune::tgmtool {

inline constexpr int EXIT_CLEAN = 0;    // done; no findings, no differences
inline constexpr int EXIT_FOUND = 1;    // check found something, diff found differences
inline constexpr int EXIT_TROUBLE = 2;  // a file could not be read or written, or the command was wrong

struct Output {
  std::ostream& out;
  std::ostream& err;
  OutputStyle style;

  // "tgmtool: " and the message, as one line on err.
  void error(const std::string& message) const;
};

int show_command(const std::vector<std::string>& files, const Output& output);
int check_command(const std::vector<std::string>& files, const Output& output);
int diff_command(const std::string& first, const std::string& second, const Output& output);
int export_command(const std::string& file, const Output& output);
// json_file "-" is standard input.
int import_command(const std::string& json_file, const std::string& file, bool force, const Output& output);

}  // namespace keytune::tgmtool

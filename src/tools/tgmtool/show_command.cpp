/*
 * Prints each named option file as its option lines with values painted, and reports an unreadable
 * file without stopping the files after it.
 */
#include "tools/tgmtool/commands.h"
#include "tools/tgmtool/cp437_text.h"
#include "tools/tgmtool/option_file.h"
#include "tools/tgmtool/shown_lines.h"

namespace keytune::tgmtool {

int show_command(const std::vector<std::string>& files, const Output& output) {
  int status = EXIT_CLEAN;
  bool shown_before = false;
  OptionFileReader reader;
  for (const std::string& file : files) {
    const ReadOutcome read = reader.read(file);
    if (read.problem != ReadProblem::none) {
      output.error(read_problem_text(file, read));
      // One bad file makes the whole run end with the trouble status, while later files are still
      // shown.
      status = EXIT_TROUBLE;
      continue;
    }
    // Several files are told apart by their names, as head does.
    if (files.size() > 1) output.out << (shown_before ? "\n" : "") << output.style.heading(file + ":") << '\n';
    // Set only once a file is shown, so a failed first file puts no blank line before the next
    // heading.
    shown_before = true;
    for (const std::string& line : shown_lines(read.record)) {
      if (const std::optional<ShownOption> option = split_shown_line(line)) {
        output.out << utf8_text(option->label) << SHOWN_SEPARATOR << output.style.value(utf8_text(option->value))
                   << '\n';
      } else {
        output.out << utf8_text(line) << '\n';
      }
    }
  }
  return status;
}

}  // namespace keytune::tgmtool

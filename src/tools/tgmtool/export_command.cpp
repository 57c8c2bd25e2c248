/*
 * Reads one option file and writes it as JSON text on out; a read problem becomes one error line
 * and the trouble status.
 */
#include "tools/tgmtool/commands.h"
#include "tools/tgmtool/json_export.h"
#include "tools/tgmtool/json_text.h"
#include "tools/tgmtool/option_file.h"

namespace keytune::tgmtool {

int export_command(const std::string& file, const Output& output) {
  const ReadOutcome read = read_option_file(file);
  if (read.problem != ReadProblem::none) {
    output.error(read_problem_text(file, read));
    return EXIT_TROUBLE;
  }
  output.out << json_text(record_to_json(read.record));
  return EXIT_CLEAN;
}

}  // namespace keytune::tgmtool

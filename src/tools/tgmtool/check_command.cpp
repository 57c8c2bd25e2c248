/*
 * Runs check over each file with one shared reader. A short record counts as a finding on out, an
 * unreadable file as an error on err, and each finding of a readable record prints as one line.
 * The status is the highest seen across all files.
 */
#include <algorithm>
#include <cstdio>

#include "tools/tgmtool/commands.h"
#include "tools/tgmtool/cp437_text.h"
#include "tools/tgmtool/findings.h"
#include "tools/tgmtool/option_file.h"

namespace keytune::tgmtool {
namespace {

std::string offset_text(std::size_t offset) {
  char text[32];
  // For offset 20 this gives "byte 20 (0x014)"; the hex is padded to three digits.
  std::snprintf(text, sizeof text, "byte %zu (0x%03zX)", offset, offset);
  return text;
}

}  // namespace

int check_command(const std::vector<std::string>& files, const Output& output) {
  int status = EXIT_CLEAN;
  OptionFileReader reader;
  for (const std::string& file : files) {
    const ReadOutcome read = reader.read(file);
    // A short file is what check looks for; a file it cannot read at all is trouble.
    if (read.problem == ReadProblem::short_file) {
      output.out << read_problem_text(file, read) << '\n';
      status = std::max(status, EXIT_FOUND);
      continue;
    }
    if (read.problem != ReadProblem::none) {
      output.error(read_problem_text(file, read));
      status = EXIT_TROUBLE;
      continue;
    }
    for (const Finding& finding : record_findings(read.record)) {
      output.out << file << ": " << offset_text(finding.offset) << ": " << output.style.field(finding.field) << " = "
                 << utf8_text(finding.value) << ": " << finding.problem << '\n';
      status = std::max(status, EXIT_FOUND);
    }
  }
  return status;
}

}  // namespace keytune::tgmtool

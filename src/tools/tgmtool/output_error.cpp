/*
 * Writes an error to err as one prefixed line, newlines turned into spaces.
 */
#include "tools/tgmtool/commands.h"

namespace keytune::tgmtool {

void Output::error(const std::string& message) const {
  std::string line = message;
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  err << "tgmtool: " << line << '\n';
}

}  // namespace keytune::tgmtool

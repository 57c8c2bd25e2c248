/*
 * Colour is offered only when standard output is a terminal.
 */
#include "tools/tgmtool/standard_output.h"

#include <unistd.h>

namespace keytune::tgmtool {

bool prepare_standard_output() { return isatty(STDOUT_FILENO) == 1; }

}  // namespace keytune::tgmtool

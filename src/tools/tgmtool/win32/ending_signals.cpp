#include "tools/tgmtool/ending_signals.h"

namespace keytune::tgmtool {

// Windows ends a console program on Ctrl-C or a closed window from a
// thread of its own, while the save's file is open without sharing and so
// cannot be removed. Its name tells which process wrote it, and the next
// start of KEYTUNE removes it once that process has ended.
void remove_hidden_file_on_ending_signals() {}

}  // namespace keytune::tgmtool

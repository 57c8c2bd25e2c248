/*
 * Opens a probed real terminal only when standard input and output are both terminals; otherwise
 * returns null.
 */
#include "platform/host_terminal.h"

#include <unistd.h>

#include "platform/tty/real_terminal.h"
#include "platform/tty/terminal_caps.h"

namespace keytune {

std::unique_ptr<HostTerminal> open_host_terminal() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return nullptr;
  return std::make_unique<RealTerminal>(probe_terminal());
}

}  // namespace keytune

#pragma once
// The terminal of the machine the program runs on. The build links one
// kind: a tty (platform/tty) or the Windows console (platform/win32); the
// program starts the same way on both and never learns which one it has.
#include <memory>

#include "platform/terminal.h"

namespace keytune {

class HostTerminal : public Terminal {
 public:
  // Gives the terminal back as the program found it.
  virtual void finish() = 0;
};

// Takes over the terminal on standard input and output; none when they are
// not a terminal.
std::unique_ptr<HostTerminal> open_host_terminal();

}  // namespace keytune

#pragma once
// What the real terminal can show, learnt from the locale, terminfo and the
// NO_COLOR convention.
#include <string>

#include "platform/key_decoder.h"
#include "platform/screen_writer.h"

namespace keytune {

struct TerminalProfile {
  TerminalCaps caps;
  // To the alternate screen and back (smcup, rmcup); both empty when the
  // terminal has none, and the program then draws over the shell's screen.
  std::string enter_alternate_screen;
  std::string leave_alternate_screen;
  // Unknown terminals are taken to follow xterm, as nearly all of today's do.
  ShiftFunctionKeys shift_function_keys = ShiftFunctionKeys::Modified;
};

TerminalProfile probe_terminal();

}  // namespace keytune

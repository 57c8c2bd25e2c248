#pragma once
// What the real terminal can show, learnt from the locale and terminfo.
#include "platform/screen_writer.h"

namespace keytune {

struct TerminalProfile {
  TerminalCaps caps;
  bool no_colour_requested = false;  // the NO_COLOR convention is set
};

TerminalProfile probe_terminal();

}  // namespace keytune

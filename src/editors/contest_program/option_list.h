#pragma once
// The contest-program options list on the screen: its lines, in the menu,
// built from the editor's working copy.
#include "config/contest_option_lines.h"

namespace keytune {

// Rebuilds the menu's lines: every item for -1, one item for 0..20,
// nothing for any other item.
void format_contest_options(int item);

}  // namespace keytune

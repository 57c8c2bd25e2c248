#pragma once
// The global options list on the screen: its lines, in the menu, built from
// the editor's working copy.
#include "config/global_option_lines.h"

namespace keytune {

// Rebuilds the menu's lines: every row for -1, one row for 0..19, nothing
// for any other row.
void format_global_options(int row, OptionsMode mode);

}  // namespace keytune

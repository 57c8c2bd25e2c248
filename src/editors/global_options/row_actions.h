#pragma once
// What Enter and Space do on each of the 20 rows of the global options
// list: one entry per row.
#include "config/global_options.h"
#include "editors/global_options/option_list.h"
#include "tui/list_screen.h"

namespace keytune {

struct GlobalOptionRow {
  // Edits the option in place with the row's dialog.
  ListStep (*enter)(GlobalOptions& options);
  // Sets the option to its DEFAULT marker (program-specific mode only).
  void (*reset)(GlobalOptions& options);
};

extern const GlobalOptionRow GLOBAL_OPTION_ROW_ACTIONS[GLOBAL_OPTION_ROWS];

}  // namespace keytune

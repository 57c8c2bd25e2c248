/*
 * Resets the platform, terminal-UI and editors' states in turn for a fresh run.
 */
#include "app/program_state.h"

#include "editors/editors_state.h"
#include "platform/platform_state.h"
#include "tui/tui_state.h"

namespace keytune {

void reset_program_state() {
  reset_platform_state();
  reset_tui_state();
  reset_editors_state();
}

}  // namespace keytune

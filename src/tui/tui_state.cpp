/*
 * Defines the single toolkit state. A reset assigns a freshly built TuiState over it.
 */
#include "tui/tui_state.h"

namespace keytune {

TuiState tui_state;

void reset_tui_state() { tui_state = TuiState{}; }

}  // namespace keytune

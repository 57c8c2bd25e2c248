/*
 * Holds the run's one EditorsState; resetting assigns a value-initialised record.
 */
#include "editors/editors_state.h"

namespace keytune {

EditorsState editors_state;

void reset_editors_state() { editors_state = EditorsState{}; }

}  // namespace keytune

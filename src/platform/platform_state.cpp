/*
 * Defines the one global state; a reset assigns a default-built copy.
 */
#include "platform/platform_state.h"

namespace keytune {

PlatformState platform_state;

void reset_platform_state() { platform_state = PlatformState{}; }

}  // namespace keytune

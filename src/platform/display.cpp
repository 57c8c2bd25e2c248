/*
 * Stores and reads the display mode in the shared platform state.
 */
#include "platform/display.h"

#include "platform/platform_state.h"

namespace keytune {
void set_display(Display shown_as) { platform_state.display = shown_as; }

Display current_display() { return platform_state.display; }

}  // namespace keytune

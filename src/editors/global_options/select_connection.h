#pragma once
// Choosing where a keyer or a disable line is connected: port, pin and
// polarity, one choice window after the other.
#include "config/global_options.h"

namespace keytune {

// True when a port, pin and polarity (or no port) were chosen and stored;
// false when the user cancelled, the connection then as it was.
bool select_connection(PortConnection& connection);

}  // namespace keytune

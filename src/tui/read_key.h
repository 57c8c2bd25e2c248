#pragma once
// One keystroke, whole, as the key code the option files store.
#include "keys/key_code.h"

namespace keytune {

// Waits for a key: an ordinary key as its character code, an extended key
// as its scan code x 256. Shows the current screen before it waits.
KeyCode read_key();

}  // namespace keytune

#pragma once
// The window in which the user presses the key that an option holds.
#include <optional>
#include <string_view>

#include "keys/key_code.h"

namespace keytune {

// Shows the prompt (as text) and the name of the key held now (0xFFFF, the
// DEFAULT marker, as "NONE") and reads one key: Ctrl-X gives 0 (no key),
// Ctrl-C cancels (none), every other key is the new key as read.
std::optional<KeyCode> capture_key(std::string_view prompt, KeyCode held);

}  // namespace keytune

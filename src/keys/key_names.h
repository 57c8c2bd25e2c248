#pragma once
// The names under which every screen shows a key.
#include <cstddef>
#include <string_view>

#include "keys/key_code.h"

namespace keytune {

inline constexpr int EXTENDED_KEY_COUNT = 133;
inline constexpr int CONTROL_KEY_COUNT = 33;
// The longest name a key has: "Ctrl-Right arrow".
inline constexpr std::size_t LONGEST_KEY_NAME = 16;

// Indexed by scan code; "UNKN" where a scan code has no name of its own.
extern const char EXTENDED_KEY_NAMES[EXTENDED_KEY_COUNT][LONGEST_KEY_NAME + 1];
// Indexed by character code 0-32.
extern const char CONTROL_KEY_NAMES[CONTROL_KEY_COUNT][8];

// The name under which the screens show a key; it stays valid for the whole run.
std::string_view key_name(KeyCode code);

// Whether the key has a name of its own rather than "UNKN".
bool has_key_name(KeyCode code);

}  // namespace keytune

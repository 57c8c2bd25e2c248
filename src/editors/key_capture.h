#pragma once
// The small window in which the user presses the key that an option holds.
#include <cstdint>

#include "config/little_endian.h"
#include "keys/key_code.h"

namespace keytune {

inline constexpr std::uint16_t KEY_CAPTURED = 0;
inline constexpr std::uint16_t KEY_CAPTURE_CANCELLED = 1;

// Shows the prompt (as text) and the name of the key held now (0xFFFF, the
// DEFAULT marker, as "NONE"), reads one key and stores it: Ctrl-X stores 0,
// every other key but Ctrl-C is stored as read. Returns KEY_CAPTURED, or
// KEY_CAPTURE_CANCELLED on Ctrl-C with the key unchanged.
std::uint16_t capture_key(const char* prompt, KeyCode& key);
std::uint16_t capture_key(const char* prompt, le_u16& key);

}  // namespace keytune

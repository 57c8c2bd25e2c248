#pragma once
// The 16-bit key code stored in the option files: the character code in the
// low byte for an ordinary key, or 0 there and the scan code in the high
// byte for an extended key; 0 is no key.
#include <cstdint>

namespace keytune {

using KeyCode = std::uint16_t;

inline constexpr KeyCode KEY_NONE = 0;
// Inside key sequences: the exchange sent after receiving 599.
inline constexpr KeyCode KEY_AFTER599 = 0xFFFE;

constexpr std::uint8_t key_character(KeyCode code) { return static_cast<std::uint8_t>(code & 0xFF); }
constexpr std::uint8_t key_scan_code(KeyCode code) { return static_cast<std::uint8_t>(code >> 8); }

}  // namespace keytune

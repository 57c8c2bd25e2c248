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
constexpr bool is_extended_key(KeyCode code) { return key_character(code) == 0; }
constexpr KeyCode extended_key_code(std::uint8_t scan_code) { return static_cast<KeyCode>(scan_code << 8); }

// The keys that the dialogs act on.
inline constexpr KeyCode KEY_CTRL_C = 3;
inline constexpr KeyCode KEY_BACKSPACE = 8;
inline constexpr KeyCode KEY_ENTER = 13;
inline constexpr KeyCode KEY_CTRL_X = 24;
inline constexpr KeyCode KEY_CTRL_Z = 26;
inline constexpr KeyCode KEY_ESC = 27;
inline constexpr KeyCode KEY_SPACE = 32;

inline constexpr KeyCode KEY_F2 = extended_key_code(60);
inline constexpr KeyCode KEY_F10 = extended_key_code(68);
inline constexpr KeyCode KEY_HOME = extended_key_code(71);
inline constexpr KeyCode KEY_UP = extended_key_code(72);
inline constexpr KeyCode KEY_LEFT = extended_key_code(75);
inline constexpr KeyCode KEY_RIGHT = extended_key_code(77);
inline constexpr KeyCode KEY_END = extended_key_code(79);
inline constexpr KeyCode KEY_DOWN = extended_key_code(80);
inline constexpr KeyCode KEY_INSERT = extended_key_code(82);
inline constexpr KeyCode KEY_DELETE = extended_key_code(83);

}  // namespace keytune

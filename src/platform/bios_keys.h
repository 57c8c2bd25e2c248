#pragma once
// Keys as the PC keyboard BIOS reports them: a 16-bit value with the
// character code in the low byte, or 0 there and the scan code in the high
// byte for an extended key (function and cursor keys, Alt combinations).
#include <cstdint>
#include <optional>

namespace keytune {

using BiosKey = std::uint16_t;

namespace scan {
inline constexpr std::uint8_t CTRL_2 = 3;  // the key that types character code 0
inline constexpr std::uint8_t SHIFT_TAB = 15;
inline constexpr std::uint8_t F1 = 59;  // F1-F10: 59-68
inline constexpr std::uint8_t F2 = 60;
inline constexpr std::uint8_t HOME = 71;
inline constexpr std::uint8_t UP = 72;
inline constexpr std::uint8_t PAGE_UP = 73;
inline constexpr std::uint8_t LEFT = 75;
inline constexpr std::uint8_t RIGHT = 77;
inline constexpr std::uint8_t END = 79;
inline constexpr std::uint8_t DOWN = 80;
inline constexpr std::uint8_t PAGE_DOWN = 81;
inline constexpr std::uint8_t INSERT = 82;
inline constexpr std::uint8_t DELETE = 83;
inline constexpr std::uint8_t SHIFT_F1 = 84;  // Shift-F1 to Shift-F10: 84-93
inline constexpr std::uint8_t CTRL_F1 = 94;   // Ctrl-F1 to Ctrl-F10: 94-103
inline constexpr std::uint8_t ALT_F1 = 104;   // Alt-F1 to Alt-F10: 104-113
inline constexpr std::uint8_t CTRL_LEFT = 115;
inline constexpr std::uint8_t CTRL_RIGHT = 116;
inline constexpr std::uint8_t CTRL_END = 117;
inline constexpr std::uint8_t CTRL_PAGE_DOWN = 118;
inline constexpr std::uint8_t CTRL_HOME = 119;
inline constexpr std::uint8_t ALT_1 = 120;  // Alt-1 to Alt-9: 120-128, Alt-0: 129
inline constexpr std::uint8_t ALT_HYPHEN = 130;
inline constexpr std::uint8_t ALT_EQUALS = 131;
inline constexpr std::uint8_t CTRL_PAGE_UP = 132;
}  // namespace scan

constexpr BiosKey extended_key(std::uint8_t scan_code) { return static_cast<BiosKey>(scan_code << 8); }
constexpr BiosKey character_key(std::uint8_t character) { return character; }

// Modifier state of a function or cursor key.
struct KeyModifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// F1-F10 (number 1-10) with modifiers; Alt wins over Ctrl, Ctrl over Shift,
// as on the PC keyboard.
BiosKey function_key(int number, KeyModifiers modifiers = {});

// The Alt combination of a letter (either case), a digit, '-' or '='; none
// for characters that have no Alt code.
std::optional<BiosKey> alt_key(char character);

}  // namespace keytune

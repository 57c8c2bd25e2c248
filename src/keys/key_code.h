#pragma once
// The one table of keys. A key is the 16-bit code that the PC keyboard BIOS
// reports and the option files store: the character code in the low byte
// for an ordinary key, or 0 there and the scan code in the high byte for an
// extended key (function and cursor keys, Alt combinations); 0 is no key.
#include <cstdint>
#include <optional>
#include <string_view>

namespace keytune {

using KeyCode = std::uint16_t;

inline constexpr KeyCode KEY_NONE = 0;
// Inside key sequences: the exchange sent after receiving 599.
inline constexpr KeyCode KEY_AFTER599 = 0xFFFE;

constexpr std::uint8_t key_character(KeyCode code) { return static_cast<std::uint8_t>(code & 0xFF); }
constexpr std::uint8_t key_scan_code(KeyCode code) { return static_cast<std::uint8_t>(code >> 8); }
constexpr bool is_extended_key(KeyCode code) { return key_character(code) == 0; }
constexpr KeyCode extended_key_code(std::uint8_t scan_code) { return static_cast<KeyCode>(scan_code << 8); }

// The scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t CTRL_2 = 3;  // the key that types character code 0
inline constexpr std::uint8_t SHIFT_TAB = 15;
inline constexpr std::uint8_t F1 = 59;  // F1-F10: 59-68
inline constexpr std::uint8_t HOME = 71;
inline constexpr std::uint8_t UP = 72;
inline constexpr std::uint8_t PAGE_UP = 73;
inline constexpr std::uint8_t LEFT = 75;
inline constexpr std::uint8_t KEYPAD_PLUS = 78;  // with its character '+'
inline constexpr std::uint8_t RIGHT = 77;
inline constexpr std::uint8_t END = 79;
inline constexpr std::uint8_t DOWN = 80;
inline constexpr std::uint8_t PAGE_DOWN = 81;
inline constexpr std::uint8_t INSERT = 82;
inline constexpr std::uint8_t DELETE = 83;
inline constexpr std::uint8_t SHIFT_F1 = 84;  // Shift-F1 to Shift-F10: 84-93
inline constexpr std::uint8_t CTRL_F1 = 94;   // Ctrl-F1 to Ctrl-F10: 94-103
inline constexpr std::uint8_t ALT_F1 = 104;   // Alt-F1 to Alt-F10: 104-113
inline constexpr std::uint8_t CTRL_PRINT_SCREEN = 114;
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

// Modifier state of a function or cursor key.
struct KeyModifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

inline constexpr KeyModifiers WITH_SHIFT{.shift = true};
inline constexpr KeyModifiers WITH_ALT{.alt = true};
inline constexpr KeyModifiers WITH_CTRL{.ctrl = true};

// F1-F10 (number 1-10) with modifiers; Alt wins over Ctrl, Ctrl over Shift,
// as on the PC keyboard.
constexpr KeyCode function_key(int number, KeyModifiers modifiers = {}) {
  const int offset = number - 1;
  if (modifiers.alt) return extended_key_code(static_cast<std::uint8_t>(scan::ALT_F1 + offset));
  if (modifiers.ctrl) return extended_key_code(static_cast<std::uint8_t>(scan::CTRL_F1 + offset));
  if (modifiers.shift) return extended_key_code(static_cast<std::uint8_t>(scan::SHIFT_F1 + offset));
  return extended_key_code(static_cast<std::uint8_t>(scan::F1 + offset));
}

// The Alt combination of a letter (either case), a digit, '-' or '='; none
// for characters that have no Alt code.
constexpr std::optional<KeyCode> alt_key(char character) {
  // The letter rows of the keyboard and the scan code of each row's first key.
  struct Row {
    std::string_view letters;
    std::uint8_t first_scan;
  };
  constexpr Row ROWS[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
  if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  for (const Row& row : ROWS) {
    const auto at = row.letters.find(character);
    if (at != std::string_view::npos) return extended_key_code(static_cast<std::uint8_t>(row.first_scan + at));
  }
  if (character == '0') return extended_key_code(scan::ALT_1 + 9);
  if (character >= '1' && character <= '9') {
    return extended_key_code(static_cast<std::uint8_t>(scan::ALT_1 + character - '1'));
  }
  if (character == '-') return extended_key_code(scan::ALT_HYPHEN);
  if (character == '=') return extended_key_code(scan::ALT_EQUALS);
  return std::nullopt;
}

// Ordinary keys by their character code.
inline constexpr KeyCode KEY_CTRL_C = 3;
inline constexpr KeyCode KEY_BACKSPACE = 8;
inline constexpr KeyCode KEY_TAB = 9;
inline constexpr KeyCode KEY_ENTER = 13;
inline constexpr KeyCode KEY_CTRL_X = 24;
inline constexpr KeyCode KEY_CTRL_Z = 26;
inline constexpr KeyCode KEY_ESC = 27;
inline constexpr KeyCode KEY_SPACE = 32;

// Extended keys.
inline constexpr KeyCode KEY_F1 = function_key(1);
inline constexpr KeyCode KEY_F2 = function_key(2);
inline constexpr KeyCode KEY_F10 = function_key(10);
inline constexpr KeyCode KEY_SHIFT_TAB = extended_key_code(scan::SHIFT_TAB);
inline constexpr KeyCode KEY_HOME = extended_key_code(scan::HOME);
inline constexpr KeyCode KEY_UP = extended_key_code(scan::UP);
inline constexpr KeyCode KEY_PAGE_UP = extended_key_code(scan::PAGE_UP);
inline constexpr KeyCode KEY_LEFT = extended_key_code(scan::LEFT);
inline constexpr KeyCode KEY_RIGHT = extended_key_code(scan::RIGHT);
inline constexpr KeyCode KEY_END = extended_key_code(scan::END);
inline constexpr KeyCode KEY_DOWN = extended_key_code(scan::DOWN);
inline constexpr KeyCode KEY_PAGE_DOWN = extended_key_code(scan::PAGE_DOWN);
inline constexpr KeyCode KEY_INSERT = extended_key_code(scan::INSERT);
inline constexpr KeyCode KEY_DELETE = extended_key_code(scan::DELETE);
inline constexpr KeyCode KEY_CTRL_LEFT = extended_key_code(scan::CTRL_LEFT);
inline constexpr KeyCode KEY_CTRL_RIGHT = extended_key_code(scan::CTRL_RIGHT);
inline constexpr KeyCode KEY_CTRL_HOME = extended_key_code(scan::CTRL_HOME);
inline constexpr KeyCode KEY_CTRL_END = extended_key_code(scan::CTRL_END);
inline constexpr KeyCode KEY_CTRL_PAGE_UP = extended_key_code(scan::CTRL_PAGE_UP);
inline constexpr KeyCode KEY_CTRL_PAGE_DOWN = extended_key_code(scan::CTRL_PAGE_DOWN);
// The keypad's "+", reported with both its scan code and its character.
inline constexpr KeyCode KEY_KEYPAD_PLUS = static_cast<KeyCode>(extended_key_code(scan::KEYPAD_PLUS) | '+');

}  // namespace keytune

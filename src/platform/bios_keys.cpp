/*
 * Builds BIOS key values for function keys and Alt combinations. Each is a scan code placed in the
 * high byte by extended_key. function_key adds the key's offset to the F1 base of the strongest
 * modifier. alt_key finds a letter's place in its keyboard row, or maps a digit, '-' or '=' onto
 * the Alt-number block.
 */
#include "platform/bios_keys.h"

#include <string_view>

namespace keytune {

BiosKey function_key(int number, KeyModifiers modifiers) {
  // F3 gives offset 2, so Ctrl-F3 is 94 + 2 = 96.
  const int offset = number - 1;
  if (modifiers.alt) return extended_key(static_cast<std::uint8_t>(scan::ALT_F1 + offset));
  if (modifiers.ctrl) return extended_key(static_cast<std::uint8_t>(scan::CTRL_F1 + offset));
  if (modifiers.shift) return extended_key(static_cast<std::uint8_t>(scan::SHIFT_F1 + offset));
  return extended_key(static_cast<std::uint8_t>(scan::F1 + offset));
}

std::optional<BiosKey> alt_key(char character) {
  // The letter rows of the keyboard and the scan code of each row's first key.
  struct Row {
    std::string_view letters;
    std::uint8_t first_scan;
  };
  // 'k' is upper-cased to 'K', found at index 7 of the second row, and gives scan code 30 + 7 =
  // 37.
  static constexpr Row ROWS[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
  if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  for (const Row& row : ROWS) {
    const auto at = row.letters.find(character);
    if (at != std::string_view::npos) return extended_key(static_cast<std::uint8_t>(row.first_scan + at));
  }
  // On the keyboard 0 follows 9, so Alt-0 is ALT_1 + 9 = 129.
  if (character == '0') return extended_key(scan::ALT_1 + 9);
  if (character >= '1' && character <= '9')
    return extended_key(static_cast<std::uint8_t>(scan::ALT_1 + character - '1'));
  if (character == '-') return extended_key(scan::ALT_HYPHEN);
  if (character == '=') return extended_key(scan::ALT_EQUALS);
  return std::nullopt;
}

}  // namespace keytune

#pragma once
// The emulated 80x25 text display memory: one 16-bit cell per position,
// character code in the low byte, attribute in the high byte.
#include <array>
#include <cstdint>

namespace keytune {

inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_CELLS = SCREEN_COLUMNS * SCREEN_ROWS;

using TextMemory = std::array<std::uint16_t, SCREEN_CELLS>;

TextMemory& text_memory();

constexpr std::uint16_t make_cell(std::uint8_t character, std::uint8_t attribute) {
  return static_cast<std::uint16_t>(character | attribute << 8);
}
constexpr std::uint8_t cell_character(std::uint16_t cell) { return cell & 0xFF; }
constexpr std::uint8_t cell_attribute(std::uint16_t cell) { return cell >> 8; }

}  // namespace keytune

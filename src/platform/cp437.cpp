/*
 * Translates between code page 437 bytes and Unicode through one table of 256 UTF-8 glyph strings,
 * indexed by byte. cp437_to_utf8 reads the table directly. unicode_to_cp437 answers printable
 * ASCII at once and otherwise searches the table, decoding each entry to its code point and taking
 * the first match.
 */
#include "platform/cp437.h"

#include <array>

namespace keytune {
namespace {

// clang-format off
constexpr std::array<std::string_view, 256> GLYPHS = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00a0",
};
// clang-format on

// Decodes the one UTF-8 sequence that each glyph is.
constexpr char32_t code_point_of(std::string_view utf8) {
  // Casting through unsigned char keeps bytes of 0x80 and above from sign-extending.
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
  switch (utf8.size()) {
    case 1: return byte(0);
    // A two-byte sequence such as "é" (C3 A9) decodes as (0x03 << 6) | 0x29 = 0xE9.
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    // Any glyph longer than two bytes is decoded as a three-byte sequence.
    default: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
  }
}

}  // namespace

// Every byte value 0-255 is a valid index into the 256 entries.
std::string_view cp437_to_utf8(std::uint8_t byte) { return GLYPHS[byte]; }

std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
  // Printable ASCII maps to the same byte without a search.
  if (code_point >= 0x20 && code_point < 0x7F) return static_cast<std::uint8_t>(code_point);
  // The search starts at 1, so byte 0 is never returned. Where two bytes share a glyph, the lower
  // byte wins.
  for (std::size_t byte = 1; byte < GLYPHS.size(); ++byte) {
    if (code_point_of(GLYPHS[byte]) == code_point) return static_cast<std::uint8_t>(byte);
  }
  return std::nullopt;
}

}  // namespace keytune

#pragma once
// The 16-bit Morse code word: from bit 15 down a run of 1 bits, a 0
// separator, then one bit per element in sending order (1 dash, 0 dot).
#include <cstdint>
#include <string>
#include <string_view>

namespace keytune {

using MorseCode = std::uint16_t;

inline constexpr int MORSE_MAX_ELEMENTS = 15;
// The code of no element; each element shifts it left and enters bit 0.
inline constexpr MorseCode MORSE_NO_ELEMENT = 0xFFFE;

// Every character other than '-' counts as a dot; only the first 15 count.
constexpr MorseCode text_to_morse(std::string_view text) {
  const auto length = static_cast<int>(text.size() < MORSE_MAX_ELEMENTS ? text.size() : MORSE_MAX_ELEMENTS);
  auto code = static_cast<std::uint16_t>(0xFFFFu << (length + 1));
  for (int i = 0; i < length; ++i) {
    if (text[static_cast<std::size_t>(i)] == '-') code = static_cast<std::uint16_t>(code | (1u << (length - 1 - i)));
  }
  return code;
}

// The dot/dash text of a code, "" for 0xFFFF, which has no separator.
std::string morse_to_text(MorseCode code);

// Number of elements of a code, -1 for 0xFFFF.
int morse_length(MorseCode code);

}  // namespace keytune

#pragma once
// The code word of a dot/dash text built the other way round from the
// converters under test: start from the code of no element and shift each
// element in at bit 0.
#include <cstdint>
#include <string_view>

namespace keytune {

constexpr std::uint16_t morse_by_shifting(std::string_view text) {
  std::uint16_t code = 0xFFFE;
  for (const char element : text) code = static_cast<std::uint16_t>(code << 1 | (element == '-' ? 1 : 0));
  return code;
}

}  // namespace keytune

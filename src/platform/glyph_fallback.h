#pragma once
// What a code page 437 byte shows as on a terminal that cannot take UTF-8:
// ASCII, or a character of the DEC special graphics set for line drawing.
#include <cstdint>

namespace keytune {

struct FallbackGlyph {
  char character;     // printable ASCII
  bool line_drawing;  // shown from the DEC special graphics set
  friend bool operator==(const FallbackGlyph&, const FallbackGlyph&) = default;
};

FallbackGlyph fallback_glyph(std::uint8_t byte);

}  // namespace keytune

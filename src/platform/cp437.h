#pragma once
// Code page 437, the character set of the text screen, and its Unicode glyphs.
#include <cstdint>
#include <optional>
#include <string_view>

namespace keytune {

// The UTF-8 text of the glyph a byte shows; byte 0 shows as a blank.
std::string_view cp437_to_utf8(std::uint8_t byte);

// The byte whose glyph is this code point, if code page 437 has one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

}  // namespace keytune

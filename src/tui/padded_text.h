#pragma once
// Texts laid out in the fields of a screen line.
#include <cstddef>
#include <string>
#include <string_view>

namespace keytune {

// The text followed by blanks up to width characters; a longer text whole.
std::string left_aligned(std::string_view text, std::size_t width);

// Blanks up to width characters, then the text; a longer text whole.
std::string right_aligned(std::string_view text, std::size_t width);

// Exactly width characters: the text cut, or followed by blanks.
std::string fitted(std::string_view text, std::size_t width);

}  // namespace keytune

#pragma once
// A centred window with a prompt and a one-line field.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keytune {

// Opens a window on row 11 just wide enough for the prompt, a blank and a
// field of width cells plus its blank cell, runs line_edit there and closes
// the window. Returns what line_edit returned.
std::optional<std::string> input_box(std::string_view prefilled, const char* title, std::string_view prompt,
                                     std::uint16_t width);

}  // namespace keytune

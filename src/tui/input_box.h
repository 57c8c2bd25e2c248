#pragma once
// A centred window with a prompt and a one-line field.
#include <cstdint>

namespace keytune {

// Opens a window on row 11 just wide enough for the prompt, a blank and a
// field of width cells plus its blank cell, runs line_edit there and closes
// the window. Returns what line_edit returned.
const char* input_box(const char* prefilled, const char* title, const char* prompt, std::uint16_t width);

}  // namespace keytune

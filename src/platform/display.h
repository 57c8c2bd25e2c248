#pragma once
// How the display shows the attributes of the text memory: in their colours,
// or as a monochrome display does, with reverse video for a light background
// and bold for a bright foreground. The program's colour scheme decides, and
// the next frame presented shows the change.
#include <cstdint>

namespace keytune {

enum class Display : std::uint8_t { COLOUR, MONOCHROME };

void set_display(Display display);
Display current_display();

}  // namespace keytune

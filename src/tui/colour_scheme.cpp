#include "tui/colour_scheme.h"

#include "tui/screen.h"

namespace keytune {

std::uint8_t colour(ColourSlot slot) {
  return static_cast<std::uint8_t>(COLOUR_SCHEMES[screen_state.colour_flag & 1][slot]);
}

}  // namespace keytune

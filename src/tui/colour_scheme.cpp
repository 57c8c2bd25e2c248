/*
 * Stores the scheme flag in tui_state; lookups use only its low bit to pick the scheme row.
 */
#include "tui/colour_scheme.h"

#include "platform/display.h"
#include "tui/tui_state.h"

namespace keytune {

void set_colour_flag(std::uint16_t flag) {
  tui_state.colour_flag = flag;
  set_display(flag == 0 ? Display::MONOCHROME : Display::COLOUR);
}

std::uint8_t colour(ColourSlot slot) {
  return static_cast<std::uint8_t>(COLOUR_SCHEMES[tui_state.colour_flag & 1][slot]);
}

}  // namespace keytune

#pragma once
// The two colour schemes and the meaning of their ten slots.
#include <array>
#include <cstdint>

namespace keytune {

enum ColourSlot : std::size_t {
  COLOUR_SCREEN,
  COLOUR_CREDIT,
  COLOUR_HEADING,
  COLOUR_HELP_BAR,
  COLOUR_ERROR_WINDOW,
  COLOUR_WINDOW,
  COLOUR_BAR_SELECTED,
  COLOUR_BAR_NORMAL,
  COLOUR_VALUE,
  COLOUR_EDIT_DEFAULT,
  COLOUR_SLOT_COUNT
};

using ColourScheme = std::array<std::uint16_t, COLOUR_SLOT_COUNT>;

// Row 0 monochrome, row 1 colour.
inline constexpr std::array<ColourScheme, 2> COLOUR_SCHEMES = {{
    {0x0F, 0x07, 0x0F, 0x07, 0x70, 0x0F, 0x70, 0x00, 0x0F, 0x70},
    {0x1F, 0x17, 0x1E, 0x20, 0x4F, 0x1B, 0x40, 0x10, 0x17, 0x4F},
}};

// Puts a scheme in force. The display shows the monochrome scheme as a
// monochrome display would, whatever colours the terminal has.
void set_colour_flag(std::uint16_t flag);

// The attribute of a slot in the scheme now in force; looked up at each use
// so that a switch of scheme shows with the next drawing.
std::uint8_t colour(ColourSlot slot);

}  // namespace keytune

/*
 * Asks the user, one box after another, where and how the contest program shows the CW speed:
 * column, row, foreground, background and unit. The record is written only after every box has
 * been answered, so Esc in any box returns NOTHING_CHANGED and leaves the record as it was. The
 * not-displayed column is the one answer that stops after the first box.
 */
#include "editors/contest_program/speed_display.h"

#include <cstdint>

#include "editors/number_entry.h"

namespace keytune {

const char TEXT_COLOUR_NAMES[16][CHOICE_ITEM_SIZE] = {
    "BLACK",     "BLUE",       "GREEN",       "CYAN",       "RED",       "MAGENTA",       "BROWN",  "LIGHT GRAY",
    "DARK GRAY", "LIGHT BLUE", "LIGHT GREEN", "LIGHT CYAN", "LIGHT RED", "LIGHT MAGENTA", "YELLOW", "WHITE",
};

const char SPEED_UNIT_NAMES[2][CHOICE_ITEM_SIZE] = {"WPM", "CPM"};

namespace {

constexpr std::uint16_t FOREGROUNDS = 16;
// The background is read from only 3 bits of the colour byte, so only the first 8 names are
// offered for it.
constexpr std::uint16_t BACKGROUNDS = 8;

}  // namespace

ListStep enter_speed_display(ContestProgramConfig& record) {
  const auto column = ask_number("Enter the X-coordinate (255=NO DISPLAY):", record.speed_display_x, 3);
  if (!column) return ListStep::NOTHING_CHANGED;
  // Not shown: the row, colours and unit keep their values for a later display.
  if (*column == SPEED_NOT_DISPLAYED) {
    record.speed_display_x = SPEED_NOT_DISPLAYED;
    return ListStep::LINE_CHANGED;
  }
  const auto row = ask_number("Enter the Y-coordinate:", record.speed_display_y, 2);
  if (!row) return ListStep::NOTHING_CHANGED;
  const std::uint8_t colour = record.speed_display_colour;
  // The low nibble is the foreground. For example, colour 0x1E offers foreground 14 (YELLOW) and
  // background 1 (BLUE).
  const auto foreground = choice_box(TEXT_COLOUR_NAMES, FOREGROUNDS, "Foreground color", colour & 0x0F);
  if (!foreground) return ListStep::NOTHING_CHANGED;
  const auto background = choice_box(TEXT_COLOUR_NAMES, BACKGROUNDS, "Background color", (colour >> 4) & 0x07);
  if (!background) return ListStep::NOTHING_CHANGED;
  // Any unit but 0 reads as CPM, and is offered as such.
  const auto unit = choice_box(SPEED_UNIT_NAMES, 2, "Speed unit", record.speed_unit != 0 ? 1 : 0);
  if (!unit) return ListStep::NOTHING_CHANGED;

  // All fields are written here together, after the last box, never midway.
  record.speed_display_x = static_cast<std::int16_t>(*column);
  record.speed_display_y = static_cast<std::int16_t>(*row);
  // The background goes into the high nibble: background 1 with foreground 14 gives 1*16+14 = 30 =
  // 0x1E.
  record.speed_display_colour = static_cast<std::uint8_t>(*background * 16 + *foreground);
  record.speed_unit = *unit;
  return ListStep::LINE_CHANGED;
}

}  // namespace keytune

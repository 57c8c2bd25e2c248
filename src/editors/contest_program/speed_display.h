#pragma once
// Where and how the contest program shows the CW speed: column, row,
// colours and unit, asked one after the other and stored together.
#include "config/contest_program.h"
#include "tui/choice_box.h"
#include "tui/list_screen.h"

namespace keytune {

// The 16 text colours by number; the background offers the first 8.
extern const char TEXT_COLOUR_NAMES[16][CHOICE_ITEM_SIZE];
extern const char SPEED_UNIT_NAMES[2][CHOICE_ITEM_SIZE];

ListStep enter_speed_display(ContestProgramConfig& record);

}  // namespace keytune

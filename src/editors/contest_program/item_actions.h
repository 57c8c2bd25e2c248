#pragma once
// What Enter does on items 0 to 19 of the contest-program options list:
// one entry per item. Item 20 opens a screen of its own.
#include "config/contest_program.h"
#include "editors/contest_program/option_list.h"
#include "tui/list_screen.h"

namespace keytune {

inline constexpr int EDITED_ITEMS = 20;
inline constexpr int PROGRAM_OPTIONS_ITEM = 20;

using ContestItemAction = ListStep (*)(ContestProgramConfig& record);

extern const ContestItemAction CONTEST_ITEM_ACTIONS[EDITED_ITEMS];

}  // namespace keytune

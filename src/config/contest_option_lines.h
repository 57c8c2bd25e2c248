#pragma once
// The 21 lines of the contest-program options list: "label = value" for
// every option of a ContestProgramConfig, and the entry into its
// program-specific global options.
#include "config/contest_program.h"
#include "config/global_option_lines.h"
#include "keys/key_names.h"

namespace keytune {

inline constexpr int CONTEST_OPTION_ITEMS = 21;

// The longest line with every key of its list: "Init sequence #1 = " and
// fifteen of the longest key names with ", " between them.
inline constexpr int WHOLE_CONTEST_LINE_LENGTH = 19 + 15 * static_cast<int>(LONGEST_KEY_NAME) + 14 * 2 + 1;

// Builds the line of one item (0..20) into line; any other item gives an
// empty line. A line may run past the 60 columns that the list shows, by
// at most one key name and its separator; it never takes more than 78
// characters.
void contest_option_line(const ContestProgramConfig& program, int item, char (&line)[OPTION_LINE_SIZE]);

// The same line with every key of its key list, for output that is not cut
// at the menu's columns.
void whole_contest_option_line(const ContestProgramConfig& program, int item, char (&line)[WHOLE_CONTEST_LINE_LENGTH]);

}  // namespace keytune

#pragma once
// The 20 lines of the global options list: "label = value" for every
// option of a GlobalOptions record, in global mode or in program-specific
// mode, where a field at its DEFAULT marker reads "DEFAULT".
#include <cstdint>

#include "config/global_options.h"
#include "tui/menu.h"

namespace keytune {

inline constexpr int GLOBAL_OPTION_ROWS = 20;

// "LPT65536, " and the longest pin text: port numbers come from the file
// and may hold any 16-bit value, pins any byte.
inline constexpr int CONNECTION_TEXT_SIZE = 40;

// The text of one port connection, in a buffer of its own that the next
// call overwrites.
const char* describe_connection(std::int16_t port_kind, std::uint16_t port_number, std::uint8_t pin,
                                std::uint8_t polarity);

// Builds the line of one row (0..19) of options into line; any other row
// gives an empty line. Every line, whatever the record holds, fits in the
// 60 columns that the menu shows.
void global_option_line(const GlobalOptions& options, int row, bool program_specific, char (&line)[MENU_ITEM_LENGTH]);

// Rebuilds tui_state.menu_items from the editor's working copy: every row for -1,
// one row for 0..19, nothing for any other row.
void format_global_options(int row, int program_specific);

}  // namespace keytune

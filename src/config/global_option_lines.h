#pragma once
// The 20 lines of the global options list: "label = value" for every
// option of a GlobalOptions record, in global mode or in program-specific
// mode, where a field at its DEFAULT marker reads "DEFAULT".
#include <cstdint>
#include <string>

#include "config/global_options.h"

namespace keytune {

inline constexpr int GLOBAL_OPTION_ROWS = 20;
// A line of an option list and its NUL: the width of the screen.
inline constexpr std::size_t OPTION_LINE_SIZE = 80;

// Whose options a GlobalOptions record holds: those of USERCFG.TGM, or the
// overrides of one contest program, where a field may hold its DEFAULT
// marker.
enum class OptionsMode { GLOBAL, PROGRAM_SPECIFIC };

// "LPT65536, " and the longest pin text: port numbers come from the file
// and may hold any 16-bit value, pins any byte.
inline constexpr int CONNECTION_TEXT_SIZE = 40;

// The text of one port connection.
std::string describe_connection(std::int16_t port_kind, std::uint16_t port_number, std::uint8_t pin,
                                std::uint8_t polarity);

// Builds the line of one row (0..19) of options into line; any other row
// gives an empty line. Every line, whatever the record holds, fits in the
// 60 columns that the list shows.
void global_option_line(const GlobalOptions& options, int row, OptionsMode mode, char (&line)[OPTION_LINE_SIZE]);

}  // namespace keytune

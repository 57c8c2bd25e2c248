#pragma once
// The help of each line of the global options list, for the help window.
#include <string>

namespace keytune {

// What the option of a row (0..19) means to Tonegram, the values the editor
// takes and its built-in value; in program-specific mode also what DEFAULT
// means for it and that Space sets it back to DEFAULT. Empty for any other
// row.
std::string global_option_help(int row, bool program_specific);

}  // namespace keytune

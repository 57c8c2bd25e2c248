#pragma once
// The help of the lines of the contest-program selection, for the help
// window: one for every file, one for the line that makes a new program.
#include <string_view>

namespace keytune {

std::string_view program_selection_help(bool new_program_line);

}  // namespace keytune

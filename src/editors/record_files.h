#pragma once
// The option files as the editors load and save them: every failure is
// shown to the user in an error box before the caller hears of it.
#include <string_view>

#include "config/contest_program.h"
#include "config/global_options.h"

namespace keytune {

// True when loaded; false after the error box, the destination unchanged.
bool load_global_options(GlobalOptions& destination);
bool load_contest_program(std::string_view file_name, ContestProgramConfig& destination);

// Prepares the record's CW table in place, then replaces the file. True
// when written; false after the error box.
bool save_global_options(GlobalOptions& record);
bool save_contest_program(std::string_view file_name, ContestProgramConfig& record);

}  // namespace keytune

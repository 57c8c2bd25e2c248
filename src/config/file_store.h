#pragma once
// The only code that touches the option files: whole records read from and
// written to the current directory, with an error box for every failure.
#include <string_view>

#include "config/contest_program.h"
#include "config/global_options.h"

namespace keytune {

inline constexpr const char* GLOBAL_OPTIONS_FILE = "USERCFG.TGM";

// Whether a name, in any case, is that of the global options file: no
// contest program is listed or saved under it.
bool is_global_options_file(std::string_view name);

// 0 loaded; 1 failed after an error box, destination unchanged.
int load_global_options(GlobalOptions& destination);
int load_contest_program(const char* file_name, ContestProgramConfig& destination);

// Prepares the record's CW table in place, then replaces the file.
// 0 written; 1 failed after an error box.
int save_global_options(GlobalOptions& record);
int save_contest_program(const char* file_name, ContestProgramConfig& record);

// 1 when any byte differs, bytes after a text's NUL included; else 0.
int global_options_changed(const GlobalOptions& a, const GlobalOptions& b);
int contest_record_changed(const ContestProgramConfig& a, const ContestProgramConfig& b);

}  // namespace keytune

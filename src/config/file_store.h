#pragma once
// The only code that touches the option files: whole records read from and
// written to the current directory, with an error box for every failure.
#include "config/contest_program.h"
#include "config/global_options.h"

namespace keytune {

inline constexpr const char* GLOBAL_OPTIONS_FILE = "USERCFG.TGM";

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

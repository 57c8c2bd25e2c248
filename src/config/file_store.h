#pragma once
// The only code that touches the option files: whole records read from and
// written to the current directory. What a failure means to the user is
// for the screens to say.
#include <string_view>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "platform/dos_files.h"

namespace keytune {

inline constexpr const char* GLOBAL_OPTIONS_FILE = "USERCFG.TGM";

// Whether a name, in any case, is that of the global options file: no
// contest program is listed or saved under it.
bool is_global_options_file(std::string_view name);

// The destination changes only when the whole record was read.
ReadResult read_global_options(GlobalOptions& destination);
ReadResult read_contest_program(std::string_view file_name, ContestProgramConfig& destination);

// Prepares the CW table of a copy of the record, then replaces the file with
// it. The table is prepared in a copy so that a file that cannot even be
// created leaves the record untouched; once the file is being written the
// record carries the prepared table, written or not.
WriteResult write_global_options(GlobalOptions& record);
WriteResult write_contest_program(std::string_view file_name, ContestProgramConfig& record);

// Whether any byte differs, bytes after a text's NUL included.
bool global_options_changed(const GlobalOptions& a, const GlobalOptions& b);
bool contest_record_changed(const ContestProgramConfig& a, const ContestProgramConfig& b);

}  // namespace keytune

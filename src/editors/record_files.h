#pragma once
// The option files as the editors load and save them: every failure is
// shown to the user in an error box before the caller hears of it.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "config/contest_program.h"
#include "config/global_options.h"
#include "platform/dos_files.h"

namespace keytune {

// True when loaded; false after the error box, the destination unchanged.
bool load_global_options(GlobalOptions& destination);
bool load_contest_program(std::string_view file_name, ContestProgramConfig& destination);

// Prepares the record's CW table in place, then replaces the file. True
// when written; false after the error box.
bool save_global_options(GlobalOptions& record);
bool save_contest_program(std::string_view file_name, ContestProgramConfig& record);

// Whether another program (a second KEYTUNE, tgmtool, a sync tool) changed
// the file since an editor read the record from it: the file is gone,
// another file has its name, its length changed, or it holds another
// record. The stamp is the one taken when the record was read.
bool changed_since_read(std::string_view file_name, const std::optional<FileStamp>& stamp,
                        std::span<const std::byte> record_as_read);

// Asks, after the yes to saving, whether to write over a file that another
// program changed; true to write it all the same.
bool overwrite_changed_file(std::string_view file_name);

}  // namespace keytune

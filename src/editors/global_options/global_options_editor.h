#pragma once
// The screen on which the user edits a set of global options: those of
// USERCFG.TGM (global mode) or the overrides of one contest program
// (program-specific mode, where a Space resets an option to DEFAULT).
#include <string_view>

#include "config/global_option_lines.h"
#include "config/global_options.h"

namespace keytune {

// Edits editors_state.global_options_buffer. Global mode returns true when
// the user chose to save, false when nothing changed or the changes are not
// to be saved; program-specific mode always returns true. The buffer holds
// the edited options on true, and on false after the user declined to save.
// file_name names the contest program's file in the heading
// (program-specific mode only).
bool edit_global_options(OptionsMode mode, std::string_view file_name);

// After a save of editors_state.global_options_buffer failed: edits it
// further in global mode, comparing with what the file still holds, so that
// the user can save again or drop the changes. Returns as
// edit_global_options.
bool resume_global_options(const GlobalOptions& saved);

}  // namespace keytune

#pragma once
// Makes sure at start-up that USERCFG.TGM can be read and that at least
// one contest-program file exists, creating them from the defaults.

namespace keytune {

inline constexpr int EXIT_USERCFG_FAILED = 10;
inline constexpr int EXIT_CT_FAILED = 11;

// Returns only when both kinds of file exist; otherwise ends the process
// with EXIT_USERCFG_FAILED or EXIT_CT_FAILED after a key.
void check_files();

}  // namespace keytune

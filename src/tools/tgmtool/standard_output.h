#pragma once
// Standard output on the host's terms: POSIX systems (posix/) or Windows
// (win32/), chosen by the build.

namespace keytune::tgmtool {

// Makes standard output ready, for the rest of the run, for the UTF-8 text
// and the colour sequences tgmtool writes; true when it shows colour
// sequences as colours (a terminal).
bool prepare_standard_output();

}  // namespace keytune::tgmtool

#pragma once
// An import stopped by Ctrl-C, a closed terminal or a kill leaves no hidden
// file of its save behind, where the host tells the program of such ends.

namespace keytune::tgmtool {

void remove_hidden_file_on_ending_signals();

}  // namespace keytune::tgmtool

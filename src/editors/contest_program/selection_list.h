#pragma once
// The list of the contest-program files of the folder, from which one is
// opened in the contest-program editor or a new one is made.

namespace keytune {

// Returns when the user leaves the list with Esc.
void select_contest_program();

}  // namespace keytune

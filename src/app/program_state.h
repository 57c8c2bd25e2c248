#pragma once

namespace keytune {

// Puts every program-wide state back to how a new run starts: the screen,
// the windows, the menus, the input fields, the keyboard, the records that
// pass between the screens and the editors' copies.
void reset_program_state();

}  // namespace keytune

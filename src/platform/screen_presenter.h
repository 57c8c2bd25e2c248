#pragma once

namespace keytune {

// Hands the text memory and the console cursor to the terminal. Called
// before every wait, so the user always sees the current frame.
void present_screen();

}  // namespace keytune

#pragma once

namespace keytune {

// The BIOS video mode, as the display reports it.
unsigned get_video_mode();
// Chooses the colour scheme and text memory for the display's video mode.
void detect_display();

// The whole program on the attached terminal: detects the display, checks
// the option files, runs the top-level menu and leaves a cleared light-grey
// screen.
void run_program();

}  // namespace keytune

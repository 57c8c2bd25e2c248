#pragma once
// Video mode, standard output and process exit.
#include <string_view>

namespace keytune {

// The BIOS video mode of the display (7 = monochrome text mode).
unsigned video_mode();
void write_standard_output(std::string_view text);
// Ends the process with the code; the terminal is restored first.
[[noreturn]] void process_exit(int code);

}  // namespace keytune

#include "platform/process.h"

#include "platform/screen_presenter.h"
#include "platform/terminal.h"

namespace keytune {

unsigned video_mode() { return terminal().video_mode(); }

void write_standard_output(std::string_view text) { terminal().write_standard_output(text); }

[[noreturn]] void process_exit(int code) {
  present_screen();
  terminal().exit_process(code);
  // The compiler does not carry [[noreturn]] through a virtual call.
  __builtin_unreachable();
}

}  // namespace keytune

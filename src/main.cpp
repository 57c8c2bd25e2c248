// KEYTUNE: the option file editor for Tonegram, in a terminal.
#include <unistd.h>

#include <cstdio>

#include "app/program.h"
#include "platform/tty/real_terminal.h"
#include "platform/screen_presenter.h"
#include "platform/tty/terminal_caps.h"

int main() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("keytune: standard input and output must be a terminal\n", stderr);
    return 2;
  }
  keytune::RealTerminal terminal(keytune::probe_terminal());
  keytune::attach_terminal(terminal);
  keytune::run_program();
  keytune::present_screen();
  terminal.finish();
  return 0;
}

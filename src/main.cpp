// KEYTUNE: the option file editor for Tonegram, in a terminal.
#include <unistd.h>

#include <cstdio>
#include <span>

#include "app/program.h"
#include "command_line.h"
#include "platform/screen_presenter.h"
#include "platform/tty/real_terminal.h"
#include "platform/tty/terminal_caps.h"

int main(int argc, char** argv) {
  std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (!arguments.empty()) arguments = arguments.subspan(1);  // past the program's name
  if (const auto answer = keytune::answer_command_line(arguments)) {
    std::fwrite(answer->text.data(), 1, answer->text.size(), answer->to_standard_error ? stderr : stdout);
    return answer->exit_status;
  }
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

// KEYTUNE: the option file editor for Tonegram, in a terminal.
#include <cstdio>
#include <span>

#include "app/program.h"
#include "command_line.h"
#include "platform/host_terminal.h"
#include "platform/screen_presenter.h"

int main(int argc, char** argv) {
  std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (!arguments.empty()) arguments = arguments.subspan(1);  // past the program's name
  if (const auto answer = keytune::answer_command_line(arguments)) {
    std::fwrite(answer->text.data(), 1, answer->text.size(), answer->to_standard_error ? stderr : stdout);
    return answer->exit_status;
  }
  const auto terminal = keytune::open_host_terminal();
  if (!terminal) {
    std::fputs("keytune: standard input and output must be a terminal\n", stderr);
    return 2;
  }
  keytune::attach_terminal(*terminal);
  keytune::run_program();
  keytune::present_screen();
  terminal->finish();
  return 0;
}

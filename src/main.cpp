// KEYTUNE: the option file editor for Tonegram, in a terminal.
#include <cstdio>
#include <optional>
#include <span>
#include <variant>

#include "app/program.h"
#include "command_line.h"
#include "platform/host_terminal.h"
#include "platform/screen_presenter.h"

int main(int argc, char** argv) {
  // argc may be 0, so the span can be empty.
  std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (!arguments.empty()) arguments = arguments.subspan(1);  // past the program's name
  const auto request = keytune::read_command_line(arguments);
  std::optional<keytune::CommandLineAnswer> answer;
  // A command line either carries a ready answer or asks to run, optionally in a folder. Entering
  // that folder may itself give an answer.
  if (const auto* given = std::get_if<keytune::CommandLineAnswer>(&request)) {
    answer = *given;
  } else if (const auto folder = std::get<keytune::RunIn>(request).folder) {
    answer = keytune::enter_folder(*folder);
  }
  // Any answer is printed and its status returned without touching the terminal.
  if (answer) {
    std::fwrite(answer->text.data(), 1, answer->text.size(), answer->to_standard_error ? stderr : stdout);
    return answer->exit_status;
  }
  const auto terminal = keytune::open_host_terminal();
  if (!terminal) {
    std::fputs("keytune: standard input and output must be a terminal\n", stderr);
    return 2;
  }
  // The order matters: attach the terminal, run, present the final frame, and only then finish the
  // terminal.
  keytune::attach_terminal(*terminal);
  keytune::run_program();
  keytune::present_screen();
  terminal->finish();
  return 0;
}

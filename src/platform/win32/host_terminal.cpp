/*
 * Opens the Windows console as the host terminal, with colour unless NO_COLOR holds a non-empty
 * value.
 */
#include "platform/host_terminal.h"

#include <cstdlib>

#include "platform/win32/console_terminal.h"
#include "platform/win32/windows_api.h"

namespace keytune {
namespace {

bool no_colour_requested() {
  const char* no_colour = std::getenv("NO_COLOR");
  return no_colour != nullptr && no_colour[0] != '\0';
}

}  // namespace

std::unique_ptr<HostTerminal> open_host_terminal() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode fails on a handle that is not a console, such as a pipe or a file, so either
  // one redirected gives no terminal.
  if (!GetConsoleMode(input, &mode) || !GetConsoleMode(output, &mode)) return nullptr;
  return std::make_unique<ConsoleTerminal>(input, output, !no_colour_requested());
}

}  // namespace keytune

#include "tools/tgmtool/standard_output.h"

#include <windows.h>

#include <cstdlib>

namespace keytune::tgmtool {
namespace {

// The console is the user's shell's too: its code page and modes go back
// as they were when tgmtool ends.
UINT user_code_page = 0;
DWORD user_output_mode = 0;

void give_console_back() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  SetConsoleOutputCP(user_code_page);
  SetConsoleMode(output, user_output_mode);
}

}  // namespace

// A console shows the UTF-8 text in its code page 65001, and colour
// sequences where it can interpret them (Windows 10 and later).
bool prepare_standard_output() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!GetConsoleMode(output, &user_output_mode)) return false;
  user_code_page = GetConsoleOutputCP();
  std::atexit(give_console_back);
  SetConsoleOutputCP(CP_UTF8);
  return SetConsoleMode(output, user_output_mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

}  // namespace keytune::tgmtool

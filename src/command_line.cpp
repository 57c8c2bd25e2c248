#include "command_line.h"

#include <string_view>

namespace keytune {
namespace {

constexpr std::string_view USAGE =
    "Usage: keytune [--help | --version]\n"
    "\n"
    "KEYTUNE edits the option files of Tonegram, the resident program that\n"
    "decodes Morse code from a keyer and types it into a contest-logging\n"
    "program. It takes no other arguments: it works on the files of the\n"
    "folder it is started in, on a terminal of at least 80x25.\n"
    "\n"
    "Files it reads and writes in the current folder:\n"
    "  USERCFG.TGM  the global options; created from the defaults when\n"
    "               missing, recreated when damaged (after asking)\n"
    "  *.TGM        one file per contest-logging program; CT.TGM is created\n"
    "               when there is none\n"
    "A file is written only when you agree to save it, or at start-up as\n"
    "above; it is replaced as a whole.\n"
    "\n"
    "Keys:\n"
    "  Up, Down   move the bar\n"
    "  Enter      choose the entry under the bar\n"
    "  Esc        back to the previous menu; in the top-level menu: quit\n"
    "  F2         switch between the colour and the monochrome scheme\n"
    "  In text fields: Left, Right, Home, End, Backspace, Del, and Ins to\n"
    "  switch between inserting and overwriting.\n"
    "\n"
    "Exit status:\n"
    "    0  the user left the top-level menu\n"
    "    1  the terminal was lost (closed or hung up)\n"
    "    2  an argument other than --help or --version, or standard input\n"
    "       or output is not a terminal\n"
    "   10  USERCFG.TGM could not be made usable\n"
    "   11  CT.TGM could not be created\n"
    "   50  out of memory\n"
    "  101  too many windows open (an internal error)\n"
    "\n"
    "NO_COLOR set and not empty: no colour at all, only bold and reverse video.\n";

constexpr std::string_view VERSION = "KEYTUNE " KEYTUNE_VERSION "\n";

constexpr std::string_view NO_ARGUMENTS =
    "keytune: KEYTUNE takes no arguments; it works on the option files of the current folder "
    "(keytune --help tells more)\n";

constexpr int EXIT_SUCCESS_STATUS = 0;
constexpr int EXIT_USAGE_STATUS = 2;

}  // namespace

std::optional<CommandLineAnswer> answer_command_line(std::span<const char* const> arguments) {
  if (arguments.empty()) return std::nullopt;
  if (arguments.size() == 1) {
    const std::string_view only = arguments[0];
    if (only == "--help" || only == "-h") return CommandLineAnswer{USAGE, false, EXIT_SUCCESS_STATUS};
    if (only == "--version") return CommandLineAnswer{VERSION, false, EXIT_SUCCESS_STATUS};
  }
  return CommandLineAnswer{NO_ARGUMENTS, true, EXIT_USAGE_STATUS};
}

}  // namespace keytune

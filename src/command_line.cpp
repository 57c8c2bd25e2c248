/*
 * Turns the arguments into either a folder to run in or a ready answer (usage, version or refusal)
 * with its exit status, and then enters that folder. read_command_line only sorts the arguments.
 * enter_folder is the separate step that checks the folder and makes it the current one. Every
 * refusal from either goes to standard error as one line starting "keytune: " with status 2, and
 * each name taken from the command line passes through shown_name first.
 */
#include "command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace keytune {
namespace {

// The exit statuses listed here must agree with the values the program actually returns, such as
// 10 and 11 from the start-up check.
constexpr std::string_view USAGE =
    "Usage: keytune [FOLDER]\n"
    "       keytune --help | --version\n"
    "\n"
    "KEYTUNE edits the option files of Tonegram, the resident program that\n"
    "decodes Morse code from a keyer and types it into a contest-logging\n"
    "program. It works on the files of FOLDER, or of the current folder when\n"
    "none is given, on a terminal of at least 80x25.\n"
    "\n"
    "Files it reads and writes in that folder:\n"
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
    "  Space      set the option under the bar back to DEFAULT (in a contest\n"
    "             program's own global options)\n"
    "  Esc        back to the previous menu; in the top-level menu: quit\n"
    "  F1         help on the line under the bar; any key closes it\n"
    "  F2         switch between the colour and the monochrome scheme\n"
    "  In text fields: Left, Right, Home, End, Backspace, Del, and Ins to\n"
    "  switch between inserting and overwriting.\n"
    "\n"
    "Exit status:\n"
    "    0  the user left the top-level menu\n"
    "    1  the terminal was lost (closed or hung up)\n"
    "    2  a wrong argument, a folder that cannot be worked in, or standard\n"
    "       input or output is not a terminal\n"
    "   10  USERCFG.TGM could not be made usable\n"
    "   11  CT.TGM could not be created\n"
    "   50  out of memory\n"
    "  101  too many windows open (an internal error)\n"
    "\n"
    "NO_COLOR set and not empty: no colour at all, only bold and reverse video.\n"
    "The manual page keytune(1) tells more.\n";

// KEYTUNE_VERSION has to expand to a string literal: it is joined to the literals beside it at
// compile time.
constexpr std::string_view VERSION = "KEYTUNE " KEYTUNE_VERSION "\n";

constexpr int EXIT_SUCCESS_STATUS = 0;
constexpr int EXIT_USAGE_STATUS = 2;

// A name from the command line in one line of a message: control
// characters, a line feed among them, show as '?'.
std::string shown_name(std::string_view name) {
  // Only bytes below 0x20 and the byte 0x7F become '?'; bytes of 0x80 and above pass unchanged, so
  // a UTF-8 name keeps its characters. For example, a\nb is shown as 'a?b', quotes included.
  std::string shown = "'";
  for (const char character : name) {
    const auto byte = static_cast<unsigned char>(character);
    shown += byte < 0x20 || byte == 0x7F ? '?' : character;
  }
  return shown + "'";
}

// A refusal always goes to standard error with status 2.
CommandLineAnswer refusal(std::string_view reason) {
  return {"keytune: " + std::string(reason) + "\n", true, EXIT_USAGE_STATUS};
}

// The hint is added only for misuse of the command line; folder problems use the plain refusal.
CommandLineAnswer usage_refusal(std::string_view reason) {
  return refusal(std::string(reason) + " (keytune --help tells more)");
}

}  // namespace

// Arguments are read in order, and the first help, version or unknown option answers at once. So
// keytune a b --help prints the usage before the number of folders is ever checked.
std::variant<RunIn, CommandLineAnswer> read_command_line(std::span<const char* const> arguments) {
  std::vector<std::string_view> folders;
  bool options_ended = false;
  for (const std::string_view argument : arguments) {
    // A lone "-", an empty argument and everything after "--" count as folders, so keytune -- -x
    // runs in a folder named -x.
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      folders.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      return CommandLineAnswer{std::string(USAGE), false, EXIT_SUCCESS_STATUS};
    } else if (argument == "--version") {
      return CommandLineAnswer{std::string(VERSION), false, EXIT_SUCCESS_STATUS};
    } else {
      return usage_refusal("unknown option " + shown_name(argument));
    }
  }
  // Two folders are refused even when they name the same one.
  if (folders.size() > 1) return usage_refusal("one folder at most");
  if (folders.empty()) return RunIn{};
  // The view points into the caller's arguments, which must outlive the returned RunIn.
  return RunIn{folders.front()};
}

std::optional<CommandLineAnswer> enter_folder(std::string_view folder) {
  const std::string path(folder);
  std::error_code error;
  // status follows symbolic links, so a link to a folder is accepted as a folder.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // This is checked before error, so a missing path gets its own message whatever the error code
  // holds.
  if (status.type() == std::filesystem::file_type::not_found) return refusal("no such folder: " + shown_name(folder));
  if (error) return refusal("cannot work in " + shown_name(folder) + ": " + error.message());
  // A plain file or other non-folder is refused here with its own message, before chdir is tried.
  if (status.type() != std::filesystem::file_type::directory) {
    return refusal("not a folder: " + shown_name(folder));
  }
  // chdir can still fail, for example without search permission on the folder; errno then gives
  // the reason.
  if (::chdir(path.c_str()) != 0) {
    return refusal("cannot work in " + shown_name(folder) + ": " + std::strerror(errno));
  }
  // No answer means the folder is now the current one and the run goes on.
  return std::nullopt;
}

}  // namespace keytune

#include "platform/tty/terminal_caps.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

// terminfo's header defines a macro for every capability name; it stays in
// this one file.
#include <curses.h>
#include <term.h>

namespace keytune {

TerminalProfile probe_terminal() {
  TerminalProfile profile;
  std::setlocale(LC_CTYPE, "");
  profile.caps.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  const char* no_colour = std::getenv("NO_COLOR");
  profile.no_colour_requested = no_colour != nullptr && no_colour[0] != '\0';

  int error = 0;
  if (setupterm(nullptr, 1, &error) == OK) {
    profile.caps.colours = tigetnum(const_cast<char*>("colors"));
    profile.caps.bce = tigetflag(const_cast<char*>("bce")) > 0;
    const char* erase_characters = tigetstr(const_cast<char*>("ech"));
    profile.caps.erase_characters = erase_characters != nullptr && erase_characters != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
  } else {
    // An unknown terminal: the plain ANSI colours that nearly every one has.
    profile.caps.colours = 8;
    profile.caps.bce = false;
    profile.caps.erase_characters = false;
  }
  if (profile.caps.colours < 0) profile.caps.colours = 0;
  return profile;
}

}  // namespace keytune

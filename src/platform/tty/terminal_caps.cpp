#include "platform/tty/terminal_caps.h"

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

// terminfo's header defines a macro for every capability name; it stays in
// this one file.
#include <curses.h>
#include <term.h>

namespace keytune {
namespace {

// A string capability of the terminal set up last, or none.
const char* string_capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  // terminfo marks a cancelled capability by the address -1.
  return reinterpret_cast<std::intptr_t>(value) == -1 ? nullptr : value;
}

bool has(const char* name) { return string_capability(name) != nullptr; }

// terminfo's padding ("$<5>") is meant for tputs and slow serial lines;
// written as it stands it would show as text.
std::string without_padding(std::string_view capability) {
  std::string bytes;
  for (std::size_t at = 0; at < capability.size(); ++at) {
    if (capability.substr(at, 2) == "$<") {
      const std::size_t end = capability.find('>', at);
      if (end != std::string_view::npos) {
        at = end;
        continue;
      }
    }
    bytes += capability[at];
  }
  return bytes;
}

// terminfo names the keys of a 12-key row as F1-F12, its shifted keys as
// F13-F24: xterm's F13 is Shift-F1, sent with a modifier parameter. On the
// VT220's way there are F11-F20 for Shift-F1 to Shift-F10 instead, and F13
// is the next of the numbered sequences.
ShiftFunctionKeys shift_function_keys() {
  const char* f13 = string_capability("kf13");
  return f13 != nullptr && std::string_view(f13) == "\x1b[25~" ? ShiftFunctionKeys::Vt220 : ShiftFunctionKeys::Modified;
}

bool no_colour_requested() {
  const char* no_colour = std::getenv("NO_COLOR");
  return no_colour != nullptr && no_colour[0] != '\0';
}

}  // namespace

TerminalProfile probe_terminal() {
  TerminalProfile profile;
  std::setlocale(LC_CTYPE, "");
  profile.caps.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  int error = 0;
  if (setupterm(nullptr, 1, &error) == OK) {
    profile.caps.colours = std::max(0, tigetnum(const_cast<char*>("colors")));
    profile.caps.bce = tigetflag(const_cast<char*>("bce")) > 0;
    profile.caps.erase_characters = has("ech");
    profile.caps.scroll_region = has("csr") && has("ind") && has("ri");
    profile.caps.scroll_by_count = profile.caps.scroll_region && has("indn") && has("rin");
    const char* enter = string_capability("smcup");
    const char* leave = string_capability("rmcup");
    if (enter != nullptr && leave != nullptr) {
      profile.enter_alternate_screen = without_padding(enter);
      profile.leave_alternate_screen = without_padding(leave);
    }
    profile.shift_function_keys = shift_function_keys();
    del_curterm(cur_term);
  } else {
    // An unknown terminal: the plain ANSI colours that nearly every one has,
    // and nothing else that could go wrong.
    profile.caps.colours = 8;
    profile.caps.bce = false;
    profile.caps.erase_characters = false;
    profile.caps.scroll_region = false;
    profile.caps.scroll_by_count = false;
  }
  if (no_colour_requested()) profile.caps.colours = 0;
  return profile;
}

}  // namespace keytune

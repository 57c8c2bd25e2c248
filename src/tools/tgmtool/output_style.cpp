/*
 * Wraps text in terminal SGR escape sequences when colour is on and returns it unchanged
 * otherwise; colour_wanted decides once whether a style should be built with colour.
 */
#include "tools/tgmtool/output_style.h"

#include <cstdlib>

#include "tools/tgmtool/standard_output.h"

namespace keytune::tgmtool {

bool colour_wanted() {
  const char* no_colour = std::getenv("NO_COLOR");
  // An empty NO_COLOR counts as unset; prepare_standard_output runs first in every case, so
  // standard output is readied even when colour is refused.
  return prepare_standard_output() && (no_colour == nullptr || no_colour[0] == '\0');
}

std::string OutputStyle::painted(std::string_view sgr, std::string_view text) const {
  if (!colour_) return std::string(text);
  return "\x1b[" + std::string(sgr) + "m" + std::string(text) + "\x1b[m";
}

std::string OutputStyle::value(std::string_view text) const { return painted("36", text); }
std::string OutputStyle::old_value(std::string_view text) const { return painted("31", text); }
std::string OutputStyle::new_value(std::string_view text) const { return painted("32", text); }
std::string OutputStyle::field(std::string_view text) const { return painted("1", text); }
std::string OutputStyle::heading(std::string_view text) const { return painted("1", text); }

}  // namespace keytune::tgmtool

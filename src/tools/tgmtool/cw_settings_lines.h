#pragma once
// The CW-character settings as lines of `show`.
#include <string>
#include <vector>

#include "config/cw_settings.h"

namespace keytune::tgmtool {

// Each normal character in the order of the table view, each user-defined
// character, and each key sequence in use, with every key of a sequence.
void add_cw_settings_lines(const CwSettings& settings, std::vector<std::string>& lines);

}  // namespace keytune::tgmtool

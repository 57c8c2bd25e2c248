#pragma once
// JSON laid out for people and for line-by-line diffs: two blanks of
// indent per level, a list of plain values on one line, and any other
// object or list on one line where it fits in 100 columns.
#include <string>

#include "tools/tgmtool/json_lines.h"

namespace keytune::tgmtool {

std::string json_text(const Json& value);

}  // namespace keytune::tgmtool

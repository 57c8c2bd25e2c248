#pragma once
// The help of the CW-character table, for the help window.
#include <string_view>

namespace keytune {

// What the codes, their keys, key sequences and the characters of your
// own are, and which keys change them.
std::string_view cw_table_help();

}  // namespace keytune

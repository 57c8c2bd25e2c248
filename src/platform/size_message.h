#pragma once
// What the screen says while it is smaller than the 80x25 the program needs.
#include <string>

namespace keytune {

// One line that names the size needed and the size there is, shortened to
// fit into `columns`.
std::string size_message(int columns, int rows);

}  // namespace keytune

#pragma once
// The help of the two lines of the top-level menu, for the help window.
#include <string_view>

namespace keytune {

// Empty for an item other than 0 and 1.
std::string_view main_menu_help(int item);

}  // namespace keytune

#pragma once
// The help of each line of the contest-program options list, for the help
// window.
#include <string>

namespace keytune {

// What the option of an item (0..20) means to Tonegram, the values the
// editor takes and its value in the built-in record of CT 8.19. Empty for
// any other item.
std::string contest_option_help(int item);

}  // namespace keytune

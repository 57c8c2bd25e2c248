#pragma once
// Where the screen shows a highlight bar, found by its background as the
// user sees it, whatever code drew it.
#include <optional>
#include <string>
#include <vector>

namespace keytune::testing {

// A run of cells on one row with the background of a shown bar.
struct ShownBar {
  int row;
  int first;
  int last;
};

// Every such run on the screen, in the colour scheme in force.
std::vector<ShownBar> bars_on_screen();

// The text the one bar on the screen covers, without the blanks around it;
// none unless exactly one bar is shown.
std::optional<std::string> text_under_bar();

}  // namespace keytune::testing

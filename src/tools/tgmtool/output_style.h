#pragma once
// Colour for a person at a terminal, plain text for everything else.
#include <string>
#include <string_view>

namespace keytune::tgmtool {

// Standard output is a terminal and the NO_COLOR convention is not set;
// it is made ready for tgmtool's output on the way.
bool colour_wanted();

class OutputStyle {
 public:
  explicit OutputStyle(bool colour) : colour_(colour) {}

  std::string value(std::string_view text) const;      // a value that show lists
  std::string old_value(std::string_view text) const;  // what diff finds in the first file
  std::string new_value(std::string_view text) const;  // and in the second
  std::string field(std::string_view text) const;      // a field that check names
  std::string heading(std::string_view text) const;    // a file's name above its lines

 private:
  std::string painted(std::string_view sgr, std::string_view text) const;
  bool colour_;
};

}  // namespace keytune::tgmtool

#pragma once
// The options that differ between the lines `show` gives for two files.
#include <optional>
#include <string>
#include <vector>

namespace keytune::tgmtool {

struct OptionChange {
  std::string label;
  std::optional<std::string> before;  // none where the first file has no such line
  std::optional<std::string> after;   // none where the second has none
};

// Lines are paired by their label, the text before the first " = ";
// headings take no part. The changes follow the first file's order, then
// the lines that only the second file has.
std::vector<OptionChange> option_changes(const std::vector<std::string>& before, const std::vector<std::string>& after);

}  // namespace keytune::tgmtool

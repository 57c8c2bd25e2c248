/*
 * Compares the lines shown for two files option by option. options_of keeps only the lines that
 * split_shown_line splits into a label and a value, and by_label indexes each list by label.
 * option_changes walks the first list for values that differ or are missing, then the second list
 * for labels the first does not have.
 */
#include "tools/tgmtool/option_changes.h"

#include <map>
#include <string_view>
#include <utility>

#include "tools/tgmtool/shown_lines.h"

namespace keytune::tgmtool {
namespace {

struct Option {
  std::string label;
  std::string value;
};

std::vector<Option> options_of(const std::vector<std::string>& lines) {
  std::vector<Option> options;
  for (const std::string& line : lines) {
    if (const std::optional<ShownOption> option = split_shown_line(line)) {
      options.push_back({std::string(option->label), std::string(option->value)});
    }
  }
  return options;
}

std::map<std::string, std::string> by_label(const std::vector<Option>& options) {
  std::map<std::string, std::string> values;
  // emplace keeps the first value of a label that is shown twice, so later lookups see that first
  // value only.
  for (const Option& option : options) values.emplace(option.label, option.value);
  return values;
}

std::optional<std::string> value_of(const std::map<std::string, std::string>& values, const std::string& label) {
  const auto found = values.find(label);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

}  // namespace

std::vector<OptionChange> option_changes(const std::vector<std::string>& before,
                                         const std::vector<std::string>& after) {
  const std::vector<Option> first = options_of(before);
  const std::vector<Option> second = options_of(after);
  const auto first_values = by_label(first);
  const auto second_values = by_label(second);
  std::vector<OptionChange> changes;
  for (const Option& option : first) {
    std::optional<std::string> other = value_of(second_values, option.label);
    // An optional with no value never equals a string, so a label missing from the second file is
    // a change with no after value. For example, "Speed = 20" against "Speed = 25" gives {Speed,
    // 20, 25}.
    if (other != option.value) changes.push_back({option.label, option.value, std::move(other)});
  }
  for (const Option& option : second) {
    // Labels present in both files were already compared above, so this adds only the labels that
    // are new in the second file.
    if (!first_values.contains(option.label)) changes.push_back({option.label, std::nullopt, option.value});
  }
  return changes;
}

}  // namespace keytune::tgmtool

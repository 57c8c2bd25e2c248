/*
 * Builds show's lines for either record by letting the config line writers fill fixed buffers and
 * copying each into a string list; the variant overload dispatches to the matching record.
 */
#include "tools/tgmtool/shown_lines.h"

#include "config/contest_option_lines.h"
#include "config/global_option_lines.h"
#include "tools/tgmtool/cw_settings_lines.h"

namespace keytune::tgmtool {
namespace {

// Each row is written into its own buffer and copied into the list as a string, up to its first
// zero byte.
void add_global_option_lines(const GlobalOptions& options, OptionsMode mode, std::vector<std::string>& lines) {
  for (int row = 0; row < GLOBAL_OPTION_ROWS; ++row) {
    char line[OPTION_LINE_SIZE];
    global_option_line(options, row, mode, line);
    lines.emplace_back(line);
  }
}

}  // namespace

std::vector<std::string> shown_lines(const GlobalOptions& options) {
  std::vector<std::string> lines;
  add_global_option_lines(options, OptionsMode::GLOBAL, lines);
  add_cw_settings_lines(options.cw_settings, lines);
  return lines;
}

std::vector<std::string> shown_lines(const ContestProgramConfig& program) {
  std::vector<std::string> lines;
  for (int item = 0; item < CONTEST_OPTION_ITEMS; ++item) {
    char line[WHOLE_CONTEST_LINE_LENGTH];
    whole_contest_option_line(program, item, line);
    lines.emplace_back(line);
  }
  add_global_option_lines(program.program_options, OptionsMode::PROGRAM_SPECIFIC, lines);
  const CwSettings& settings = program.program_options.cw_settings;
  // Only a cw_settings_default of 0, the state the field lists name CHANGED, shows the program's
  // own CW settings; any other value leaves them out.
  if (settings.cw_settings_default == 0) add_cw_settings_lines(settings, lines);
  return lines;
}

std::vector<std::string> shown_lines(const OptionRecord& record) {
  // std::visit picks the overload for whichever record the variant holds.
  return std::visit([](const auto& r) { return shown_lines(r); }, record);
}

std::optional<ShownOption> split_shown_line(std::string_view line) {
  const std::size_t separator = line.find(SHOWN_SEPARATOR);
  if (separator == std::string_view::npos) return std::nullopt;
  return ShownOption{line.substr(0, separator), line.substr(separator + SHOWN_SEPARATOR.size())};
}

}  // namespace keytune::tgmtool

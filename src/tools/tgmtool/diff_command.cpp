/*
 * Compares two option files. Both must read cleanly and be of the same kind, or the result is
 * trouble. Identical record bytes mean clean. Otherwise each option whose shown line differs
 * prints as label = old → new, with (none) for a side that lacks it, and the result is found.
 */
#include <algorithm>

#include "config/record_image.h"
#include "tools/tgmtool/commands.h"
#include "tools/tgmtool/cp437_text.h"
#include "tools/tgmtool/option_changes.h"
#include "tools/tgmtool/option_file.h"
#include "tools/tgmtool/shown_lines.h"

namespace keytune::tgmtool {
namespace {

constexpr const char* ABSENT = "(none)";

std::string kind_name(RecordKind kind) {
  return kind == RecordKind::global_options ? "a global options file" : "a contest-program file";
}

// Called only after kind_of has matched the two records; std::get throws if b holds a different
// alternative.
bool same_bytes(const OptionRecord& a, const OptionRecord& b) {
  return std::visit(
      [&](const auto& first) {
        using Record = std::decay_t<decltype(first)>;
        return !images_differ(first, std::get<Record>(b));
      },
      a);
}

}  // namespace

int diff_command(const std::string& first, const std::string& second, const Output& output) {
  OptionFileReader reader;
  const ReadOutcome a = reader.read(first);
  const ReadOutcome b = reader.read(second);
  bool readable = true;
  // Both files are read, and every failure is reported before giving up, so one run names each
  // unreadable file.
  for (const auto& [file, read] : {std::pair{&first, &a}, std::pair{&second, &b}}) {
    if (read->problem != ReadProblem::none) {
      output.error(read_problem_text(*file, *read));
      readable = false;
    }
  }
  if (!readable) return EXIT_TROUBLE;
  if (kind_of(a.record) != kind_of(b.record)) {
    output.error(first + " is " + kind_name(kind_of(a.record)) + " and " + second + " " + kind_name(kind_of(b.record)) +
                 ": they have no options in common");
    return EXIT_TROUBLE;
  }
  if (same_bytes(a.record, b.record)) return EXIT_CLEAN;

  const std::vector<OptionChange> changes = option_changes(shown_lines(a.record), shown_lines(b.record));
  for (const OptionChange& change : changes) {
    output.out << utf8_text(change.label) << " = " << output.style.old_value(utf8_text(change.before.value_or(ABSENT)))
               << " → " << output.style.new_value(utf8_text(change.after.value_or(ABSENT))) << '\n';
  }
  // Bytes can differ where no shown line does, so equal lines still return found.
  if (changes.empty()) output.out << "No option differs; the files differ in bytes that show does not list.\n";
  return EXIT_FOUND;
}

}  // namespace keytune::tgmtool

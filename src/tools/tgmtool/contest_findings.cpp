// The fields of a contest-program record as its editor stores them.
#include <optional>
#include <string>

#include "config/option_values.h"
#include "config/record_image.h"
#include "tools/tgmtool/findings.h"

namespace keytune::tgmtool {
namespace {

// With this bit set, the colour byte's high nibble is 8-15, outside the background colours 0-7
// that the finding names.
constexpr std::uint8_t BLINK_BIT = 0x80;

// A hidden speed display returns at once, so its position, colour and unit go unchecked.
void add_display_findings(const ContestProgramConfig& p, FindingList& list) {
  if (p.speed_display_x == SPEED_NOT_DISPLAYED) return;
  list.outside(&p.speed_display_x, "speed_display_x", p.speed_display_x, SCREEN_COLUMN_ENTRY.lowest,
               SCREEN_COLUMN_ENTRY.highest, std::nullopt, "outside the -99 to 999 the editor's field takes");
  list.outside(&p.speed_display_y, "speed_display_y", p.speed_display_y, SCREEN_ROW_ENTRY.lowest,
               SCREEN_ROW_ENTRY.highest, std::nullopt, "outside the -9 to 99 the editor's field takes");
  if ((p.speed_display_colour & BLINK_BIT) != 0) {
    list.add(&p.speed_display_colour, "speed_display_colour", std::to_string(p.speed_display_colour),
             "no background colour 0-7 with a foreground colour 0-15");
  }
  list.outside(&p.speed_unit, "speed_unit", p.speed_unit, 0, 1, std::nullopt, "not WPM (0) or CPM (1)");
}

}  // namespace

// Gathers a contest-program record's findings in field order. Fields that matter only when a
// feature is on, such as the call field, space copying and a trapped key's sequence, are checked
// only then. The record's embedded global options come last, named under "program_options.".
std::vector<Finding> record_findings(const ContestProgramConfig& p) {
  FindingList list(p);
  // A name whose text runs to the field's full size has no terminating byte left in the field.
  if (field_text(p.program_name).size() == sizeof p.program_name) {
    list.add(p.program_name, "program_name", '"' + std::string(field_text(p.program_name)) + '"',
             "longer than 31 characters: the text has no end in its field");
  }
  add_display_findings(p, list);
  // A call field that is not read has no position to check.
  if (p.call_field_x != CALL_FIELD_NOT_READ) {
    list.outside(&p.call_field_x, "call_field_x", p.call_field_x, SCREEN_COLUMN_ENTRY.lowest,
                 SCREEN_COLUMN_ENTRY.highest, std::nullopt, "outside the -99 to 999 the editor's field takes");
  }
  list.key(&p.clear_key, "clear_key", p.clear_key, false);
  list.key(&p.after_599_key, "after_599_key", p.after_599_key, false);
  list.key(&p.uninstall_key, "uninstall_key", p.uninstall_key, false);
  list.outside(&p.test_program_loaded, "test_program_loaded", p.test_program_loaded, 0, 1, std::nullopt,
               "not NO (0) or YES (1)");
  list.outside(&p.copy_spaces, "copy_spaces", p.copy_spaces, 0, 1, std::nullopt, "not NO (0) or YES (1)");
  // Space length and space key are checked only when copy_spaces is not 0, so an out-of-range
  // value such as 2 still has them checked.
  if (p.copy_spaces != 0) {
    list.outside(&p.space_length, "space_length", p.space_length, SPACE_LENGTH_DITS.lowest, SPACE_LENGTH_DITS.highest,
                 std::nullopt, "outside the 4-15 dits the editor takes");
    list.key(&p.space_key, "space_key", p.space_key, false);
  }
  list.key(&p.speed_down_key, "speed_down_key", p.speed_down_key, false);
  list.key(&p.speed_up_key, "speed_up_key", p.speed_up_key, false);
  list.key(&p.discard_key, "discard_key", p.discard_key, false);
  list.key(&p.confirmation_key, "confirmation_key", p.confirmation_key, false);
  list.key(&p.advance_after_599_key, "advance_after_599_key", p.advance_after_599_key, false);
  // An unused trapped-key slot (KEY_NONE) has its leftover sequence ignored, so stale bytes there
  // raise nothing.
  for (int i = 0; i < TRAPPED_KEY_COUNT; ++i) {
    const TrappedKey& trapped = p.trapped_keys[i];
    const std::string name = "trapped_keys[" + std::to_string(i) + "]";
    list.key(&trapped.key, name + ".key", trapped.key, false);
    if (trapped.key != KEY_NONE) list.key_list(trapped.sequence, TRAPPED_SEQUENCE_LENGTH, name + ".sequence", false);
  }
  // Every init sequence is checked whether used or not, and unlike the other key lists it passes
  // true as the last argument.
  for (int i = 0; i < INIT_SEQUENCE_COUNT; ++i) {
    list.key_list(p.init_sequences[i], INIT_SEQUENCE_LENGTH, "init_sequences[" + std::to_string(i) + "]", true);
  }
  add_global_findings(p.program_options, true, "program_options.", list);
  return list.findings;
}

}  // namespace keytune::tgmtool

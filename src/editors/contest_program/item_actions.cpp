/*
 * Enter's work on items 0 to 19, one function per item, each editing the working record it is
 * given. A function writes the record only after it has every answer it needs. It then returns
 * LINE_CHANGED so that the list redraws that line, or NOTHING_CHANGED when the user backed out.
 * CONTEST_ITEM_ACTIONS is indexed by item number, so its order is the list's.
 */
#include "editors/contest_program/item_actions.h"

#include <cstdint>
#include <optional>

#include "config/option_values.h"
#include "config/record_image.h"
#include "editors/contest_program/speed_display.h"
#include "editors/key_capture.h"
#include "editors/key_sequence.h"
#include "editors/number_entry.h"
#include "tui/input_box.h"

namespace keytune {
namespace {

// Width of the input box; set_field_text still cuts the name to what program_name holds, less one
// byte for its NUL.
constexpr std::uint16_t PROGRAM_NAME_WIDTH = 31;

ListStep changed_if(bool changed) { return changed ? ListStep::LINE_CHANGED : ListStep::NOTHING_CHANGED; }

// The name is stored as typed, in any case.
ListStep enter_program_name(ContestProgramConfig& record) {
  // The box opens on the stored name as far as its NUL, or on the whole field if it has none.
  const std::optional<std::string> entered =
      input_box(field_text(record.program_name), nullptr, "Program name:", PROGRAM_NAME_WIDTH);
  if (!entered) return ListStep::NOTHING_CHANGED;
  set_field_text(record.program_name, *entered);
  return ListStep::LINE_CHANGED;
}

ListStep enter_call_field(ContestProgramConfig& record) {
  // A three-character field with no range check beyond its width; 255 is stored like any other
  // number.
  const auto column = ask_number("Enter the X-coordinate (255=DO NOT USE):", record.call_field_x, 3);
  if (!column) return ListStep::NOTHING_CHANGED;
  record.call_field_x = static_cast<std::int16_t>(*column);
  return ListStep::LINE_CHANGED;
}

// Neither key changes unless both were given.
ListStep enter_speed_keys(ContestProgramConfig& record) {
  const std::optional<KeyCode> speed_down = capture_key("Hit the <speed down> key", record.speed_down_key);
  if (!speed_down) return ListStep::NOTHING_CHANGED;
  // Cancelling here drops the speed-down key already captured, so the pair is never left half
  // changed.
  const std::optional<KeyCode> speed_up = capture_key("Hit the <speed up> key", record.speed_up_key);
  if (!speed_up) return ListStep::NOTHING_CHANGED;
  record.speed_down_key = *speed_down;
  record.speed_up_key = *speed_up;
  return ListStep::LINE_CHANGED;
}

// One body serves the six single-key items, chosen by a pointer to their le_u16 field. The old key
// is shown, and it is replaced only when a key was captured.
template <le_u16 ContestProgramConfig::*Key>
ListStep key_of(ContestProgramConfig& record, const char* prompt) {
  const std::optional<KeyCode> key = capture_key(prompt, record.*Key);
  if (key) record.*Key = *key;
  return changed_if(key.has_value());
}

ListStep enter_discard_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::discard_key>(r, "Hit the key you want to be discarded");
}
ListStep enter_clear_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::clear_key>(r, "Hit the clear-key");
}
ListStep enter_advance_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::advance_after_599_key>(r, "Hit the key to advance to next field");
}
ListStep enter_after_599_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::after_599_key>(r, "Hit the key to send after 599");
}
ListStep enter_confirmation_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::confirmation_key>(r, "Hit the confirmation key");
}
ListStep enter_uninstall_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::uninstall_key>(r, "Hit the key, upon which to uninstall");
}

ListStep toggle_program_test(ContestProgramConfig& record) {
  record.test_program_loaded = static_cast<std::uint16_t>(1 - record.test_program_loaded);
  return ListStep::LINE_CHANGED;
}

// Yes goes to no at once; no asks for the length and the key first.
ListStep enter_copy_spaces(ContestProgramConfig& record) {
  // Setting NO keeps space_length and space_key, so that a later YES offers them again.
  if (record.copy_spaces != 0) {
    record.copy_spaces = 0;
    return ListStep::LINE_CHANGED;
  }
  // Two characters, checked against 4..15, with the message shown for any other number.
  const auto length = ask_number_within("Space's length (in dits):", record.space_length, 2, SPACE_LENGTH_DITS,
                                        "Space's length must be between 4 and 15 dits!");
  if (!length) return ListStep::NOTHING_CHANGED;
  const std::optional<KeyCode> key = capture_key("Hit the key to use as a 'space'", record.space_key);
  // Esc at the key leaves copy_spaces at NO and the length as it was, since nothing is written
  // before both answers.
  if (!key) return ListStep::NOTHING_CHANGED;
  record.space_key = *key;
  record.copy_spaces = 1;
  record.space_length = static_cast<std::uint8_t>(*length);
  return ListStep::LINE_CHANGED;
}

// A trapped key of NONE needs no sequence; its first word ends the old one.
template <int Entry>
ListStep enter_trapped_key(ContestProgramConfig& record) {
  TrappedKey& trapped = record.trapped_keys[Entry];
  const std::optional<KeyCode> key = capture_key("Hit the key to trap", trapped.key);
  if (!key) return ListStep::NOTHING_CHANGED;
  // Only sequence[0] is written; the later words of the old sequence stay in the record.
  if (*key == KEY_NONE) {
    trapped.sequence[0] = KEY_NONE;
  } else if (!enter_key_sequence(After599::NOT_OFFERED, trapped.sequence)) {
    return ListStep::NOTHING_CHANGED;
  }
  trapped.key = *key;
  return ListStep::LINE_CHANGED;
}

template <int Sequence>
ListStep enter_init_sequence(ContestProgramConfig& record) {
  // enter_key_sequence edits the sequence in place, and its result decides whether the line is
  // redrawn.
  return changed_if(enter_key_sequence(After599::OFFERED, record.init_sequences[Sequence]));
}

}  // namespace

// Entry n runs for item n; item 1 is enter_speed_display, and item 20, the program options, is
// left to the screen.
const ContestItemAction CONTEST_ITEM_ACTIONS[EDITED_ITEMS] = {
    enter_program_name,     enter_speed_display,    enter_call_field,       enter_speed_keys,
    enter_discard_key,      enter_clear_key,        enter_advance_key,      enter_after_599_key,
    enter_confirmation_key, enter_uninstall_key,    toggle_program_test,    enter_copy_spaces,
    enter_trapped_key<0>,   enter_trapped_key<1>,   enter_trapped_key<2>,   enter_trapped_key<3>,
    enter_init_sequence<0>, enter_init_sequence<1>, enter_init_sequence<2>, enter_init_sequence<3>,
};

}  // namespace keytune

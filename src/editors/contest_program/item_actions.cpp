#include "editors/contest_program/item_actions.h"

#include <cstdint>

#include "config/record_image.h"
#include "editors/contest_program/speed_display.h"
#include "editors/key_capture.h"
#include "editors/key_sequence.h"
#include "editors/number_entry.h"
#include "tui/input_box.h"

namespace keytune {
namespace {

constexpr std::uint16_t PROGRAM_NAME_WIDTH = 31;

ActionResult changed_unless(int cancelled) {
  return cancelled != 0 ? ActionResult::NOTHING : ActionResult::LINE_CHANGED;
}

// The name is stored as typed, in any case.
ActionResult enter_program_name(ContestProgramConfig& record) {
  char shown[sizeof record.program_name + 1] = {};
  const auto current = field_text(record.program_name);
  current.copy(shown, current.size());
  const char* entered = input_box(shown, nullptr, "Program name:", PROGRAM_NAME_WIDTH);
  if (entered == nullptr) return ActionResult::NOTHING;
  set_field_text(record.program_name, entered);
  return ActionResult::LINE_CHANGED;
}

ActionResult enter_call_field(ContestProgramConfig& record) {
  const auto column = ask_number("Enter the X-coordinate (255=DO NOT USE):", record.call_field_x, 3);
  if (!column) return ActionResult::NOTHING;
  record.call_field_x = static_cast<std::int16_t>(*column);
  return ActionResult::LINE_CHANGED;
}

// Neither key changes unless both were given.
ActionResult enter_speed_keys(ContestProgramConfig& record) {
  le_u16 speed_down = record.speed_down_key;
  if (capture_key("Hit the <speed down> key", speed_down) != 0) return ActionResult::NOTHING;
  if (capture_key("Hit the <speed up> key", record.speed_up_key) != 0) return ActionResult::NOTHING;
  record.speed_down_key = speed_down;
  return ActionResult::LINE_CHANGED;
}

template <le_u16 ContestProgramConfig::*Key>
ActionResult key_of(ContestProgramConfig& record, const char* prompt) {
  return changed_unless(capture_key(prompt, record.*Key));
}

ActionResult enter_discard_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::discard_key>(r, "Hit the key you want to be discarded");
}
ActionResult enter_clear_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::clear_key>(r, "Hit the clear-key");
}
ActionResult enter_advance_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::advance_after_599_key>(r, "Hit the key to advance to next field");
}
ActionResult enter_after_599_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::after_599_key>(r, "Hit the key to send after 599");
}
ActionResult enter_confirmation_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::confirmation_key>(r, "Hit the confirmation key");
}
ActionResult enter_uninstall_key(ContestProgramConfig& r) {
  return key_of<&ContestProgramConfig::uninstall_key>(r, "Hit the key, upon which to uninstall");
}

ActionResult toggle_program_test(ContestProgramConfig& record) {
  record.test_program_loaded = static_cast<std::uint16_t>(1 - record.test_program_loaded);
  return ActionResult::LINE_CHANGED;
}

// Yes goes to no at once; no asks for the length and the key first.
ActionResult enter_copy_spaces(ContestProgramConfig& record) {
  if (record.copy_spaces != 0) {
    record.copy_spaces = 0;
    return ActionResult::LINE_CHANGED;
  }
  const auto length = ask_number_within("Space's length (in dits):", record.space_length, 2, 4, 15,
                                        "Space's length must be between 4 and 15 dits!");
  if (!length) return ActionResult::NOTHING;
  if (capture_key("Hit the key to use as a 'space'", record.space_key) != 0) return ActionResult::NOTHING;
  record.copy_spaces = 1;
  record.space_length = static_cast<std::uint8_t>(*length);
  return ActionResult::LINE_CHANGED;
}

// A trapped key of NONE needs no sequence; its first word ends the old one.
template <int Entry>
ActionResult enter_trapped_key(ContestProgramConfig& record) {
  TrappedKey& trapped = record.trapped_keys[Entry];
  le_u16 key = trapped.key;
  if (capture_key("Hit the key to trap", key) != 0) return ActionResult::NOTHING;
  if (key == KEY_NONE) {
    trapped.sequence[0] = KEY_NONE;
  } else if (enter_key_sequence(0, trapped.sequence) != 0) {
    return ActionResult::NOTHING;
  }
  trapped.key = key;
  return ActionResult::LINE_CHANGED;
}

template <int Sequence>
ActionResult enter_init_sequence(ContestProgramConfig& record) {
  return changed_unless(enter_key_sequence(1, record.init_sequences[Sequence]));
}

}  // namespace

const ContestItemAction CONTEST_ITEM_ACTIONS[EDITED_ITEMS] = {
    enter_program_name,     enter_speed_display,    enter_call_field,       enter_speed_keys,
    enter_discard_key,      enter_clear_key,        enter_advance_key,      enter_after_599_key,
    enter_confirmation_key, enter_uninstall_key,    toggle_program_test,    enter_copy_spaces,
    enter_trapped_key<0>,   enter_trapped_key<1>,   enter_trapped_key<2>,   enter_trapped_key<3>,
    enter_init_sequence<0>, enter_init_sequence<1>, enter_init_sequence<2>, enter_init_sequence<3>,
};

}  // namespace keytune

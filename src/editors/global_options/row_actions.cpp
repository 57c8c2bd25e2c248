/*
 * Supplies the Enter and Space action of each row of the global options list in
 * GLOBAL_OPTION_ROW_ACTIONS. An Enter action either steps a value at once or asks the user through
 * an input box, key capture, the connection or CQ chooser, or the CW-character editor, and it
 * changes the field only on an answer. Each one returns which part of the screen to redraw. A
 * Space action writes the field's DEFAULT marker: DEFAULT_NUMBER, DEFAULT_BYTE, DEFAULT_KEY,
 * DEFAULT_PORT_KIND, an empty text, or the cw_settings_default flag.
 */
#include "editors/global_options/row_actions.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "config/init_delay.h"
#include "config/option_values.h"
#include "config/record_image.h"
#include "editors/cw_characters/edit_cw_characters.h"
#include "editors/global_options/cq_test_choice.h"
#include "editors/global_options/select_connection.h"
#include "editors/key_capture.h"
#include "editors/number_entry.h"
#include "editors/record_files.h"
#include "editors/text_entry.h"
#include "tui/input_box.h"
#include "tui/message_box.h"

namespace keytune {
namespace {

constexpr std::size_t CALLSIGN_WIDTH = 15;
constexpr std::size_t EXCHANGE_WIDTH = 7;

// Adds 1 and starts again at 0 after the last value; from the DEFAULT
// marker -1 this gives 0.
void step(le_i16& field, int last) {
  // With Last 1, 0 gives 1, and 1 gives 2, which is past Last, so 0; the marker -1 gives 0. Any
  // stored value above Last also wraps to 0.
  const int next = field + 1;
  field = static_cast<std::int16_t>(next > last ? 0 : next);
}

// The member pointer and the last value are template arguments, so each row gets its own plain
// function that fits the Enter slot of the row table.
template <le_i16 GlobalOptions::*Field, int Last>
ListStep step_field(GlobalOptions& options) {
  step(options.*Field, Last);
  return ListStep::LINE_CHANGED;
}

// Word picks the element of error_actions, and every action shares the range's highest value as
// its last.
template <int Word>
ListStep step_error_action(GlobalOptions& options) {
  step(options.error_actions[Word], static_cast<int>(ERROR_ACTIONS.highest));
  return ListStep::LINE_CHANGED;
}

template <le_i16 GlobalOptions::*Field>
void reset_number(GlobalOptions& options) {
  options.*Field = DEFAULT_NUMBER;
}

template <int Word>
void reset_error_action(GlobalOptions& options) {
  options.error_actions[Word] = DEFAULT_NUMBER;
}

template <std::size_t Size>
ListStep enter_text(char (&field)[Size], const char* prompt, std::uint16_t width) {
  // The box opens on the field's current text. No answer leaves the field as it is, and an empty
  // answer is stored as an empty text, which is the DEFAULT marker.
  std::optional<std::string> entered = input_box(field_text(field), nullptr, prompt, width);
  if (!entered) return ListStep::NOTHING_CHANGED;
  upper_case_letters(*entered);
  set_field_text(field, *entered);
  return ListStep::LINE_CHANGED;
}

ListStep enter_callsign(GlobalOptions& options) {
  return enter_text(options.callsign, "Enter your callsign:", CALLSIGN_WIDTH);
}

ListStep enter_exchange(GlobalOptions& options) {
  return enter_text(options.exchange_after_599, "Enter exchange:", EXCHANGE_WIDTH);
}

// An empty text is the DEFAULT marker of a text option.
template <std::size_t Size>
void reset_text(char (&field)[Size]) {
  field[0] = '\0';
}

ListStep changed_if(bool changed) { return changed ? ListStep::LINE_CHANGED : ListStep::NOTHING_CHANGED; }

ListStep enter_keyer_connection(GlobalOptions& options) {
  return changed_if(select_connection(options.keyer_connection));
}

ListStep enter_disable_connection(GlobalOptions& options) {
  return changed_if(select_connection(options.disable_connection));
}

ListStep enter_key(le_u16& key, std::string_view prompt) {
  // capture_key is given the current key; the field is written, and the line redrawn, only when a
  // key came back.
  const std::optional<KeyCode> captured = capture_key(prompt, key);
  if (captured) key = *captured;
  return changed_if(captured.has_value());
}

ListStep enter_init_key(GlobalOptions& options) { return enter_key(options.init_key, "Hit the initialization key"); }

ListStep enter_disable_key(GlobalOptions& options) { return enter_key(options.disable_key, "Hit the disable key"); }

ListStep enter_wait_after_599(GlobalOptions& options) {
  // A DEFAULT wait offers OFFERED_WAIT_AFTER_599_DITS in place of the marker, and the accepted
  // number is narrowed to the byte field.
  const long current = options.wait_after_599 == DEFAULT_BYTE ? OFFERED_WAIT_AFTER_599_DITS : options.wait_after_599;
  const auto dits = ask_number_within("Enter the time (in dits):", current, 2, WAIT_AFTER_599_DITS,
                                      "The time must be between 0 and 32 dits!");
  if (!dits) return ListStep::NOTHING_CHANGED;
  options.wait_after_599 = static_cast<std::int8_t>(*dits);
  return ListStep::LINE_CHANGED;
}

ListStep enter_init_delay(GlobalOptions& options) {
  // The field holds ticks, while the user sees and types milliseconds, so the value is converted
  // both ways.
  const long current =
      options.init_delay == DEFAULT_NUMBER ? OFFERED_INIT_DELAY_MS : delay_ticks_to_ms(options.init_delay);
  const auto milliseconds = ask_number("Enter the delay (in ms):", current, 5);
  if (!milliseconds) return ListStep::NOTHING_CHANGED;
  const int ticks = delay_ms_to_ticks(static_cast<int>(*milliseconds));
  // The range is checked on the ticks after conversion, not on the typed milliseconds; a refused
  // number keeps the old value.
  if (!INIT_DELAY_TICKS.contains(ticks)) {
    error_box("The delay must be between 50 and 10000\n milliseconds!");
    return ListStep::NOTHING_CHANGED;
  }
  options.init_delay = static_cast<std::int16_t>(ticks);
  return ListStep::LINE_CHANGED;
}

ListStep enter_cw_speed(GlobalOptions& options) {
  const long current = options.default_cw_speed == DEFAULT_NUMBER ? OFFERED_CW_SPEED_WPM : options.default_cw_speed;
  const auto speed = ask_number_within("Enter the CW-speed (in wpm):", current, 2, CW_SPEED_WPM,
                                       "The CW-speed must be between 12 and 50 wpm!");
  if (!speed) return ListStep::NOTHING_CHANGED;
  options.default_cw_speed = static_cast<std::int16_t>(*speed);
  return ListStep::LINE_CHANGED;
}

// Accepting the settings makes them the program's own, changed or not.
ListStep enter_cw_settings(GlobalOptions& options) {
  if (!edit_cw_characters(options.cw_settings)) return ListStep::NOTHING_CHANGED;
  // Clearing the flag marks the table as the program's own. SCREEN_CHANGED asks for the whole
  // screen to be redrawn, because the table editor ran full-screen.
  options.cw_settings.cw_settings_default = 0;
  return ListStep::SCREEN_CHANGED;
}

// Back to the settings of USERCFG.TGM; when it cannot be read the region
// keeps its bytes and still counts as DEFAULT.
void reset_cw_settings(GlobalOptions& options) {
  GlobalOptions global;
  if (load_global_options(global)) options.cw_settings = global.cw_settings;
  options.cw_settings.cw_settings_default = 1;
}

}  // namespace

// The rows are indexed like the list lines and the help texts. The CQ reset writes only the
// detection marker and keeps cq_test_parts. A connection reset writes only port_kind, so the port
// number, pin and polarity stay in the record.
const GlobalOptionRow GLOBAL_OPTION_ROW_ACTIONS[GLOBAL_OPTION_ROWS] = {
    {step_field<&GlobalOptions::monitor_type, 1>, reset_number<&GlobalOptions::monitor_type>},
    {enter_callsign, [](GlobalOptions& o) { reset_text(o.callsign); }},
    {enter_keyer_connection, [](GlobalOptions& o) { o.keyer_connection.port_kind = DEFAULT_PORT_KIND; }},
    {enter_disable_connection, [](GlobalOptions& o) { o.disable_connection.port_kind = DEFAULT_PORT_KIND; }},
    {enter_init_key, [](GlobalOptions& o) { o.init_key = DEFAULT_KEY; }},
    {enter_disable_key, [](GlobalOptions& o) { o.disable_key = DEFAULT_KEY; }},
    {enter_exchange, [](GlobalOptions& o) { reset_text(o.exchange_after_599); }},
    {enter_wait_after_599, [](GlobalOptions& o) { o.wait_after_599 = DEFAULT_BYTE; }},
    {step_field<&GlobalOptions::detect_599, 1>, reset_number<&GlobalOptions::detect_599>},
    {step_field<&GlobalOptions::detect_tu, 1>, reset_number<&GlobalOptions::detect_tu>},
    {step_field<&GlobalOptions::detect_tu_call, 1>, reset_number<&GlobalOptions::detect_tu_call>},
    {choose_cq_test, reset_number<&GlobalOptions::detect_cq_test>},
    {step_field<&GlobalOptions::x_as_tu, 1>, reset_number<&GlobalOptions::x_as_tu>},
    {step_field<&GlobalOptions::hnn_as_599, 1>, reset_number<&GlobalOptions::hnn_as_599>},
    {step_error_action<0>, reset_error_action<0>},
    {step_error_action<1>, reset_error_action<1>},
    {step_error_action<2>, reset_error_action<2>},
    {enter_init_delay, reset_number<&GlobalOptions::init_delay>},
    {enter_cw_speed, reset_number<&GlobalOptions::default_cw_speed>},
    {enter_cw_settings, reset_cw_settings},
};

}  // namespace keytune

/*
 * Builds at compile time the record a new contest program starts from. It holds fixed screen
 * positions and keys, two trapped keys with their replacement sequences, four initialization
 * sequences, and program options that all hold DEFAULT markers. default_contest_program fills the
 * scalar fields, copies both key tables row by row and ends by taking all_default_options.
 * constinit requires the whole record to be computed during compilation, so any error in these
 * functions fails the build.
 */
#include "config/contest_program.h"
#include "config/record_image.h"

namespace keytune {
namespace {

// Each row is the trapped key followed by its sequence, and elements a row leaves out are zero.
// For example, row 0 gives key KEY_F2 and the sequence function_key(7), KEY_F2, then zeros.
constexpr KeyCode DEFAULT_TRAPPED[TRAPPED_KEY_COUNT][1 + TRAPPED_SEQUENCE_LENGTH] = {
    {KEY_F2, function_key(7), KEY_F2},
    {KEY_INSERT, function_key(5), function_key(6), KEY_F2},
};

// Rows shorter than INIT_SEQUENCE_LENGTH are padded with zeros by aggregate initialisation.
constexpr KeyCode DEFAULT_INIT_SEQUENCES[INIT_SEQUENCE_COUNT][INIT_SEQUENCE_LENGTH] = {
    {alt_key('V').value(), '2', '2', KEY_ENTER, function_key(2, WITH_SHIFT), KEY_BACKSPACE, KEY_BACKSPACE,
     KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE},
    {KEY_AFTER599, KEY_ENTER, function_key(6, WITH_SHIFT), KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE,
     KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE},
    {'5', 'N', 'N', KEY_ENTER, function_key(7, WITH_SHIFT), KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE,
     KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE},
    {'T', 'U', KEY_SPACE, '5', 'N', 'N', KEY_ENTER},
};

// Every option that has a DEFAULT marker holds it; the CW settings come
// from USERCFG.TGM.
constexpr GlobalOptions all_default_options() {
  GlobalOptions options{};
  options.monitor_type = DEFAULT_NUMBER;
  // Both connections get the same markers, though the option list tests only port_kind for
  // DEFAULT.
  for (PortConnection* connection : {&options.keyer_connection, &options.disable_connection}) {
    connection->port_kind = DEFAULT_PORT_KIND;
    connection->port_number = 0xFFFF;
    connection->pin = 0xFF;
    connection->polarity = 0xFF;
  }
  for (auto* word : {&options.detect_599, &options.detect_tu, &options.detect_tu_call, &options.detect_cq_test,
                     &options.x_as_tu, &options.hnn_as_599, &options.error_actions[0], &options.error_actions[1],
                     &options.error_actions[2], &options.init_delay, &options.default_cw_speed}) {
    *word = DEFAULT_NUMBER;
  }
  options.cq_test_parts = 0xFFFF;
  options.init_key = DEFAULT_KEY;
  options.disable_key = DEFAULT_KEY;
  options.wait_after_599 = DEFAULT_BYTE;
  // The option list reads a nonzero cw_settings_default as DEFAULT for the CW-character row.
  options.cw_settings.cw_settings_default = 1;
  return options;
}

constexpr ContestProgramConfig default_contest_program() {
  ContestProgramConfig record{};
  set_field_text(record.program_name, "CT 8.19");
  record.speed_display_x = 70;
  record.speed_display_y = 9;
  record.speed_display_colour = 0x71;
  record.speed_unit = 0;
  record.call_field_x = 15;
  record.clear_key = function_key(8, WITH_ALT);
  record.after_599_key = KEY_F2;
  record.uninstall_key = alt_key('X').value();
  record.test_program_loaded = 1;
  record.copy_spaces = 0;
  record.space_length = 7;
  record.space_key = KEY_SPACE;
  record.speed_down_key = function_key(9, WITH_ALT);
  record.speed_up_key = function_key(10, WITH_ALT);
  record.discard_key = alt_key('V').value();
  record.confirmation_key = KEY_KEYPAD_PLUS;
  record.advance_after_599_key = KEY_SPACE;
  for (int t = 0; t < TRAPPED_KEY_COUNT; ++t) {
    record.trapped_keys[t].key = DEFAULT_TRAPPED[t][0];
    // Column 0 of a DEFAULT_TRAPPED row is the key, so the sequence is read from column 1 on.
    for (int i = 0; i < TRAPPED_SEQUENCE_LENGTH; ++i) record.trapped_keys[t].sequence[i] = DEFAULT_TRAPPED[t][1 + i];
  }
  for (int s = 0; s < INIT_SEQUENCE_COUNT; ++s) {
    for (int i = 0; i < INIT_SEQUENCE_LENGTH; ++i) record.init_sequences[s][i] = DEFAULT_INIT_SEQUENCES[s][i];
  }
  record.program_options = all_default_options();
  return record;
}

}  // namespace

constinit const ContestProgramConfig DEFAULT_CONTEST_PROGRAM = default_contest_program();

}  // namespace keytune

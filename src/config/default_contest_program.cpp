#include "config/contest_program.h"
#include "config/record_image.h"

namespace keytune {
namespace {

constexpr KeyCode BACKSPACE = 0x0008;
constexpr KeyCode ENTER = 0x000D;
constexpr KeyCode SPACE = 0x0020;

constexpr KeyCode DEFAULT_TRAPPED[TRAPPED_KEY_COUNT][1 + TRAPPED_SEQUENCE_LENGTH] = {
    {0x3C00, 0x4100, 0x3C00},          // F2: F7, F2
    {0x5200, 0x3F00, 0x4000, 0x3C00},  // Insert: F5, F6, F2
};

constexpr KeyCode DEFAULT_INIT_SEQUENCES[INIT_SEQUENCE_COUNT][INIT_SEQUENCE_LENGTH] = {
    {0x2F00, '2', '2', ENTER, 0x5500, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE,
     BACKSPACE},
    {KEY_AFTER599, ENTER, 0x5900, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE,
     BACKSPACE},
    {'5', 'N', 'N', ENTER, 0x5A00, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE,
     BACKSPACE},
    {'T', 'U', SPACE, '5', 'N', 'N', ENTER},
};

// Every option that has a DEFAULT marker holds it; the CW settings come
// from USERCFG.TGM.
constexpr GlobalOptions all_default_options() {
  GlobalOptions options{};
  options.monitor_type = DEFAULT_NUMBER;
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
  record.clear_key = 0x6F00;
  record.after_599_key = 0x3C00;
  record.uninstall_key = 0x2D00;
  record.test_program_loaded = 1;
  record.copy_spaces = 0;
  record.space_length = 7;
  record.space_key = SPACE;
  record.speed_down_key = 0x7000;
  record.speed_up_key = 0x7100;
  record.discard_key = 0x2F00;
  record.confirmation_key = 0x4E2B;
  record.advance_after_599_key = SPACE;
  for (int t = 0; t < TRAPPED_KEY_COUNT; ++t) {
    record.trapped_keys[t].key = DEFAULT_TRAPPED[t][0];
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

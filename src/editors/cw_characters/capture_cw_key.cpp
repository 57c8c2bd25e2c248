#include "editors/cw_characters/capture_cw_key.h"

#include <optional>

#include "config/cw_settings.h"
#include "editors/cw_characters/cw_key_text.h"
#include "editors/editors_state.h"
#include "editors/key_sequence.h"
#include "platform/sound.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace keytune {
namespace {

constexpr std::int16_t WINDOW_X = 16;
constexpr std::int16_t WINDOW_Y = 3;
constexpr std::int16_t WINDOW_WIDTH = 46;
constexpr std::int16_t WINDOW_HEIGHT = 5;
constexpr std::int16_t VALUE_COLUMN = 6;
constexpr std::int16_t KEY_ROW = 3;
constexpr std::uint16_t LONGEST_TEXT = 40;
// Long enough for the user to see the new value before the window goes.
constexpr unsigned SHOW_NEW_VALUE_MS = 100;

// The sequence the value refers to, or else the first free one.
std::optional<unsigned> sequence_for(std::uint16_t value) {
  if (is_key_sequence_ref(value)) return static_cast<unsigned>(value - KEY_SEQ_REF);
  for (unsigned n = 0; n < KEY_SEQUENCE_COUNT; ++n) {
    if (editors_state.cw_editor.working_copy.key_sequences[n][0] == KEY_NONE) return n;
  }
  return std::nullopt;
}

}  // namespace

std::uint16_t capture_cw_key(le_u16& value) {
  window_open(WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT, nullptr, WindowStyle::NORMAL);
  screen_print(1, 0, "Hit the key to assign (or Ctrl-C to cancel,");
  screen_print(1, 1, "Ctrl-X for NONE, Ctrl-Z for a key-sequence)");
  screen_print(VALUE_COLUMN, KEY_ROW, "%s", cw_key_text(value, LONGEST_TEXT));
  screen_print(1, KEY_ROW, "Key: ");

  const KeyCode key = read_key();
  std::uint16_t new_value = key;
  if (key == KEY_CTRL_C) {
    window_close();
    return CW_KEY_UNCHANGED;
  }
  if (key == KEY_CTRL_X) new_value = KEY_NONE;
  if (key == KEY_CTRL_Z) {
    const std::optional<unsigned> n = sequence_for(value);
    if (!n) {
      window_close();
      return CW_KEY_UNCHANGED;
    }
    auto& sequence = editors_state.cw_editor.working_copy.key_sequences[*n];
    // Cancelled or not, what the sequence holds now decides.
    enter_key_sequence(0, sequence);
    new_value = sequence[0] != KEY_NONE ? static_cast<std::uint16_t>(KEY_SEQ_REF + *n) : KEY_NONE;
  }
  screen_print(VALUE_COLUMN, KEY_ROW, "%-32s", cw_key_text(new_value, LONGEST_TEXT));
  delay_ms(SHOW_NEW_VALUE_MS);
  value = new_value;
  window_close();
  return CW_KEY_STORED;
}

}  // namespace keytune

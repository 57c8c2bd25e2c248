/*
 * Runs the key-capture window for a CW character and turns the key read into the new value: a
 * plain key as read, NONE, or a reference to a key sequence that the user fills in on the spot.
 * capture_in_window hands the key to the lambda, and a lambda that returns none ends the capture
 * without a value. Running out of free sequences is only flagged in a local; the error box is
 * shown after capture_in_window returns.
 */
#include "editors/cw_characters/capture_cw_key.h"

#include <string>

#include "config/cw_settings.h"
#include "editors/cw_characters/cw_key_text.h"
#include "editors/editors_state.h"
#include "editors/key_capture_window.h"
#include "editors/key_sequence.h"
#include "tui/message_box.h"

namespace keytune {
namespace {

constexpr std::int16_t WINDOW_X = 16;
constexpr std::int16_t WINDOW_WIDTH = 46;
constexpr std::uint16_t LONGEST_TEXT = 40;
constexpr std::size_t SHOWN_WIDTH = 32;

// The sequence the value refers to, or else the first free one.
std::optional<unsigned> sequence_for(std::uint16_t value) {
  // A value that already refers to a sequence reuses that sequence, so editing the entry edits the
  // same keys rather than taking a new sequence.
  if (is_key_sequence_ref(value)) return static_cast<unsigned>(value - KEY_SEQ_REF);
  for (unsigned n = 0; n < KEY_SEQUENCE_COUNT; ++n) {
    // A sequence counts as free when its first key is NONE.
    if (editors_state.cw_editor.working_copy.key_sequences[n][0] == KEY_NONE) return n;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint16_t> capture_cw_key(std::uint16_t value) {
  const KeyCaptureWindow window{WINDOW_X, WINDOW_WIDTH, "Hit the key to assign (or Ctrl-C to cancel,",
                                "Ctrl-X for NONE, Ctrl-Z for a key-sequence)", SHOWN_WIDTH};
  bool no_free_sequence = false;
  const std::optional<std::uint16_t> captured =
      capture_in_window(window, cw_key_text(value, LONGEST_TEXT), [&](KeyCode key) -> std::optional<CapturedValue> {
        std::uint16_t new_value = key;
        if (key == KEY_CTRL_C) return std::nullopt;
        if (key == KEY_CTRL_X) new_value = KEY_NONE;
        if (key == KEY_CTRL_Z) {
          const std::optional<unsigned> n = sequence_for(value);
          if (!n) {
            no_free_sequence = true;
            return std::nullopt;
          }
          auto& sequence = editors_state.cw_editor.working_copy.key_sequences[*n];
          // Cancelled or not, what the sequence holds now decides.
          enter_key_sequence(After599::NOT_OFFERED, sequence);
          // A sequence left empty gives NONE rather than a reference to nothing. For example,
          // filling sequence 3 gives KEY_SEQ_REF + 3.
          new_value = sequence[0] != KEY_NONE ? static_cast<std::uint16_t>(KEY_SEQ_REF + *n) : KEY_NONE;
        }
        return CapturedValue{new_value, std::string(cw_key_text(new_value, LONGEST_TEXT))};
      });
  if (no_free_sequence) error_box("All 16 key-sequences are in use!");
  return captured;
}

}  // namespace keytune

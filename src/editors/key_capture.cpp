/*
 * Asks for one key in a capture window and turns the answer into a KeyCode, or none when the user
 * cancels.
 */
#include "editors/key_capture.h"

#include <string>

#include "config/global_options.h"
#include "editors/key_capture_window.h"
#include "keys/key_names.h"

namespace keytune {
namespace {

constexpr std::int16_t WINDOW_X = 13;
constexpr std::int16_t WINDOW_WIDTH = 42;
constexpr std::size_t NAME_WIDTH = 20;

}  // namespace

std::optional<KeyCode> capture_key(std::string_view prompt, KeyCode held) {
  const KeyCaptureWindow window{WINDOW_X, WINDOW_WIDTH, prompt, "(hit Ctrl-C to cancel, Ctrl-X for NONE)", NAME_WIDTH};
  // The DEFAULT marker is shown under the name of KEY_NONE, so the marker itself never appears.
  const auto captured = capture_in_window(window, key_name(held == DEFAULT_KEY ? KEY_NONE : held),
                                          [](KeyCode key) -> std::optional<CapturedValue> {
                                            // Returning none here makes the window close without
                                            // showing a new value.
                                            if (key == KEY_CTRL_C) return std::nullopt;
                                            const KeyCode stored = key == KEY_CTRL_X ? KEY_NONE : key;
                                            return CapturedValue{stored, std::string(key_name(stored))};
                                          });
  if (!captured) return std::nullopt;
  return static_cast<KeyCode>(*captured);
}

}  // namespace keytune

/*
 * Draws the capture window, reads exactly one key and lets the caller's interpreter decide what it
 * means; the window is closed on both paths before returning.
 */
#include "editors/key_capture_window.h"

#include "platform/sound.h"
#include "tui/padded_text.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace keytune {
namespace {

constexpr std::int16_t WINDOW_Y = 3;
constexpr std::int16_t WINDOW_HEIGHT = 5;
constexpr std::int16_t VALUE_COLUMN = 6;
constexpr std::int16_t KEY_ROW = 3;
// Long enough for the user to see the new value before the window goes.
constexpr unsigned SHOW_NEW_VALUE_MS = 100;

}  // namespace

std::optional<std::uint16_t> capture_in_window(const KeyCaptureWindow& window, std::string_view current_text,
                                               const std::function<std::optional<CapturedValue>(KeyCode)>& interpret) {
  window_open(window.x, WINDOW_Y, window.width, WINDOW_HEIGHT, nullptr, WindowStyle::NORMAL);
  screen_print(1, 0, window.first_line);
  screen_print(1, 1, window.second_line);
  // VALUE_COLUMN is the column just after "Key: " printed from column 1 (1 + 5 characters).
  screen_print(VALUE_COLUMN, KEY_ROW, current_text);
  screen_print(1, KEY_ROW, "Key: ");

  const std::optional<CapturedValue> captured = interpret(read_key());
  if (captured) {
    // Padding to shown_width overwrites the old text when the new one is shorter.
    screen_print(VALUE_COLUMN, KEY_ROW, left_aligned(captured->text, window.shown_width));
    delay_ms(SHOW_NEW_VALUE_MS);
  }
  window_close();
  if (!captured) return std::nullopt;
  return captured->value;
}

}  // namespace keytune

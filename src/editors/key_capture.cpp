#include "editors/key_capture.h"

#include "config/global_options.h"
#include "keys/key_names.h"
#include "platform/sound.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace keytune {
namespace {

constexpr std::int16_t WINDOW_X = 13;
constexpr std::int16_t WINDOW_Y = 3;
constexpr std::int16_t WINDOW_WIDTH = 42;
constexpr std::int16_t WINDOW_HEIGHT = 5;
constexpr std::int16_t NAME_COLUMN = 6;
constexpr std::int16_t KEY_ROW = 3;
// Long enough for the user to see the new name before the window goes.
constexpr unsigned SHOW_NEW_KEY_MS = 100;

}  // namespace

std::uint16_t capture_key(const char* prompt, KeyCode& key) {
  window_open(WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT, nullptr, WindowStyle::NORMAL);
  screen_print(1, 0, "%s", prompt);
  screen_print(1, 1, "(hit Ctrl-C to cancel, Ctrl-X for NONE)");
  screen_print(NAME_COLUMN, KEY_ROW, "%s", key_name(key == DEFAULT_KEY ? KEY_NONE : key));
  screen_print(1, KEY_ROW, "Key: ");

  const KeyCode pressed = read_key();
  if (pressed == KEY_CTRL_C) {
    window_close();
    return KEY_CAPTURE_CANCELLED;
  }
  const KeyCode captured = pressed == KEY_CTRL_X ? KEY_NONE : pressed;
  // Padded to erase the longest name shown before.
  screen_print(NAME_COLUMN, KEY_ROW, "%-20s", key_name(captured));
  delay_ms(SHOW_NEW_KEY_MS);
  key = captured;
  window_close();
  return KEY_CAPTURED;
}

std::uint16_t capture_key(const char* prompt, le_u16& key) {
  KeyCode held = key;
  const std::uint16_t result = capture_key(prompt, held);
  if (result == KEY_CAPTURED) key = held;
  return result;
}

}  // namespace keytune

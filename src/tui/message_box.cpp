#include "tui/message_box.h"

#include <cstdint>
#include <string>

#include "platform/keyboard.h"
#include "platform/sound.h"
#include "tui/beep.h"
#include "tui/colour_scheme.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune {
namespace {

constexpr unsigned ECHO_PAUSE_MS = 100;

struct MessageBoxLayout {
  std::int16_t x;
  std::int16_t y;
  std::int16_t width;
  std::int16_t height;
  const char* title;
  std::uint16_t beeps;
};

constexpr MessageBoxLayout ERROR_BOX = {15, 10, 48, 3, "ERROR!", 2};
constexpr MessageBoxLayout WARNING_BOX = {15, 10, 48, 4, "WARNING!", 1};
constexpr std::int16_t CONFIRM_X = 18;
constexpr std::int16_t CONFIRM_Y = 10;
constexpr std::int16_t CONFIRM_WIDTH = 44;
constexpr std::int16_t CONFIRM_HEIGHT = 3;

void message_box(const MessageBoxLayout& layout, std::string_view message) {
  const std::uint16_t remembered_colour = tui_state.screen.print_colour;
  window_open(layout.x, layout.y, layout.width, layout.height, layout.title, WindowStyle::ERROR);
  // Keys typed before the box appeared (a paste, a key held down) must not
  // answer it unseen.
  discard_typed_ahead();
  beep(layout.beeps);
  set_print_colour(colour(COLOUR_ERROR_WINDOW));
  screen_print(1, 0, message);
  screen_print(KEEP, KEEP, "\n ");
  read_key();
  window_close();
  set_print_colour(remembered_colour);
}

}  // namespace

void error_box(std::string_view message) { message_box(ERROR_BOX, message); }

void warning_box(std::string_view message) { message_box(WARNING_BOX, message); }

Answer confirm_box(DefaultAnswer default_answer, EscKey esc, const char* title, std::string_view question) {
  window_open(CONFIRM_X, CONFIRM_Y, CONFIRM_WIDTH, CONFIRM_HEIGHT, title, WindowStyle::NORMAL);
  screen_print(1, 0, question);
  // The answer appears one blank after the question.
  screen_print(KEEP, KEEP, "  ");
  cursor_to(static_cast<std::int16_t>(tui_state.screen.print_column - 1), tui_state.screen.print_row);

  KeyCode key = read_key();
  while (is_extended_key(key)) key = read_key();

  Answer answer = Answer::CANCELLED;
  if (esc == EscKey::ANSWERS || key != KEY_ESC) {
    screen_print(KEEP, KEEP, std::string(1, static_cast<char>(key)));
    delay_ms(ECHO_PAUSE_MS);
    if (default_answer == DefaultAnswer::YES) {
      answer = key == 'N' || key == 'n' ? Answer::NO : Answer::YES;
    } else {
      answer = key == 'Y' || key == 'y' ? Answer::YES : Answer::NO;
    }
  }
  window_close();
  return answer;
}

}  // namespace keytune

#include "tui/message_box.h"

#include <cstdarg>
#include <cstdio>

#include "platform/keyboard.h"
#include "platform/sound.h"
#include "tui/beep.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace keytune {
namespace {

constexpr std::size_t MESSAGE_BUFFER_SIZE = 128;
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

// The box formats once into its own buffer and prints the result as text,
// so nothing that came in through the arguments is read as a format or a
// colour escape.
[[gnu::format(printf, 2, 0)]] void format_message(char (&buffer)[MESSAGE_BUFFER_SIZE], const char* format,
                                                  va_list arguments) {
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
}

[[gnu::format(printf, 2, 0)]] void message_box(const MessageBoxLayout& layout, const char* format, va_list arguments) {
  const std::uint16_t remembered_colour = screen_state.print_colour;
  char message[MESSAGE_BUFFER_SIZE];
  format_message(message, format, arguments);
  window_open(layout.x, layout.y, layout.width, layout.height, layout.title, WindowStyle::ERROR);
  // Keys typed before the box appeared (a paste, a key held down) must not
  // answer it unseen.
  discard_typed_ahead();
  beep(layout.beeps);
  set_print_colour(colour(COLOUR_ERROR_WINDOW));
  screen_print(1, 0, "%s", message);
  screen_print(KEEP, KEEP, "\n ");
  read_key();
  window_close();
  set_print_colour(remembered_colour);
}

}  // namespace

void error_box(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  message_box(ERROR_BOX, format, arguments);
  va_end(arguments);
}

void warning_box(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  message_box(WARNING_BOX, format, arguments);
  va_end(arguments);
}

std::uint16_t confirm_box(std::uint16_t mode, const char* title, const char* format, ...) {
  window_open(CONFIRM_X, CONFIRM_Y, CONFIRM_WIDTH, CONFIRM_HEIGHT, title, WindowStyle::NORMAL);
  char question[MESSAGE_BUFFER_SIZE];
  va_list arguments;
  va_start(arguments, format);
  format_message(question, format, arguments);
  va_end(arguments);
  screen_print(1, 0, "%s", question);
  // The answer appears one blank after the question.
  screen_print(KEEP, KEEP, "  ");
  cursor_to(static_cast<std::int16_t>(screen_state.print_column - 1), screen_state.print_row);

  KeyCode key = read_key();
  while (is_extended_key(key)) key = read_key();

  std::uint16_t answer = CONFIRM_CANCELLED;
  if ((mode & CONFIRM_ESC_ALLOWED) == 0 || key != KEY_ESC) {
    screen_print(KEEP, KEEP, "%c", key);
    delay_ms(ECHO_PAUSE_MS);
    if ((mode & 0x7F) == CONFIRM_DEFAULT_YES) {
      answer = key == 'N' || key == 'n' ? CONFIRM_NO : CONFIRM_YES;
    } else {
      answer = key == 'Y' || key == 'y' ? CONFIRM_YES : CONFIRM_NO;
    }
  }
  window_close();
  return answer;
}

}  // namespace keytune

#include "tui/message_box.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text_memory.h"
#include "tui/beep.h"
#include "tui/colour_scheme.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune {
namespace {

constexpr unsigned ECHO_PAUSE_MS = 100;

// The widest interior a box may grow to: its frame on the screen's edges.
constexpr int WIDEST_INTERIOR = SCREEN_COLUMNS - 2;

struct MessageBoxLayout {
  std::int16_t x;
  std::int16_t y;
  std::int16_t width;
  std::int16_t height;
  const char* title;
  std::uint16_t beeps;

  // The same box, or, where its text needs more columns than it has, one
  // that wide about the same middle, within the screen.
  MessageBoxLayout widened_to(int needed) const {
    if (needed <= width) return *this;
    MessageBoxLayout wider = *this;
    wider.width = static_cast<std::int16_t>(std::min(needed, WIDEST_INTERIOR));
    const int left = x - (wider.width - width + 1) / 2;
    wider.x = static_cast<std::int16_t>(std::clamp(left, 0, WIDEST_INTERIOR - wider.width));
    return wider;
  }
};

constexpr MessageBoxLayout ERROR_BOX = {15, 10, 48, 3, "ERROR!", 2};
constexpr MessageBoxLayout WARNING_BOX = {15, 10, 48, 4, "WARNING!", 1};
constexpr MessageBoxLayout CONFIRM_BOX = {18, 10, 44, 3, nullptr, 0};

// The columns a message needs: its first line starts at column 1, each
// further one at the window's edge with the blank it starts with.
int message_columns(std::string_view message) {
  int needed = 0;
  int start = 1;
  for (std::size_t from = 0; from <= message.size();) {
    const std::size_t end = std::min(message.find('\n', from), message.size());
    needed = std::max(needed, start + static_cast<int>(end - from));
    start = 0;
    from = end + 1;
  }
  return needed;
}

void message_box(const MessageBoxLayout& box, std::string_view message) {
  const std::uint16_t remembered_colour = tui_state.screen.print_colour;
  const MessageBoxLayout layout = box.widened_to(message_columns(message));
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

// The answer is echoed one blank after the question; a box widened for a
// long question keeps a blank after the answer too.
Answer confirm_box(DefaultAnswer default_answer, EscKey esc, const char* title, std::string_view question) {
  const auto question_columns = static_cast<int>(question.size());
  MessageBoxLayout layout = CONFIRM_BOX;
  if (1 + question_columns + 2 > CONFIRM_BOX.width) layout = CONFIRM_BOX.widened_to(1 + question_columns + 3);
  window_open(layout.x, layout.y, layout.width, layout.height, title, WindowStyle::NORMAL);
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

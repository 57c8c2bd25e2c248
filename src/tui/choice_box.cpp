/*
 * Draws a list window and moves a highlight bar with the arrow keys until Enter or Esc; the bar is
 * toggled, so one call marks a row and the same call unmarks it.
 */
#include "tui/choice_box.h"

#include <cstring>
#include <string_view>

#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace keytune {
namespace {

constexpr std::int16_t WINDOW_LEFT = 40;
constexpr std::int16_t WINDOW_TOP = 4;
constexpr std::int16_t WINDOW_WIDTH = 20;
// Absolute cells of a row's bar: the whole interior and the frame cell to
// its right; the test cell is where the item's text starts.
constexpr int TEXT_COLUMN = WINDOW_LEFT + 2;
constexpr int BAR_FIRST_COLUMN = WINDOW_LEFT + 1;
constexpr int BAR_LAST_COLUMN = WINDOW_LEFT + WINDOW_WIDTH + 1;
constexpr int FIRST_ROW = WINDOW_TOP + 1;

}  // namespace

// Toggling twice restores a row, which is why the loop calls this before and after moving the bar.
void choice_mark_row(std::uint16_t row) {
  cursor_to(0, static_cast<std::int16_t>(row));
  const int absolute_row = FIRST_ROW + row;
  toggle_highlight(TEXT_COLUMN, absolute_row, BAR_FIRST_COLUMN, BAR_LAST_COLUMN, absolute_row);
}

std::optional<std::uint16_t> choice_box(const char (*items)[CHOICE_ITEM_SIZE], std::uint16_t count, const char* title,
                                        std::uint16_t initial) {
  window_open(WINDOW_LEFT, WINDOW_TOP, WINDOW_WIDTH, static_cast<std::int16_t>(count), title, WindowStyle::NORMAL);
  for (std::uint16_t i = 0; i < count; ++i) {
    // strnlen caps each item at 19 characters even when it has no terminating zero.
    screen_print(1, static_cast<std::int16_t>(i), std::string_view(items[i], strnlen(items[i], CHOICE_ITEM_SIZE - 1)));
  }
  std::uint16_t chosen = initial;
  choice_mark_row(chosen);
  std::optional<std::uint16_t> result;
  for (;;) {
    const KeyCode key = read_key();
    if (key == KEY_ENTER) {
      result = chosen;
      break;
    }
    if (key == KEY_ESC) break;
    // Other keys leave the bar alone; extended keys other than the arrows unmark and then remark
    // the same row.
    if (!is_extended_key(key)) continue;
    choice_mark_row(chosen);
    if (key == KEY_UP && chosen > 0) --chosen;
    if (key == KEY_DOWN && chosen + 1 < count) ++chosen;
    choice_mark_row(chosen);
  }
  window_close();
  return result;
}

}  // namespace keytune

/*
 * Draws and drives the option list. menu_setup stores the level, item count and bar width in the
 * shared tui_state and draws the visible rows. menu_choose then toggles the bar, reads keys and
 * scrolls by changing the level's cursor and top, redrawing every visible row when the view moves;
 * the chosen item is top plus cursor.
 */
#include "tui/menu.h"

#include <algorithm>

#include "tui/colour_scheme.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune {

namespace {

constexpr int FIRST_ROW = 7;
constexpr int TEXT_COLUMN = 20;
constexpr int BAR_COLUMN = 19;
constexpr int MARK_COLUMN = 18;
constexpr int SHOWN_LENGTH = 60;
constexpr std::uint8_t UP_MARK = 30;
constexpr std::uint8_t DOWN_MARK = 31;

// Both refer to the current level's entry, so each level keeps its own bar and view between calls.
int& cursor() { return tui_state.menu.menu_cursor[tui_state.menu.level]; }
int& top() { return tui_state.menu.menu_top[tui_state.menu.level]; }

void draw_item(int item) {
  if (item < 0 || static_cast<std::size_t>(item) >= tui_state.menu_items.size()) return;
  // Items sit relative to the view's top: with top 3, item 5 lands on row 9.
  const int row = FIRST_ROW + item - top();
  const char* line = tui_state.menu_items[item];
  std::uint8_t attribute = colour(COLOUR_SCREEN);
  bool ended = false;
  for (int j = 0; j < SHOWN_LENGTH; ++j) {
    // After the first NUL every later cell gets 0, clearing the rest of the 60 columns; from the
    // first '=' on, the text takes the value colour.
    const auto character = static_cast<std::uint8_t>(ended ? 0 : line[j]);
    if (character == 0) ended = true;
    if (character == '=') attribute = colour(COLOUR_VALUE);
    put_cell(TEXT_COLUMN + j, row, character, attribute);
  }
}

}  // namespace

void menu_setup(std::uint16_t level, int count, std::uint16_t width) {
  tui_state.menu.level = level;
  tui_state.menu.count = count;
  tui_state.menu.width = width;
  menu_draw(-1);
}

void menu_draw(int item) {
  if (item != -1) {
    draw_item(item);
    return;
  }
  // At most MENU_VISIBLE_ROWS items are drawn from top; draw_item skips any index past the stored
  // lines.
  const int last = top() + std::min(tui_state.menu.count - 1, MENU_VISIBLE_ROWS - 1);
  for (int i = top(); i <= last; ++i) draw_item(i);
  put_cell(MARK_COLUMN, FIRST_ROW, top() > 0 ? UP_MARK : 0, colour(COLOUR_SCREEN));
  put_cell(MARK_COLUMN, FIRST_ROW + MENU_VISIBLE_ROWS - 1,
           top() + MENU_VISIBLE_ROWS < tui_state.menu.count ? DOWN_MARK : 0, colour(COLOUR_SCREEN));
}

void menu_mark_row(int visible_row) {
  const int row = FIRST_ROW + visible_row;
  toggle_highlight(TEXT_COLUMN, row, BAR_COLUMN, BAR_COLUMN + tui_state.menu.width - 1, row);
  cursor_to(TEXT_COLUMN, static_cast<std::int16_t>(row));
}

MenuChoice menu_choose() {
  for (;;) {
    menu_mark_row(cursor());
    KeyCode key = read_key();
    // Other ordinary keys leave the bar where it is.
    while (!is_extended_key(key) && key != KEY_ENTER && key != KEY_SPACE && key != KEY_ESC) key = read_key();
    // The bar is toggled on before the key and off after it, so it is gone whatever the key was.
    menu_mark_row(cursor());
    const int item = top() + cursor();
    if (key == KEY_ENTER) return {MenuChoice::Kind::ENTER, item};
    if (key == KEY_SPACE) return {MenuChoice::Kind::SPACE, item};
    if (key == KEY_ESC) return {MenuChoice::Kind::ESCAPE, item};
    if (key == KEY_F1) return {MenuChoice::Kind::HELP, item};
    if (key == KEY_F2) {
      set_colour_flag(static_cast<std::uint16_t>(1 - tui_state.colour_flag));
      return {MenuChoice::Kind::SCHEME_SWITCHED, item};
    }
    if (key == KEY_UP) {
      if (--cursor() < 0) {
        cursor() = 0;
        if (top() > 0) {
          --top();
          menu_draw(-1);
        }
      }
    } else if (key == KEY_DOWN) {
      ++cursor();
      // On a list shorter than the window, Down on the last item puts the bar back on it: with 3
      // items, cursor 3 becomes 2.
      if (cursor() < MENU_VISIBLE_ROWS && cursor() >= tui_state.menu.count) cursor() = tui_state.menu.count - 1;
      // On the last visible row, Down scrolls by one only when more items follow; otherwise the
      // bar stays.
      if (cursor() == MENU_VISIBLE_ROWS) {
        cursor() = MENU_VISIBLE_ROWS - 1;
        if (top() + MENU_VISIBLE_ROWS < tui_state.menu.count) {
          ++top();
          menu_draw(-1);
        }
      }
    }
  }
}

// Only a list that became shorter moves the bar and the view: the bar
// onto the last item when it stood below it, and the view back so that it
// shows no row past the end when it was scrolled that far.
void menu_keep_bar_within(std::uint16_t level, int count) {
  int& level_cursor = tui_state.menu.menu_cursor[level];
  int& level_top = tui_state.menu.menu_top[level];
  const int item = level_top + level_cursor;
  // With 20 items last_top is 5; a view at top 8 with the bar on row 14 (item 22) becomes top 5
  // with the bar on row 14 (item 19).
  const int last_top = std::max(0, count - MENU_VISIBLE_ROWS);
  if (level_top > last_top) level_top = last_top;
  level_cursor = std::min(item, count - 1) - level_top;
}

}  // namespace keytune

/*
 * Shows a row of words in the open window and moves a highlight over them. build_word_table fills
 * the shared tui_state's shown line and each word's first and last offsets; option_row_mark uses
 * those offsets to toggle a word's highlight, and option_row_select turns keys into the new
 * highlighted index.
 */
#include "tui/option_row.h"

#include "platform/console.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune {

namespace {

void build_word_table(const char* words) {
  OptionRowState& state = tui_state.option_row;
  std::size_t length = 0;
  // Stops one short of the buffer so the NUL always fits; a longer text is cut at 127 characters.
  while (length + 1 < state.shown.size() && words[length] != '\0') {
    state.shown[length] = words[length] == '_' ? ' ' : words[length];
    ++length;
  }
  state.shown[length] = '\0';

  state.word_count = 0;
  std::size_t at = 0;
  while (at < length && state.word_count < OPTION_ROW_MAX_WORDS) {
    OptionWord& word = state.words[state.word_count++];
    word.first = static_cast<std::int16_t>(at);
    while (at < length && words[at] != ' ') ++at;
    word.last = static_cast<std::int16_t>(at - 1);
    while (at < length && words[at] == ' ') ++at;
  }
}

}  // namespace

void option_row_mark(std::int16_t column, std::int16_t row, std::int16_t word) {
  const OptionWord& marked = tui_state.option_row.words[static_cast<std::size_t>(word)];
  cursor_to(static_cast<std::int16_t>(column + marked.first), row);
  const TextWindowState window = console_state();
  // Window coordinates start at 1, so window column 1 is the window's left edge on the screen.
  const int absolute_column = window.left - 1 + column;
  const int absolute_row = window.top - 1 + row;
  toggle_highlight(absolute_column + marked.first, absolute_row, absolute_column + marked.first,
                   absolute_column + marked.last, absolute_row);
}

std::optional<std::int16_t> option_row_select(std::int16_t column, std::int16_t row, std::int16_t initial,
                                              const char* words) {
  build_word_table(words);
  screen_print(column, row, tui_state.option_row.shown.data());
  std::int16_t chosen = initial;
  option_row_mark(column, row, chosen);
  const auto last_word = static_cast<std::int16_t>(tui_state.option_row.word_count - 1);
  for (;;) {
    const KeyCode key = read_key();
    if (key == KEY_ENTER || key == KEY_DOWN) return chosen;
    if (key == KEY_ESC) return std::nullopt;
    std::int16_t next = chosen;
    switch (key) {
      case KEY_HOME: next = 0; break;
      case KEY_LEFT: next = chosen > 0 ? static_cast<std::int16_t>(chosen - 1) : chosen; break;
      case KEY_RIGHT: next = chosen < last_word ? static_cast<std::int16_t>(chosen + 1) : chosen; break;
      case KEY_END: next = last_word; break;
      default: continue;
    }
    // The old word is toggled off before the new one is toggled on, so only one word stays
    // highlighted.
    option_row_mark(column, row, chosen);
    chosen = next;
    option_row_mark(column, row, chosen);
  }
}

}  // namespace keytune

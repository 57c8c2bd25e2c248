#include "tui/line_edit.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/text_memory.h"
#include "tui/colour_scheme.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/tui_state.h"

namespace keytune {

namespace {

// The field's cells, counted from its origin; position width is the blank
// cell after the last one that holds text.
class Field {
 public:
  Field(std::int16_t column, std::int16_t row, int width)
      : column_(column),
        row_(row),
        absolute_column_(console_state().left - 1 + column),
        absolute_row_(console_state().top - 1 + row),
        width_(width) {}

  int width() const { return width_; }

  std::uint8_t character(int position) const {
    return cell_character(read_cell(absolute_column_ + position, absolute_row_));
  }

  // Moves only the character; the cell keeps its attribute.
  void set_character(int position, std::uint8_t character) {
    put_cell(absolute_column_ + position, absolute_row_, character,
             cell_attribute(read_cell(absolute_column_ + position, absolute_row_)));
  }

  void write(int position, std::uint8_t character, std::uint8_t attribute) {
    put_cell(absolute_column_ + position, absolute_row_, character, attribute);
  }

  // Writes a text as plain characters from the field's start, up to its
  // first NUL.
  void write_text(std::string_view text, std::uint8_t attribute) {
    text = text.substr(0, text.find('\0'));
    for (int position = 0; position < width_ && position < static_cast<int>(text.size()); ++position) {
      write(position, static_cast<std::uint8_t>(text[static_cast<std::size_t>(position)]), attribute);
    }
  }

  // Pulls the characters of cells from + 1 to width one cell left.
  void pull_left(int from) {
    for (int position = from; position < width_; ++position) set_character(position, character(position + 1));
  }

  // Pushes the characters of cells from to width - 2 one cell right; the
  // one in the last text cell is lost.
  void push_right(int from) {
    for (int position = width_ - 1; position > from; --position) set_character(position, character(position - 1));
  }

  // One past the last non-blank text cell, 0 for an all-blank field.
  int text_end() const {
    for (int position = width_; position > 0; --position) {
      if (character(position - 1) != ' ') return position;
    }
    return 0;
  }

  void place_cursor(int position) const { cursor_to(static_cast<std::int16_t>(column_ + position), row_); }

 private:
  std::int16_t column_;
  std::int16_t row_;
  int absolute_column_;
  int absolute_row_;
  int width_;
};

std::optional<std::string> finish(std::optional<std::string> result) {
  tui_state.line_edit.insert_mode = true;
  return result;
}

std::optional<std::string> accept(const Field& field) {
  const int length = std::min(field.text_end(), static_cast<int>(LINE_EDIT_MAX_WIDTH));
  std::string text;
  for (int position = 0; position < length; ++position) text += static_cast<char>(field.character(position));
  return finish(text);
}

// The pre-filled text, whole, as it came: one wider than the field shows
// only its start, but accepting it untouched must not change the value.
std::optional<std::string> accept_prefilled(std::string_view prefilled) {
  std::size_t length = std::min(prefilled.size(), static_cast<std::size_t>(LINE_EDIT_MAX_WIDTH));
  while (length > 0 && prefilled[length - 1] == ' ') --length;
  return finish(std::string(prefilled.substr(0, length)));
}

void edit_key(Field& field, int& position, KeyCode key) {
  switch (key) {
    case KEY_HOME: position = 0; break;
    case KEY_LEFT:
      if (position > 0) --position;
      break;
    case KEY_RIGHT:
      if (position < field.width()) ++position;
      break;
    case KEY_END: position = field.text_end(); break;
    case KEY_INSERT: tui_state.line_edit.insert_mode = !tui_state.line_edit.insert_mode; break;
    case KEY_DELETE: field.pull_left(position); break;
    default: break;
  }
}

}  // namespace

std::optional<std::string> line_edit(std::string_view prefilled, std::uint16_t width) {
  const std::int16_t origin_column = tui_state.screen.print_column;
  const std::int16_t origin_row = tui_state.screen.print_row;
  screen_print(KEEP, KEEP, std::string(width + 1U, ' '));
  cursor_to(origin_column, origin_row);

  Field field(origin_column, origin_row, width);
  bool prefilled_shown = !prefilled.empty();
  if (prefilled_shown) field.write_text(prefilled, colour(COLOUR_EDIT_DEFAULT));

  const auto print_attribute = [] { return static_cast<std::uint8_t>(tui_state.screen.print_colour); };
  int position = 0;
  for (;;) {
    field.place_cursor(position);
    const KeyCode key = read_key();
    if (key == KEY_ENTER) return prefilled_shown ? accept_prefilled(prefilled) : accept(field);
    if (key == KEY_ESC) return finish(std::nullopt);

    if (key == KEY_BACKSPACE) {
      if (position > 0) field.pull_left(--position);
    } else if (is_extended_key(key)) {
      edit_key(field, position, key);
    } else if (position < field.width()) {
      if (tui_state.line_edit.insert_mode) field.push_right(position);
      field.write(position, static_cast<std::uint8_t>(key), print_attribute());
      ++position;
      // The first typed character replaces the whole pre-filled text.
      if (prefilled_shown) {
        for (int blank = position; blank < position + field.width(); ++blank) {
          field.write(blank, ' ', print_attribute());
        }
        prefilled_shown = false;
      }
      continue;
    }
    // Any other key accepts the pre-filled text as typed, after its own action.
    if (prefilled_shown) {
      field.write_text(prefilled, print_attribute());
      prefilled_shown = false;
    }
  }
}

}  // namespace keytune

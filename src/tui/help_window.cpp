/*
 * Shows a scrolling help window: the text is wrapped once into lines paragraph by paragraph, the
 * first paragraph's lines coloured as the heading, then redrawn from a top line that the scroll
 * keys move, until any other key closes the window.
 */
#include "tui/help_window.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "keys/key_code.h"
#include "platform/console.h"
#include "tui/colour_scheme.h"
#include "tui/read_key.h"
#include "tui/screen.h"
#include "tui/tui_state.h"
#include "tui/window.h"

namespace keytune {
namespace {

// Centred on the 80x25 screen, clear of the title rows and the help bars:
// frame columns 7-72, rows 3-21.
constexpr std::int16_t WINDOW_X = 7;
constexpr std::int16_t WINDOW_Y = 3;
constexpr std::int16_t WINDOW_WIDTH = 64;
constexpr std::int16_t WINDOW_HEIGHT = static_cast<std::int16_t>(HELP_TEXT_ROWS);
// Absolute cells: the text starts two columns into the interior, the
// scroll marks stand in its last column, as the menu's stand beside it.
constexpr int INTERIOR_LEFT = WINDOW_X + 1;
constexpr int INTERIOR_TOP = WINDOW_Y + 1;
constexpr int TEXT_LEFT = INTERIOR_LEFT + 2;
constexpr int MARK_COLUMN = INTERIOR_LEFT + WINDOW_WIDTH - 1;
constexpr int BOTTOM_EDGE_ROW = WINDOW_Y + WINDOW_HEIGHT + 1;
// The text must end before the mark column, or the scroll marks would overwrite it.
static_assert(TEXT_LEFT + static_cast<int>(HELP_TEXT_WIDTH) < MARK_COLUMN);

constexpr std::uint8_t MORE_ABOVE = 30;
constexpr std::uint8_t MORE_BELOW = 31;
constexpr std::string_view SCROLL_HINT = " Up/Down, PgUp/PgDn = scroll; ESC = close ";
constexpr std::string_view CLOSE_HINT = " ESC = close ";

constexpr std::size_t PAGE = HELP_TEXT_ROWS - 1;  // a page on keeps one line in view

std::size_t leading_blanks(std::string_view paragraph) {
  const std::size_t first = paragraph.find_first_not_of(' ');
  return first == std::string_view::npos ? paragraph.size() : first;
}

// Lines break between words; a word longer than the room is split across lines, and continuation
// lines of a "- " item hang two columns deeper. Example: width 10 and "  - abc defgh" give indent
// 2 and hanging 4, so "  - abc" fills 7 columns, "defgh" would reach 13 and goes to a new line as
// "    defgh".
void wrap_paragraph(std::string_view paragraph, std::size_t width, std::vector<std::string>& lines) {
  // Half the line at least is left for the words, however deep the indent.
  const std::size_t blanks = leading_blanks(paragraph);
  const std::size_t indent = std::min(blanks, width / 2);
  const std::string_view words = paragraph.substr(blanks);
  const std::size_t hanging = words.starts_with("- ") ? std::min(indent + 2, width / 2) : indent;

  std::string line(indent, ' ');
  bool line_has_words = false;
  std::size_t at = 0;
  while (at < words.size()) {
    if (words[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(words.find(' ', at), words.size());
    std::string_view word = words.substr(at, end - at);
    at = end;
    if (line_has_words && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.assign(hanging, ' ');
      line_has_words = false;
    }
    if (line_has_words) line += ' ';
    // A fresh line holds at most half the width in blanks, so room is never zero here for a
    // positive width and each pass emits one full line.
    while (line.size() + word.size() > width) {
      const std::size_t room = width - line.size();
      line += word.substr(0, room);
      word.remove_prefix(room);
      lines.push_back(line);
      line.assign(hanging, ' ');
    }
    line += word;
    line_has_words = true;
  }
  // A paragraph with no words, as between two newlines, still yields one empty line, which keeps
  // blank lines between paragraphs.
  lines.push_back(line_has_words ? line : std::string());
}

void draw_bottom_hint(std::string_view hint, std::uint8_t attribute) {
  // Centres the hint on the bottom frame row: the 13-character close hint in the 64-wide window
  // starts at column 8 + (64 - 13) / 2 = 33.
  const int first = WINDOW_X + 1 + (WINDOW_WIDTH - static_cast<int>(hint.size())) / 2;
  for (std::size_t i = 0; i < hint.size(); ++i) {
    put_cell(first + static_cast<int>(i), BOTTOM_EDGE_ROW, static_cast<std::uint8_t>(hint[i]), attribute);
  }
}

void draw_text(const WrappedHelp& help, std::size_t top) {
  const std::uint8_t text_colour = colour(COLOUR_WINDOW);
  const std::uint8_t heading_colour = colour(COLOUR_HEADING);
  for (std::size_t row = 0; row < HELP_TEXT_ROWS; ++row) {
    const std::size_t index = top + row;
    const std::string_view line = index < help.lines.size() ? std::string_view(help.lines[index]) : "";
    // Rows past the text are drawn as blanks so a shorter view wipes what was there before; the
    // heading colour goes to the first paragraph's lines only.
    const std::uint8_t attribute = index < help.heading_lines ? heading_colour : text_colour;
    const int screen_row = INTERIOR_TOP + static_cast<int>(row);
    for (std::size_t column = 0; column < HELP_TEXT_WIDTH; ++column) {
      const char character = column < line.size() ? line[column] : ' ';
      put_cell(TEXT_LEFT + static_cast<int>(column), screen_row, static_cast<std::uint8_t>(character), attribute);
    }
  }
  // last_top is the highest top that still fills the window; a mark shows when lines lie above the
  // first row or below the last.
  const std::size_t last_top = help.lines.size() > HELP_TEXT_ROWS ? help.lines.size() - HELP_TEXT_ROWS : 0;
  put_cell(MARK_COLUMN, INTERIOR_TOP, top > 0 ? MORE_ABOVE : ' ', text_colour);
  put_cell(MARK_COLUMN, INTERIOR_TOP + static_cast<int>(HELP_TEXT_ROWS) - 1, top < last_top ? MORE_BELOW : ' ',
           text_colour);
}

// The first line shown after a scroll key, or none for a key that closes.
std::optional<std::size_t> scrolled(KeyCode key, std::size_t top, std::size_t last_top) {
  // Up, Down and the page keys stop at the ends instead of wrapping.
  if (key == KEY_UP) return top > 0 ? top - 1 : top;
  if (key == KEY_DOWN) return std::min(top + 1, last_top);
  if (key == KEY_PAGE_UP) return top > PAGE ? top - PAGE : 0;
  if (key == KEY_PAGE_DOWN) return std::min(top + PAGE, last_top);
  if (key == KEY_HOME) return 0;
  if (key == KEY_END) return last_top;
  return std::nullopt;
}

}  // namespace

WrappedHelp wrap_help_text(std::string_view text, std::size_t width) {
  WrappedHelp help;
  bool first_paragraph = true;
  for (;;) {
    const std::size_t end = text.find('\n');
    wrap_paragraph(text.substr(0, end), width, help.lines);
    // heading_lines is fixed after the first paragraph, so everything before the first newline is
    // the heading.
    if (first_paragraph) help.heading_lines = help.lines.size();
    first_paragraph = false;
    // Text ending in a newline gives one final empty paragraph, so a blank line at the end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return help;
}

void show_help(std::string_view text) {
  const WrappedHelp help = wrap_help_text(text);
  // The screen state is saved here and restored after window_close, so the caller finds it as it
  // left it.
  const ScreenState print_state = tui_state.screen;

  window_open(WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT, "Help", WindowStyle::NORMAL);
  const bool scrolls = help.lines.size() > HELP_TEXT_ROWS;
  draw_bottom_hint(scrolls ? SCROLL_HINT : CLOSE_HINT, colour(COLOUR_WINDOW));
  // The cursor rests where the reading starts.
  console_goto(TEXT_LEFT - INTERIOR_LEFT + 1, 1);

  const std::size_t last_top = scrolls ? help.lines.size() - HELP_TEXT_ROWS : 0;
  std::size_t top = 0;
  for (;;) {
    draw_text(help, top);
    const KeyCode key = read_key();
    // A text that fits never scrolls, so every key closes it.
    const std::optional<std::size_t> next = scrolls ? scrolled(key, top, last_top) : std::nullopt;
    if (!next) break;
    top = *next;
  }
  window_close();
  tui_state.screen = print_state;
}

}  // namespace keytune

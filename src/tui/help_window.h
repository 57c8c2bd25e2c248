#pragma once
// The help window: a text about the line under the bar, word-wrapped in a
// framed window over the screen. A text longer than the window scrolls;
// any other key closes it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keytune {

// The room the text has inside the window.
inline constexpr std::size_t HELP_TEXT_WIDTH = 60;
inline constexpr std::size_t HELP_TEXT_ROWS = 17;

struct WrappedHelp {
  std::vector<std::string> lines;
  std::size_t heading_lines = 0;  // the first paragraph's lines, shown in the heading colour
};

// The lines of a help text as the window shows them. Each '\n' ends a
// paragraph (so "\n\n" leaves a blank line); a paragraph is broken between
// words into lines of at most width characters, its continuation lines
// indented as far as its first line, or two further after a leading "- ".
// Runs of blanks between words count as one, and a word longer than a line
// is split, so that nothing is lost.
WrappedHelp wrap_help_text(std::string_view text, std::size_t width = HELP_TEXT_WIDTH);

// Shows the text in a window titled "Help" until a key other than Up, Down,
// PgUp, PgDn, Home and End (which scroll a long text) closes it; the key is
// not passed on. The screen, the cursor and the print colour and position
// are then as they were.
void show_help(std::string_view text);

}  // namespace keytune

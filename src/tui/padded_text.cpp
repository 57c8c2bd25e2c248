/*
 * Pads a text with blanks to a field width. The two aligned forms never shorten a text, while
 * fitted first cuts the text and then pads it.
 */
#include "tui/padded_text.h"

namespace keytune {

std::string left_aligned(std::string_view text, std::size_t width) {
  std::string line(text);
  if (line.size() < width) line.append(width - line.size(), ' ');
  return line;
}

std::string right_aligned(std::string_view text, std::size_t width) {
  // A text already width long or longer gets a count of zero blanks, so it comes back whole.
  std::string line(text.size() < width ? width - text.size() : 0, ' ');
  line += text;
  return line;
}

// substr clamps to the text's size, so a shorter text passes whole and is padded, and a longer one
// is cut to width.
std::string fitted(std::string_view text, std::size_t width) { return left_aligned(text.substr(0, width), width); }

}  // namespace keytune

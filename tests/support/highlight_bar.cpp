/*
 * Finds highlight bars by the background bits of each cell's attribute. Cells side by side on one
 * row are joined into runs, and the text under a bar is read back trimmed when that bar is the
 * only one on the screen.
 */
#include "support/highlight_bar.h"

#include "platform/text_memory.h"
#include "support/screen_test_fixture.h"
#include "tui/colour_scheme.h"

namespace keytune::testing {

std::vector<ShownBar> bars_on_screen() {
  // Only bits 4-6, the background of a text attribute, are compared, so the foreground of the
  // selected-bar colour and the top bit do not matter.
  const std::uint8_t bar = colour(COLOUR_BAR_SELECTED) & 0x70;
  std::vector<ShownBar> bars;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      if ((attribute_at(column, row) & 0x70) != bar) continue;
      // A cell extends the last run only when it is on the same row and directly follows it;
      // columns 3-5 and 7 of one row give two bars.
      if (!bars.empty() && bars.back().row == row && bars.back().last == column - 1) {
        bars.back().last = column;
      } else {
        bars.push_back({row, column, column});
      }
    }
  }
  return bars;
}

std::optional<std::string> text_under_bar() {
  const std::vector<ShownBar> bars = bars_on_screen();
  if (bars.size() != 1) return std::nullopt;
  const std::string text = screen_text(bars[0].first, bars[0].row, bars[0].last - bars[0].first + 1);
  const auto first = text.find_first_not_of(' ');
  // A bar that covers nothing but blanks reads as an empty text, not as no bar.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace keytune::testing

#pragma once
// The CW-character editor under test: a region to edit, the editor run on
// scripted keys, and the bar found on the screen as the user sees it.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "config/global_options.h"
#include "config/morse_code.h"
#include "editors/cw_characters/edit_cw_characters.h"
#include "support/editor_test.h"
#include "support/screen_test_fixture.h"
#include "tui/colour_scheme.h"

namespace keytune::testing {

// Screen position of window position (c, r): the window's interior starts
// at column 1, row 1.
inline int screen_column(int window_column) { return window_column + 1; }
inline int screen_row_of(int window_row) { return window_row + 1; }

// The default settings with the first `count` user-defined characters:
// codes of seven elements with at least one dash, typing 'a', 'b', ...
inline CwSettings with_user_chars(int count) {
  CwSettings settings = DEFAULT_GLOBAL_OPTIONS.cw_settings;
  for (int k = 0; k < USER_CW_CHAR_COUNT; ++k) {
    std::string code;
    for (int bit = 6; bit >= 0; --bit) code += ((k + 1) >> bit & 1) != 0 ? '-' : '.';
    settings.user_cw_chars[k].code = k < count ? text_to_morse(code) : 0;
    settings.user_cw_chars[k].key = static_cast<std::uint16_t>('a' + k);
  }
  return settings;
}

inline bool same_settings(const CwSettings& a, const CwSettings& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A run of cells on one row with the bar's background.
struct ShownBar {
  int row;
  int first;
  int last;
};

inline std::vector<ShownBar> bars_on_screen() {
  const std::uint8_t bar = colour(COLOUR_BAR_SELECTED) & 0x70;
  std::vector<ShownBar> bars;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      if ((attribute_at(column, row) & 0x70) != bar) continue;
      if (!bars.empty() && bars.back().row == row && bars.back().last == column - 1) {
        bars.back().last = column;
      } else {
        bars.push_back({row, column, column});
      }
    }
  }
  return bars;
}

// What the one bar on the screen covers, without the blanks around it:
// the label and the value of an entry, or the "new" line; none unless
// exactly one bar is shown.
inline std::optional<std::string> text_under_bar() {
  const std::vector<ShownBar> bars = bars_on_screen();
  if (bars.size() != 1) return std::nullopt;
  const std::string text = screen_text(bars[0].first, bars[0].row, bars[0].last - bars[0].first + 1);
  const auto first = text.find_first_not_of(' ');
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The code on the label of the entry under the bar, or the "new" line.
inline std::optional<std::string> entry_under_bar() {
  const std::optional<std::string> text = text_under_bar();
  if (!text) return std::nullopt;
  return text->substr(0, text->find(" = "));
}

class CwEditorTest : public EditorTest {
 protected:
  // Runs the editor on the region until it returns (true) or waits for a
  // key beyond the script (false), showing the table or a dialog over it.
  bool run_editor() {
    return run([this] { result = edit_cw_characters(region); });
  }

  CwSettings region = DEFAULT_GLOBAL_OPTIONS.cw_settings;
  std::uint16_t result = 0xAAAA;
};

}  // namespace keytune::testing

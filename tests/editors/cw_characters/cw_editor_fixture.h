#pragma once
// The CW-character editor under test: a region to edit, the editor run on
// scripted keys, and the entry the bar is on as the user sees it. The
// table's window covers the screen with its interior from column 1, row 1.
#include <cstring>
#include <optional>
#include <string>

#include "config/global_options.h"
#include "config/morse_code.h"
#include "editors/cw_characters/edit_cw_characters.h"
#include "support/editor_test.h"
#include "support/highlight_bar.h"
#include "support/screen_test_fixture.h"

namespace keytune::testing {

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
    return run([this] { accepted = edit_cw_characters(region); });
  }

  CwSettings region = DEFAULT_GLOBAL_OPTIONS.cw_settings;
  std::optional<bool> accepted;  // what the editor returned, none until it returns
};

}  // namespace keytune::testing

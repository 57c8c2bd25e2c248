#pragma once
// Golden screens: a screen as the user saw it, kept as a file under
// tests/golden/ (the cursor, 25 rows of glyphs, 25 rows of attributes in
// hex). Run the tests with KEYTUNE_UPDATE_GOLDEN=1 to write the files anew
// after a deliberate change; a difference is reported row by row.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/text_memory.h"
#include "support/scripted_terminal.h"

namespace keytune::testing {

struct ScreenShot {
  TextMemory cells;
  int cursor_column;
  int cursor_row;
};

// The cells and the console cursor as they are now.
ScreenShot current_screen();
// What the terminal showed at its last present.
ScreenShot shown_screen(const ScriptedTerminal& terminal);

// The screen in the golden file's form.
std::string golden_text(const ScreenShot& screen);

::testing::AssertionResult matches_golden_screen(std::string_view name, const ScreenShot& screen);
inline ::testing::AssertionResult matches_golden_screen(std::string_view name) {
  return matches_golden_screen(name, current_screen());
}

}  // namespace keytune::testing

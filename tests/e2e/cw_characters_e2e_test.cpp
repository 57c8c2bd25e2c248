// The CW-character editor on the real terminal, opened by the dialog
// program over the top-level menu: the table as the screen tests' golden
// screen has it, a key captured from a paste, a user-defined character
// added, and the settings handed back on F10.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "config/global_options.h"
#include "config/morse_code.h"
#include "config/record_image.h"
#include "e2e/keytune_screens.h"
#include "e2e/terminal_modes.h"
#include "support/utf8_glyphs.h"

namespace keytune::e2e {
namespace {

// A golden screen file of the screen tests: the cursor, 25 rows of glyphs
// (each ending in "|"), 25 rows of attributes in hex.
struct GoldenScreen {
  CellPosition cursor;
  std::vector<std::vector<std::string>> glyphs;
  std::vector<std::vector<std::uint8_t>> attributes;
};

// Reads KEYTUNE_GOLDEN_DIR/<name>.screen; a missing or short file leaves fewer than 25 rows in
// either vector, which shows_golden reports instead of comparing.
GoldenScreen read_golden_screen(const std::string& name) {
  std::ifstream file(std::string(KEYTUNE_GOLDEN_DIR) + "/" + name + ".screen");
  GoldenScreen golden;
  std::string line;
  std::getline(file, line);
  // The first line gives the column before the row, so "cursor 5,3" puts the cursor at column 5,
  // row 3.
  std::sscanf(line.c_str(), "cursor %d,%d", &golden.cursor.column, &golden.cursor.row);
  for (int row = 0; row < 25 && std::getline(file, line); ++row) {
    // The trailing "|" is cut before splitting so that blanks at the end of a row still count as
    // cells.
    golden.glyphs.push_back(testing::utf8_glyphs(line.substr(0, line.size() - 1)));
  }
  for (int row = 0; row < 25 && std::getline(file, line); ++row) {
    std::vector<std::uint8_t> attributes;
    // Each two hex digits are one cell's attribute: "1B4F" gives 0x1B, then 0x4F; a lone last
    // digit is dropped by the i + 1 bound.
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
      attributes.push_back(static_cast<std::uint8_t>(std::stoul(line.substr(i, 2), nullptr, 16)));
    }
    golden.attributes.push_back(attributes);
  }
  return golden;
}

::testing::AssertionResult shows_golden(const PtyTerminal& terminal, const GoldenScreen& golden) {
  // Only the row counts are checked here; each row is then read cell by cell for all 80 columns.
  if (golden.glyphs.size() != 25 || golden.attributes.size() != 25) {
    return ::testing::AssertionFailure() << "the golden screen could not be read";
  }
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const ScreenCell cell = terminal.cell(column, row);
      const auto r = static_cast<std::size_t>(row);
      const auto c = static_cast<std::size_t>(column);
      // The first cell that differs in glyph or attribute ends the comparison, with the terminal's
      // report attached so the whole screen can be seen.
      if (cell.glyph != golden.glyphs[r][c] || cell.attribute() != golden.attributes[r][c]) {
        return ::testing::AssertionFailure()
               << "column " << column << " row " << row << " shows \"" << cell.glyph << "\"\n"
               << terminal.report();
      }
    }
  }
  // The cursor is compared only once every cell matches.
  if (terminal.cursor() != golden.cursor) return ::testing::AssertionFailure() << "the cursor is elsewhere";
  return ::testing::AssertionSuccess();
}

// ASCII text, one character a cell.
bool shows_text(const PtyTerminal& terminal, CellPosition at, const std::string& text) {
  // Reads exactly text.size() cells along the row from `at`, so a multi-byte character would be
  // compared against several cells.
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) shown += terminal.cell(at.column + static_cast<int>(i), at.row).glyph;
  return shown == text;
}

std::optional<std::string> handed_back(const PtyTerminal& terminal) {
  // The dialog program writes the handed-back settings to "region" in the terminal's folder; no
  // file means nothing was handed back.
  std::ifstream file(terminal.directory() / "region", std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string region_bytes(const CwSettings& region) {
  // The expected file content is the byte image of the settings, turned into a string to compare
  // with the file read back.
  const auto bytes = image_bytes(region);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

PtyOptions cw_editor_options() {
  PtyOptions options;
  // The "cw" argument makes the dialog program open the CW-character editor over the top-level
  // menu.
  options.program = KEYTUNE_DIALOG_PROGRAM;
  options.arguments = {"cw"};
  return options;
}

TEST(CwCharactersTest, ShowsTheTableAsTheScreenTestsDo) {
  PtyTerminal terminal(cw_editor_options());
  const GoldenScreen golden = read_golden_screen("cw_characters_colour");
  // wait_until polls until the whole screen matches; on timeout shows_golden runs once more so its
  // message names the first differing cell.
  EXPECT_TRUE(terminal.wait_until([&] { return static_cast<bool>(shows_golden(terminal, golden)); }, PATIENCE,
                                  "the CW-character table"))
      << shows_golden(terminal, golden).message();
}

TEST(CwCharactersTest, AKeyCapturedAndACharacterAddedReachTheRegionOnF10) {
  PtyTerminal terminal(cw_editor_options());
  // Column 2 of row 1 holds the first table entry, the code "." assigned to 'E'.
  ASSERT_TRUE(terminal.wait_until([&] { return shows_text(terminal, {2, 1}, "   . = 'E'"); }, PATIENCE, "the table"));

  // A paste into the key capture: its first key is taken, the table
  // ignores the other letters.
  terminal.send(keys::ENTER);
  ASSERT_TRUE(terminal.wait_until(
      [&] {
        return shows_text(terminal, {18, 4}, "Hit the key to assign");
      },
      PATIENCE, "the key capture"));
  // The three letters arrive together as one paste: only 'x' is assigned, and the table must
  // ignore 'y' and 'z'.
  terminal.send("xyz");
  ASSERT_TRUE(terminal.wait_until(
      [&] {
        return shows_text(terminal, {2, 1}, "   . = 'x'");
      },
      PATIENCE, "the captured key in the table"));

  terminal.send(keys::INSERT);
  ASSERT_TRUE(terminal.wait_until(
      [&] {
        return shows_text(terminal, {21, 13}, "Enter the CW-character:");
      },
      PATIENCE, "the input box"));
  // Insert opened the input box; the code typed here plus Enter leads to a key capture for the new
  // character.
  terminal.send("..-..");
  terminal.send(keys::ENTER);
  ASSERT_TRUE(terminal.wait_until(
      [&] {
        return shows_text(terminal, {18, 4}, "Hit the key to assign");
      },
      PATIENCE, "the key capture of the new character"));
  // After F2 is assigned, the new entry takes row 13 and the "<NEW USER-DEFINED CW-CHARACTER>"
  // line moves down to row 14.
  terminal.send(keys::F2);
  ASSERT_TRUE(terminal.wait_until(
      [&] {
        return shows_text(terminal, {39, 13}, "          ..-.. = F2") &&
               shows_text(terminal, {39, 14}, "    <NEW USER-DEFINED CW-CHARACTER>");
      },
      PATIENCE, "the new character in the list"));

  terminal.send(keys::F10);
  ASSERT_TRUE(
      wait_for_screen(terminal, main_menu_screen(COLOUR, 0), Rendition::COLOURS, "the menu back under the editor"));
  // After F10 the dialog program waits over the menu for one more key before it exits.
  terminal.send("x");  // the dialog program's last key
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running\n" << terminal.report();
  EXPECT_TRUE(exit->exited_with(0)) << *exit;
  EXPECT_TRUE(same_modes(terminal.modes_before(), terminal.modes()));

  // Expected region: the defaults with the '.' entry set to 'x' and the new code with F2 in user
  // character slot 5.
  CwSettings expected = DEFAULT_GLOBAL_OPTIONS.cw_settings;
  expected.cw_table[cw_table_index(text_to_morse("."))] = 'x';
  expected.user_cw_chars[5].code = text_to_morse("..-..");
  expected.user_cw_chars[5].key = KEY_F2;
  EXPECT_EQ(handed_back(terminal), region_bytes(expected));
}

TEST(CwCharactersTest, EscWithoutAChangeHandsNothingBack) {
  PtyTerminal terminal(cw_editor_options());
  ASSERT_TRUE(terminal.wait_until([&] { return shows_text(terminal, {2, 1}, "   . = 'E'"); }, PATIENCE, "the table"));
  press_keys(terminal, {keys::ESC, "x"});
  const std::optional<ProcessExit> exit = terminal.wait_exit(PATIENCE);
  ASSERT_TRUE(exit.has_value()) << "still running\n" << terminal.report();
  // Esc with nothing changed ends with exit code 1 and writes no region file.
  EXPECT_TRUE(exit->exited_with(1)) << *exit;
  EXPECT_EQ(handed_back(terminal), std::nullopt);
}

}  // namespace
}  // namespace keytune::e2e

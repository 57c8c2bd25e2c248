/*
 * Compares a screen with a stored text file of the expected screen, or rewrites that file when
 * KEYTUNE_UPDATE_GOLDEN is set. golden_text renders a ScreenShot as one cursor line, then one
 * UTF-8 line per text row ending in a bar, then one hex line of attributes per row.
 * matches_golden_screen compares the two texts line by line, labels each differing line with
 * row_label and marks the differing columns with carets.
 */
#include "support/golden_screen.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "support/utf8_glyphs.h"

namespace keytune::testing {
namespace {

std::string golden_path(std::string_view name) {
  return std::string(KEYTUNE_GOLDEN_DIR) + "/" + std::string(name) + ".screen";
}

bool updating() {
  const char* update = std::getenv("KEYTUNE_UPDATE_GOLDEN");
  // Unset, empty or "0" means compare; any other value, such as 1, means rewrite.
  return update != nullptr && update[0] != '\0' && std::string_view(update) != "0";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each newline, and the final newline adds no empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Marks the columns where two rows of glyphs or hex pairs differ.
std::string carets(const std::string& expected, const std::string& actual, bool glyph_row) {
  std::string marks;
  if (glyph_row) {
    // Compare glyph by glyph: the rows are UTF-8.
    const auto e = utf8_glyphs(expected);
    const auto a = utf8_glyphs(actual);
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
      // A glyph missing from the shorter row counts as different, so a row cut short is marked out
      // to the longer length.
      marks += i < e.size() && i < a.size() && e[i] == a[i] ? ' ' : '^';
    }
  } else {
    // Attribute rows hold two hex digits per cell, so each mismatch marks both digits.
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); i += 2) {
      const bool same = expected.substr(i, 2) == actual.substr(i, 2);
      marks += same ? "  " : "^^";
    }
  }
  while (!marks.empty() && marks.back() == ' ') marks.pop_back();
  return marks;
}

std::string row_label(std::size_t line) {
  if (line == 0) return "cursor";
  if (line <= SCREEN_ROWS) return "text row " + std::to_string(line - 1);
  return "attribute row " + std::to_string(line - 1 - SCREEN_ROWS);
}

}  // namespace

ScreenShot current_screen() { return {text_memory(), console_cursor_column(), console_cursor_row()}; }

ScreenShot shown_screen(const ScriptedTerminal& terminal) {
  return {terminal.shown(), terminal.cursor_column, terminal.cursor_row};
}

std::string golden_text(const ScreenShot& screen) {
  std::string text = "cursor " + std::to_string(screen.cursor_column) + "," + std::to_string(screen.cursor_row) + "\n";
  const auto cell = [&screen](int column, int row) {
    return screen.cells[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)];
  };
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) text += cp437_to_utf8(cell_character(cell(column, row)));
    // The bar makes trailing spaces in a row visible.
    text += "|\n";
  }
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", cell_attribute(cell(column, row)));
      text += hex;
    }
    text += '\n';
  }
  return text;
}

::testing::AssertionResult matches_golden_screen(std::string_view name, const ScreenShot& screen) {
  const std::string path = golden_path(name);
  const std::string actual = golden_text(screen);
  if (updating()) {
    // Rewriting skips the comparison and always passes, naming the file it wrote.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  std::ifstream file(path, std::ios::binary);
  // A missing file fails and prints the whole rendered screen, so the file can be checked before
  // it is written.
  if (!file) {
    return ::testing::AssertionFailure() << "no golden screen " << path
                                         << " (run with KEYTUNE_UPDATE_GOLDEN=1 to write it); the screen is:\n"
                                         << actual;
  }
  const std::string expected(std::istreambuf_iterator<char>(file), {});
  if (expected == actual) return ::testing::AssertionSuccess();

  const auto expected_lines = lines_of(expected);
  const auto actual_lines = lines_of(actual);
  auto failure = ::testing::AssertionFailure();
  failure << "the screen differs from " << path << " (KEYTUNE_UPDATE_GOLDEN=1 rewrites it):\n";
  for (std::size_t line = 0; line < std::max(expected_lines.size(), actual_lines.size()); ++line) {
    // A line missing on one side compares as empty, so every line past the end of the shorter text
    // shows up as a difference.
    const std::string e = line < expected_lines.size() ? expected_lines[line] : "";
    const std::string a = line < actual_lines.size() ? actual_lines[line] : "";
    if (e == a) continue;
    const bool glyph_row = line >= 1 && line <= SCREEN_ROWS;
    failure << row_label(line) << ":\n  expected " << e << "\n  actual   " << a << "\n           "
            << carets(e, a, glyph_row || line == 0) << "\n";
  }
  failure << "whole screen:\n" << actual;
  return failure;
}

}  // namespace keytune::testing

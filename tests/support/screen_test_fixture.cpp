/*
 * Reads the program's text memory as tests want it: as text, single cells and a dump for golden
 * files. Each cell is indexed as row * SCREEN_COLUMNS + column. The fixture resets the program
 * state and connects it to its scripted terminal before every test.
 */
#include "support/screen_test_fixture.h"

#include <cstdio>

#include "app/program_state.h"
#include "platform/text_memory.h"

namespace keytune::testing {

std::string screen_text(int column, int row, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    const char character = static_cast<char>(character_at(c, row));
    // Code 0 is turned into a blank, so that cells never written compare equal to spaces.
    text += character == 0 ? ' ' : character;
  }
  return text;
}

std::string screen_row(int row) { return screen_text(0, row, SCREEN_COLUMNS); }

std::uint8_t attribute_at(int column, int row) {
  return cell_attribute(text_memory()[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)]);
}

std::uint8_t character_at(int column, int row) {
  return cell_character(text_memory()[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)]);
}

std::string screen_dump(const TextMemory& cells) {
  const auto cell = [&cells](int column, int row) {
    return cells[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)];
  };
  std::string dump;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      const char character = static_cast<char>(cell_character(cell(column, row)));
      dump += character == 0 ? ' ' : character;
    }
    // The bar ends each row, so trailing blanks stay visible in a diff.
    dump += "|\n";
  }
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      char hex[3];
      // Two upper-case hex digits per attribute, 160 characters per row; the buffer of three
      // leaves room for the terminating NUL.
      std::snprintf(hex, sizeof hex, "%02X", cell_attribute(cell(column, row)));
      dump += hex;
    }
    dump += '\n';
  }
  return dump;
}

std::string screen_dump() { return screen_dump(text_memory()); }

// The state is reset first and the terminal attached afterwards, so each test starts clean and the
// program talks only to this fixture's terminal.
void ScreenTest::SetUp() {
  reset_program_state();
  attach_terminal(terminal);
}

}  // namespace keytune::testing

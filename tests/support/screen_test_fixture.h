#pragma once
// A fresh program state on a scripted terminal, and the screen as a test
// reads it: rows as text, cells' attributes, golden screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/text_memory.h"
#include "support/scripted_terminal.h"

namespace keytune::testing {

// Row of the text memory as 80 characters (code 0 reads as a blank).
std::string screen_row(int row);
// Characters [first, first + length) of a row.
std::string screen_text(int column, int row, int length);
std::uint8_t attribute_at(int column, int row);
std::uint8_t character_at(int column, int row);
// The whole screen as 25 lines of characters and 25 lines of attribute hex,
// for golden comparisons and readable failure messages.
std::string screen_dump();
// The same for a frame the terminal was shown, such as ScriptedTerminal::shown().
std::string screen_dump(const TextMemory& cells);

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  ScriptedTerminal terminal;
};

}  // namespace keytune::testing

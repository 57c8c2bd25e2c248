#pragma once
// The frame the user last saw, for dialogs that are gone from the text
// memory by the time they return.
#include <cstdint>
#include <string>

#include "support/scripted_terminal.h"

namespace keytune::testing {

inline std::uint16_t shown_cell(const ScriptedTerminal& terminal, int column, int row) {
  return terminal.shown()[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)];
}

inline std::string shown_text(const ScriptedTerminal& terminal, int column, int row, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    text += static_cast<char>(cell_character(shown_cell(terminal, c, row)));
  }
  return text;
}

inline std::uint8_t shown_attribute(const ScriptedTerminal& terminal, int column, int row) {
  return cell_attribute(shown_cell(terminal, column, row));
}

}  // namespace keytune::testing

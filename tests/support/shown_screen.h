#pragma once
// The frame the user last saw, for dialogs that are gone from the text
// memory by the time they return.
#include <cstdint>
#include <string>
#include <string_view>

#include "support/scripted_terminal.h"

namespace keytune::testing {

// A row of a frame as 80 characters (code 0 reads as a blank).
inline std::string frame_row(const TextMemory& frame, int row) {
  std::string text;
  for (int column = 0; column < SCREEN_COLUMNS; ++column) {
    const auto character = cell_character(frame[static_cast<std::size_t>(row * SCREEN_COLUMNS + column)]);
    text += character == 0 ? ' ' : static_cast<char>(character);
  }
  return text;
}

// Whether any row of the frame holds the text.
inline bool frame_shows(const TextMemory& frame, std::string_view text) {
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    if (frame_row(frame, row).find(text) != std::string::npos) return true;
  }
  return false;
}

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

#pragma once
// Where each entry of the CW-character table stands: the grid of positions
// that the arrow keys move over, and the window columns and rows of each.
#include <array>
#include <cstdint>

#include "config/cw_settings.h"

namespace keytune {

inline constexpr int CW_GRID_COLUMNS = 4;
inline constexpr int CW_GRID_ROWS = 23;
// Grid column 2 lists the user-defined characters from this grid row on.
inline constexpr std::int16_t USER_LIST_COLUMN = 2;
inline constexpr std::int16_t USER_LIST_FIRST_ROW = 6;
// Grid column 1 shows its rows from here on (the digits) one window row
// lower, leaving a blank row after the letters.
inline constexpr std::int16_t FIRST_DIGIT_ROW = 7;

// What a grid position shows: nothing, a cw_table entry, or a user-defined
// character (by its place in user_cw_chars).
struct CwGridCell {
  enum Kind : std::uint8_t { EMPTY, TABLE_ENTRY, USER_CHAR };
  Kind kind = EMPTY;
  std::uint8_t index = 0;
  bool operator==(const CwGridCell&) const = default;
};

// Indexed [grid column][grid row].
using CwGrid = std::array<std::array<CwGridCell, CW_GRID_ROWS>, CW_GRID_COLUMNS>;

// The 52 normal characters in their places; the user-defined list's places
// are filled in as the list is drawn.
extern const CwGrid CW_GRID;

struct CwPosition {
  std::int16_t g;  // grid column 0-3
  std::int16_t r;  // grid row
  bool operator==(const CwPosition&) const = default;
};

// The CW key value a cell stands for in the settings; null for an empty cell.
le_u16* cw_grid_value(const CwGridCell& cell, CwSettings& settings);

// The last grid row of a column's normal entries.
std::int16_t cw_last_normal_row(std::int16_t grid_column);

// The window row and column of an entry's text, and its highlight bar.
int cw_window_row(CwPosition position);
int cw_window_column(CwPosition position);
int cw_bar_width(CwPosition position);
// The first cell of the entry's value, where the cursor stands.
int cw_value_column(CwPosition position);
// Width of the code right-aligned before " = " in the normal entries of a grid column.
int cw_label_width(int grid_column);

}  // namespace keytune

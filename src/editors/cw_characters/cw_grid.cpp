/*
 * Builds the grid of normal CW-table entries at compile time and maps each grid position to the
 * window place of its text, its value and its highlight bar. Rows of grid column 2 from
 * USER_LIST_FIRST_ROW on are the user-defined list. They sit one window row lower and use the
 * wider user-line layout instead of a label width plus a value. cw_grid_value links a cell back to
 * the key value it stands for in a CwSettings.
 */
#include "editors/cw_characters/cw_grid.h"

#include <string_view>

#include "config/cw_table.h"
#include "config/morse_code.h"

namespace keytune {
namespace {

// Each code in CW_TABLE_COLUMNS is turned into Morse and looked up, so a cell stores the cw_table
// index of its character. Rows past a column's codes stay EMPTY.
constexpr CwGrid make_grid() {
  CwGrid grid{};
  for (std::size_t column = 0; column < std::size(CW_TABLE_COLUMNS); ++column) {
    const auto codes = CW_TABLE_COLUMNS[column];
    for (std::size_t row = 0; row < codes.size(); ++row) {
      grid[column][row] = {CwGridCell::TABLE_ENTRY,
                           static_cast<std::uint8_t>(cw_table_index(text_to_morse(codes[row])))};
    }
  }
  return grid;
}

// Per grid column: the label widths, and the window columns where that column's entries start.
constexpr int LABEL_WIDTHS[CW_GRID_COLUMNS] = {4, 5, 5, 6};
constexpr int WINDOW_COLUMNS[CW_GRID_COLUMNS] = {1, 19, 38, 57};
// " = " and a value of ten characters after the label.
constexpr int VALUE_OFFSET = 3;
constexpr int VALUE_WIDTH = 10;
// "%15s = %-20.20s"
constexpr int USER_LINE_VALUE_COLUMN = 15 + VALUE_OFFSET;
// 15 code characters, 3 for " = " and 20 for the value make 38.
constexpr int USER_LINE_WIDTH = 38;

bool in_user_list(CwPosition position) { return position.g == USER_LIST_COLUMN && position.r >= USER_LIST_FIRST_ROW; }

}  // namespace

const CwGrid CW_GRID = make_grid();

le_u16* cw_grid_value(const CwGridCell& cell, CwSettings& settings) {
  switch (cell.kind) {
    // The modulo keeps the index inside the array even when the stored index is too large.
    case CwGridCell::TABLE_ENTRY: return &settings.cw_table[cell.index % CW_TABLE_ENTRIES];
    case CwGridCell::USER_CHAR: return &settings.user_cw_chars[cell.index % USER_CW_CHAR_COUNT].key;
    case CwGridCell::EMPTY: break;
  }
  return nullptr;
}

std::int16_t cw_last_normal_row(std::int16_t grid_column) {
  const auto& column = CW_GRID[static_cast<std::size_t>(grid_column)];
  // Walks up from the last row past cells that are not table entries. It stops at row 0 even if
  // that row is not a table entry.
  auto row = static_cast<std::int16_t>(CW_GRID_ROWS - 1);
  while (row > 0 && column[static_cast<std::size_t>(row)].kind != CwGridCell::TABLE_ENTRY) --row;
  return row;
}

int cw_label_width(int grid_column) { return LABEL_WIDTHS[grid_column]; }

int cw_window_row(CwPosition position) {
  // Digits in column 1 and the user list sit one window row lower. For example, column 1 row 7 is
  // shown on window row 8.
  const bool lowered = (position.g == 1 && position.r >= FIRST_DIGIT_ROW) || in_user_list(position);
  return position.r + (lowered ? 1 : 0);
}

int cw_window_column(CwPosition position) { return WINDOW_COLUMNS[position.g]; }

int cw_bar_width(CwPosition position) {
  // A normal entry's bar covers the label, " = " and the 10-character value: 4+3+10 = 17 in column
  // 0.
  return in_user_list(position) ? USER_LINE_WIDTH : LABEL_WIDTHS[position.g] + VALUE_OFFSET + VALUE_WIDTH;
}

int cw_value_column(CwPosition position) {
  return WINDOW_COLUMNS[position.g] +
         (in_user_list(position) ? USER_LINE_VALUE_COLUMN : LABEL_WIDTHS[position.g] + VALUE_OFFSET);
}

}  // namespace keytune

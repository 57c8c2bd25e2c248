#pragma once
// Rows that moved up or down together since the last frame, as when a list
// scrolls by an item: a terminal with a scroll region moves them itself, and
// only the rows that are new have to be sent.
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "platform/text_memory.h"

namespace keytune {

// The rows [top, bottom] of the scroll region move by `distance` rows, up
// when it is positive and down when it is negative; the rows they leave
// behind at the other end of the region come up blank.
struct RowShift {
  int top;
  int bottom;
  int distance;
  friend bool operator==(const RowShift&, const RowShift&) = default;
};

// Which rows of the last frame the terminal is known to show.
using KnownRows = std::array<bool, SCREEN_ROWS>;

// The shift of one band of rows that spares the most rows from being sent
// again, less those it leaves blank that showed the right thing already;
// none unless that spares at least two. The region is never all 25 rows.
std::optional<RowShift> find_row_shift(const TextMemory& shown, const KnownRows& known, const TextMemory& wanted);

// Moves the rows of a whole screen of `cells` as the terminal moves them,
// filling the rows left behind with `blank`.
template <typename Cell>
void shift_rows(std::span<Cell, SCREEN_CELLS> cells, const RowShift& shift, const Cell& blank) {
  const auto row = [&](int index) { return cells.begin() + index * SCREEN_COLUMNS; };
  if (shift.distance > 0) {
    std::copy(row(shift.top + shift.distance), row(shift.bottom + 1), row(shift.top));
    std::fill(row(shift.bottom + 1 - shift.distance), row(shift.bottom + 1), blank);
  } else {
    std::copy_backward(row(shift.top), row(shift.bottom + 1 + shift.distance), row(shift.bottom + 1));
    std::fill(row(shift.top), row(shift.top - shift.distance), blank);
  }
}

// The same for one value a row.
template <typename Value>
void shift_rows(std::array<Value, SCREEN_ROWS>& rows, const RowShift& shift, const Value& blank) {
  if (shift.distance > 0) {
    std::copy(rows.begin() + shift.top + shift.distance, rows.begin() + shift.bottom + 1, rows.begin() + shift.top);
    std::fill(rows.begin() + shift.bottom + 1 - shift.distance, rows.begin() + shift.bottom + 1, blank);
  } else {
    std::copy_backward(rows.begin() + shift.top, rows.begin() + shift.bottom + 1 + shift.distance,
                       rows.begin() + shift.bottom + 1);
    std::fill(rows.begin() + shift.top, rows.begin() + shift.top - shift.distance, blank);
  }
}

}  // namespace keytune

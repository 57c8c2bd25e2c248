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

// Whether row `one_row` of `one` holds the same cells as row `other_row` of
// `other`.
bool same_row(const TextMemory& one, int one_row, const TextMemory& other, int other_row);

// Moves the rows of a whole screen (of cells, or of one value a row) as the
// terminal moves them, filling the rows left behind with `blank`.
template <typename Value, std::size_t N>
void shift_rows(std::span<Value, N> rows, const RowShift& shift, const Value& blank) {
  static_assert(N % SCREEN_ROWS == 0);
  constexpr std::size_t WIDTH = N / SCREEN_ROWS;
  const auto row = [&](int index) { return rows.begin() + index * WIDTH; };
  if (shift.distance > 0) {
    std::copy(row(shift.top + shift.distance), row(shift.bottom + 1), row(shift.top));
    std::fill(row(shift.bottom + 1 - shift.distance), row(shift.bottom + 1), blank);
  } else {
    std::copy_backward(row(shift.top), row(shift.bottom + 1 + shift.distance), row(shift.bottom + 1));
    std::fill(row(shift.top), row(shift.top - shift.distance), blank);
  }
}

}  // namespace keytune

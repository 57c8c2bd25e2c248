#include "platform/row_shift.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace keytune {
namespace {

// Rows with different fingerprints differ; equal ones are checked cell by cell.
using RowPrints = std::array<std::uint64_t, SCREEN_ROWS>;

const std::uint16_t* row_cells(const TextMemory& cells, int row) {
  return cells.data() + static_cast<std::ptrdiff_t>(row * SCREEN_COLUMNS);
}

// A row's cells folded four at a time: cheap, and rows that differ seldom
// fold alike.
RowPrints prints_of(const TextMemory& cells) {
  constexpr int CELLS_PER_WORD = sizeof(std::uint64_t) / sizeof(std::uint16_t);
  RowPrints prints;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    const std::uint16_t* cell = row_cells(cells, row);
    std::uint64_t print = 0;
    for (int column = 0; column < SCREEN_COLUMNS; column += CELLS_PER_WORD) {
      std::uint64_t word;
      std::memcpy(&word, cell + column, sizeof word);
      print = std::rotl(print, 23) ^ word;
      print *= 0x9E3779B97F4A7C15u;
    }
    prints[row] = print;
  }
  return prints;
}

// Fewer rows spared are not worth the bytes that set and reset the region.
constexpr int LEAST_ROWS_SPARED = 2;

}  // namespace

bool same_row(const TextMemory& one, int one_row, const TextMemory& other, int other_row) {
  return std::memcmp(row_cells(one, one_row), row_cells(other, other_row), SCREEN_COLUMNS * sizeof(std::uint16_t)) == 0;
}

std::optional<RowShift> find_row_shift(const TextMemory& shown, const KnownRows& known, const TextMemory& wanted) {
  const RowPrints shown_prints = prints_of(shown);
  const RowPrints wanted_prints = prints_of(wanted);
  const auto correct = [&](int row) {
    return known[row] && shown_prints[row] == wanted_prints[row] && same_row(shown, row, wanted, row);
  };
  // Whether the row the terminal shows `distance` rows further on is the one wanted here.
  const auto moved_here = [&](int row, int distance) {
    const int from = row + distance;
    return known[from] && shown_prints[from] == wanted_prints[row] && same_row(shown, from, wanted, row);
  };

  // A band spares only rows that are not correct and that moved, so only
  // the distances that such a row moved by are weighed; the others could
  // spare none.
  std::array<bool, 2 * SCREEN_ROWS - 1> moved_by{};  // by distance + SCREEN_ROWS - 1
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    if (correct(row)) continue;
    for (int from = 0; from < SCREEN_ROWS; ++from) {
      if (from != row && known[from] && shown_prints[from] == wanted_prints[row]) {
        moved_by[from - row + SCREEN_ROWS - 1] = true;
      }
    }
  }

  std::optional<RowShift> best;
  int best_spared = LEAST_ROWS_SPARED - 1;
  for (int distance = -(SCREEN_ROWS - 1); distance < SCREEN_ROWS; ++distance) {
    if (!moved_by[distance + SCREEN_ROWS - 1]) continue;
    const int first = std::max(0, -distance);
    const int last = std::min(SCREEN_ROWS - 1, SCREEN_ROWS - 1 - distance);
    for (int row = first; row <= last;) {
      if (!moved_here(row, distance)) {
        ++row;
        continue;
      }
      const int band_top = row;
      int spared = 0;
      for (; row <= last && moved_here(row, distance); ++row) spared += correct(row) ? 0 : 1;
      const int band_bottom = row - 1;
      const RowShift shift = distance > 0 ? RowShift{band_top, band_bottom + distance, distance}
                                          : RowShift{band_top + distance, band_bottom, distance};
      // A terminal of 25 rows would scroll its whole screen, and the top
      // row into its scroll-back where it has no alternate screen.
      if (shift.top == 0 && shift.bottom == SCREEN_ROWS - 1) continue;
      // The rows left blank must be sent again, whatever they showed.
      const int blank_first = distance > 0 ? band_bottom + 1 : shift.top;
      for (int left = blank_first; left < blank_first + std::abs(distance); ++left) spared -= correct(left) ? 1 : 0;
      if (spared > best_spared) {
        best_spared = spared;
        best = shift;
      }
    }
  }
  return best;
}

}  // namespace keytune

#include "platform/row_shift.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>

namespace keytune {
namespace {

// Rows with different hashes differ; equal hashes are checked cell by cell.
using RowHashes = std::array<std::size_t, SCREEN_ROWS>;

const std::uint16_t* row_cells(const TextMemory& cells, int row) { return cells.data() + row * SCREEN_COLUMNS; }

RowHashes hashes_of(const TextMemory& cells) {
  RowHashes hashes;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    const auto* bytes = reinterpret_cast<const char*>(row_cells(cells, row));
    hashes[row] = std::hash<std::string_view>{}(std::string_view(bytes, SCREEN_COLUMNS * sizeof(std::uint16_t)));
  }
  return hashes;
}

// Fewer rows spared are not worth the bytes that set and reset the region.
constexpr int LEAST_ROWS_SPARED = 2;

}  // namespace

bool same_row(const TextMemory& one, int one_row, const TextMemory& other, int other_row) {
  return std::memcmp(row_cells(one, one_row), row_cells(other, other_row), SCREEN_COLUMNS * sizeof(std::uint16_t)) == 0;
}

std::optional<RowShift> find_row_shift(const TextMemory& shown, const KnownRows& known, const TextMemory& wanted) {
  const RowHashes shown_hashes = hashes_of(shown);
  const RowHashes wanted_hashes = hashes_of(wanted);
  const auto correct = [&](int row) {
    return known[row] && shown_hashes[row] == wanted_hashes[row] && same_row(shown, row, wanted, row);
  };
  // Whether the row the terminal shows `distance` rows further on is the one wanted here.
  const auto moved_here = [&](int row, int distance) {
    const int from = row + distance;
    return known[from] && shown_hashes[from] == wanted_hashes[row] && same_row(shown, from, wanted, row);
  };

  std::optional<RowShift> best;
  int best_spared = LEAST_ROWS_SPARED - 1;
  for (int distance = -(SCREEN_ROWS - 1); distance < SCREEN_ROWS; ++distance) {
    if (distance == 0) continue;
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

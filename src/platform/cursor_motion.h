#pragma once
// The shortest bytes that move a terminal's cursor between two cells.
#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace keytune {

struct CellPosition {
  int column;  // 0-based
  int row;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// From a known position, relative moves (CR, BS, LF, CUU/CUD/CUF/CUB, CHA)
// compete with an absolute CUP, which wins ties; from an unknown one only
// CUP is safe. Line feeds are sent only in the first column, which they keep
// whether or not the tty turns LF into CR LF, and never to leave the bottom row.
std::string cursor_motion(std::optional<CellPosition> from, CellPosition to);

// cursor_motion(from, to).size(), without making the bytes.
std::size_t cursor_motion_size(std::optional<CellPosition> from, CellPosition to);

// The same for a move between two columns of a row of the screen.
int cursor_motion_size_within_row(int row, int from_column, int to_column);

// The same for a move to `to` from every column of a row of the screen at
// once (sizes[column]), and from an unknown place (the last entry).
void cursor_motion_sizes_along(int row, CellPosition to, std::span<int> sizes);

}  // namespace keytune

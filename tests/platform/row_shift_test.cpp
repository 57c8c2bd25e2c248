/*
 * Tests find_row_shift and shift_rows. find_row_shift picks a band of rows that the terminal
 * already shows at another height, so that one scroll can move them into place. shift_rows moves
 * such a band inside an array with one entry per row. Screens are built from line numbers: row
 * content names the line it holds, and -1 marks new text. Fixed cases check the band chosen. A
 * randomized run compares find_row_shift with shift_weighing_every_distance, a search over every
 * distance, on screens full of repeated rows.
 */
#include "platform/row_shift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace keytune {
namespace {

// Row r of the screen reads "line r" in the text, so rows that moved are
// told apart by what they hold.
std::uint16_t line_cell(int line, int column) {
  // The text comes from the line number, not the row, so a row moved from elsewhere compares equal
  // to its source and differs from rows holding other lines.
  const std::string text = "line " + std::to_string(line);
  // Columns past the text are blanks, so every cell of the row is set.
  const char character = column < static_cast<int>(text.size()) ? text[column] : ' ';
  return make_cell(static_cast<std::uint8_t>(character), 0x1F);
}

// A screen whose rows hold the given lines; -1 is a row of new text.
TextMemory screen_of(const std::vector<int>& lines) {
  TextMemory cells;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    // Rows past the given list keep their own line, so screen_of({}) is the untouched screen that
    // every test uses as what the terminal shows.
    const int line = row < static_cast<int>(lines.size()) ? lines[row] : row;
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      // New rows use '?' in their own attribute, so they match no numbered row. Two new rows do
      // still match each other.
      cells[row * SCREEN_COLUMNS + column] = line < 0 ? make_cell('?', 0x4F) : line_cell(line, column);
    }
  }
  return cells;
}

// The lines 0-24 in order, with some replaced: {row, line}.
std::vector<int> lines_with(std::initializer_list<std::pair<int, int>> replaced) {
  std::vector<int> lines(SCREEN_ROWS);
  for (int row = 0; row < SCREEN_ROWS; ++row) lines[row] = row;
  // A later pair for the same row overrides an earlier one.
  for (const auto& [row, line] : replaced) lines[row] = line;
  return lines;
}

// Every row known to show its content; the default for ShiftCase.
constexpr KnownRows ALL_KNOWN = [] {
  KnownRows known{};
  known.fill(true);
  return known;
}();

// wanted gives each row's line in the new screen. shift is the expected band, or nullopt when no
// scroll beats writing the rows. known tells which shown rows may serve as sources.
struct ShiftCase {
  const char* name;
  std::vector<int> wanted;
  std::optional<RowShift> shift;
  KnownRows known = ALL_KNOWN;
};

class FindRowShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(FindRowShift, TakesTheBandThatSparesMostRows) {
  const ShiftCase& shift = GetParam();
  // The shown screen is always the untouched one, where row r holds line r.
  EXPECT_EQ(find_row_shift(screen_of({}), shift.known, screen_of(shift.wanted)), shift.shift);
}

// A list on rows 7-21 moved by one item: rows 8-19 hold what rows 9-20
// held (or 7-18 what 8-19 held), and the rows at the ends are new.
const std::vector<int> LIST_DOWN_ONE = lines_with({{7, -1},
                                                   {8, 9},
                                                   {9, 10},
                                                   {10, 11},
                                                   {11, 12},
                                                   {12, 13},
                                                   {13, 14},
                                                   {14, 15},
                                                   {15, 16},
                                                   {16, 17},
                                                   {17, 18},
                                                   {18, 19},
                                                   {19, 20},
                                                   {20, -1},
                                                   {21, -1}});
const std::vector<int> LIST_UP_ONE = lines_with({{7, -1},
                                                 {8, -1},
                                                 {9, 8},
                                                 {10, 9},
                                                 {11, 10},
                                                 {12, 11},
                                                 {13, 12},
                                                 {14, 13},
                                                 {15, 14},
                                                 {16, 15},
                                                 {17, 16},
                                                 {18, 17},
                                                 {19, 18},
                                                 {20, 19},
                                                 {21, -1}});

// One row marked as not known to show its content, so no band may take it as a source.
KnownRows known_but(int row) {
  KnownRows known = ALL_KNOWN;
  known[row] = false;
  return known;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindRowShift,
    ::testing::Values(ShiftCase{"NothingMoved", lines_with({{3, -1}, {4, -1}, {5, -1}}), std::nullopt},
                      ShiftCase{"ListMovedUp", LIST_DOWN_ONE, RowShift{8, 20, 1}},
                      ShiftCase{"ListMovedDown", LIST_UP_ONE, RowShift{8, 20, -1}},
                      ShiftCase{"ThreeRowsAtOnce", lines_with({{5, 8}, {6, 9}, {7, 10}, {8, -1}, {9, -1}, {10, -1}}),
                                RowShift{5, 10, 3}},
                      // Two rows spared, but the row left blank showed the right line already.
                      ShiftCase{"TwoRowsAreNotWorthTheRowLeftBlank", lines_with({{10, 11}, {11, 12}}), std::nullopt},
                      ShiftCase{"TwoRowsAndANewOne", lines_with({{10, 11}, {11, 12}, {12, -1}}), RowShift{10, 12, 1}},
                      ShiftCase{"TheLargerOfTwoBands",
                                lines_with({{2, 3}, {3, 4}, {4, -1}, {12, 11}, {13, 12}, {14, 13}, {15, 14}, {11, -1}}),
                                RowShift{11, 15, -1}},
                      // Rows the terminal is not known to show cannot be moved into view.
                      ShiftCase{"OnlyFromKnownRows", lines_with({{10, 11}, {11, 12}, {12, 13}, {13, -1}}),
                                RowShift{11, 13, 1}, known_but(11)},
                      // On a terminal of 25 rows that would scroll the whole screen.
                      ShiftCase{"NeverTheWholeScreen",
                                [] {
                                  // Each row takes the line below it and the last row is new. The
                                  // only band is then rows 0-23 moving up by one, and its region
                                  // would be rows 0-24.
                                  std::vector<int> lines(SCREEN_ROWS);
                                  for (int row = 0; row < SCREEN_ROWS; ++row) lines[row] = row + 1;
                                  lines[SCREEN_ROWS - 1] = -1;
                                  return lines;
                                }(),
                                std::nullopt}),
    [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

// The search over every distance, as the shift would be found without
// knowing which distances rows moved by.
std::optional<RowShift> shift_weighing_every_distance(const TextMemory& shown, const KnownRows& known,
                                                      const TextMemory& wanted) {
  // A row already right in place needs no move, so moving it saves nothing. Rows of unknown
  // content never count as right.
  const auto correct = [&](int row) { return known[row] && same_row(shown, row, wanted, row); };
  // The shown row at row+distance must be known and already hold what is wanted at row.
  const auto moved_here = [&](int row, int distance) {
    return known[row + distance] && same_row(shown, row + distance, wanted, row);
  };
  std::optional<RowShift> best;
  // Starting at 1 with a strict comparison means a band must save at least two rows net. On a tie
  // the first band found stays: the smallest distance first, then the topmost band.
  int best_spared = 1;
  // Every distance from -24 to 24. A positive distance moves content up.
  for (int distance = -(SCREEN_ROWS - 1); distance < SCREEN_ROWS; ++distance) {
    if (distance == 0) continue;
    // first and last bound the destination rows whose source lies on screen: for distance 3, rows
    // 0-21; for -3, rows 3-24.
    const int first = std::max(0, -distance);
    const int last = std::min(SCREEN_ROWS - 1, SCREEN_ROWS - 1 - distance);
    for (int row = first; row <= last;) {
      if (!moved_here(row, distance)) {
        ++row;
        continue;
      }
      const int band_top = row;
      int spared = 0;
      // Each longest run of matching rows is one band. row is left past the run, so the scan goes
      // on after it.
      for (; row <= last && moved_here(row, distance); ++row) spared += correct(row) ? 0 : 1;
      const int band_bottom = row - 1;
      // For upward moves the region reaches down to the last source row; for downward moves it
      // reaches up to the first source row. Either way it covers every row the scroll touches.
      const RowShift shift = distance > 0 ? RowShift{band_top, band_bottom + distance, distance}
                                          : RowShift{band_top + distance, band_bottom, distance};
      // A region of all 25 rows is skipped, since find_row_shift never scrolls the whole screen.
      if (shift.top == 0 && shift.bottom == SCREEN_ROWS - 1) continue;
      // The scroll leaves |distance| blank rows on the side it moves away from: below the band
      // when moving up, at the region's top when moving down.
      const int blank_first = distance > 0 ? band_bottom + 1 : shift.top;
      // Each blanked row that already showed the right content is a loss. In
      // TwoRowsAreNotWorthTheRowLeftBlank, band 10-11 saves 2 rows, but row 12 was right, so the
      // net is 1 and the band is not taken.
      for (int left = blank_first; left < blank_first + std::abs(distance); ++left) spared -= correct(left) ? 1 : 0;
      if (spared > best_spared) {
        best_spared = spared;
        best = shift;
      }
    }
  }
  return best;
}

// Screens of a few lines over and over, blank ones among them, so that many
// rows match many others; one band moved, some rows new, some unknown.
TEST(FindRowShiftWeighingOnlyTheDistancesRowsMovedBy, FindsWhatTheSearchOverEveryDistanceFinds) {
  // Fixed seed, so the run number in a failure reproduces the same screens.
  std::mt19937 random(23);
  const auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
  for (int run = 0; run < 3000; ++run) {
    std::vector<int> shown_lines(SCREEN_ROWS);
    // Lines come from 0-11, with 0 weighted up, so many rows are equal and several distances match
    // at once.
    for (int& line : shown_lines) line = below(3) == 0 ? 0 : below(12);
    std::vector<int> wanted_lines = shown_lines;
    // Distance is ±1 to ±4.
    const int distance = (below(2) == 0 ? 1 : -1) * (1 + below(4));
    const int top = below(SCREEN_ROWS);
    // The band's bottom is clipped to the screen. Rows whose source lies off screen keep their
    // line.
    const int bottom = std::min(SCREEN_ROWS - 1, top + below(SCREEN_ROWS));
    for (int row = top; row <= bottom; ++row) {
      const int from = row + distance;
      if (from >= 0 && from < SCREEN_ROWS) wanted_lines[row] = shown_lines[from];
    }
    for (int row = 0; row < SCREEN_ROWS; ++row) {
      // About one row in eight becomes new text.
      if (below(8) == 0) wanted_lines[row] = -1;
    }
    KnownRows known = ALL_KNOWN;
    // About one row in ten is marked unknown.
    for (bool& row_known : known) row_known = below(10) != 0;
    const TextMemory shown = screen_of(shown_lines);
    const TextMemory wanted = screen_of(wanted_lines);
    // The assertion stops at the first run that differs and names it.
    ASSERT_EQ(find_row_shift(shown, known, wanted), shift_weighing_every_distance(shown, known, wanted))
        << "run " << run;
  }
}

// shift_rows works on any span with one slot per row: screen cells and one int per row move alike,
// and rows left behind get the fill value passed in.
TEST(ShiftRows, MovesTheRegionAndBlanksTheRowsLeftBehind) {
  TextMemory up = screen_of({});
  shift_rows(std::span(up), RowShift{8, 20, 2}, make_cell(' ', 0));
  TextMemory down = screen_of({});
  shift_rows(std::span(down), RowShift{8, 20, -2}, make_cell(' ', 0));
  std::array<int, SCREEN_ROWS> row_lines{};
  for (int row = 0; row < SCREEN_ROWS; ++row) row_lines[row] = row;
  shift_rows(std::span(row_lines), RowShift{8, 20, 2}, -1);

  const auto first_cell = [](const TextMemory& cells, int row) { return cells[row * SCREEN_COLUMNS + 5]; };
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    // With {8, 20, 2}, rows 8-18 take rows 10-20, rows 19-20 get the fill, and rows outside 8-20
    // are untouched.
    const int expected_up = row < 8 || row > 20 ? row : row <= 18 ? row + 2 : -1;
    // With {8, 20, -2}, rows 10-20 take rows 8-18 and rows 8-9 get the fill.
    const int expected_down = row < 8 || row > 20 ? row : row >= 10 ? row - 2 : -1;
    EXPECT_EQ(first_cell(up, row), expected_up < 0 ? make_cell(' ', 0) : line_cell(expected_up, 5)) << row;
    EXPECT_EQ(first_cell(down, row), expected_down < 0 ? make_cell(' ', 0) : line_cell(expected_down, 5)) << row;
    EXPECT_EQ(row_lines[row], expected_up) << row;
  }
}

}  // namespace
}  // namespace keytune

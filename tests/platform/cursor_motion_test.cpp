/*
 * Tests cursor_motion, which returns the bytes that move a terminal cursor to a target cell from a
 * known cell or from an unknown place, and three size functions that must agree with it. The
 * parameterised cases fix the exact bytes expected. From an unknown place the move is an absolute
 * CSI position. Otherwise carriage return, backspace, line feed or a relative CSI move is expected
 * when it takes fewer bytes. The size tests compare cursor_motion_size, cursor_motion_sizes_along
 * and cursor_motion_size_within_row with the length of cursor_motion's output over grids of
 * positions, so each can be changed and checked on its own.
 */
#include "platform/cursor_motion.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace keytune {
namespace {

// from is nullopt when the cursor's place is unknown, and bytes is the exact output expected. A
// CellPosition is braced as {column, row}: {19, 9} is column 19 on row 9.
struct MotionCase {
  std::optional<CellPosition> from;
  CellPosition to;
  std::string bytes;
};

class CursorMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(CursorMotion, IsTheShortestSafeMove) {
  const MotionCase& motion = GetParam();
  EXPECT_EQ(cursor_motion(motion.from, motion.to), motion.bytes);
}

// "From10x3To0x3", or "FromAnywhereTo5x0" from an unknown place.
std::string motion_name(const ::testing::TestParamInfo<MotionCase>& info) {
  // The column comes first, so {10, 3} is named "10x3".
  const auto place = [](const CellPosition& at) { return std::to_string(at.column) + "x" + std::to_string(at.row); };
  const MotionCase& motion = info.param;
  return "From" + (motion.from ? place(*motion.from) : std::string("Anywhere")) + "To" + place(motion.to);
}

// CSI row;column H counts from 1 and puts the row first, so {19, 9} becomes "\x1b[10;20H".
// Parameters left out count as 1, hence "\x1b[H" for {0, 0} and "\x1b[5H" for row 4, column 0.
INSTANTIATE_TEST_SUITE_P(FromAnUnknownPlace, CursorMotion,
                         ::testing::Values(MotionCase{std::nullopt, {0, 0}, "\x1b[H"},
                                           MotionCase{std::nullopt, {0, 4}, "\x1b[5H"},
                                           MotionCase{std::nullopt, {5, 0}, "\x1b[1;6H"},
                                           MotionCase{std::nullopt, {19, 9}, "\x1b[10;20H"}),
                         motion_name);

// Where byte counts tie, the escape is expected. Moving from column 10 to column 6 takes four
// backspaces or "\x1b[4D", both 4 bytes, and the escape is chosen, while 3 backspaces beat
// "\x1b[3D". From column 79 to column 5, "\x1b[6G" (4 bytes) beats "\x1b[74D" and "\r\x1b[5C" (5
// bytes each).
INSTANTIATE_TEST_SUITE_P(WithinARow, CursorMotion,
                         ::testing::Values(MotionCase{CellPosition{5, 3}, {5, 3}, ""},
                                           MotionCase{CellPosition{10, 3}, {0, 3}, "\r"},
                                           MotionCase{CellPosition{10, 3}, {11, 3}, "\x1b[C"},
                                           MotionCase{CellPosition{10, 3}, {25, 3}, "\x1b[15C"},
                                           MotionCase{CellPosition{10, 3}, {9, 3}, "\b"},
                                           MotionCase{CellPosition{10, 3}, {7, 3}, "\b\b\b"},
                                           MotionCase{CellPosition{10, 3}, {6, 3}, "\x1b[4D"},
                                           MotionCase{CellPosition{79, 3}, {5, 3}, "\x1b[6G"}),
                         motion_name);

// {60, 12} to {5, 13} gives "\r\n\x1b[5C" (6 bytes) rather than "\x1b[14;6H" (8). For {60, 3} to
// {19, 4}, "\r\n\x1b[19C" and "\x1b[5;20H" are both 7 bytes, and the absolute move is expected.
// Three rows down is "\n\n\n" (3 bytes, against 4), but four rows down ties at 4 and the escape is
// expected.
INSTANTIATE_TEST_SUITE_P(BetweenRows, CursorMotion,
                         ::testing::Values(MotionCase{CellPosition{60, 3}, {0, 4}, "\r\n"},
                                           MotionCase{CellPosition{60, 12}, {5, 13}, "\r\n\x1b[5C"},
                                           MotionCase{CellPosition{60, 3}, {19, 4}, "\x1b[5;20H"},
                                           MotionCase{CellPosition{20, 5}, {20, 6}, "\x1b[B"},
                                           MotionCase{CellPosition{20, 6}, {20, 5}, "\x1b[A"},
                                           MotionCase{CellPosition{3, 20}, {3, 24}, "\x1b[4B"},
                                           MotionCase{CellPosition{0, 0}, {0, 3}, "\n\n\n"},
                                           MotionCase{CellPosition{40, 0}, {9, 20}, "\x1b[21;10H"}),
                         motion_name);

TEST(CursorMotionSize, AgreesWithTheBytesOfEveryMove) {
  // The columns cover the step from one to two digits (9, 10, 11) and the last column 79; the rows
  // end at 24.
  const int columns[] = {0, 1, 2, 3, 5, 9, 10, 11, 40, 78, 79};
  const int rows[] = {0, 1, 2, 3, 4, 5, 12, 23, 24};
  // 11 columns by 9 rows make 99 places, so the loop checks 99 × 99 ordered pairs plus 99 moves
  // from an unknown place.
  std::vector<CellPosition> places;
  for (const int row : rows) {
    for (const int column : columns) places.push_back({column, row});
  }
  for (const CellPosition to : places) {
    EXPECT_EQ(cursor_motion_size(std::nullopt, to), cursor_motion(std::nullopt, to).size());
    for (const CellPosition from : places) {
      EXPECT_EQ(cursor_motion_size(from, to), cursor_motion(from, to).size())
          << from.column << "," << from.row << " to " << to.column << "," << to.row;
    }
  }
}

// From every column of a row, for moves up, down, along the row and to
// every kind of target column.
TEST(CursorMotionSize, AlongARowAgreesWithEachMove) {
  const int rows[] = {0, 3, 12, 24};
  const int target_rows[] = {0, 1, 2, 4, 5, 13, 24};
  const int target_columns[] = {0, 1, 4, 9, 10, 79};
  for (const int row : rows) {
    for (const int target_row : target_rows) {
      for (const int target_column : target_columns) {
        const CellPosition to{target_column, target_row};
        // Slots 0 to 79 hold the size from each column of the row, and slot 80 the size from an
        // unknown place, as the two assertions show. The zero start makes a slot the function
        // leaves unfilled show up as 0.
        std::array<int, 81> sizes{};
        cursor_motion_sizes_along(row, to, sizes);
        for (int column = 0; column < 80; ++column) {
          // ASSERT stops the test at the first mismatch, so a wrong formula gives one failure
          // instead of thousands.
          ASSERT_EQ(sizes[column], static_cast<int>(cursor_motion(CellPosition{column, row}, to).size()))
              << column << "," << row << " to " << to.column << "," << to.row;
        }
        ASSERT_EQ(sizes[80], static_cast<int>(cursor_motion(std::nullopt, to).size()));
      }
    }
  }
}

// 5 rows × 80 × 80 starts and targets make 32,000 comparisons, all within one row.
TEST(CursorMotionSize, WithinARowAgreesWithEachMove) {
  for (const int row : {0, 1, 8, 9, 24}) {
    for (int from = 0; from < 80; ++from) {
      for (int to = 0; to < 80; ++to) {
        ASSERT_EQ(cursor_motion_size_within_row(row, from, to),
                  static_cast<int>(cursor_motion(CellPosition{from, row}, {to, row}).size()))
            << from << " to " << to << " on row " << row;
      }
    }
  }
}

}  // namespace
}  // namespace keytune

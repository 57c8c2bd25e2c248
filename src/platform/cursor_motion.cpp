#include "platform/cursor_motion.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/text_memory.h"

namespace keytune {
namespace {

// Most line feeds worth sending before CUD is as short.
constexpr int MAX_LINE_FEEDS = 3;
// Most backspaces worth sending before CUB is as short.
constexpr int MAX_BACKSPACES = 3;

// Only the number of bytes of a move: the planner weighs many moves and
// sends few, and both must make the same choice.
struct ByteCount {
  std::size_t bytes = 0;
  std::size_t size() const { return bytes; }
  ByteCount& operator+=(const ByteCount& more) {
    bytes += more.bytes;
    return *this;
  }
};

template <typename Text>
Text literal(std::string_view text) {
  if constexpr (std::is_same_v<Text, ByteCount>)
    return {text.size()};
  else
    return Text(text);
}

template <typename Text>
Text number(int value) {
  if constexpr (std::is_same_v<Text, ByteCount>)
    return {value < 10 ? 1u : value < 100 ? 2u : 3u};
  else
    return std::to_string(value);
}

template <typename Text>
Text repeated(int count, char byte) {
  if constexpr (std::is_same_v<Text, ByteCount>)
    return {static_cast<std::size_t>(count)};
  else
    return Text(static_cast<std::size_t>(count), byte);
}

template <typename Text, typename... Parts>
Text joined(const Parts&... parts) {
  Text text{};
  ((text += parts), ...);
  return text;
}

// CSI with a count that defaults to 1.
template <typename Text>
Text csi(int count, char final_byte) {
  const std::string_view final_text(&final_byte, 1);
  if (count == 1) return joined<Text>(literal<Text>("\x1b["), literal<Text>(final_text));
  return joined<Text>(literal<Text>("\x1b["), number<Text>(count), literal<Text>(final_text));
}

template <typename Text>
Text absolute(CellPosition to) {
  Text text = literal<Text>("\x1b[");
  if (to.row > 0 || to.column > 0) text += number<Text>(to.row + 1);
  if (to.column > 0) text += joined<Text>(literal<Text>(";"), number<Text>(to.column + 1));
  text += literal<Text>("H");
  return text;
}

// The ways of a move within the row the cursor is on, and of a move
// between rows, in the order they are weighed: of two as short, the
// earlier is taken.
enum class RowWay { STAY, CARRIAGE_RETURN, STEPS, ABSOLUTE_COLUMN, RETURN_AND_FORWARD };
enum class Way { ABSOLUTE, VERTICAL_THEN_ALONG, LINE_FEEDS };

template <typename Text>
Text along_row(RowWay way, int from, int to) {
  const int back = from - to;
  switch (way) {
    case RowWay::STAY: break;
    case RowWay::CARRIAGE_RETURN: return literal<Text>("\r");
    case RowWay::STEPS:
      return back < 0                 ? csi<Text>(-back, 'C')
             : back <= MAX_BACKSPACES ? repeated<Text>(back, '\b')
                                      : csi<Text>(back, 'D');
    case RowWay::ABSOLUTE_COLUMN: return csi<Text>(to + 1, 'G');
    case RowWay::RETURN_AND_FORWARD: return joined<Text>(literal<Text>("\r"), csi<Text>(to, 'C'));
  }
  return {};
}

RowWay row_way(int from, int to) {
  if (from == to) return RowWay::STAY;
  if (to == 0) return RowWay::CARRIAGE_RETURN;
  RowWay best = RowWay::STEPS;
  std::size_t best_size = along_row<ByteCount>(best, from, to).size();
  for (const RowWay way : {RowWay::ABSOLUTE_COLUMN, RowWay::RETURN_AND_FORWARD}) {
    const std::size_t size = along_row<ByteCount>(way, from, to).size();
    if (size < best_size) {
      best = way;
      best_size = size;
    }
  }
  return best;
}

// Within the row the cursor is on.
template <typename Text>
Text horizontal(int from, int to) {
  return along_row<Text>(row_way(from, to), from, to);
}

template <typename Text>
Text vertical(int down) {
  if (down < 0) return csi<Text>(-down, 'A');
  if (down > 0) return csi<Text>(down, 'B');
  return {};
}

template <typename Text>
Text by_way(Way way, CellPosition from, CellPosition to) {
  switch (way) {
    case Way::ABSOLUTE: break;
    case Way::VERTICAL_THEN_ALONG:
      return joined<Text>(vertical<Text>(to.row - from.row), horizontal<Text>(from.column, to.column));
    case Way::LINE_FEEDS:
      return joined<Text>(literal<Text>(from.column == 0 ? "" : "\r"), repeated<Text>(to.row - from.row, '\n'),
                          horizontal<Text>(0, to.column));
  }
  return absolute<Text>(to);
}

// Weighed in bytes counted, so that only the way taken is written out.
std::string motion(std::optional<CellPosition> from, CellPosition to) {
  if (!from) return absolute<std::string>(to);
  Way best = Way::ABSOLUTE;
  std::size_t best_size = absolute<ByteCount>(to).size();
  const auto weigh = [&](Way way) {
    const std::size_t size = by_way<ByteCount>(way, *from, to).size();
    if (size < best_size) {
      best = way;
      best_size = size;
    }
  };
  weigh(Way::VERTICAL_THEN_ALONG);
  const int down = to.row - from->row;
  if (down > 0 && down <= MAX_LINE_FEEDS) weigh(Way::LINE_FEEDS);
  return by_way<std::string>(best, *from, to);
}

// The bytes of the relative moves along a row, from column to column, and
// of the absolute move to each column of a row. Only a row's number of
// digits matters to the latter (row 0 is the shortest, "ESC [ H" needing
// no number), so one set of columns serves for each kind of row.
class RowMoveSizes {
 public:
  RowMoveSizes() {
    for (int from = 0; from < SCREEN_COLUMNS; ++from) {
      for (int to = 0; to < SCREEN_COLUMNS; ++to) {
        relative_[from][to] = static_cast<std::uint8_t>(horizontal<ByteCount>(from, to).size());
      }
    }
    for (int kind = 0; kind < ROW_KINDS; ++kind) {
      for (int to = 0; to < SCREEN_COLUMNS; ++to) {
        absolute_[kind][to] = static_cast<std::uint8_t>(absolute<ByteCount>({to, REPRESENTATIVE_ROWS[kind]}).size());
      }
    }
  }
  int relative(int from, int to) const { return relative_[from][to]; }
  int absolute_on(int row, int to) const { return absolute_[row == 0 ? 0 : row < 9 ? 1 : 2][to]; }

 private:
  static constexpr int ROW_KINDS = 3;
  static constexpr int REPRESENTATIVE_ROWS[ROW_KINDS] = {0, 1, 9};  // the first, one digit, two digits
  std::uint8_t relative_[SCREEN_COLUMNS][SCREEN_COLUMNS];
  std::uint8_t absolute_[ROW_KINDS][SCREEN_COLUMNS];
};

// Built before main(), so that the planner's many look-ups need no guard.
const RowMoveSizes ROW_MOVE_SIZES;

}  // namespace

// motion<ByteCount> with what does not depend on the column taken out of
// the loop: the absolute move, the vertical part and the line feeds.
void cursor_motion_sizes_along(int row, CellPosition to, std::span<int> sizes) {
  const int absolute_size = static_cast<int>(absolute<ByteCount>(to).size());
  const int down = to.row - row;
  const int vertical_size = static_cast<int>(vertical<ByteCount>(down).size());
  const bool line_feeds = down > 0 && down <= MAX_LINE_FEEDS;
  const int line_feed_size = line_feeds ? down + ROW_MOVE_SIZES.relative(0, to.column) : 0;
  const int columns = static_cast<int>(sizes.size()) - 1;
  for (int column = 0; column < columns; ++column) {
    int best = std::min(absolute_size, vertical_size + ROW_MOVE_SIZES.relative(column, to.column));
    if (line_feeds) best = std::min(best, line_feed_size + (column == 0 ? 0 : 1));
    sizes[column] = best;
  }
  sizes[columns] = absolute_size;
}

int cursor_motion_size_within_row(int row, int from_column, int to_column) {
  return std::min(ROW_MOVE_SIZES.absolute_on(row, to_column), ROW_MOVE_SIZES.relative(from_column, to_column));
}

std::string cursor_motion(std::optional<CellPosition> from, CellPosition to) { return motion(from, to); }

// motion<ByteCount> from the tables: the planner weighs many moves.
std::size_t cursor_motion_size(std::optional<CellPosition> from, CellPosition to) {
  const int absolute_size = ROW_MOVE_SIZES.absolute_on(to.row, to.column);
  if (!from) return static_cast<std::size_t>(absolute_size);
  const int down = to.row - from->row;
  int best = std::min(absolute_size, static_cast<int>(vertical<ByteCount>(down).size()) +
                                         ROW_MOVE_SIZES.relative(from->column, to.column));
  if (down > 0 && down <= MAX_LINE_FEEDS) {
    best = std::min(best, (from->column == 0 ? 0 : 1) + down + ROW_MOVE_SIZES.relative(0, to.column));
  }
  return static_cast<std::size_t>(best);
}

}  // namespace keytune

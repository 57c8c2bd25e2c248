#include "platform/cursor_motion.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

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

template <typename Text>
void keep_shorter(Text& best, Text candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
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

// Within the row the cursor is on.
template <typename Text>
Text horizontal(int from, int to) {
  if (from == to) return {};
  if (to == 0) return literal<Text>("\r");
  const int back = from - to;
  Text best = back < 0                 ? csi<Text>(-back, 'C')
              : back <= MAX_BACKSPACES ? repeated<Text>(back, '\b')
                                       : csi<Text>(back, 'D');
  keep_shorter(best, csi<Text>(to + 1, 'G'));
  keep_shorter(best, joined<Text>(literal<Text>("\r"), csi<Text>(to, 'C')));
  return best;
}

template <typename Text>
Text motion(std::optional<CellPosition> from, CellPosition to) {
  Text best = absolute<Text>(to);
  if (!from) return best;
  const int down = to.row - from->row;
  Text vertical{};
  if (down < 0) vertical = csi<Text>(-down, 'A');
  if (down > 0) vertical = csi<Text>(down, 'B');
  keep_shorter(best, joined<Text>(vertical, horizontal<Text>(from->column, to.column)));
  if (down > 0 && down <= MAX_LINE_FEEDS) {
    const Text to_first_column = literal<Text>(from->column == 0 ? "" : "\r");
    keep_shorter(best, joined<Text>(to_first_column, repeated<Text>(down, '\n'), horizontal<Text>(0, to.column)));
  }
  return best;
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
  const int vertical_size = down < 0   ? static_cast<int>(csi<ByteCount>(-down, 'A').size())
                            : down > 0 ? static_cast<int>(csi<ByteCount>(down, 'B').size())
                                       : 0;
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

std::string cursor_motion(std::optional<CellPosition> from, CellPosition to) { return motion<std::string>(from, to); }

std::size_t cursor_motion_size(std::optional<CellPosition> from, CellPosition to) {
  return motion<ByteCount>(from, to).size();
}

}  // namespace keytune
